#include "core/contest_dates.h"

#include "core/calendar.h"

#include <optional>

namespace kvist {

namespace {

// Days since 1970-01-01 of a "YYYY-MM-DD" date; nothing for a text of
// another form or a month or day out of range.
std::optional<long long> dayNumberOf(TextView text) {
    const std::optional<CalendarDate> date = readIsoDate(text);
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31)
        return std::nullopt;
    return dayNumber(*date);
}

} // namespace

Text isoDate(int year, int month, int day) {
    return padLeft(toText(year), 4, u'0') + u"-" + padLeft(toText(month), 2, u'0') + u"-" +
           padLeft(toText(day), 2, u'0');
}

Text contestSunday(int year, int month) {
    // The 12th to the 18th are seven days in a row: exactly one is a Sunday,
    // and no other Sunday is as near the 15th.
    const int w = weekday({year, month, 12});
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
    const CalendarDate lastListed = *readIsoDate(dates.back());
    int year = lastListed.year;
    int month = lastListed.month;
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
    const std::optional<long long> now = dayNumberOf(today);
    if (!now)
        return -1;
    int best = -1;
    long long bestDistance = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const std::optional<long long> day = dayNumberOf(dates[i]);
        if (!day)
            continue;
        const long long distance = *day > *now ? *day - *now : *now - *day;
        const bool nearer =
            best < 0 || distance < bestDistance || (distance == bestDistance && *day < *now);
        if (nearer) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int dateListIndex(const std::vector<Text>& entries, TextView date) {
    if (entries.empty())
        return -1;
    std::size_t i = 0;
    while (entries[i] != date && i + 1 < entries.size())
        ++i;
    return static_cast<int>(i);
}

} // namespace kvist
