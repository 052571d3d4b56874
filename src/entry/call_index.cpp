/*
 * Answers which calls were worked, and on which bands, from counts that are adjusted as the log's
 * lines change. Text enters through reset, replaceLines or replaceLine; each line is cut into
 * words that feed a case-folded count for the whole log and a case-keeping count per band, and its
 * call goes into a sorted map. Words and calls also get numbers, filed in lists by key, so that a
 * search for a part reads one short list and checks its candidates. What a line gave must be taken
 * out while its old text and old position still hold, before lines_ is altered. Above the line
 * limit the counts are empty and the queries read the lines themselves.
 */
#include "entry/call_index.h"

#include "core/log_format.h"
#include "entry/call_keys.h"
#include "entry/is_worked.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace kvist {

namespace {

// The duplicate test reads the lines from the 15th on (the first line after
// the shortest header), and looks for whole words only after the first 100
// characters of the text.
constexpr std::size_t kFirstScannedLine = 14;
// Positions are counted in the joined text, so each line break before a word takes one of them.
constexpr std::size_t kSkippedChars = 100;
// Words and calls gone from the log stay in their keys' lists until there
// are more of them than this and than the others.
constexpr std::size_t kLeftoversKept = 1024;
// A change of more lines than this, and of more than half the log, counts
// the whole log anew: one pass instead of one out and one in per line.
constexpr std::size_t kChangeCountedWhole = 512;

// Folding goes character by character, so the result has the length of `word`; headOccurrences
// compares lengths first on the strength of that.
Text folded(TextView word) {
    Text f(word);
    for (char16_t& c : f)
        c = upperCp1252(c);
    return f;
}

bool startsWith(TextView text, TextView part) {
    return text.size() >= part.size() && text.substr(0, part.size()) == part;
}

// Calls the handler with the start and length of every word of `line`.
template <typename F> void forEachWord(TextView line, F&& f) {
    // A word is the longest run of word characters: the inner loop runs to the first character
    // that is none, so the handler gets neither a piece of a word nor an empty one.
    std::size_t i = 0;
    while (i < line.size()) {
        if (!isWordChar(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < line.size() && isWordChar(line[end]))
            ++end;
        f(i, end - i);
        i = end;
    }
}

// The worked call of a QSO line: its column, up to the first blank (a sent
// number of four digits moves the rest of the line one column on).
Text callOfLine(TextView line) {
    // The extra column keeps the last character of a full-length call on a shifted line. The trim
    // has to come before the search for a blank: a leading blank would be found at 0 and leave an
    // empty call.
    Text call = trim(
        fieldOf(line, Column{written(QsoField::Call).first, written(QsoField::Call).length + 1}));
    const std::size_t blank = call.find(u' ');
    if (blank != Text::npos)
        call.resize(blank);
    return call;
}

} // namespace

// Allocates one list per key up front, since keyed_ is indexed by key directly. The empty reset
// leaves one empty line, not none.
LogCallIndex::LogCallIndex(std::size_t countedLines)
    : countedLines_(countedLines), keyed_(callkeys::kKeys) {
    reset(u"");
}

LogCallIndex::~LogCallIndex() = default;

// Splits so that text() gives back exactly what came in: "a\n" becomes the two lines "a" and "",
// unlike splitLines, which would give one. The lines are built aside and swapped in at the end, so
// `text` may even be a view of a line held here.
void LogCallIndex::reset(TextView text) {
    std::vector<Text> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u'\n', start);
        if (end == TextView::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines_ = std::move(lines);
    countAgain();
}

// Uses the full limit, not the half that startOrStopCounting waits for, because the whole log is
// read here anyway. The raised changes_ also makes isWorked's remembered answer stale.
void LogCallIndex::countAgain() {
    clearCounts();
    ++changes_;
    counting_ = lines_.size() <= countedLines_;
    if (counting_)
        for (std::size_t i = 0; i < lines_.size(); ++i)
            count(i, lines_[i], +1);
    fitLists();
}

// These containers go together: callById_ points into calls_, the key lists hold positions in
// callById_, and the calls hold positions in bandNames_. The lists in keyed_ are emptied one by
// one, as the outer vector must keep its size. lastAnswer_ is left alone, so callers have to raise
// changes_.
void LogCallIndex::clearCounts() {
    foldedWords_.clear();
    bandWords_.clear();
    for (auto& k : keyed_)
        k.clear();
    callById_.clear();
    calls_.clear();
    goneCalls_ = 0;
    bandNames_.clear();
    bandNumbers_.clear();
}

// count_ covers inline and overflow entries together, hence the double bound on the inline loop.
// The pointer holds until the next add or remove.
LogCallIndex::CallBands::Entry* LogCallIndex::CallBands::find(std::uint16_t band) {
    for (std::uint8_t i = 0; i < count_ && i < kInline; ++i)
        if (inline_[i].band == band)
            return &inline_[i];
    if (more_)
        for (Entry& e : *more_)
            if (e.band == band)
                return &e;
    return nullptr;
}

void LogCallIndex::CallBands::add(std::uint16_t band) {
    if (Entry* e = find(band)) {
        ++e->lines;
        return;
    }
    // The overflow vector exists only while both inline places are taken, so a count below kInline
    // means that inline_[count_] is free.
    if (count_ < kInline) {
        inline_[count_] = {band, 1};
    } else {
        if (!more_)
            more_ = std::make_unique<std::vector<Entry>>();
        more_->push_back({band, 1});
    }
    ++count_;
}

void LogCallIndex::CallBands::remove(std::uint16_t band) {
    // An entry that goes gives its place to the last one.
    const auto takeLastOfMore = [this] {
        // Copied before pop_back destroys it. An emptied vector is released, so a set more_ means
        // at least one entry in it.
        const Entry last = more_->back();
        more_->pop_back();
        if (more_->empty())
            more_.reset();
        return last;
    };
    for (std::uint8_t i = 0; i < count_ && i < kInline; ++i) {
        if (inline_[i].band != band)
            continue;
        if (--inline_[i].lines > 0)
            return;
        // Refilling from the overflow first keeps the inline places full while an overflow exists.
        // With bands 0 and 1 inline and 2 in the overflow, removing 0 gives 2 and 1 inline; with
        // no overflow, band 1 moves to the first place.
        inline_[i] = more_ ? takeLastOfMore() : inline_[count_ - 1];
        --count_;
        return;
    }
    if (!more_)
        return;
    for (Entry& e : *more_) {
        if (e.band != band)
            continue;
        if (--e.lines > 0)
            return;
        // The copy has to come before the pop. The loop must end here, since the pop may have
        // released the vector that it walks.
        e = more_->back(); // itself when it is the last
        takeLastOfMore();
        --count_;
        return;
    }
}

// Numbers are given in the order the bands are first seen, and each is the band's position in
// bandNames_. A band that leaves the log keeps its number until clearCounts, so numbers stored in
// calls stay valid.
std::uint16_t LogCallIndex::bandNumber(const Text& band) {
    const auto [it, added] = bandNumbers_.try_emplace(band, std::uint16_t{0});
    if (added) {
        it->second = static_cast<std::uint16_t>(bandNames_.size());
        bandNames_.push_back(band);
    }
    return it->second;
}

// Sorted by text because the entries' order follows neither text nor number once remove has moved
// some about.
std::vector<Text> LogCallIndex::bandTexts(const CallBands& bands) const {
    std::vector<Text> texts;
    bands.forEach([&](std::uint16_t b) { texts.push_back(bandNames_[b]); });
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The gap between the two limits keeps a log near the limit from being counted anew at each edit:
// with 100,000 lines allowed, counting stops at 100,001 and resumes at 50,000. Starting needs no
// clearing, as the counts were emptied when counting stopped.
void LogCallIndex::startOrStopCounting() {
    if (counting_ && lines_.size() > countedLines_) {
        counting_ = false;
        clearCounts();
    } else if (!counting_ && lines_.size() <= countedLines_ / 2) {
        counting_ = true;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            count(i, lines_[i], +1);
    }
}

bool LogCallIndex::inBandScan(std::size_t i) const {
    return i >= kFirstScannedLine;
}

void LogCallIndex::addCall(const Text& call, const Text& band) {
    // An entry found without bands is a call that had gone. It still has its number and its places
    // in the key lists, so it must not be keyed again, or searches would list it twice.
    const auto [it, added] = calls_.try_emplace(call);
    if (!added && it->second.empty())
        --goneCalls_; // back in the log, and still in its keys' lists
    it->second.add(bandNumber(band));
    if (added)
        keyCall(*it);
}

// Gives the call the next position in callById_ as its number and files it under its keys. The
// stored pointer stays good because std::map does not move its nodes; the call must not be in the
// lists yet.
void LogCallIndex::keyCall(Calls::value_type& call) {
    call.second.id = static_cast<std::uint32_t>(callById_.size());
    callById_.push_back(&call);
    const std::uint32_t id = call.second.id;
    callkeys::forEachKey(call.first, [&](std::size_t key) { keyed_[key].push_back(id); });
}

// Filling by push_back leaves spare capacity in many small lists, and clear() keeps the old
// capacity; this asks for both back after a full count.
void LogCallIndex::fitLists() {
    for (auto& k : keyed_)
        k.shrink_to_fit();
    callById_.shrink_to_fit();
    for (auto& [band, words] : bandWords_) {
        for (auto& [key, ids] : words.keyed)
            ids.shrink_to_fit();
        words.byId.shrink_to_fit();
    }
}

void LogCallIndex::removeCall(const Text& call, const Text& band) {
    const auto it = calls_.find(call);
    if (it == calls_.end() || it->second.empty())
        return;
    const auto b = bandNumbers_.find(band);
    if (b == bandNumbers_.end())
        return;
    it->second.remove(b->second);
    if (!it->second.empty())
        return;
    ++goneCalls_;
    // calls_ still includes the gone calls, so the subtraction gives those in the log. With 3000
    // entries, 1500 gone are kept and the 1501st, against 1499 left, starts the clearing.
    if (goneCalls_ > kLeftoversKept && goneCalls_ > calls_.size() - goneCalls_)
        compactCalls();
}

// Numbers are given afresh from 0, so the key lists and callById_ must be emptied before the first
// keyCall. Afterwards, iterators to erased calls are invalid.
void LogCallIndex::compactCalls() {
    for (auto& k : keyed_)
        k.clear();
    callById_.clear();
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->second.empty()) {
            it = calls_.erase(it);
            continue;
        }
        keyCall(*it);
        ++it;
    }
    goneCalls_ = 0;
}

