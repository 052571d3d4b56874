#include "entry/contest_dates.h"

#include <optional>

namespace kvist {

namespace {

// 0 for Sunday to 6 for Saturday, in the Gregorian calendar.
int weekday(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

Text digits(int n, std::size_t width) {
    Text t = toText(n);
    while (t.size() < width)
        t.insert(t.begin(), u'0');
    return t;
}

// Days since 1970-01-01 of a "YYYY-MM-DD" date in the Gregorian calendar;
// nothing for a text of another form.
std::optional<long> dayNumber(TextView date) {
    if (date.size() != 10 || date[4] != u'-' || date[7] != u'-')
        return std::nullopt;
    long field[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (std::size_t k = 0; k < lengths[f]; ++k) {
            const char16_t c = date[starts[f] + k];
            if (!isAsciiDigit(c))
                return std::nullopt;
            field[f] = field[f] * 10 + (c - u'0');
        }
    long y = field[0];
    const long m = field[1];
    const long d = field[2];
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    // Years counted from March, so that the leap day ends a year.
    if (m <= 2)
        --y;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The last month of the dates the list has always held.
constexpr int kListedLastYear = 2010;
constexpr int kListedLastMonth = 2;

} // namespace

Text isoDate(int year, int month, int day) {
    return digits(year, 4) + u"-" + digits(month, 2) + u"-" + digits(day, 2);
}

Text contestSunday(int year, int month) {
    // The 12th to the 18th are seven days in a row: exactly one is a Sunday,
    // and no other Sunday is as near the 15th.
    const int w = weekday(year, month, 12);
    return isoDate(year, month, 12 + (7 - w) % 7);
}

std::vector<Text> contestDates(int currentYear) {
    static const char16_t* const kListed[] = {
        u"2007-03-18", u"2007-04-15", u"2007-05-13", u"2007-06-17", u"2007-07-15", u"2007-08-12",
        u"2007-09-16", u"2007-10-14", u"2007-11-18", u"2007-12-16", u"2008-01-13", u"2008-02-17",
        u"2008-03-16", u"2008-04-13", u"2008-05-18", u"2008-06-15", u"2008-07-13", u"2008-08-17",
        u"2008-09-14", u"2008-10-12", u"2008-11-16", u"2008-12-14", u"2009-01-18", u"2009-02-15",
        u"2009-03-15", u"2009-04-12", u"2009-05-17", u"2009-06-14", u"2009-07-12", u"2009-08-16",
        u"2009-09-13", u"2009-10-18", u"2009-11-15", u"2009-12-13", u"2010-01-17", u"2010-02-14",
    };
    std::vector<Text> dates(std::begin(kListed), std::end(kListed));
    // The list goes on to the end of next year, so that the tests held since
    // and those of the coming months can be logged.
    const int lastYear = (currentYear < 9998 ? currentYear : 9998) + 1;
    int year = kListedLastYear;
    int month = kListedLastMonth;
    for (;;) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
        if (year > lastYear)
            break;
        dates.push_back(contestSunday(year, month));
    }
    return dates;
}

int nearestDate(const std::vector<Text>& dates, TextView today) {
    const std::optional<long> now = dayNumber(today);
    if (!now)
        return -1;
    int best = -1;
    long bestDistance = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const std::optional<long> day = dayNumber(dates[i]);
        if (!day)
            continue;
        const long distance = *day > *now ? *day - *now : *now - *day;
        const bool nearer =
            best < 0 || distance < bestDistance || (distance == bestDistance && *day < *now);
        if (nearer) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int DateListIndex(const std::vector<Text>& entries, TextView date) {
    if (entries.empty())
        return -1;
    std::size_t i = 0;
    while (entries[i] != date && i + 1 < entries.size())
        ++i;
    return static_cast<int>(i);
}

} // namespace kvist
