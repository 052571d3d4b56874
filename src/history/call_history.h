// The calls of the chosen history files, merged, with the lookups the
// partial-call window makes at every key: the exact call, the calls that
// contain the typed text (those that begin with it first) and the calls one
// edit away from it. Built once when the files are read; never changed after.
#pragma once

#include "history/history_file.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvist {

class CallHistory {
  public:
    CallHistory() = default;
    // One entry per call, in call order. For a call given more than once the
    // first locator and the first name given win.
    explicit CallHistory(std::vector<HistoryEntry> entries);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const HistoryEntry& entry(std::size_t i) const { return entries_[i]; }

    // The entry of exactly this call, or null.
    const HistoryEntry* find(TextView call) const;
    // Entries whose call contains `part`: those beginning with it first, each
    // group in call order; at most `limit`.
    std::vector<std::size_t> containing(TextView part, std::size_t limit) const;
    // Entries whose call is one edit away from `typed` (one character
    // changed, added or removed) and does not contain it, in call order; at
    // most `limit`. Nothing for fewer than 3 characters.
    std::vector<std::size_t> oneEditAway(TextView typed, std::size_t limit) const;

  private:
    using Id = std::uint32_t;
    const Id* postingsBegin(std::size_t key) const;
    const Id* postingsEnd(std::size_t key) const;

    std::vector<HistoryEntry> entries_;
    // The entries holding each pair of neighbouring characters (by their
    // codes), ascending; the single characters after the pairs.
    std::vector<std::uint32_t> offsets_;
    std::vector<Id> postings_;
    // The length of each entry's call, kept apart so that the candidates'
    // lengths are read from one small block.
    std::vector<std::uint8_t> lengths_;
    // The entries with calls of 2 to 4 characters, ascending.
    std::vector<Id> shortCalls_;
};

// Whether `a` becomes `b` by changing, adding or removing one character.
bool isOneEdit(TextView a, TextView b);

} // namespace kvist
