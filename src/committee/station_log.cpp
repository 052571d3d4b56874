#include "committee/station_log.h"

#include "committee/output_text.h"
#include "committee/qso_reader.h"
#include "core/calendar.h"
#include "core/log_format.h"
#include "files/file_names.h"
#include "files/open_log.h"

namespace kvist::committee {

namespace {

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
    const std::optional<CalendarDate> d = readIsoDate(date);
    if (!d || time.size() != 4 || !allDigits(time))
        return std::nullopt;
    const int hh = strToInt(time.substr(0, 2)), mm = strToInt(time.substr(2, 2));
    if (d->month < 1 || d->month > 12 || d->day < 1 || d->day > 31 || hh > 23 || mm > 59)
        return std::nullopt;
    const long long days = dayNumber(*d) - dayNumber({2000, 1, 1});
    return days * 24 * 60 + hh * 60 + mm;
}

bool looksLikeLog(const Text& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == Text::npos)
            end = text.size();
        const TextView line = TextView(text).substr(start, end - start);
        if (line.starts_with(u"START-OF-LOG:") || isQsoLine(line))
            return true;
        start = end + 1;
    }
    return false;
}

namespace {

// A line in this program's columns, read as the program reads them.
QsoRecord recordFromColumns(TextView line) {
    const ScoredQso s = readScoredQso(line);
    QsoRecord q;
    q.scored = true;
    q.call = upperAscii(s.call);
    q.band = s.band;
    q.readable = !q.call.empty();
    q.date = Text(fieldOf(line, QsoField::Date));
    q.time = Text(fieldOf(line, QsoField::Time));
    q.minute = minuteOf(q.date, q.time);
    // The numbers as the check reads them, with the blank before each.
    q.sentNumber = trim(fieldOf(line, checked(QsoField::SentNumber)));
    q.receivedNumber = trim(fieldOf(line, checked(QsoField::ReceivedNumber)));
    q.ownLocator = upperAscii(trim(fieldOf(line, QsoField::OwnLocator)));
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
    q.call = Text(scoredCall(f.call));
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
        return Text(scoredCall(fieldOf(line, QsoField::OwnCall)));
    QsoReading r = readQsoFields(line);
    return r.fields ? Text(scoredCall(r.fields->ownCall)) : Text();
}

// The header values the tables show: the lines before the first QSO line,
// the first of each tag. Returns the CALLSIGN value, if any.
std::optional<Text> readHeader(StationLog& log) {
    std::optional<Text> callsign, category, categoryOperator, categoryPower, overlay, club, name,
        contest;
    for (const Text& line : log.lines.lines()) {
        if (isQsoLine(line) || beginsWithXQsoTag(line))
            break;
        const std::optional<HeaderField> f = headerField(line);
        if (!f)
            continue;
        auto keepFirst = [&](std::optional<Text>& into) {
            if (!into)
                into = f->value;
        };
        if (f->tag == kCallsignTag)
            keepFirst(callsign);
        else if (f->tag == kCategoryTag)
            keepFirst(category);
        else if (f->tag == u"CATEGORY-OPERATOR:")
            keepFirst(categoryOperator);
        else if (f->tag == u"CATEGORY-POWER:")
            keepFirst(categoryPower);
        else if (f->tag == kOverlayTag)
            keepFirst(overlay);
        else if (f->tag == kClubTag)
            keepFirst(club);
        else if (f->tag == kNameTag)
            keepFirst(name);
        else if (f->tag == kContestTag)
            keepFirst(contest);
        else if (f->tag == kClaimedScoreTag)
            keepFirst(log.claimedScore);
        else if (f->tag == kSoapboxTag && !f->value.empty())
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
    std::optional<ScoreTally> tally;
    for (std::size_t i = 0; i < log.qsos.size(); ++i) {
        const QsoRecord& q = log.qsos[i];
        if (!q.scored)
            continue;
        // The own square comes from the first QSO line, counted or not: it
        // belongs to the station, not to one QSO.
        if (!tally)
            tally.emplace(contestRules().squareOf(q.ownLocator));
        if (!counts || counts(i))
            tally->add(q.band, q.call, q.receivedLocator);
    }
    return tally ? tally->score() : Score();
}

StationLog readStationLog(Text fileName, const Text& text) {
    StationLog log;
    log.fileName = std::move(fileName);
    log.lines = VectorLines::fromText(text);
    // As the program opens a log: the end line goes, the own call comes
    // from the header.
    Text ownCall;
    if (isCabrilloLog(log.lines)) {
        removeEndOfLog(log.lines);
        if (std::optional<Text> c = scanLogHeader(log.lines).callSign)
            ownCall = *c;
    }
    const std::vector<Text>& lines = log.lines.lines();

    // The QSO lines, each in this program's columns or by its fields.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const TextView line = lines[static_cast<std::size_t>(i)];
        const bool xQso = beginsWithXQsoTag(line);
        if (!xQso && !isQsoLine(line))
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
        log.check = checkLog(log.lines, ownCall);
        log.lineFaults = checkEveryQsoLine(log.lines, ownCall);
    }
    log.claimed = scoreOf(log);

    const std::optional<Text> callsign = readHeader(log);

    // The station's call: the header's, else the first QSO line's own call.
    if (callsign)
        log.call = upperAscii(scoredCall(*callsign));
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