void LogCallIndex::BandWords::add(Counts::value_type* word) {
    const auto id = static_cast<std::uint32_t>(byId.size());
    word->second.id = id;
    byId.push_back(word);
    callkeys::forEachKey(word->first, [&](std::size_t k) { keyed[k].push_back(id); });
}

// The same renewal for a band's words. `live` needs no change, since only words with a count of 0
// are dropped; pointers to the remaining ones survive, as unordered_map keeps its elements in
// place.
void LogCallIndex::BandWords::compact() {
    keyed.clear();
    byId.clear();
    for (auto it = counts.begin(); it != counts.end();) {
        if (it->second.lines == 0) {
            it = counts.erase(it);
            continue;
        }
        add(&*it);
        ++it;
    }
}

// Counts one occurrence, so a word standing twice in a line counts twice. The folded count ignores
// case and covers all lines; the band's count keeps the word as written. A null `bandWords` means
// that the line belongs to no band's count.
void LogCallIndex::countWord(TextView word, BandWords* bandWords, int sign) {
    folding_.assign(word);
    for (char16_t& c : folding_)
        c = upperCp1252(c);
    auto f = foldedWords_.find(TextView(folding_));
    if (f == foldedWords_.end())
        f = foldedWords_.emplace(folding_, 0).first;
    f->second += sign;
    if (f->second == 0)
        foldedWords_.erase(f);
    if (!bandWords)
        return;
    BandWords& words = *bandWords;
    if (sign < 0) {
        const auto w = words.counts.find(word);
        // Goes on only when this was the word's last occurrence. The entry itself stays with a
        // count of 0, ready for the word's return.
        if (w == words.counts.end() || w->second.lines == 0 || --w->second.lines > 0)
            return;
        --words.live;
        const std::size_t gone = words.counts.size() - words.live;
        if (gone > kLeftoversKept && gone > words.live)
            words.compact();
        return;
    }
    auto w = words.counts.find(word);
    if (w == words.counts.end()) {
        w = words.counts.emplace(Text(word), BandWords::Count{}).first;
        words.add(&*w);
    }
    // The old count is tested, so a new word and one that returns after falling to 0 both raise
    // `live`.
    if (w->second.lines++ == 0)
        ++words.live;
}

