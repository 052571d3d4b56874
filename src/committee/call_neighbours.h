// The calls one edit from a call (one character changed, added or removed,
// or a "/" part added or taken away),
// found through hashing rather than by comparing every pair. Each indexed
// call is filed under itself and under every text left when one of its
// characters is deleted; two calls are one edit apart only when one of them
// is such a text of the other, or both share one.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvist::committee {

// The call without its "/" parts: the longest part ("SM3EEE" of "SM3EEE/P"
// and of "OH/SM3EEE").
TextView homeCall(TextView call);

// True when `a` and `b` differ by exactly one changed, added or removed
// character, or only by a "/" part ("SM3EEE" and "SM3EEE/P"), which counts
// as one edit too.
bool oneEditApart(TextView a, TextView b);

class CallNeighbours {
  public:
    // Files `call` under `id`. The text is copied.
    void add(TextView call, int id);
    // The ids of the calls exactly one edit from `call`, each once, by id.
    std::vector<int> oneEditFrom(TextView call) const;

  private:
    // Looked up by a view, so that a lookup makes no text of its own.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(TextView t) const { return hashText(t); }
    };
    using Map = std::unordered_map<Text, std::vector<int>, Hash, std::equal_to<>>;

    // Whether a text may be a key of the maps: a bit for each key's hash,
    // so that most calls one edit from no station are told at once.
    bool mayBeKey(TextView key) const {
        const std::uint32_t h = hashText(key);
        return (seen_[(h >> 6) & (kSeenWords - 1)] >> (h & 63)) & 1;
    }
    void markKey(TextView key) {
        const std::uint32_t h = hashText(key);
        seen_[(h >> 6) & (kSeenWords - 1)] |= std::uint64_t{1} << (h & 63);
    }
    static constexpr std::size_t kSeenWords = 1 << 14;

    std::vector<Text> calls_; // by id
    Map whole_;
    Map deleted_;
    Map home_; // by homeCall
    std::vector<std::uint64_t> seen_ = std::vector<std::uint64_t>(kSeenWords, 0);
};

} // namespace kvist::committee
