// An index of the log's words and calls that follows every change of the log
// text, so that the duplicate test and the lists of worked calls answer from
// it at every key instead of reading the whole log again.
//
// The index keeps the log's lines (separated by '\n', as the log view holds
// them) and counts what the duplicate test looks at: the words of the whole
// text, the words of each band's lines from the 15th line on, and the calls
// of the QSO lines with their bands. A line's part is taken away again by
// reading the line once more, so nothing else is kept per line.
//
// A change costs what its changed lines cost, however long the log: lines
// that a change gives back as they were are not read again, a word or call
// that goes out of the log stays in the lists of its keys (skipped) until
// such leftovers outnumber the rest and the lists are made anew, and a change
// of most of the log (a Replace All) counts the whole log once.
#pragma once

#include "core/text.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kvist {

struct WorkedCall {
    Text call;
    // The bands it was logged on ("3500", "7000"), in text order.
    std::vector<Text> bands;
};

class LogCallIndex {
  public:
    // Logs longer than this are not counted: the answers then come from
    // reading the lines (as slow as without the index, and bounded in the
    // memory and time a huge log costs).
    static constexpr std::size_t kCountedLines = 100'000;

    explicit LogCallIndex(std::size_t countedLines = kCountedLines);
    ~LogCallIndex();
    LogCallIndex(const LogCallIndex&) = delete;
    LogCallIndex& operator=(const LogCallIndex&) = delete;

    // The whole text anew (lines separated by '\n').
    void reset(TextView text);
    // Lines [first, first + removed) are replaced by `added` (taken over).
    // Positions past the end are clamped.
    void replaceLines(std::size_t first, std::size_t removed, std::vector<Text> added);
    // Line `i` (within the lines) becomes `line`.
    void replaceLine(std::size_t i, Text line);

    std::size_t lineCount() const { return lines_.size(); }
    const Text& line(std::size_t i) const { return lines_[i]; }
    // The lines joined by '\n', the text the index stands for.
    Text text() const;

    // The duplicate test, with the same answer as isWorked(call, text(),
    // band). A call with characters that end a word is tested by isWorked
    // itself on the whole text.
    bool isWorked(TextView call, TextView band) const;

    // Calls of the log's QSO lines (the worked-call column) containing
    // `part`, those beginning with it first; at most `limit`.
    std::vector<WorkedCall> callsContaining(TextView part, std::size_t limit) const;
    // The bands `call` was logged on; empty when it was not.
    std::vector<Text> bandsOf(const Text& call) const;

  private:
    // Words counted, looked up by any view of their text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(TextView t) const noexcept { return std::hash<TextView>{}(t); }
    };
    using WordCounts = std::unordered_map<Text, int, TextHash, std::equal_to<>>;
    // The bands a call was logged on, by their numbers in bandNames_, each
    // with its count of QSO lines: one or two almost always, kept inline.
    class CallBands {
      public:
        void add(std::uint16_t band);
        void remove(std::uint16_t band);
        bool empty() const { return count_ == 0; }
        // Its number in the lists of keys.
        std::uint32_t id = 0;
        template <typename F> void forEach(F&& f) const {
            for (std::uint8_t i = 0; i < count_ && i < kInline; ++i)
                f(inline_[i].band);
            if (more_)
                for (const Entry& e : *more_)
                    f(e.band);
        }

      private:
        struct Entry {
            std::uint16_t band = 0;
            std::int32_t lines = 0;
        };
        static constexpr std::uint8_t kInline = 2;
        Entry* find(std::uint16_t band);
        std::array<Entry, kInline> inline_{};
        std::unique_ptr<std::vector<Entry>> more_;
        std::uint8_t count_ = 0; // entries in all
    };
    // call -> its bands; a call with no band left is gone from the log but
    // still in the lists of its keys.
    using Calls = std::map<Text, CallBands, std::less<>>;
    std::uint16_t bandNumber(const Text& band);
    // The texts of a call's bands, in text order.
    std::vector<Text> bandTexts(const CallBands& bands) const;
    struct BandWords;
    // Adds (+1) or takes away (-1) what line `i` gives.
    void count(std::size_t i, TextView line, int sign);
    void countWord(TextView word, BandWords* bandWords, int sign);
    // Line `i` was `before` and is `after`: what changed of its words and
    // call is counted, nothing else.
    void recount(std::size_t i, TextView before, TextView after);
    void clearCounts();
    // Every line counted anew (or none, above `countedLines_`).
    void countAgain();
    // Counts stop above `countedLines_` lines and start again at half of it.
    bool counting() const { return counting_; }
    void startOrStopCounting();
    void addCall(const Text& call, const Text& band);
    void removeCall(const Text& call, const Text& band);
    // The lists of the calls' keys made anew from the calls in the log.
    void compactCalls();
    bool inBandScan(std::size_t i) const;
    std::vector<WorkedCall> callsContainingByReading(TextView part, std::size_t limit) const;
    int headOccurrences(const Text& folded) const;

    std::size_t countedLines_;
    bool counting_ = true;
    std::vector<Text> lines_;
    WordCounts foldedWords_;
    // A word in capitals, made here so that counting a line makes no new
    // text for the words the log has already.
    Text folding_;
    std::vector<TextView> wordsBefore_;
    std::vector<TextView> wordsAfter_;
    // The words of one band's lines, counted, and the distinct words holding
    // each key (see call_keys.h), in no order. A word whose count went to 0
    // stays (skipped) until the lists are made anew.
    struct BandWords {
        struct Count {
            int lines = 0;
            std::uint32_t id = 0; // its number in the lists of keys
        };
        using Counts = std::unordered_map<Text, Count, TextHash, std::equal_to<>>;
        Counts counts;
        // The words by their numbers, and the numbers of the words holding
        // each key.
        std::vector<const Counts::value_type*> byId;
        std::unordered_map<std::size_t, std::vector<std::uint32_t>> keyed;
        std::size_t live = 0;
        void add(Counts::value_type* word);
        void compact();
    };
    std::unordered_map<Text, BandWords> bandWords_;
    Calls calls_;
    std::size_t goneCalls_ = 0;
    std::vector<Text> bandNames_;
    std::unordered_map<Text, std::uint16_t> bandNumbers_;
    // The calls by their numbers, and the numbers of the distinct calls
    // holding each key (see call_keys.h), in no order.
    std::vector<const Calls::value_type*> callById_;
    std::vector<std::vector<std::uint32_t>> keyed_;
    void keyCall(Calls::value_type& call);
    // The lists of keys made to their sizes, after many were filled at once.
    void fitLists();
    // Changes so far; the last answer of a band's words is kept for it.
    std::uint64_t changes_ = 0;
    struct Answer {
        std::uint64_t changes = ~std::uint64_t{0};
        Text call;
        Text band;
        bool contained = false;
    };
    mutable Answer lastAnswer_;
};

} // namespace kvist
