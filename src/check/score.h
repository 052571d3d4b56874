// The preliminary contest score: the rules' points per QSO without
// duplicates, and the locator squares worked as multipliers, each per band. Nothing here
// judges the log; the score takes the columns as they stand.
#pragma once

#include "core/log_format.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kvist {

// Distinct texts in the order first met. Looking one up does not walk the
// list, and the texts are kept side by side in one buffer, so a long log
// scores as fast per QSO as a short one.
class NameList {
  public:
    // Appends `name` unless it is there already; true when it was new.
    bool add(TextView name);
    // Room for `names` names of `chars` characters in all, made at once
    // instead of growing step by step.
    void reserve(std::size_t names, std::size_t chars);
    std::size_t size() const { return entries_.size(); }
    TextView at(std::size_t i) const {
        return TextView(chars_).substr(entries_[i].offset, entries_[i].length);
    }

  private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
    };
    // The slot that holds `name`, or the empty slot where it belongs.
    std::size_t slotOf(TextView name, std::uint32_t hash) const;
    void grow();

    Text chars_;
    std::vector<Entry> entries_;
    // Open addressing: each slot is empty (0) or holds the name's hash in its
    // high half and its index + 1 in the low half. There are always at least
    // twice as many slots as names, and a power of two of them.
    std::vector<std::uint64_t> slots_;
};

// Distinct squares in the order first met. A square of the locator's form
// (two field letters A-R, two digits) is known again by its place on the
// grid of all of them, a bit each; any other text by its name.
class SquareList {
  public:
    // Appends `square` unless it is there already; true when it was new.
    bool add(TextView square);
    std::size_t size() const { return ends_.size(); }
    TextView at(std::size_t i) const {
        const std::uint32_t from = i == 0 ? 0 : ends_[i - 1];
        return TextView(chars_).substr(from, ends_[i] - from);
    }

  private:
    static constexpr std::size_t kFieldLetters = 18; // A to R
    static constexpr std::size_t kGrid = kFieldLetters * kFieldLetters * 100;
    // The square's place on the grid, or kGrid for a text off it.
    static std::size_t placeOf(TextView square);

    // Every square in order, side by side, and where each ends.
    Text chars_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::uint64_t> grid_ = std::vector<std::uint64_t>((kGrid + 63) / 64);
    NameList offGrid_;
};

// Distinct calls. A call of up to ten capitals, digits and strokes is
// packed into one number, six bits a character, and looked up by it; any
// other text by its name.
class CallList {
  public:
    // Adds `call` unless it is there already; true when it was new.
    bool add(TextView call);
    // Room for `calls` calls, made at once.
    void reserve(std::size_t calls);

  private:
    // The packed call, or 0 for one that does not pack.
    static std::uint64_t packed(TextView call);
    bool addKey(std::uint64_t key);

    // Open addressing: each slot is empty (0) or holds a packed call. There
    // are always at least twice as many slots as calls in them, and a power
    // of two of them.
    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
    NameList others_;
};

// `call` into a band's call list (case counts); true when it was new.
bool addCall(CallList& list, TextView call);
// The square of `locator` (its first four characters) into a band's square
// list; true when it was new.
bool addSquare(SquareList& list, TextView locator);

// The decimal digits of `number` blank-filled on the left to `width`; a
// longer number keeps only its last `width` digits.
Text rightAlign(long long number, int width);

// The own square: the own locator columns of the first QSO line, first four
// characters.
Text ownSquare(TextView firstQsoLine);

struct BandScore {
    long long qsos = 0;
    long long multipliers = 0;
    // The squares that counted as multipliers, in the order first worked.
    std::vector<Text> squares;

    long long points() const { return contestRules().pointsPerQso * qsos; }
};

struct Score {
    // False when the log holds no QSO line: nothing is shown or changed.
    bool found = false;
    Text ownSquare;
    BandScore band40;
    BandScore band80;

    long long qsos() const { return band40.qsos + band80.qsos; }
    long long points() const { return contestRules().pointsPerQso * qsos(); }
    long long multipliers() const { return band40.multipliers + band80.multipliers; }
    long long total() const { return points() * multipliers(); }
};

// A score counted QSO by QSO: on each band a call not worked there before
// is a QSO, and a square not worked there before, nor the own one, a
// multiplier.
class ScoreTally {
  public:
    // The score of a station in `ownSquare` (its first four characters).
    explicit ScoreTally(TextView ownSquare);
    // Room for the calls of about `qsos` QSO lines on each band.
    void expect(std::size_t qsos);
    // One QSO: the worked call as the score tells calls apart, on `band`
    // (M40, or 80 m for every other), with the received locator.
    void add(Band band, TextView call, TextView locator);
    // The score so far: found, with each band's squares in the order first
    // worked.
    Score score() const;

  private:
    struct BandTally {
        CallList calls;
        SquareList squares;
        BandScore score;
    };
    Text ownSquare_;
    BandTally band40_;
    BandTally band80_;
};

Score computeScore(const LogLines& lines);

// The same score over only the QSO lines `counts` accepts (by 0-based line
// index). The own square still comes from the first QSO line, counted or not:
// it belongs to the station, not to one QSO.
Score computeScore(const LogLines& lines, const std::function<bool(int)>& counts);

// The 0-based indices of the lines the score takes as QSO lines, in order.
std::vector<int> scoredLines(const LogLines& lines);

// A call sign as the score tells calls apart: blanks and control characters
// gone at both ends, then its first characters, as many as the rules compare
// (10). Refers into `call`.
TextView scoredCall(TextView call);

// A QSO line as the score reads it. The views refer into the line.
struct ScoredQso {
    TextView call;    // scoredCall of the worked-call columns
    Band band;        // M40, or M80 for every other frequency
    TextView locator; // the received locator, trimmed
};
ScoredQso readScoredQso(TextView line);

// The report: lines 1 to 8 (up to the total) and lines 9 to 11 (the squares).
std::vector<Text> reportHead(const Score& score);
std::vector<Text> reportTail(const Score& score);

// The header line that carries the total.
Text claimedScoreLine(long long total);
// The 0-based index of the first of lines 2 to 10 that contains
// "CLAIMED-SCORE:", or -1.
int claimedScoreLineIndex(const LogLines& lines);

} // namespace kvist
