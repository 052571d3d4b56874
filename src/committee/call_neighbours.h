// The calls one edit from a call (one character changed, added or removed,
// or a "/" part added or taken away),
// found through hashing rather than by comparing every pair. Each indexed
// call is filed under itself and under every text left when one of its
// characters is deleted; two calls are one edit apart only when one of them
// is such a text of the other, or both share one.
#pragma once

#include "core/text.h"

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

    std::vector<Text> calls_; // by id
    Map whole_;
    Map deleted_;
    Map home_; // by homeCall
};

} // namespace kvist::committee
