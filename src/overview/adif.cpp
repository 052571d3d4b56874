/*
 * Turns the log into the bytes of an ADIF export and tallies the lines that gave no record.
 * writeAdif takes the counted QSOs from buildOverview and walks the log once, with one cursor into
 * those QSOs and one into the scored lines; both move only forward. For a counted line the helpers
 * read its columns and give an empty string for an unusable one, which addField then drops from
 * the record.
 */
#include "overview/adif.h"

#include "core/log_format.h"
#include "files/open_log.h"
#include "overview/contest_overview.h"

#include <cstdio>

namespace kvist {

namespace {

Text fieldText(TextView line, QsoField f) {
    return trim(fieldOf(line, f));
}

// A Cabrillo tag line: capitals, digits and dashes up to a colon.
bool isTagLine(TextView line) {
    // "START-OF-LOG: 3.0" stops at index 12, on the colon, and passes. A line that begins with the
    // colon fails on i > 0, and a space or small letter before the colon ends the scan too early
    // to pass.
    std::size_t i = 0;
    while (i < line.size() && (isAsciiUpper(line[i]) || isAsciiDigit(line[i]) || line[i] == u'-'))
        ++i;
    return i > 0 && i < line.size() && line[i] == u':';
}

bool isBlank(TextView line) {
    return trim(line).empty();
}

// The frequency column in MHz, when it is a number of kHz on the QSO's band.
std::string frequencyMhz(TextView column, Band band) {
    const Text khz = trim(column);
    // At most five digits keep the number well within an int and the result within buf: 99999
    // would give "99.999".
    if (khz.empty() || khz.size() > 5 || !allDigits(khz))
        return {};
    const int f = strToInt(khz);
    if (band == Band::None || !contestRules().bandRule(band).holds(f))
        return {};
    char buf[16];
    // %03d keeps the zeros after the point: 7012 splits into 7 and 12 and is written "7.012", not
    // "7.12".
    std::snprintf(buf, sizeof buf, "%d.%03d", f / 1000, f % 1000);
    return buf;
}

// The mode as ADIF names it ("SSB" for phone), for a mode column of the
// rules' own names.
std::string modeOf(TextView column) {
    const Text m = trim(column);
    const ModeRule* rule = contestRules().modeOfField(m);
    // A column that finds a rule but is not spelled exactly as that rule's own field gives no
    // MODE.
    if (!rule || rule->field != m)
        return {};
    return toUtf8(rule->foreignName());
}

// "<NAME:length>value " for a value that is not empty.
void addField(std::string& out, const char* name, const std::string& value) {
    if (!value.empty())
        out += adifField(name, value);
}

} // namespace

std::string adifField(const char* name, const std::string& utf8Value) {
    // The length leaves out the closing space: FREQ with "7.012" gives "<FREQ:5>7.012 ".
    return "<" + std::string(name) + ":" + std::to_string(utf8Value.size()) + ">" + utf8Value + " ";
}

AdifFile writeAdif(const LogLines& lines, const AdifProgram& program) {
    AdifFile f;
    std::string& out = f.bytes;
    out += "Kvistlogg ADIF export\n";
    out += adifField("ADIF_VER", "3.1.4") + "\n";
    out += adifField("PROGRAMID", "Kvistlogg") + "\n";
    out += adifField("PROGRAMVERSION", program.version) + "\n";
    out += adifField("CREATED_TIMESTAMP", program.createdUtc) + "\n";
    out += "<EOH>\n";

    const ContestOverview overview = buildOverview(lines);
    f.duplicates = overview.duplicates;
    const std::optional<Text> contest = scanLogHeader(lines).contest;
    const std::string contestId = contest ? toUtf8(trim(*contest)) : std::string();

    const std::vector<int> scored = scoredLines(lines);
    std::size_t nextScored = 0;
    std::size_t next = 0; // the next counted QSO
    const int count = lines.count();
    for (int i = 0; i < count; ++i) {
        const Text line = lines.line(i);
        // The overview lists its QSOs in rising line order, so comparing just its next entry with
        // i tells whether this line was counted.
        const bool counted = next < overview.qsos.size() && overview.qsos[next].line == i;
        const CountedQso* q = counted ? &overview.qsos[next++] : nullptr;
        if (!q) {
            // Duplicates are counted by the overview; the rest of the lines
            // the score passes over are what is left of the log.
            while (nextScored < scored.size() && scored[nextScored] < i)
                ++nextScored;
            // Counted lines do not move nextScored, so the loop above first skips their entries. A
            // line that is scored but not counted is already in f.duplicates and must not go into
            // otherLines too.
            const bool scoredLine = nextScored < scored.size() && scored[nextScored] == i;
            if (!scoredLine && !isBlank(line) && !isTagLine(line))
                ++f.otherLines;
            continue;
        }
        const Text call = fieldText(line, QsoField::Call);
        // The QSO has already been taken from overview.qsos, so leaving here keeps the cursor
        // right for the lines after it.
        if (call.empty()) {
            ++f.withoutCall;
            continue;
        }
        std::string r;
        addField(r, "CALL", toUtf8(call));
        const Text date = fieldText(line, QsoField::Date);
        const Text time = fieldText(line, QsoField::Time);
        // A readable date has its dashes at 4 and 7, which the cuts below rely on: "2024-03-09"
        // becomes "20240309". If either date or time is unreadable, both fields are left out.
        if (logMinute(date, time)) {
            addField(r, "QSO_DATE",
                     toUtf8(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2)));
            addField(r, "TIME_ON", toUtf8(time));
        }
        addField(r, "BAND", toUtf8(bandName(q->band)));
        // BAND is the band the score chose; FREQ comes from the column and is left out unless it
        // lies on that band.
        addField(r, "FREQ", frequencyMhz(fieldOf(line, QsoField::Band), q->band));
        addField(r, "MODE", modeOf(fieldOf(line, QsoField::Mode)));
        addField(r, "RST_SENT", toUtf8(fieldText(line, QsoField::SentReport)));
        addField(r, "RST_RCVD", toUtf8(fieldText(line, QsoField::ReceivedReport)));
        addField(r, "STX", toUtf8(fieldText(line, QsoField::SentNumber)));
        addField(r, "SRX", toUtf8(fieldText(line, QsoField::ReceivedNumber)));
        addField(r, "GRIDSQUARE", toUtf8(fieldText(line, QsoField::ReceivedLocator)));
        addField(r, "MY_GRIDSQUARE", toUtf8(fieldText(line, QsoField::OwnLocator)));
        addField(r, "STATION_CALLSIGN", toUtf8(fieldText(line, QsoField::OwnCall)));
        addField(r, "CONTEST_ID", contestId);
        out += r + "<EOR>\n";
        ++f.qsos;
    }
    return f;
}

} // namespace kvist
