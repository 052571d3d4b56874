/*
 * Reads dates by fixed position and turns them into a running day count, from which the weekday
 * follows.
 */
#include "core/calendar.h"

namespace kvist {

namespace {

// The caller must have checked that these positions hold digits: readIsoDate does so before it
// calls, and nothing is tested here.
int digitsAt(TextView text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

} // namespace

std::optional<CalendarDate> readIsoDate(TextView text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
    return CalendarDate{digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2)};
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12; readIsoDate lets a month 13 through.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

long long dayNumber(const CalendarDate& date) {
    // Years counted from March, so that the leap day ends a year.
    long long y = date.year;
    const long long m = date.month;
    if (m <= 2)
        --y;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // The days before a month counted from March: April gives (153 + 2) / 5 = 31, May (306 + 2) /
    // 5 = 61.
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int weekday(const CalendarDate& date) {
    // 1970-01-01 was a Thursday.
    const long long w = (dayNumber(date) + 4) % 7;
    // The remainder is negative for days well before 1970, hence the shift by 7.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

} // namespace kvist
