#include "committee/station_log.h"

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

bool LooksLikeLog(const Text& text) {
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

StationLog ReadStationLog(Text fileName, const Text& text) {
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
    log.check = CheckLog(log.lines, ownCall);
    log.lineFaults = CheckEveryQsoLine(log.lines, ownCall);
    log.claimed = ComputeScore(log.lines);

    // Header values: the lines before the first QSO line, the first of each.
    const std::vector<Text>& lines = log.lines.lines();
    std::optional<Text> callsign, category, overlay, club, name, contest;
    for (const Text& line : lines) {
        if (startsWith(line, kQsoTag))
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
    log.category = category.value_or(Text());
    log.overlay = overlay.value_or(Text());
    log.club = club.value_or(Text());
    log.name = name.value_or(Text());
    log.contest = contest.value_or(Text());

    const QsoColumns& c = kQsoColumns;
    for (int i : ScoredLines(log.lines)) {
        const TextView line = lines[static_cast<std::size_t>(i)];
        const ScoredQso s = ReadScoredQso(line);
        QsoRecord q;
        q.line = i;
        q.call = Text(s.call);
        q.band = static_cast<std::uint8_t>(s.band);
        q.readable = startsWith(line, kQsoTag) && !q.call.empty();
        q.minute = minuteOf(columns(line, c.date.first, c.date.length),
                            columns(line, c.time.first, c.time.length));
        q.sentNumber = trim(columns(line, kSentNumberFirst, kNumberWidth));
        q.receivedNumber = trim(columns(line, kReceivedNumberFirst, kNumberWidth));
        q.ownLocator = trim(columns(line, c.ownLocator.first, c.ownLocator.length));
        q.receivedLocator = Text(s.locator);
        log.qsos.push_back(std::move(q));
    }

    // The station's call: the header's, else the first QSO line's own call.
    if (callsign)
        log.call = Text(ScoredCall(*callsign));
    if (log.call.empty()) {
        for (const QsoRecord& q : log.qsos) {
            if (!q.readable)
                continue;
            const TextView line = lines[static_cast<std::size_t>(q.line)];
            log.call = Text(ScoredCall(columns(line, c.ownCall.first, c.ownCall.length)));
            break;
        }
    }
    return log;
}

} // namespace kvist::committee
