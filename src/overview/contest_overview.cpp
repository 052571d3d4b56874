/*
 * Builds the running picture of the contest from the log's lines and answers questions about it.
 * OverviewBuilder feeds each QSO line to addQso, which updates the score, the counted QSOs and the
 * worked squares together; its call and square lists carry over between calls, so lines must come
 * in log order and once each. rateOf, binsOf, mapOf and prospectOf only read the finished
 * ContestOverview. Times pass through logMinute, and squares are placed on a world grid by placeOf
 * and named again by nameOf.
 */
#include "overview/contest_overview.h"

#include "check/text_search.h"

#include <algorithm>

namespace kvist {

namespace {

constexpr std::size_t kSquareLength = contestRules().squareLength;
// The score looks for QSO lines from this 0-based line on.
constexpr int kScoreFirstQsoLine = 2;
constexpr int kFieldSquares = 10;  // squares on a side of a field
constexpr int kWorldSquares = 180; // 18 fields of 10 squares

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February are counted with the year before, so the year starts in March and a
    // leap day falls at its very end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 from a negative year makes the division
    // round down, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count of 1970-01-01 itself: year 1969 in era 4 gives yoe 369, doy 306 and
    // doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Without control characters and blanks at either end.
TextView trimmed(TextView t) {
    // The result is a view into the caller's text, which must outlive it. Text with nothing but
    // blanks gives an empty view.
    std::size_t b = 0, e = t.size();
    while (b < e && t[b] <= u' ')
        ++b;
    while (e > b && t[e - 1] <= u' ')
        --e;
    return t.substr(b, e - b);
}

// Does no checking: the caller must have made sure that t holds only digits and is short enough
// for an int. logMinute passes four at most.
int digitsValue(TextView t) {
    int v = 0;
    for (char16_t c : t)
        v = v * 10 + (c - u'0');
    return v;
}

char16_t upperLetter(char16_t c) {
    return isAsciiLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Column from the west and row from the south of a square, 0 to 179.
struct Place {
    int column;
    int row;
};
// Needs a name that isSquareName accepts, since it indexes four characters unchecked. "JO89" gives
// column 9 * 10 + 8 = 98 and row 14 * 10 + 9 = 149.
Place placeOf(TextView square) {
    return {(upperLetter(square[0]) - u'A') * kFieldSquares + (square[2] - u'0'),
            (upperLetter(square[1]) - u'A') * kFieldSquares + (square[3] - u'0')};
}
// The inverse of placeOf, in capitals. Both numbers must lie in 0 to 179, or the letters run past
// R.
Text nameOf(Place p) {
    Text t(4, u' ');
    t[0] = static_cast<char16_t>(u'A' + p.column / kFieldSquares);
    t[1] = static_cast<char16_t>(u'A' + p.row / kFieldSquares);
    t[2] = static_cast<char16_t>(u'0' + p.column % kFieldSquares);
    t[3] = static_cast<char16_t>(u'0' + p.row % kFieldSquares);
    return t;
}

} // namespace

std::optional<long long> logMinute(TextView date, TextView time) {
    const TextView d = trimmed(date);
    const TextView t = trimmed(time);
    if (d.size() != 10 || d[4] != u'-' || d[7] != u'-' || t.size() != 4 || !allDigits(t))
        return std::nullopt;
    const TextView dv(d);
    const TextView year = dv.substr(0, 4), month = dv.substr(5, 2), day = dv.substr(8, 2);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day))
        return std::nullopt;
    const int m = digitsValue(month), dd = digitsValue(day);
    const int hh = digitsValue(t.substr(0, 2)), mm = digitsValue(t.substr(2));
    if (m < 1 || m > 12 || dd < 1 || dd > 31 || hh > 23 || mm > 59)
        return std::nullopt;
    // "1970-01-02" with "0130" gives 1 * 1440 + 1 * 60 + 30 = 1530.
    return daysFromCivil(digitsValue(year), static_cast<unsigned>(m), static_cast<unsigned>(dd)) *
               1440 +
           hh * 60 + mm;
}

void OverviewBuilder::addLines(const LogLines& lines, int from) {
    // Declared outside the lambda so that the view it returns stays valid until the next line is
    // fetched. addQso copies what it keeps.
    Text line;
    addLines(
        lines.count(),
        [&](int i) -> TextView {
            line = lines.line(i);
            return line;
        },
        from);
}

int OverviewBuilder::firstQsoLine() {
    return kScoreFirstQsoLine;
}

