/*
 * Computes the contest score of a log and formats it as report lines. computeScore takes the own
 * square from the first QSO line, then passes the lines that count through readScoredQso to a
 * ScoreTally, which keeps the calls and squares met on each band and counts only new ones. Those
 * lists sit on hash tables that grow before they are more than half full, so a search ends at a
 * free slot. The report functions work from the finished Score alone.
 */
#include "check/score.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kvist {

namespace {

// The score looks for its first QSO line from this 0-based line on, right
// after the lines a header cannot do without; the check starts further down.
constexpr int kScoreFirstQsoLine = 2;
// The CLAIMED-SCORE line is sought among these 0-based lines.
constexpr int kClaimedFirst = 1;
constexpr int kClaimedLast = 9;
// After a label of four characters the numbers end at columns 9, 16 and 22, under the last letters
// of QSO, Poäng and Mult in reportHead's heading. Widths and heading must change together.
Text bandLine(TextView label, long long qsos, long long points, long long mults) {
    return Text(label) + rightAlign(qsos, 5) + rightAlign(points, 7) + rightAlign(mults, 6);
}

// A band's label as the report's first column has it: "40m ".
Text bandColumn(Band band) {
    return Text(bandName(band)) + u' ';
}

// Each square brings its own leading blank; with no squares the line is the label alone.
Text squaresLine(TextView label, const std::vector<Text>& squares) {
    Text t(label);
    for (const Text& s : squares) {
        t += u' ';
        t += s;
    }
    return t;
}

} // namespace

// Finds the slot that holds `name`, or the free one where it belongs. A slot has the hash in its
// high 32 bits and the entry's index plus one in the low 32, with 0 for free. The size must be a
// power of two for the mask, and one slot must be free or the loop would not end.
std::size_t NameList::slotOf(TextView name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (;; slot = (slot + 1) & mask) {
        const std::uint64_t s = slots_[slot];
        if (s == 0)
            return slot;
        if (static_cast<std::uint32_t>(s >> 32) == hash &&
            at(static_cast<std::uint32_t>(s) - 1) == name)
            return slot;
    }
}

void NameList::grow() {
    // Asks for one name more than the table can take: 32 slots hold 16 names, so 17 are asked for,
    // which need 36 slots and get 64.
    reserve(std::max<std::size_t>(8, slots_.size() / 2 + 1), chars_.size());
}

void NameList::reserve(std::size_t names, std::size_t chars) {
    entries_.reserve(names);
    chars_.reserve(chars);
    std::size_t slots = 16;
    while (slots < 2 * (names + 1))
        slots *= 2;
    if (slots <= slots_.size())
        return;
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(slots, 0);
    const std::size_t mask = slots_.size() - 1;
    // The stored hash is enough to place each entry anew. The names are known to differ, so none
    // is compared, and the indexes stay valid because entries_ keeps its order.
    for (std::uint64_t s : old) {
        if (s == 0)
            continue;
        std::size_t slot = static_cast<std::uint32_t>(s >> 32) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = s;
    }
}

bool NameList::add(TextView name) {
    // Growing comes before the search, since a slot number found in the old table would mean
    // nothing in the new one.
    if (2 * (entries_.size() + 1) > slots_.size())
        grow();
    const std::uint32_t hash = hashText(name);
    const std::size_t slot = slotOf(name, hash);
    if (slots_[slot] != 0)
        return false;
    entries_.push_back(
        {static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(name.size())});
    chars_ += name;
    // After push_back the size is the new index plus one, so the slot is not 0 even when the hash
    // is.
    slots_[slot] = (std::uint64_t{hash} << 32) | entries_.size();
    return true;
}

// The square's number on the grid, or kGrid for a text that is no square in capitals. A character
// below 'A' or '0' wraps to a huge unsigned value, so one comparison tests both ends of the range.
std::size_t SquareList::placeOf(TextView square) {
    if (square.size() != 4)
        return kGrid;
    const unsigned field1 = static_cast<unsigned>(square[0]) - u'A';
    const unsigned field2 = static_cast<unsigned>(square[1]) - u'A';
    const unsigned digit1 = static_cast<unsigned>(square[2]) - u'0';
    const unsigned digit2 = static_cast<unsigned>(square[3]) - u'0';
    if (field1 >= kFieldLetters || field2 >= kFieldLetters || digit1 > 9 || digit2 > 9)
        return kGrid;
    return (field1 * kFieldLetters + field2) * 100 + digit1 * 10 + digit2;
}

