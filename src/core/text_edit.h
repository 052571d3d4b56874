// One change of a text: a stretch of it that gives way to other text.
#pragma once

#include <cstddef>

namespace kvist {

// `length` characters at `pos` give way to a replacement. In a list of edits
// the positions count in the text as the earlier edits of the same list
// have left it, so the edits are applied one after the other, in order.
struct TextEdit {
    std::size_t pos = 0;
    std::size_t length = 0;
};

} // namespace kvist