// Taking a line out must see the same text and the same index as putting it in did, because the
// index decides whether the band's words are touched.
void LogCallIndex::count(std::size_t i, TextView line, int sign) {
    const Text band = trim(fieldOf(line, QsoField::Band));
    BandWords* bandWords = nullptr;
    if (inBandScan(i) && !band.empty() && isQsoLine(line))
        bandWords = &bandWords_[band];
    forEachWord(line, [&](std::size_t at, std::size_t n) {
        countWord(line.substr(at, n), bandWords, sign);
    });
    // A band without live words is dropped with its leftovers, so isWorked finds no entry for it.
    if (bandWords && bandWords->live == 0)
        bandWords_.erase(band);
    if (startsWith(line, kQsoTag)) {
        const Text call = callOfLine(line);
        if (!call.empty())
            sign > 0 ? addCall(call, band) : removeCall(call, band);
    }
}

// With the same band and kind of line, only the difference of the two word lists is counted.
// Otherwise even unchanged words belong to another band's count, and the line is taken out and put
// in whole.
void LogCallIndex::recount(std::size_t i, TextView before, TextView after) {
    const Text band = trim(fieldOf(after, QsoField::Band));
    if (trim(fieldOf(before, QsoField::Band)) != band || isQsoLine(before) != isQsoLine(after)) {
        count(i, before, -1);
        count(i, after, +1);
        return;
    }
    BandWords* bandWords = nullptr;
    if (inBandScan(i) && !band.empty() && isQsoLine(after))
        bandWords = &bandWords_[band];
    // The views point into `before` and `after` and are good only during this call; the two
    // vectors are members just to reuse their memory.
    const auto wordsOf = [](TextView line, std::vector<TextView>& words) {
        words.clear();
        forEachWord(line,
                    [&](std::size_t at, std::size_t n) { words.push_back(line.substr(at, n)); });
        std::sort(words.begin(), words.end());
    };
    wordsOf(before, wordsBefore_);
    wordsOf(after, wordsAfter_);
    // The words of both, in order: those of one only are counted.
    std::size_t b = 0;
    std::size_t a = 0;
    // A merge of two sorted lists in which equal words cancel one for one. From "A B B" to "A B
    // C", the pairs A and B cancel, then the second B is counted out and C is counted in.
    while (b < wordsBefore_.size() || a < wordsAfter_.size()) {
        if (a == wordsAfter_.size() ||
            (b < wordsBefore_.size() && wordsBefore_[b] < wordsAfter_[a])) {
            countWord(wordsBefore_[b++], bandWords, -1);
        } else if (b == wordsBefore_.size() || wordsAfter_[a] < wordsBefore_[b]) {
            countWord(wordsAfter_[a++], bandWords, +1);
        } else {
            ++a;
            ++b;
        }
    }
    if (bandWords && bandWords->live == 0)
        bandWords_.erase(band);
    if (isQsoLine(after)) {
        const Text was = callOfLine(before);
        const Text is = callOfLine(after);
        // The band is the same on both sides here, so an unchanged call leaves its band count as
        // it was.
        if (was != is) {
            if (!was.empty())
                removeCall(was, band);
            if (!is.empty())
                addCall(is, band);
        }
    }
}