bool SquareList::add(TextView square) {
    const std::size_t place = placeOf(square);
    if (place < kGrid) {
        // One bit per square: place 130 is bit 2 of word 2.
        std::uint64_t& word = grid_[place / 64];
        const std::uint64_t bit = std::uint64_t{1} << (place % 64);
        if (word & bit)
            return false;
        word |= bit;
    } else if (!offGrid_.add(square)) {
        return false;
    }
    // Only a new square gets here. The order of adding is kept, and ScoreTally::score relies on it
    // to skip the own square at index 0.
    chars_ += square;
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
    return true;
}

// Packs a call into 6 bits a character, so ten take 60 of the 64 bits and an eleventh would
// overflow. "A1" gives 1 * 64 + 28 = 92. The result 0 means the call cannot be packed.
std::uint64_t CallList::packed(TextView call) {
    constexpr std::size_t kLongest = 10;
    if (call.empty() || call.size() > kLongest)
        return 0;
    std::uint64_t key = 0;
    for (char16_t c : call) {
        unsigned code = 0;
        if (c >= u'A' && c <= u'Z')
            code = 1 + (c - u'A');
        else if (c >= u'0' && c <= u'9')
            code = 27 + (c - u'0');
        else if (c == u'/')
            code = 37;
        else
            return 0;
        // No code is 0, so calls of different lengths differ too.
        key = key << 6 | code;
    }
    return key;
}

void CallList::reserve(std::size_t calls) {
    std::size_t slots = 16;
    while (slots < 2 * (calls + 1))
        slots *= 2;
    if (slots <= slots_.size())
        return;
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(slots, 0);
    // addKey counts every key again. The new table is at least twice the old one, so addKey does
    // not call back into reserve here.
    count_ = 0;
    for (std::uint64_t key : old)
        if (key != 0)
            addKey(key);
}

namespace {
// The first slot of a packed call: Fibonacci hashing, its high bits.
std::size_t firstSlot(std::uint64_t key, std::size_t slots) {
    // With 16 slots this is 4, and the product's top 4 bits choose the slot. The slot count must
    // be a power of two above 1, as a shift by 64 is undefined.
    const int bits = std::countr_zero(slots);
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}
} // namespace

// The key must not be 0, which marks a free slot and would be taken for a duplicate.
bool CallList::addKey(std::uint64_t key) {
    if (2 * (count_ + 1) > slots_.size())
        reserve(std::max<std::size_t>(8, count_ * 2));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = firstSlot(key, slots_.size());; slot = (slot + 1) & mask) {
        if (slots_[slot] == key)
            return false;
        if (slots_[slot] == 0) {
            slots_[slot] = key;
            ++count_;
            return true;
        }
    }
}

bool CallList::add(TextView call) {
    // The same text always takes the same way, so a duplicate is found although the calls are
    // split over two lists.
    const std::uint64_t key = packed(call);
    if (key == 0)
        return others_.add(call);
    return addKey(key);
}

bool addCall(CallList& list, TextView call) {
    return list.add(call);
}

bool addSquare(SquareList& list, TextView locator) {
    return list.add(contestRules().squareOf(locator));
}

// A number wider than the column keeps its last digits: 12345 in width 3 gives "345". A negative
// width counts as 0.
Text rightAlign(long long number, int width) {
    const Text digits = toText(number);
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    return padLeft(digits.size() > w ? TextView(digits).substr(digits.size() - w) : digits, w);
}

Text ownSquare(TextView firstQsoLine) {
    return Text(contestRules().squareOf(trimView(fieldOf(firstQsoLine, QsoField::OwnLocator))));
}

// Calls that agree in their first comparedCallLength characters count as the same. The blanks go
// first, so they use up none of that length.
TextView scoredCall(TextView call) {
    return trimView(call).substr(0, contestRules().comparedCallLength);
}

ScoredQso readScoredQso(TextView line) {
    // Whatever is not read as 40 m is scored on 80 m.
    return {scoredCall(fieldOf(line, QsoField::Call)),
            bandOf(fieldOf(line, QsoField::Band)) == Band::M40 ? Band::M40 : Band::M80,
            trimView(fieldOf(line, QsoField::ReceivedLocator))};
}

