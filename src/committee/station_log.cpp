#include "committee/station_log.h"

#include "committee/output_text.h"
#include "committee/qso_reader.h"
#include "core/log_format.h"
#include "files/file_names.h"
#include "files/open_log.h"

namespace kvist::committee {

namespace {

// Columns the numbers are read from: the check's, which take in the blank
// before each right-aligned number.
constexpr int kSentNumberFirst = 49;
constexpr int kReceivedNumberFirst = 79;
constexpr int kNumberWidth = 4;

bool startsWith(TextView line, TextView prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

int digitsValue(TextView t) {
    int v = 0;
    for (char16_t c : t)
        v = v * 10 + (c - u'0');
    return v;
}

// The header's tag up to and with its colon, and the trimmed value after it.
struct HeaderField {
    TextView tag;
    Text value;
};
std::optional<HeaderField> headerField(TextView line) {
    const std::size_t colon = line.find(u':');
    if (colon == TextView::npos)
        return std::nullopt;
    return HeaderField{line.substr(0, colon + 1), trim(line.substr(colon + 1))};
}

} // namespace

std::optional<long long> minuteOf(TextView date, TextView time) {
    if (date.size() != 10 || date[4] != u'-' || date[7] != u'-' || time.size() != 4)
        return std::nullopt;
    const TextView year = date.substr(0, 4), month = date.substr(5, 2), day = date.substr(8, 2);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day) || !allDigits(time))
        return std::nullopt;
    const int m = digitsValue(month), d = digitsValue(day);
    const int hh = digitsValue(time.substr(0, 2)), mm = digitsValue(time.substr(2, 2));
    if (m < 1 || m > 12 || d < 1 || d > 31 || hh > 23 || mm > 59)
        return std::nullopt;
    const long long days =
        daysFromCivil(digitsValue(year), static_cast<unsigned>(m), static_cast<unsigned>(d)) -
        daysFromCivil(2000, 1, 1);
    return days * 24 * 60 + hh * 60 + mm;
}

bool looksLikeLog(const Text& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == Text::npos)
            end = text.size();
        const TextView line = TextView(text).substr(start, end - start);
        if (startsWith(line, u"START-OF-LOG:") || startsWith(line, kQsoTag))
            return true;
        start = end + 1;
    }
    return false;
}

namespace {

// A line in this program's columns, read as the program reads them.
QsoRecord recordFromColumns(TextView line) {
    const QsoColumns& c = kQsoColumns;
    const ScoredQso s = ReadScoredQso(line);
    QsoRecord q;
    q.scored = true;
    q.call = upperAscii(s.call);
    q.band = static_cast<std::uint8_t>(s.band);
    q.readable = !q.call.empty();
    q.date = columns(line, c.date.first, c.date.length);
    q.time = columns(line, c.time.first, c.time.length);
    q.minute = minuteOf(q.date, q.time);
    q.sentNumber = trim(columns(line, kSentNumberFirst, kNumberWidth));
    q.receivedNumber = trim(columns(line, kReceivedNumberFirst, kNumberWidth));
    q.ownLocator = upperAscii(trim(columns(line, c.ownLocator.first, c.ownLocator.length)));
    q.receivedLocator = upperAscii(s.locator);
    return q;
}

// A line of another program, read by its fields.
QsoRecord recordFromFields(TextView line) {
    QsoRecord q;
    QsoReading r = readQsoFields(line);
    if (!r.fields) {
        q.problem = std::move(r.problem);
        return q;
    }
    QsoFields12& f = *r.fields;
    q.readable = true;
    q.scored = true;
    q.call = Text(ScoredCall(f.call));
    q.band = f.band;
    q.date = std::move(f.date);
    q.time = std::move(f.time);
    q.minute = minuteOf(q.date, q.time);
    q.sentNumber = std::move(f.sentNumber);
    q.receivedNumber = std::move(f.receivedNumber);
    q.ownLocator = std::move(f.ownLocator);
    q.receivedLocator = std::move(f.receivedLocator);
    return q;
}

// The own call a QSO line names: its columns or its fifth field.
Text ownCallOf(TextView line, bool programLayout) {
    if (programLayout)
        return Text(
            ScoredCall(columns(line, kQsoColumns.ownCall.first, kQsoColumns.ownCall.length)));
    QsoReading r = readQsoFields(line);
    return r.fields ? Text(ScoredCall(r.fields->ownCall)) : Text();
}

// The header values the tables show: the lines before the first QSO line,
// the first of each tag. Returns the CALLSIGN value, if any.
std::optional<Text> readHeader(StationLog& log) {
    std::optional<Text> callsign, category, categoryOperator, categoryPower, overlay, club, name,
        contest;
    for (const Text& line : log.lines.lines()) {
        if (beginsWithQsoTag(line) || beginsWithXQsoTag(line))
            break;
        const std::optional<HeaderField> f = headerField(line);
        if (!f)
            continue;
        auto keepFirst = [&](std::optional<Text>& into) {
            if (!into)
                into = f->value;
        };
        if (f->tag == u"CALLSIGN:")
            keepFirst(callsign);
        else if (f->tag == u"CATEGORY:")
            keepFirst(category);
        else if (f->tag == u"CATEGORY-OPERATOR:")
            keepFirst(categoryOperator);
        else if (f->tag == u"CATEGORY-POWER:")
            keepFirst(categoryPower);
        else if (f->tag == u"CATEGORY-OVERLAY:")
            keepFirst(overlay);
        else if (f->tag == u"CLUB:")
            keepFirst(club);
        else if (f->tag == u"NAME:")
            keepFirst(name);
        else if (f->tag == u"CONTEST:")
            keepFirst(contest);
        else if (f->tag == u"CLAIMED-SCORE:")
            keepFirst(log.claimedScore);
        else if (f->tag == u"SOAPBOX:" && !f->value.empty())
            log.soapbox.push_back(f->value);
    }
    log.categoryOperator = categoryOperator.value_or(Text());
    log.categoryPower = categoryPower.value_or(Text());
    log.category = category.value_or(Text());
    if (!category && categoryOperator)
        log.category = trim(log.categoryOperator + u" " + log.categoryPower);
    log.overlay = overlay.value_or(Text());
    log.club = club.value_or(Text());
    log.name = name.value_or(Text());
    log.contest = contest.value_or(Text());
    return callsign;
}

} // namespace