void LogCallIndex::replaceLines(std::size_t first, std::size_t removed, std::vector<Text> added) {
    const std::size_t n = lines_.size();
    first = std::min(first, n);
    removed = std::min(removed, n - first);
    // Lines the change gives back as they were, at either end of it, are
    // not read again (a line added after the last one comes with that line).
    std::size_t same = 0;
    while (same < removed && same < added.size() && lines_[first + same] == added[same])
        ++same;
    // The end is compared only over what the first loop left, so no line is matched twice.
    // Replacing "x", "x" by a single "x" matches one line at the start, none at the end, and
    // leaves one line to remove.
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < removed - same && sameAtEnd < added.size() - same &&
           lines_[first + removed - 1 - sameAtEnd] == added[added.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    first += same;
    removed -= same + sameAtEnd;
    const auto addedFrom =
        std::make_move_iterator(added.begin() + static_cast<std::ptrdiff_t>(same));
    const auto addedTo =
        std::make_move_iterator(added.end() - static_cast<std::ptrdiff_t>(sameAtEnd));
    const auto addedCount = static_cast<std::size_t>(addedTo - addedFrom);
    if (removed == 0 && addedCount == 0)
        return;
    const std::size_t after = first + removed;
    // Line for line (a Replace All, typing within a line): what changed in
    // each line, nothing of the others.
    if (removed == addedCount && counting_) {
        ++changes_;
        for (std::size_t k = 0; k < removed; ++k) {
            Text& now = added[same + k];
            Text& line = lines_[first + k];
            if (line == now)
                continue;
            // Must come before the move, as it reads the old line and the new one.
            recount(first + k, line, now);
            line = std::move(now);
        }
        return;
    }
    if (removed + addedCount > std::max(kChangeCountedWhole, n / 2)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                     lines_.begin() + static_cast<std::ptrdiff_t>(after));
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), addedFrom, addedTo);
        // Raises changes_ itself, which is why this branch does not.
        countAgain();
        return;
    }
    const std::ptrdiff_t delta =
        static_cast<std::ptrdiff_t>(addedCount) - static_cast<std::ptrdiff_t>(removed);
    // The lines after the change that move into or out of the scanned part
    // are counted again at their new places.
    const std::size_t limit =
        delta > 0 ? kFirstScannedLine : kFirstScannedLine + static_cast<std::size_t>(-delta);
    // An insertion pushes lines from below index 14 into the scanned part; a removal of two pulls
    // those at 14 and 15 out of it, hence the limit of 16. Lines beyond `end` stay on their side
    // and keep their counts.
    const std::size_t end = std::min(n, std::max(after, limit));

    ++changes_;
    // If the new length passes the limit, taking lines out would be wasted: startOrStopCounting
    // then drops all counts.
    const bool counted = counting_ && n + addedCount - removed <= countedLines_;
    if (counted)
        for (std::size_t i = first; i < end; ++i)
            count(i, lines_[i], -1);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(after));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), addedFrom, addedTo);
    if (counted) {
        const std::size_t newEnd =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + delta);
        for (std::size_t i = first; i < newEnd; ++i)
            count(i, lines_[i], +1);
    } else {
        startOrStopCounting();
    }
}