// Uses the same start and the same test as computeScore, so these are the indexes that its
// `counts` is asked about.
std::vector<int> scoredLines(const LogLines& lines) {
    std::vector<int> out;
    const int count = lines.count();
    LineReader read(lines);
    for (int i = kScoreFirstQsoLine; i < count; ++i)
        if (isQsoLine(read(i)))
            out.push_back(i);
    return out;
}

ScoreTally::ScoreTally(TextView ownSquare) : ownSquare_(ownSquare) {
    // The own square is in both lists from the start, so it never counts.
    addSquare(band40_.squares, ownSquare_);
    addSquare(band80_.squares, ownSquare_);
}

void ScoreTally::expect(std::size_t qsos) {
    // Calls are short; most logs give one band more of them, so each band
    // gets room for half and grows past it when it must.
    for (BandTally* t : {&band40_, &band80_})
        t->calls.reserve(qsos / 2);
}

void ScoreTally::add(Band band, TextView call, TextView locator) {
    BandTally& t = band == Band::M40 ? band40_ : band80_;
    // A call already worked on this band adds nothing, not even a new square. Two calls from one
    // new square give 2 QSOs and 1 multiplier; the first call again from another square leaves
    // both as they are.
    if (!addCall(t.calls, call))
        return;
    ++t.score.qsos;
    if (addSquare(t.squares, locator))
        ++t.score.multipliers;
}

Score ScoreTally::score() const {
    Score score;
    score.found = true;
    score.ownSquare = ownSquare_;
    score.band40 = band40_.score;
    score.band80 = band80_.score;
    // The multipliers are the squares after the own one.
    for (auto [tally, into] :
         {std::pair{&band40_, &score.band40}, std::pair{&band80_, &score.band80}})
        for (std::size_t i = 1; i < tally->squares.size(); ++i)
            into->squares.emplace_back(tally->squares.at(i));
    return score;
}

Score computeScore(const LogLines& lines) {
    return computeScore(lines, nullptr);
}

Score computeScore(const LogLines& lines, const std::function<bool(int)>& counts) {
    const int count = lines.count();
    LineReader read(lines);
    int first = kScoreFirstQsoLine;
    for (; first < count; ++first)
        if (isQsoLine(read(first)))
            break;
    if (first >= count)
        return Score();
    // The own square comes from the first QSO line even when `counts` turns that line down.
    ScoreTally tally(ownSquare(read(first)));
    tally.expect(static_cast<std::size_t>(count - first));
    for (int i = first; i < count; ++i) {
        const TextView line = read(i);
        // An empty `counts` lets every QSO line through.
        if (!isQsoLine(line) || (counts && !counts(i)))
            continue;
        const ScoredQso q = readScoredQso(line);
        tally.add(q.band, q.call, q.locator);
    }
    return tally.score();
}

std::vector<Text> reportHead(const Score& s) {
    return {
        u"Preliminärt Resultat ",
        u"",
        u"Band  QSO  Poäng  Mult",
        bandLine(bandColumn(Band::M40), s.band40.qsos, s.band40.points(), s.band40.multipliers),
        bandLine(bandColumn(Band::M80), s.band80.qsos, s.band80.points(), s.band80.multipliers),
        bandLine(u"Sum ", s.qsos(), s.points(), s.multipliers()),
        u"",
        u"Totalt: " + toText(s.total()),
    };
}

std::vector<Text> reportTail(const Score& s) {
    return {
        u"",
        squaresLine(u"Multisar körda på " + Text(bandName(Band::M40)) + u": ", s.band40.squares),
        squaresLine(u"Multisar körda på " + Text(bandName(Band::M80)) + u": ", s.band80.squares),
    };
}

Text claimedScoreLine(long long total) {
    return headerLine(kClaimedScoreTag, toText(total));
}

int claimedScoreLineIndex(const LogLines& lines) {
    // The last index is included, and a shorter log ends the search early: with 5 lines it stops
    // at index 4, with none the loop does not run and the result is -1.
    const int last = std::min(kClaimedLast, lines.count() - 1);
    for (int i = kClaimedFirst; i <= last; ++i)
        if (lines.line(i).find(kClaimedScoreTag) != Text::npos)
            return i;
    return -1;
}

} // namespace kvist
