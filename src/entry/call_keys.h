// The keys a call is found by in the lists of calls containing a text: each
// pair of neighbouring characters, and each single character. Digits,
// capitals and "/" have codes of their own; other characters share codes,
// so a key finds a superset that the caller checks.
#pragma once

#include "core/text.h"

#include <algorithm>
#include <cstddef>

namespace kvist::callkeys {

inline constexpr std::size_t kCodes = 64;
inline constexpr std::size_t kPairs = kCodes * kCodes;
// Pairs first, then singles.
inline constexpr std::size_t kKeys = kPairs + kCodes;

inline std::size_t code(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return 1 + (c - u'0');
    if (c >= u'A' && c <= u'Z')
        return 11 + (c - u'A');
    if (c == u'/')
        return 37;
    return 38 + c % 26;
}

inline std::size_t pairKey(char16_t a, char16_t b) {
    return code(a) * kCodes + code(b);
}

inline std::size_t singleKey(char16_t a) {
    return kPairs + code(a);
}

// Calls `f` with each key of `call` once.
template <typename F> void forEachKey(TextView call, F&& f) {
    std::size_t seen[32];
    std::size_t n = 0;
    auto once = [&](std::size_t key) {
        if (std::find(seen, seen + n, key) != seen + n)
            return;
        if (n < std::size(seen))
            seen[n++] = key;
        f(key);
    };
    for (std::size_t i = 0; i + 1 < call.size(); ++i)
        once(pairKey(call[i], call[i + 1]));
    for (const char16_t c : call)
        once(singleKey(c));
}

} // namespace kvist::callkeys
