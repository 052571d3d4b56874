#include "committee/call_neighbours.h"

#include <algorithm>

namespace kvist::committee {

namespace {

// Text as a number: each character a digit of a number in base kBase
// (modulo 2^64), so that the number of a text with one character deleted
// follows from the numbers of the parts before and after it.
constexpr std::uint64_t kBase = 0x100000001B3ull;

std::uint64_t digitOf(char16_t c) {
    return static_cast<std::uint64_t>(c) + 1;
}

// The key of a text of `length` characters whose number is `number`.
std::uint64_t keyOf(std::uint64_t kind, std::uint64_t number, std::size_t length) {
    std::uint64_t k = (number + (kind << 56) + (static_cast<std::uint64_t>(length) << 48)) *
                      0x9E3779B97F4A7C15ull;
    return k ^ (k >> 29);
}

std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>(key >> 17) & mask;
}

std::uint64_t numberOf(TextView t) {
    std::uint64_t n = 0;
    for (char16_t c : t)
        n = n * kBase + digitOf(c);
    return n;
}

// The numbers of every text `t` gives with one character deleted, by the
// place of that character.
void deletedNumbers(TextView t, std::vector<std::uint64_t>& out) {
    const std::size_t n = t.size();
    out.assign(n, 0);
    // before[i]: the number of t[0..i); after: of t[i+1..n), times the
    // powers it needs as the end of a text of n - 1 characters.
    static thread_local std::vector<std::uint64_t> before;
    before.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        before[i + 1] = before[i] * kBase + digitOf(t[i]);
    std::uint64_t after = 0, power = 1; // power: kBase^(n - 1 - i)
    for (std::size_t i = n; i > 0; --i) {
        const std::size_t at = i - 1;
        out[at] = before[at] * power + after;
        after += digitOf(t[at]) * power;
        power *= kBase;
    }
}

} // namespace

TextView homeCall(TextView call) {
    TextView longest;
    while (true) {
        const std::size_t slash = call.find(u'/');
        const TextView part = call.substr(0, slash);
        // Strictly longer, so of two equally long parts the first is kept.
        if (part.size() > longest.size())
            longest = part;
        if (slash == TextView::npos)
            return longest;
        call.remove_prefix(slash + 1);
    }
}

bool oneEditApart(TextView a, TextView b) {
    if (a != b && (a.find(u'/') != TextView::npos || b.find(u'/') != TextView::npos) &&
        homeCall(a) == homeCall(b))
        return true;
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > 1)
        return false;
    // `a` is now the longer, if either is. "SM3EEE" and "SM3EE" agree up to i = 5, and both rests
    // are empty: one edit. Equal calls run to the end and give false.
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size()) // one change: the rest after it equal
        return i < a.size() && a.substr(i + 1) == b.substr(i + 1);
    return a.substr(i + 1) == b.substr(i); // one character more in a
}

void CallNeighbours::file(std::uint64_t key, int id) {
    filed_.push_back({key, id});
    for (int which : {0, 1}) {
        const std::size_t bit = seenBit(key, which);
        seen_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    sorted_ = false;
}

void CallNeighbours::add(TextView call, int id) {
    if (static_cast<std::size_t>(id) >= calls_.size())
        calls_.resize(static_cast<std::size_t>(id) + 1);
    calls_[static_cast<std::size_t>(id)] = Text(call);
    file(keyOf(static_cast<std::uint64_t>(Kind::Whole), numberOf(call), call.size()), id);
    const TextView home = homeCall(call);
    file(keyOf(static_cast<std::uint64_t>(Kind::Home), numberOf(home), home.size()), id);
    static thread_local std::vector<std::uint64_t> deleted;
    deletedNumbers(call, deleted);
    for (std::uint64_t d : deleted)
        file(keyOf(static_cast<std::uint64_t>(Kind::Deleted), d, call.size() - 1), id);
}

void CallNeighbours::ready() const {
    if (sorted_)
        return;
    std::sort(filed_.begin(), filed_.end(), [](const Filed& a, const Filed& b) {
        return a.key != b.key ? a.key < b.key : a.id < b.id;
    });
    filed_.erase(
        std::unique(filed_.begin(), filed_.end(),
                    [](const Filed& a, const Filed& b) { return a.key == b.key && a.id == b.id; }),
        filed_.end());
    std::size_t size = 16;
    while (size < 2 * filed_.size())
        size *= 2;
    slots_.assign(size, Slot{});
    for (std::size_t i = 0; i < filed_.size();) {
        std::size_t j = i + 1;
        while (j < filed_.size() && filed_[j].key == filed_[i].key)
            ++j;
        std::size_t slot = slotOf(filed_[i].key, size - 1);
        while (slots_[slot].count != 0)
            slot = (slot + 1) & (size - 1);
        slots_[slot] = {filed_[i].key, static_cast<std::uint32_t>(i),
                        static_cast<std::uint32_t>(j - i)};
        i = j;
    }
    sorted_ = true;
}

void CallNeighbours::take(std::uint64_t key, TextView call, std::vector<int>& found) const {
    if (!mayBeKey(key))
        return;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = slotOf(key, mask); slots_[slot].count != 0; slot = (slot + 1) & mask) {
        if (slots_[slot].key != key)
            continue;
        for (std::uint32_t i = slots_[slot].first; i < slots_[slot].first + slots_[slot].count; ++i)
            if (oneEditApart(call, calls_[static_cast<std::size_t>(filed_[i].id)]))
                found.push_back(filed_[i].id);
        return;
    }
}

std::vector<int> CallNeighbours::oneEditFrom(TextView call) const {
    ready();
    std::vector<int> found;
    // The same call but for a "/" part.
    const TextView home = homeCall(call);
    take(keyOf(static_cast<std::uint64_t>(Kind::Home), numberOf(home), home.size()), call, found);
    // One character added to `call` gives an indexed call.
    take(keyOf(static_cast<std::uint64_t>(Kind::Deleted), numberOf(call), call.size()), call,
         found);
    static thread_local std::vector<std::uint64_t> deleted;
    deletedNumbers(call, deleted);
    for (std::uint64_t d : deleted) {
        // One character removed; one character changed.
        take(keyOf(static_cast<std::uint64_t>(Kind::Whole), d, call.size() - 1), call, found);
        take(keyOf(static_cast<std::uint64_t>(Kind::Deleted), d, call.size() - 1), call, found);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace kvist::committee
