// A search for the short fixed texts the check and the score look for in
// every line.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <cstring>

namespace kvist {

// Position of the first `needle` in `hay`, or TextView::npos. It looks for
// the needle's last character first: the texts sought ("QSO:", "XX0Q", the
// header tags) end in a character that is rare in a line. Four characters are
// tested at once in one 64-bit word; every line of a long log goes through
// here, and a character-by-character loop was most of the log check's time.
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
    // A 16-bit lane of x is zero where the character equals `last`; the
    // test below is non-zero when some lane is zero (and may also flag a lane
    // above such a lane, which the exact test then rejects).
    constexpr std::uint64_t kOnes = 0x0001000100010001u;
    constexpr std::uint64_t kHigh = 0x8000800080008000u;
    const std::uint64_t pattern = kOnes * last;
    std::size_t at = 0;
    for (; at + 4 <= candidates; at += 4) {
        std::uint64_t word;
        std::memcpy(&word, tail + at, sizeof word);
        const std::uint64_t x = word ^ pattern;
        if (((x - kOnes) & ~x & kHigh) == 0)
            continue;
        for (std::size_t k = 0; k < 4; ++k)
            if (matchesAt(at + k))
                return at + k;
    }
    for (; at < candidates; ++at)
        if (matchesAt(at))
            return at;
    return TextView::npos;
}

} // namespace kvist