void OverviewBuilder::addQso(int index, TextView line) {
    // Set before the duplicate test below, so a duplicate is remembered as the last QSO line too.
    lastQsoLine_ = index;
    lastQsoText_ = Text(line);
    Score& score = o_.score;
    if (!score.found) {
        // The first QSO line: the own square is in both lists from the start.
        score.found = true;
        score.ownSquare = ownSquare(line);
        addSquare(squares40_, score.ownSquare);
        addSquare(squares80_, score.ownSquare);
    }
    const ScoredQso q = readScoredQso(line);
    // Every band other than M40 goes to the 80 side; prospectOf follows the same rule.
    const bool on40 = q.band == Band::M40;
    BandScore& band = on40 ? score.band40 : score.band80;
    // A duplicate leaves before its square is looked at, so it can neither add a multiplier nor
    // appear on the map.
    if (!addCall(on40 ? calls40_ : calls80_, q.call)) {
        ++o_.duplicates;
        return;
    }
    ++band.qsos;
    CountedQso c;
    c.line = index;
    c.band = on40 ? Band::M40 : Band::M80;
    c.call = Text(q.call);
    c.square = Text(q.locator.substr(0, kSquareLength));
    c.multiplier = addSquare(on40 ? squares40_ : squares80_, q.locator);
    if (c.multiplier) {
        ++band.multipliers;
        // Holds the multipliers alone. The own square was put in the lists above but not here,
        // which is why prospectOf tests for it separately.
        band.squares.push_back(c.square);
    }
    c.minute = logMinute(fieldOf(line, QsoField::Date), fieldOf(line, QsoField::Time));
    if (isSquareName(c.square)) {
        // The key is in capitals while c.square stays as logged, so "jo89" and "JO89" share one
        // entry. mapOf relies on these keys being valid squares.
        WorkedSquare& w = o_.worked[upperAscii(c.square)];
        w.bands |= on40 ? kOn40 : kOn80;
        // A call worked on both bands is listed once for the square; the bands bits tell the rest.
        if (std::find(w.calls.begin(), w.calls.end(), c.call) == w.calls.end())
            w.calls.push_back(c.call);
    } else if (std::find(o_.offMap.begin(), o_.offMap.end(), c.square) == o_.offMap.end()) {
        o_.offMap.push_back(c.square);
    }
    o_.qsos.push_back(std::move(c));
}

ContestOverview buildOverview(const LogLines& lines) {
    OverviewBuilder b;
    b.addLines(lines, 0);
    // Returns a copy, as the builder ends with this call.
    return b.overview();
}

// ----- rate

Rate rateOf(const ContestOverview& overview) {
    Rate r;
    std::vector<long long> times;
    for (const CountedQso& q : overview.qsos)
        if (q.minute)
            times.push_back(*q.minute);
    if (times.empty())
        return r;
    // The last ten are taken by log order, not by clock, and lines may be out of time order; hence
    // the search for both the lowest and the highest time among them.
    const std::size_t n = std::min<std::size_t>(10, times.size());
    if (n >= 2) {
        const auto [lo, hi] = std::minmax_element(times.end() - static_cast<long>(n), times.end());
        // Ten QSOs over 18 minutes give 9 * 60 / 18 = 30 an hour. Equal times would divide by
        // zero, so lastTen stays empty.
        if (*hi > *lo)
            r.lastTen = static_cast<double>(n - 1) * 60.0 / static_cast<double>(*hi - *lo);
    }
    const long long latest = *std::max_element(times.begin(), times.end());
    // The limit is exclusive: with the latest QSO at minute 600, minute 541 counts and 540 does
    // not.
    r.lastHour = static_cast<int>(
        std::count_if(times.begin(), times.end(), [&](long long t) { return t > latest - 60; }));
    return r;
}

RateBins binsOf(const ContestOverview& overview, int maxBins) {
    RateBins b;
    std::optional<long long> first, last;
    for (const CountedQso& q : overview.qsos) {
        if (!q.minute)
            continue;
        const long long bin = *q.minute / kBinMinutes;
        first = first ? std::min(*first, bin) : bin;
        last = last ? std::max(*last, bin) : bin;
    }
    if (!first)
        return b;
    // With bins 100 to 160 and maxBins 48, start is 113 and 48 bins remain. A maxBins below 1 is
    // taken as 1, so count is at least 1.
    const long long start = std::max(*first, *last - std::max(1, maxBins) + 1);
    const auto count = static_cast<std::size_t>(*last - start + 1);
    b.firstMinute = start * kBinMinutes;
    b.band40.assign(count, 0);
    b.band80.assign(count, 0);
    for (const CountedQso& q : overview.qsos) {
        // QSOs before the kept range must be skipped, or the index below would be negative before
        // its cast.
        if (!q.minute || *q.minute / kBinMinutes < start)
            continue;
        const auto i = static_cast<std::size_t>(*q.minute / kBinMinutes - start);
        ++(q.band == Band::M40 ? b.band40 : b.band80)[i];
    }
    return b;
}

