/*
 * Merges history entries into one sorted table and indexes the characters of their calls, so that
 * a search tests a few candidates instead of the whole table. The constructor sorts, merges and
 * indexes; the lookups then only read. Exact calls and beginnings are found by binary search,
 * while text further in and near misses take candidates from the lists in postings_ and test each
 * against the typed text. An entry's position is its id, so ascending ids mean call order.
 */
#include "history/call_history.h"

#include "entry/call_keys.h"

#include <algorithm>

namespace kvist {

namespace {

using callkeys::forEachKey;
using callkeys::kKeys;
using callkeys::pairKey;
using callkeys::singleKey;

bool startsWith(TextView text, TextView part) {
    return text.size() >= part.size() && text.substr(0, part.size()) == part;
}

} // namespace

CallHistory::CallHistory(std::vector<HistoryEntry> entries) {
    // Sorted by the first four characters packed into a number, then by
    // the whole call, then by the order given (the first given wins).
    struct Key {
        std::uint64_t head;
        std::uint32_t at;
    };
    std::vector<Key> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint64_t head = 0;
        const Text& c = entries[i].call;
        // A shorter call is padded with zeros, so SM sorts before SM5. The order must agree with
        // operator<, which the binary searches use.
        for (std::size_t k = 0; k < 4; ++k)
            head = (head << 16) | (k < c.size() ? c[k] : 0);
        keys[i] = {head, static_cast<std::uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = entries[a.at].call.compare(entries[b.at].call);
        return order != 0 ? order < 0 : a.at < b.at;
    });
    entries_.reserve(entries.size());
    for (const Key& key : keys) {
        HistoryEntry& e = entries[key.at];
        // Equal calls are neighbours after the sort, so the last kept entry is the only one to
        // compare with. The locator and the name may come from different repeats.
        if (!entries_.empty() && entries_.back().call == e.call) {
            HistoryEntry& kept = entries_.back();
            if (kept.locator.empty())
                kept.locator = std::move(e.locator);
            if (kept.name.empty())
                kept.name = std::move(e.name);
            continue;
        }
        entries_.push_back(std::move(e));
    }
    entries_.shrink_to_fit();

    // Counted first, then filled: two passes over the calls.
    offsets_.assign(kKeys + 1, 0);
    // Each count goes one place above its key, so the running sum puts a list's start at its key
    // and its end at the next: counts 2, 0, 3 become 0, 2, 2, 5.
    for (const HistoryEntry& e : entries_)
        forEachKey(e.call, [&](std::size_t key) { ++offsets_[key + 1]; });
    for (std::size_t k = 1; k < offsets_.size(); ++k)
        offsets_[k] += offsets_[k - 1];
    postings_.resize(offsets_.back());
    // A write position per key, copied so that offsets_ keeps the starts. Filling in entry order
    // makes each list ascending, which the merge in oneEditAway needs.
    std::vector<std::uint32_t> next(offsets_.begin(), offsets_.end() - 1);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        forEachKey(entries_[i].call,
                   [&](std::size_t key) { postings_[next[key]++] = static_cast<Id>(i); });

    lengths_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::size_t n = entries_[i].call.size();
        lengths_.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(n, 255)));
        if (n >= 2 && n <= 4)
            shortCalls_.push_back(static_cast<Id>(i));
    }
}

// A default-constructed history has no offsets, so callers must return early when entries_ is
// empty.
const CallHistory::Id* CallHistory::postingsBegin(std::size_t key) const {
    return postings_.data() + offsets_[key];
}

const CallHistory::Id* CallHistory::postingsEnd(std::size_t key) const {
    return postings_.data() + offsets_[key + 1];
}

const HistoryEntry* CallHistory::find(TextView call) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), call,
                                     [](const HistoryEntry& e, TextView c) { return e.call < c; });
    return it != entries_.end() && it->call == call ? &*it : nullptr;
}