// An index past the end or an equal line changes nothing, so the remembered answer stays usable.
// The old line is recounted before it is overwritten.
void LogCallIndex::replaceLine(std::size_t i, Text line) {
    if (i >= lines_.size() || lines_[i] == line)
        return;
    ++changes_;
    if (counting_)
        recount(i, lines_[i], line);
    lines_[i] = std::move(line);
}

Text LogCallIndex::text() const {
    Text t;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            t += u'\n';
        t += lines_[i];
    }
    return t;
}

// Counts the occurrences that the duplicate test must ignore: words that begin within the skipped
// characters, even if they run past them. `start` is the line's position in the joined text, with
// 1 added for the break, so only the first few lines are read.
int LogCallIndex::headOccurrences(const Text& foldedCall) const {
    int found = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines_.size() && start < kSkippedChars; ++i) {
        const TextView line = lines_[i];
        forEachWord(line, [&](std::size_t at, std::size_t len) {
            if (start + at < kSkippedChars && len == foldedCall.size() &&
                folded(line.substr(at, len)) == foldedCall)
                ++found;
        });
        start += line.size() + 1;
    }
    return found;
}

bool LogCallIndex::isWorked(TextView call, TextView band) const {
    if (call.empty() || band.empty())
        return false;
    if (!counting_ || !std::all_of(call.begin(), call.end(), isWordChar))
        return kvist::isWorked(call, text(), band);
    // A whole word after the first 100 characters...
    const Text f = folded(call);
    const auto word = foldedWords_.find(f);
    // A call found twice in all and twice in the skipped start has no occurrence that matters, so
    // equality also means not worked.
    if (word == foldedWords_.end() || word->second <= headOccurrences(f))
        return false;
    // ...and a QSO line of the band, from the 15th on, that holds it: as a word,
    // or within a longer one (found through the keys of the call; the last
    // answer is kept until the log changes).
    const auto words = bandWords_.find(Text(band));
    if (words == bandWords_.end())
        return false;
    // The count has to be checked too, since words gone from the band remain in the map with 0
    // lines.
    if (const auto exact = words->second.counts.find(call);
        exact != words->second.counts.end() && exact->second.lines > 0)
        return true;
    Answer& a = lastAnswer_;
    if (a.changes == changes_ && a.call == call && a.band == band)
        return a.contained;
    // Stored as false before the search, so a negative answer is remembered as well, including one
    // that ends at a missing key.
    a = {changes_, Text(call), Text(band), false};
    // The words holding the rarest key of the call.
    const std::vector<std::uint32_t>* rarest = nullptr;
    // A word containing the call also holds the call's keys, so one key without a list rules out
    // every word. Otherwise the shortest list is enough, and the text search below confirms each
    // candidate.
    bool missing = false;
    callkeys::forEachKey(call, [&](std::size_t k) {
        const auto it = words->second.keyed.find(k);
        if (it == words->second.keyed.end())
            missing = true;
        else if (!rarest || it->second.size() < rarest->size())
            rarest = &it->second;
    });
    if (!missing && rarest)
        for (const std::uint32_t id : *rarest)
            if (const auto* w = words->second.byId[id];
                w->second.lines > 0 && w->first.size() > call.size() &&
                TextView(w->first).find(call) != TextView::npos) {
                a.contained = true;
                break;
            }
    return a.contained;
}

