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
    // Each key (a call, a call with one character deleted, a call without
    // its "/" parts) is kept as a number made from its text: two texts may
    // share one, which only adds a call to be compared, never loses one.
    enum class Kind : std::uint64_t { Whole = 1, Deleted = 2, Home = 3 };
    struct Filed {
        std::uint64_t key;
        int id;
    };
    void file(std::uint64_t key, int id);
    // The calls filed under `key` that are one edit from `call`.
    void take(std::uint64_t key, TextView call, std::vector<int>& found) const;
    // Sorts what was filed, once, before the first look-up.
    void ready() const;

    // Whether a key may be filed at all: two bits for each key, so that
    // nearly every call one edit from no station is told at once.
    static constexpr std::size_t kSeenBits = std::size_t{1} << 21;
    static std::size_t seenBit(std::uint64_t key, int which) {
        return static_cast<std::size_t>(key >> (which * 24)) & (kSeenBits - 1);
    }
    bool mayBeKey(std::uint64_t key) const {
        const std::size_t a = seenBit(key, 0), b = seenBit(key, 1);
        return ((seen_[a / 64] >> (a % 64)) & (seen_[b / 64] >> (b % 64)) & 1) != 0;
    }

    std::vector<Text> calls_;          // by id
    mutable std::vector<Filed> filed_; // sorted by key before a look-up
    // Where each key's calls begin in `filed_`: open addressing by the key,
    // an empty slot's count 0.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    mutable std::vector<Slot> slots_;
    mutable bool sorted_ = true;
    std::vector<std::uint64_t> seen_ = std::vector<std::uint64_t>(kSeenBits / 64, 0);
};

} // namespace kvist::committee
