// Dates of the Gregorian calendar as the log writes them ("YYYY-MM-DD"):
// reading one, and counting days and weekdays.
#pragma once

#include "core/text.h"

#include <optional>

namespace kvist {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// A text of the form "YYYY-MM-DD", all eight digits in place. The month and
// the day are taken as written, not judged.
std::optional<CalendarDate> readIsoDate(TextView text);

bool isLeapYear(int year);
// Days of a month 1 to 12.
int daysInMonth(int year, int month);

// Days since 1970-01-01 (negative before it), in the Gregorian calendar
// carried back before its introduction; a day past the month's end runs on
// into the next month.
long long dayNumber(const CalendarDate& date);

// 0 for Sunday to 6 for Saturday.
int weekday(const CalendarDate& date);

} // namespace kvist