std::vector<std::size_t> CallHistory::containing(TextView part, std::size_t limit) const {
    std::vector<std::size_t> found;
    if (part.empty() || entries_.empty())
        return found;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), part,
                               [](const HistoryEntry& e, TextView c) { return e.call < c; });
    for (; it != entries_.end() && found.size() < limit && startsWith(it->call, part); ++it)
        found.push_back(static_cast<std::size_t>(it - entries_.begin()));

    // The shortest list of a key of `part`.
    std::size_t best = singleKey(part[0]);
    // A call containing `part` holds all its pairs, so any one list is enough and the shortest
    // costs the fewest tests.
    for (std::size_t i = 0; i + 1 < part.size(); ++i) {
        const std::size_t key = pairKey(part[i], part[i + 1]);
        if (postingsEnd(key) - postingsBegin(key) < postingsEnd(best) - postingsBegin(best))
            best = key;
    }
    for (const Id* p = postingsBegin(best); p != postingsEnd(best) && found.size() < limit; ++p) {
        const TextView call = entries_[*p].call;
        // Calls beginning with `part` are already in `found`. A shared pair alone is no match: for
        // M5A, the list of 5A may also give K5A.
        if (call.size() > part.size() && !startsWith(call, part) &&
            call.find(part) != TextView::npos)
            found.push_back(*p);
    }
    return found;
}

std::vector<std::size_t> CallHistory::oneEditAway(TextView typed, std::size_t limit) const {
    std::vector<std::size_t> found;
    const std::size_t n = typed.size();
    if (n < 3 || entries_.empty())
        return found;
    auto consider = [&](Id id) {
        const std::size_t length = lengths_[id];
        if (length + 1 < n || length > n + 1)
            return;
        const TextView call = entries_[id].call;
        if (call.find(typed) == TextView::npos && isOneEdit(typed, call))
            found.push_back(id);
    };
    // The two pairs of three characters share the middle one, so one change can break both: SM5
    // and SA5 have no pair in common.
    if (n == 3) {
        // Short calls are few: every call of 2 to 4 characters.
        for (std::size_t i = 0; i < shortCalls_.size() && found.size() < limit; ++i)
            consider(shortCalls_[i]);
        return found;
    }
    // One edit breaks at most two neighbouring pairs of characters, so a
    // call one edit away holds one of any two pairs that stand apart (from 4
    // characters on there are such): the two with the shortest lists.
    std::size_t a = pairKey(typed[0], typed[1]);
    std::size_t b = pairKey(typed[n - 2], typed[n - 1]);
    auto length = [this](std::size_t key) { return postingsEnd(key) - postingsBegin(key); };
    // Starting j two past i keeps the pairs from sharing a character: SM5AB offers SM with 5A, SM
    // with AB, and M5 with AB.
    for (std::size_t i = 0; i + 3 < n; ++i)
        for (std::size_t j = i + 2; j + 1 < n; ++j) {
            const std::size_t ki = pairKey(typed[i], typed[i + 1]);
            const std::size_t kj = pairKey(typed[j], typed[j + 1]);
            if (length(ki) + length(kj) < length(a) + length(b)) {
                a = ki;
                b = kj;
            }
        }
    const Id* p = postingsBegin(a);
    const Id* pe = postingsEnd(a);
    const Id* q = postingsBegin(b);
    const Id* qe = postingsEnd(b);
    // Merges the two ascending lists and takes a shared id once: 2, 5 and 5, 9 give 2, 5, 9.
    while ((p != pe || q != qe) && found.size() < limit) {
        Id id;
        if (q == qe || (p != pe && *p < *q)) {
            id = *p++;
        } else if (p == pe || *q < *p) {
            id = *q++;
        } else {
            id = *p++;
            ++q;
        }
        consider(id);
    }
    return found;
}

bool isOneEdit(TextView a, TextView b) {
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    // Equal texts give false, since i reaches the end. SM5A and SM6A stop at 2, and the rest, A,
    // matches.
    if (a.size() == b.size())
        return i < a.size() && a.substr(i + 1) == b.substr(i + 1);
    // Skipping the extra character of b must line up the rest: SM5 and SMA5 stop at 2 and compare
    // 5 with 5.
    return a.substr(i) == b.substr(i + 1);
}

} // namespace kvist
