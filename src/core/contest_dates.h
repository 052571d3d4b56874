// The dates of the contest, as the date list offers them: part of the test's
// rules (core/contest_rules.h), the one place that lists them.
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

// Index of the date nearest `today` ("YYYY-MM-DD"), counted in days either
// way; of two dates equally near, the earlier. A list logged after the test
// and one logged before it are both served: the test just held is nearer
// than next month's. -1 when the list holds no date.
int nearestDate(const std::vector<Text>& dates, TextView today);

// Which entry of the date list the walk from the first entry stops at: the
// one equal to `date`, or the last one when none is. -1 for an empty list.
int dateListIndex(const std::vector<Text>& entries, TextView date);

} // namespace kvist
