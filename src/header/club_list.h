// The clubs offered in the new-log dialog. A profile stores the index of the
// chosen item, so the order is fixed for good: new clubs go at the end.
#pragma once

#include "core/text.h"

#include <vector>

namespace kvist {

// 121 items: "Ingen  - Ej angett någon klubb" first, then one item per club,
// its call sign padded with blanks to six characters, " - " and its name.
const std::vector<Text>& clubList();

} // namespace kvist