std::size_t qsoLineCount(const StationLog& log) {
    std::size_t n = 0;
    for (const QsoRecord& q : log.qsos)
        n += q.confirmsOnly ? 0 : 1;
    return n;
}

std::optional<Text> callInFileName(TextView fileName) {
    const TextView stem = fileName.substr(0, fileName.find_first_of(u"_."));
    bool letter = false, digit = false;
    for (char16_t c : stem) {
        letter = letter || isAsciiUpper(c) || isAsciiLower(c);
        digit = digit || isAsciiDigit(c);
        if (!isAsciiUpper(c) && !isAsciiLower(c) && !isAsciiDigit(c) && c != u'-')
            return std::nullopt;
    }
    if (!letter || !digit || stem.size() < 3 || stem.size() > 16)
        return std::nullopt;
    return upperAscii(stem);
}

Score scoreOf(const StationLog& log, const std::function<bool(std::size_t)>& counts) {
    Score score;
    struct Tally {
        NameList calls;
        NameList squares;
        BandScore* score;
    };
    Tally t40{{}, {}, &score.band40};
    Tally t80{{}, {}, &score.band80};
    for (std::size_t i = 0; i < log.qsos.size(); ++i) {
        const QsoRecord& q = log.qsos[i];
        if (!q.scored)
            continue;
        if (!score.found) {
            // The own square comes from the first QSO line, counted or not:
            // it belongs to the station, not to one QSO. It is in both
            // lists from the start, so it never counts.
            score.found = true;
            score.ownSquare = q.ownLocator.substr(0, 4);
            AddSquare(t40.squares, score.ownSquare);
            AddSquare(t80.squares, score.ownSquare);
        }
        if (counts && !counts(i))
            continue;
        Tally& t = q.band == kBand40m ? t40 : t80;
        if (!AddCall(t.calls, q.call))
            continue;
        ++t.score->qsos;
        if (AddSquare(t.squares, q.receivedLocator))
            ++t.score->multipliers;
    }
    // The multipliers are the squares after the own one.
    for (Tally* t : {&t40, &t80})
        for (std::size_t i = 1; i < t->squares.size(); ++i)
            t->score->squares.emplace_back(t->squares.at(i));
    return score;
}

StationLog readStationLog(Text fileName, const Text& text) {
    StationLog log;
    log.fileName = std::move(fileName);
    log.lines = VectorLines::fromText(text);
    // As the program opens a log: the end line goes, the own call comes
    // from the header.
    Text ownCall;
    if (IsCabrilloLog(log.lines)) {
        RemoveEndOfLog(log.lines);
        if (std::optional<Text> c = ScanLogHeader(log.lines).callSign)
            ownCall = *c;
    }
    const std::vector<Text>& lines = log.lines.lines();

    // The QSO lines, each in this program's columns or by its fields.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const TextView line = lines[static_cast<std::size_t>(i)];
        const bool xQso = beginsWithXQsoTag(line);
        if (!xQso && !beginsWithQsoTag(line))
            continue;
        const bool columns = !xQso && inProgramLayout(line);
        log.programLayout = log.programLayout && columns;
        QsoRecord q = columns ? recordFromColumns(line) : recordFromFields(line);
        q.line = i;
        if (xQso) {
            q.confirmsOnly = true;
            q.scored = false;
        }
        log.qsos.push_back(std::move(q));
    }

    // The program's own check reads its own columns.
    if (log.programLayout) {
        log.check = CheckLog(log.lines, ownCall);
        log.lineFaults = CheckEveryQsoLine(log.lines, ownCall);
    }
    log.claimed = scoreOf(log);

    const std::optional<Text> callsign = readHeader(log);

    // The station's call: the header's, else the first QSO line's own call.
    if (callsign)
        log.call = upperAscii(ScoredCall(*callsign));
    if (log.call.empty()) {
        for (const QsoRecord& q : log.qsos) {
            if (!q.readable || q.confirmsOnly)
                continue;
            const TextView line = lines[static_cast<std::size_t>(q.line)];
            log.call = upperAscii(ownCallOf(line, inProgramLayout(line)));
            break;
        }
    }
    // A file named for one station that holds another's log.
    const std::optional<Text> named = callInFileName(log.fileName);
    if (named && !log.call.empty() && *named != reportFileStem(log.call))
        log.fileNameWarning = u"CALLSIGN " + log.call + u" stämmer inte med filnamnet";
    return log;
}

} // namespace kvist::committee
