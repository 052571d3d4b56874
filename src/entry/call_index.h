// An index of the log's words and calls that follows every change of the log
// text, so that the duplicate test and the lists of worked calls answer from
// it at every key instead of reading the whole log again.
//
// The index keeps the log's lines (separated by '\n', as the log view holds
// them) and, per line, what the duplicate test looks at: the words of the
// whole text, the words of each band's lines from the 15th line on, and the
// calls of the QSO lines with their bands.
#pragma once

#include "core/text.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace kvist {

// Distinct words, each counted, with the lookups "does any word contain
// this text" and "which words contain it". Every suffix of every word is
// kept in order, so a lookup is one search in that order.
class SubstringSet {
  public:
    void add(const Text& word);
    void remove(const Text& word);
    bool empty() const { return words_.empty(); }
    // Whether some word contains `part` (case counts). `part` must be free
    // of the character 0.
    bool anyContains(TextView part) const;
    // The distinct words that contain `part`, those beginning with it first,
    // each group in text order; at most `limit` of them.
    std::vector<Text> containing(TextView part, std::size_t limit) const;
    std::size_t count(const Text& word) const;

  private:
    std::map<Text, int, std::less<>> words_;
    // Each suffix of each word, a 0 character, the whole word.
    std::set<Text, std::less<>> suffixes_;
};

struct WorkedCall {
    Text call;
    // The bands it was logged on ("3500", "7000"), in text order.
    std::vector<Text> bands;
};

class LogCallIndex {
  public:
    LogCallIndex();
    ~LogCallIndex();
    LogCallIndex(const LogCallIndex&) = delete;
    LogCallIndex& operator=(const LogCallIndex&) = delete;

    // The whole text anew (lines separated by '\n').
    void reset(TextView text);
    // Lines [first, first + removed) are replaced by `added`. Positions past
    // the end are clamped.
    void replaceLines(std::size_t first, std::size_t removed, const std::vector<Text>& added);

    std::size_t lineCount() const { return lines_.size(); }
    const Text& line(std::size_t i) const { return lines_[i]; }
    // The lines joined by '\n', the text the index stands for.
    Text text() const;

    // The duplicate test, with the same answer as IsWorked(call, text(),
    // band). A call with characters that end a word is tested by IsWorked
    // itself on the whole text.
    bool isWorked(TextView call, TextView band) const;

    // Calls of the log's QSO lines (the worked-call column) containing
    // `part`, those beginning with it first; at most `limit`.
    std::vector<WorkedCall> callsContaining(TextView part, std::size_t limit) const;
    // The bands `call` was logged on; empty when it was not.
    std::vector<Text> bandsOf(const Text& call) const;

  private:
    struct LineWords;
    // Adds (+1) or takes away (-1) what line `i`, holding `words`, gives.
    void count(std::size_t i, const LineWords& words, int sign);
    bool inBandScan(std::size_t i) const;
    int headOccurrences(const Text& folded) const;

    std::vector<Text> lines_;
    std::vector<std::unique_ptr<LineWords>> words_;
    std::unordered_map<Text, int> foldedWords_;
    std::map<Text, SubstringSet, std::less<>> bandWords_;
    // call -> band -> QSO lines
    std::map<Text, std::map<Text, int>, std::less<>> calls_;
    SubstringSet callSet_;
};

} // namespace kvist
