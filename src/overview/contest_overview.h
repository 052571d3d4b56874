// The contest as it goes, read from the log's lines: the score exactly as
// "Resultat" computes it, and beside it which QSO lines counted, with their
// calls, squares and times, for the overview window's map and rate and for
// the ADIF export. Plain C++; the window layer only draws what this says.
#pragma once

#include "check/score.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kvist {

// One QSO line the score counted (not a duplicate on its band).
struct CountedQso {
    int line = 0;                    // 0-based index in the log
    Band band = Band::M80;           // M40 or M80, as the score puts it
    Text call;                       // as the score tells calls apart
    Text square;                     // the first four characters of the received locator
    bool multiplier = false;         // its square was new on its band
    std::optional<long long> minute; // log time in minutes, when date and time read
};

// Bands a square was worked on, as bits.
inline constexpr unsigned kOn40 = 1;
inline constexpr unsigned kOn80 = 2;

// A square as the map shows it: the QSOs counted there.
struct WorkedSquare {
    unsigned bands = 0;      // kOn40 | kOn80
    std::vector<Text> calls; // in log order, each once
};

struct ContestOverview {
    // The score "Resultat" computes over the same lines.
    Score score;
    // The counted QSO lines in log order.
    std::vector<CountedQso> qsos;
    // QSO lines the score passed over (duplicates on their band).
    int duplicates = 0;
    // The squares of the counted QSOs by name in capitals, and the received
    // locators that name no square ("JO8", "XX99").
    std::map<Text, WorkedSquare> worked;
    std::vector<Text> offMap;
};

// The overview read line by line through the score's own readers
// (readScoredQso, addCall, addSquare, OwnSquare), so its counts are the
// score's: a test holds them equal to computeScore. Lines added at the end
// of the log cost only their own reading.
class OverviewBuilder {
  public:
    // Reads lines `from` to the end; the lines before `from` are the ones
    // read so far, unchanged.
    void addLines(const LogLines& lines, int from);
    // The same from `count` lines that `lineAt(i)` gives.
    template <typename LineAt> void addLines(int count, LineAt&& lineAt, int from) {
        for (int i = std::max(from, firstQsoLine()); i < count; ++i) {
            const TextView line = lineAt(i);
            if (isQsoLine(line)) // as the score tells its QSO lines
                addQso(i, line);
        }
    }
    const ContestOverview& overview() const { return o_; }
    // The index of the last QSO line read, counted or not; -1 for none.
    // Lines after it may change without changing the overview.
    int lastQsoLine() const { return lastQsoLine_; }
    const Text& lastQsoText() const { return lastQsoText_; }

  private:
    static int firstQsoLine();
    void addQso(int index, TextView line);

    ContestOverview o_;
    CallList calls40_, calls80_;
    SquareList squares40_, squares80_;
    int lastQsoLine_ = -1;
    Text lastQsoText_;
};

// The overview of the whole log.
ContestOverview buildOverview(const LogLines& lines);

// Minutes since 1970-01-01 00:00 of a date "YYYY-MM-DD" and a time "HHMM"
// as the QSO line writes them (blanks around them ignored); nothing when
// either is not such a date or time.
std::optional<long long> logMinute(TextView date, TextView time);

// ----- rate

struct Rate {
    // QSOs per hour over the last 10 counted QSOs (fewer when the log has
    // fewer): the QSOs after the first of them over the minutes from the
    // first to the last. Nothing with fewer than two QSOs or no time between.
    std::optional<double> lastTen;
    // QSOs in the last 60 minutes of log time, up to the latest QSO time.
    int lastHour = 0;
};
Rate rateOf(const ContestOverview& overview);

// QSOs per 10 minutes per band, from the first QSO's ten minutes to the
// last's. A log spanning more than `maxBins` of them keeps the last ones.
struct RateBins {
    long long firstMinute = 0; // start of the first bin
    std::vector<int> band40;
    std::vector<int> band80;
};
inline constexpr int kBinMinutes = 10;
RateBins binsOf(const ContestOverview& overview, int maxBins = 48);

// ----- the map of squares

struct MapCell {
    Text square;        // "JO89"
    unsigned bands = 0; // kOn40 | kOn80
    bool own = false;
    std::vector<Text> calls; // worked there, in log order, each once
};

// A rectangle of squares, west to east and north to south: `columns` by
// `rows` cells, the north-west one named `cells[0].square`.
struct SquareMap {
    int columns = 0;
    int rows = 0;
    std::vector<MapCell> cells; // row by row from the north
    const MapCell* cellOf(TextView square) const;
};

// Whether `square` is a Maidenhead square, letters A-R then two digits, in
// either case.
bool isSquareName(TextView square);

// The whole fields (20 by 10 degrees, 10 by 10 squares) that hold the worked
// squares and the own square; when they would make more than `maxSide`
// squares on a side, the squares' own bounding box with one square around.
SquareMap mapOf(const ContestOverview& overview, int maxSide = 30);

// ----- the QSO being typed

enum class Prospect {
    None,          // nothing to say: no call, or no square in the locator
    NewMultiplier, // the square is new on the band and the call is not a duplicate
    WorkedSquare,  // the square is already worked on the band (or is the own one)
    OwnSquare,     // the own square: never a multiplier
    Duplicate,     // the call is already worked on the band: counts nothing
};
struct TypedProspect {
    Prospect prospect = Prospect::None;
    Text square;
    Band band = Band::M80;
};
// What logging `call` with `locator` on the band of frequency text `band`
// would add, as the score would count it. `ownLocator` gives the own square
// while the log has no QSO line yet.
TypedProspect prospectOf(const ContestOverview& overview, TextView call, TextView locator,
                         TextView band, TextView ownLocator);

} // namespace kvist