// Both ways give the bands once each and in text order, one through the set and the other through
// bandTexts.
std::vector<Text> LogCallIndex::bandsOf(const Text& call) const {
    if (!counting_) {
        std::set<Text> bands;
        for (const Text& line : lines_)
            if (startsWith(line, kQsoTag) && callOfLine(line) == call)
                bands.insert(trim(fieldOf(line, QsoField::Band)));
        return {bands.begin(), bands.end()};
    }
    const auto it = calls_.find(call);
    return it != calls_.end() ? bandTexts(it->second) : std::vector<Text>();
}

std::vector<WorkedCall> LogCallIndex::callsContaining(TextView part, std::size_t limit) const {
    std::vector<WorkedCall> found;
    if (part.empty())
        return found;
    if (!counting_)
        return callsContainingByReading(part, limit);
    auto take = [&](const Calls::value_type& c) {
        found.push_back({c.first, bandTexts(c.second)});
    };
    // Calls that begin with `part` stand together in the sorted map, so the walk starts at the
    // first and stops at the first that does not. Gone calls are passed over without using up the
    // limit.
    for (auto it = calls_.lower_bound(part);
         it != calls_.end() && found.size() < limit && startsWith(it->first, part); ++it)
        if (!it->second.empty())
            take(*it);
    if (found.size() >= limit)
        return found;
    // The others that contain it, in call order: read from the shortest
    // list of a key of `part`.
    const std::vector<std::uint32_t>* best = &keyed_[callkeys::singleKey(part[0])];
    for (std::size_t i = 0; i + 1 < part.size(); ++i) {
        const auto& list = keyed_[callkeys::pairKey(part[i], part[i + 1])];
        if (list.size() < best->size())
            best = &list;
    }
    std::vector<const Calls::value_type*> more;
    for (const std::uint32_t id : *best)
        if (const auto* call = callById_[id];
            !call->second.empty() && call->first.size() > part.size() &&
            !startsWith(call->first, part) && TextView(call->first).find(part) != TextView::npos)
            more.push_back(call);
    // Only as many as still fit are put in order; the key lists are unsorted, and the rest of
    // `more` is not used.
    const std::size_t room = std::min(limit - found.size(), more.size());
    std::partial_sort(more.begin(), more.begin() + static_cast<std::ptrdiff_t>(room), more.end(),
                      [](const auto* a, const auto* b) { return a->first < b->first; });
    for (std::size_t i = 0; i < room; ++i)
        take(*more[i]);
    return found;
}

// Gathers the same calls from the lines when there are no counts. The map and sets merge repeated
// contacts and sort them; two passes over the result then put calls beginning with `part` ahead of
// the others.
std::vector<WorkedCall> LogCallIndex::callsContainingByReading(TextView part,
                                                               std::size_t limit) const {
    std::map<Text, std::set<Text>> calls;
    for (const Text& line : lines_) {
        if (!startsWith(line, kQsoTag))
            continue;
        Text call = callOfLine(line);
        if (call.empty() || TextView(call).find(part) == TextView::npos)
            continue;
        calls[std::move(call)].insert(trim(fieldOf(line, QsoField::Band)));
    }
    std::vector<WorkedCall> found;
    for (const bool beginning : {true, false})
        for (const auto& [call, bands] : calls)
            if (startsWith(call, part) == beginning && found.size() < limit)
                found.push_back({call, {bands.begin(), bands.end()}});
    return found;
}

} // namespace kvist