// ----- the map

bool isSquareName(TextView s) {
    if (s.size() != kSquareLength)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!contestRules().locatorCharOk(i, upperLetter(s[i])))
            return false;
    return true;
}

const MapCell* SquareMap::cellOf(TextView square) const {
    if (!isSquareName(square) || cells.empty())
        return nullptr;
    const Place nw = placeOf(cells.front().square);
    const Place p = placeOf(square);
    const int col = p.column - nw.column;
    // Rows are counted down from the north, as the cells are stored. In a map of field JO alone
    // the first cell is JO09, so JO87 is column 8, row 2 and index 28.
    const int row = nw.row - p.row;
    if (col < 0 || col >= columns || row < 0 || row >= rows)
        return nullptr;
    return &cells[static_cast<std::size_t>(row * columns + col)];
}

SquareMap mapOf(const ContestOverview& overview, int maxSide) {
    SquareMap m;
    const std::map<Text, WorkedSquare>& worked = overview.worked;
    const Text own = upperAscii(overview.score.ownSquare);
    std::vector<Place> places;
    for (const auto& [name, w] : worked)
        places.push_back(placeOf(name));
    // The own square may be empty or unreadable, and placeOf would then index out of range.
    if (isSquareName(own))
        places.push_back(placeOf(own));
    if (places.empty())
        return m;

    auto bounds = [&](int& west, int& east, int& south, int& north) {
        west = south = kWorldSquares;
        east = north = -1;
        for (const Place& p : places) {
            west = std::min(west, p.column);
            east = std::max(east, p.column);
            south = std::min(south, p.row);
            north = std::max(north, p.row);
        }
    };
    int west, east, south, north;
    bounds(west, east, south, north);
    // Rounds outwards to whole fields: a west and east of 98 become 90 and 99.
    int w0 = west / kFieldSquares * kFieldSquares,
        e0 = (east / kFieldSquares + 1) * kFieldSquares - 1;
    int s0 = south / kFieldSquares * kFieldSquares,
        n0 = (north / kFieldSquares + 1) * kFieldSquares - 1;
    // One side being too long switches both to the bounding box. Columns 90 to 119 fit a maxSide
    // of 30; 90 to 129 do not. The box itself is not cut to maxSide.
    if (e0 - w0 + 1 > maxSide || n0 - s0 + 1 > maxSide) {
        // The margin stops at the edges of the world, keeping every place within what nameOf can
        // name.
        w0 = std::max(0, west - 1);
        e0 = std::min(kWorldSquares - 1, east + 1);
        s0 = std::max(0, south - 1);
        n0 = std::min(kWorldSquares - 1, north + 1);
    }
    m.columns = e0 - w0 + 1;
    m.rows = n0 - s0 + 1;
    m.cells.reserve(static_cast<std::size_t>(m.columns * m.rows));
    // North first and west to east: cellOf computes its index from this order and from the first
    // cell.
    for (int row = n0; row >= s0; --row) {
        for (int col = w0; col <= e0; ++col) {
            MapCell c;
            c.square = nameOf({col, row});
            c.own = c.square == own;
            if (auto it = worked.find(c.square); it != worked.end()) {
                c.bands = it->second.bands;
                c.calls = it->second.calls;
            }
            m.cells.push_back(std::move(c));
        }
    }
    return m;
}

// ----- the QSO being typed

TypedProspect prospectOf(const ContestOverview& overview, TextView call, TextView locator,
                         TextView band, TextView ownLocator) {
    TypedProspect p;
    p.band = bandOf(band) == Band::M40 ? Band::M40 : Band::M80;
    const TextView typedCall = scoredCall(call);
    const Text trimmedLocator = trim(locator);
    p.square = trimmedLocator.substr(0, kSquareLength);
    // Band and square are already filled in when this returns with Prospect::None.
    if (typedCall.empty() || !isSquareName(p.square))
        return p;
    // Tested before the square, since a duplicate counts nothing whatever its locator says.
    for (const CountedQso& q : overview.qsos) {
        if (q.band == p.band && q.call == typedCall) {
            p.prospect = Prospect::Duplicate;
            return p;
        }
    }
    // Until the first QSO is logged, the own square is the one it will carry.
    const Text own =
        overview.score.found ? overview.score.ownSquare : trim(ownLocator).substr(0, kSquareLength);
    if (p.square == own) {
        p.prospect = Prospect::OwnSquare;
        return p;
    }
    const BandScore& b = p.band == Band::M40 ? overview.score.band40 : overview.score.band80;
    p.prospect = std::find(b.squares.begin(), b.squares.end(), p.square) == b.squares.end()
                     ? Prospect::NewMultiplier
                     : Prospect::WorkedSquare;
    return p;
}

} // namespace kvist
