// Small text helpers of the check and the score: column views that copy
// nothing, and a search for the short fixed texts they look for in every line.
#pragma once

#include "core/text.h"

namespace kvist {

// Columns `first` (1-based) to `first + len - 1` of a line; what lies beyond
// the end of the line is simply absent.
inline TextView columnView(TextView line, std::size_t first, std::size_t len) {
    if (first < 1 || first - 1 >= line.size())
        return {};
    return line.substr(first - 1, len);
}

// Position of the first `needle` in `hay`, or TextView::npos. It looks for
// the needle's last character first: the texts sought ("QSO:", "XX0Q", the
// header tags) end in a character that is rare in a line, and a plain pass
// over the characters keeps the processor busy without waiting on itself.
inline std::size_t findIn(TextView hay, TextView needle) {
    const std::size_t n = needle.size();
    if (n == 0)
        return 0;
    if (hay.size() < n)
        return TextView::npos;
    const char16_t last = needle[n - 1];
    const std::size_t end = hay.size() - n;
    for (std::size_t at = 0; at <= end; ++at)
        if (hay[at + n - 1] == last && hay.compare(at, n - 1, needle, 0, n - 1) == 0)
            return at;
    return TextView::npos;
}

} // namespace kvist
