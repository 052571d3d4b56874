#include "entry/call_index.h"

#include "core/log_format.h"
#include "entry/is_worked.h"

#include <algorithm>
#include <set>

namespace kvist {

namespace {

// The duplicate test reads the lines from the 15th on (the first line after
// the shortest header), and looks for whole words only after the first 100
// characters of the text.
constexpr std::size_t kFirstScannedLine = 14;
constexpr std::size_t kSkippedChars = 100;

Text folded(TextView word) {
    Text f(word);
    for (char16_t& c : f)
        c = foldLetterCase(c);
    return f;
}

bool startsWith(TextView text, TextView part) {
    return text.size() >= part.size() && text.substr(0, part.size()) == part;
}

// Calls the handler with the start and length of every word of `line`.
template <typename F> void forEachWord(TextView line, F&& f) {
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
    Text call = trim(columns(line, kQsoColumns.call.first, kQsoColumns.call.length + 1));
    const std::size_t blank = call.find(u' ');
    if (blank != Text::npos)
        call.resize(blank);
    return call;
}

} // namespace

// ----- SubstringSet

void SubstringSet::add(const Text& word) {
    if (words_[word]++ > 0)
        return;
    for (std::size_t k = 0; k < word.size(); ++k) {
        Text key = word.substr(k);
        key += u'\0';
        key += word;
        suffixes_.insert(std::move(key));
    }
}

void SubstringSet::remove(const Text& word) {
    const auto it = words_.find(word);
    if (it == words_.end() || --it->second > 0)
        return;
    words_.erase(it);
    for (std::size_t k = 0; k < word.size(); ++k) {
        Text key = word.substr(k);
        key += u'\0';
        key += word;
        suffixes_.erase(key);
    }
}

std::size_t SubstringSet::count(const Text& word) const {
    const auto it = words_.find(word);
    return it == words_.end() ? 0 : static_cast<std::size_t>(it->second);
}

bool SubstringSet::anyContains(TextView part) const {
    if (part.empty())
        return !words_.empty();
    const auto it = suffixes_.lower_bound(part);
    return it != suffixes_.end() && startsWith(*it, part);
}

std::vector<Text> SubstringSet::containing(TextView part, std::size_t limit) const {
    std::vector<Text> found;
    if (part.empty() || part.find(u'\0') != TextView::npos)
        return found;
    for (auto it = words_.lower_bound(part);
         it != words_.end() && found.size() < limit && startsWith(it->first, part); ++it)
        found.push_back(it->first);
    std::set<TextView> seen;
    for (auto it = suffixes_.lower_bound(part);
         it != suffixes_.end() && found.size() < limit && startsWith(*it, part); ++it) {
        const TextView key = *it;
        const TextView word = key.substr(key.find(u'\0') + 1);
        if (startsWith(word, part) || !seen.insert(word).second)
            continue;
        found.emplace_back(word);
    }
    return found;
}

// ----- LogCallIndex

struct LogCallIndex::LineWords {
    std::vector<Text> words;
    Text band;
    bool qso = false;
    Text call;

    explicit LineWords(TextView line) {
        forEachWord(line,
                    [&](std::size_t at, std::size_t n) { words.emplace_back(line.substr(at, n)); });
        band = trim(columns(line, kQsoColumns.band.first, kQsoColumns.band.length));
        qso = startsWith(line, kQsoTag);
        if (qso)
            call = callOfLine(line);
    }
};

LogCallIndex::LogCallIndex() {
    reset(u"");
}

LogCallIndex::~LogCallIndex() = default;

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
    lines_.clear();
    words_.clear();
    foldedWords_.clear();
    bandWords_.clear();
    calls_.clear();
    callSet_ = SubstringSet();
    replaceLines(0, 0, lines);
}

bool LogCallIndex::inBandScan(std::size_t i) const {
    return i >= kFirstScannedLine;
}

void LogCallIndex::count(std::size_t i, const LineWords& w, int sign) {
    for (const Text& word : w.words) {
        const Text f = folded(word);
        int& n = foldedWords_[f];
        n += sign;
        if (n == 0)
            foldedWords_.erase(f);
    }
    if (inBandScan(i) && !w.band.empty()) {
        SubstringSet& set = bandWords_[w.band];
        for (const Text& word : w.words)
            sign > 0 ? set.add(word) : set.remove(word);
        if (set.empty())
            bandWords_.erase(w.band);
    }
    if (w.qso && !w.call.empty()) {
        std::map<Text, int>& bands = calls_[w.call];
        int& n = bands[w.band];
        n += sign;
        if (n == 0)
            bands.erase(w.band);
        if (bands.empty())
            calls_.erase(w.call);
        sign > 0 ? callSet_.add(w.call) : callSet_.remove(w.call);
    }
}

void LogCallIndex::replaceLines(std::size_t first, std::size_t removed,
                                const std::vector<Text>& added) {
    const std::size_t n = lines_.size();
    first = std::min(first, n);
    removed = std::min(removed, n - first);
    const std::size_t after = first + removed;
    const std::ptrdiff_t delta =
        static_cast<std::ptrdiff_t>(added.size()) - static_cast<std::ptrdiff_t>(removed);
    // The lines after the change that move into or out of the scanned part
    // are counted again at their new places.
    const std::size_t limit =
        delta > 0 ? kFirstScannedLine : kFirstScannedLine + static_cast<std::size_t>(-delta);
    const std::size_t end = std::min(n, std::max(after, limit));

    for (std::size_t i = first; i < end; ++i)
        count(i, *words_[i], -1);

    std::vector<std::unique_ptr<LineWords>> newWords;
    newWords.reserve(added.size());
    for (const Text& line : added)
        newWords.push_back(std::make_unique<LineWords>(line));
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(after));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), added.begin(), added.end());
    words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(first),
                 words_.begin() + static_cast<std::ptrdiff_t>(after));
    words_.insert(words_.begin() + static_cast<std::ptrdiff_t>(first),
                  std::make_move_iterator(newWords.begin()),
                  std::make_move_iterator(newWords.end()));

    const std::size_t newEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + delta);
    for (std::size_t i = first; i < newEnd; ++i)
        count(i, *words_[i], +1);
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
    if (!std::all_of(call.begin(), call.end(), isWordChar))
        return IsWorked(call, text(), band);
    // A whole word after the first 100 characters...
    const Text f = folded(call);
    const auto word = foldedWords_.find(f);
    if (word == foldedWords_.end() || word->second <= headOccurrences(f))
        return false;
    // ...and a line of the band, from the 15th on, that holds it.
    const auto words = bandWords_.find(band);
    return words != bandWords_.end() && words->second.anyContains(call);
}

std::vector<Text> LogCallIndex::bandsOf(const Text& call) const {
    std::vector<Text> bands;
    const auto it = calls_.find(call);
    if (it != calls_.end())
        for (const auto& [band, n] : it->second)
            bands.push_back(band);
    return bands;
}

std::vector<WorkedCall> LogCallIndex::callsContaining(TextView part, std::size_t limit) const {
    std::vector<WorkedCall> found;
    for (Text& call : callSet_.containing(part, limit)) {
        std::vector<Text> bands = bandsOf(call);
        found.push_back({std::move(call), std::move(bands)});
    }
    return found;
}

} // namespace kvist
