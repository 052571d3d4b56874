// The dates of the contest, as the date list offers them.
#pragma once

#include "core/text.h"

#include <vector>

namespace kvist {

// The contest Sundays, oldest first, each "YYYY-MM-DD": the dates the list
// has always held (March 2007 to February 2010), then every month after them
// through December of the year after `currentYear`.
std::vector<Text> contestDates(int currentYear);

// The contest day of a month: the Sunday nearest the 15th, which is the one
// from the 12th to the 18th.
Text contestSunday(int year, int month);

// "YYYY-MM-DD".
Text isoDate(int year, int month, int day);

// Index of the first date that is not before `today` ("YYYY-MM-DD"), or -1
// when every date is before it.
int firstDateNotBefore(const std::vector<Text>& dates, TextView today);

} // namespace kvist
