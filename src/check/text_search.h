// A search for the short fixed texts the check and the score look for in
// every line.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <cstring>

namespace kvist {

// Position of the first `needle` in `hay`, or TextView::npos. It looks for
// the needle's last character first: the texts sought ("QSO:", "XX0Q", the
// header tags) end in a character that is rare in a line. Eight characters
// are tested at once; every line of a long log goes through here, and a
// character-by-character loop was most of the log check's time.
inline std::size_t findIn(TextView hay, TextView needle) {
    const std::size_t n = needle.size();
    if (n == 0)
        return 0;
    if (hay.size() < n)
        return TextView::npos;
    const char16_t last = needle[n - 1];
    const char16_t* tail = hay.data() + (n - 1); // tail[at] ends the candidate at `at`
    const std::size_t candidates = hay.size() - n + 1;
    auto matchesAt = [&](std::size_t at) {
        return tail[at] == last && hay.compare(at, n - 1, needle, 0, n - 1) == 0;
    };
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    const Lanes wanted = {last, last, last, last, last, last, last, last};
    std::size_t at = 0;
    // Sixteen at a time, then eight: one test for each.
    const auto any = [&](std::size_t from, std::size_t chunks) {
        Lanes equal = {};
        for (std::size_t c = 0; c < chunks; ++c) {
            Lanes chars;
            std::memcpy(&chars, tail + from + 8 * c, sizeof chars);
            equal |= chars == wanted;
        }
        std::uint64_t halves[2];
        std::memcpy(halves, &equal, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    };
    for (; at + 16 <= candidates; at += 16) {
        if (!any(at, 2))
            continue;
        for (std::size_t k = 0; k < 16; ++k)
            if (matchesAt(at + k))
                return at + k;
    }
    for (; at + 8 <= candidates; at += 8) {
        if (!any(at, 1))
            continue;
        for (std::size_t k = 0; k < 8; ++k)
            if (matchesAt(at + k))
                return at + k;
    }
    for (; at < candidates; ++at)
        if (matchesAt(at))
            return at;
    return TextView::npos;
}

} // namespace kvist
