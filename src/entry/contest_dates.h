// The dates of the contest, as the date list offers them.
#pragma once

#include "core/text.h"

#include <vector>

namespace kvist {

// The contest Sundays, oldest first, each "YYYY-MM-DD".
std::vector<Text> contestDates(int currentYear);

} // namespace kvist
