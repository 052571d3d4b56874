/*
 * Turns indexes into a finished Results into the text that the outputs print. A log is named by
 * its index and a QSO line by a LineRef, and the small lookups at the top resolve these for the
 * functions that build labels, line texts, placings and paths. The two functions at the end gather
 * a log's messages from the check, its header, its lines and its file name into one list, then put
 * the file's name before each.
 */
#include "committee/report_parts.h"

#include "committee/log_judgement.h"
#include "committee/output_text.h"
#include "committee/reports.h"

namespace kvist::committee::report {

const StationLog& logAt(const Results& r, int l) {
    return r.logs[static_cast<std::size_t>(l)];
}

const StationResult& resultAt(const Results& r, int l) {
    return r.standings.stations[static_cast<std::size_t>(l)];
}

// `line.qso` is a position in the log's `qsos`, not a line number in the file; that one is the
// record's own `line`.
const QsoRecord& qsoAt(const Results& r, LineRef line) {
    return logAt(r, line.log).qsos[static_cast<std::size_t>(line.qso)];
}

// The verdicts run parallel to the logs and their `qsos`, so one LineRef finds both a record and
// its verdict.
const Verdict& verdictAt(const Results& r, LineRef line) {
    return r.verdicts[static_cast<std::size_t>(line.log)][static_cast<std::size_t>(line.qso)];
}

Text label(const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    return printable(log.call.empty() ? log.fileName : log.call);
}

Text lineText(const Results& r, LineRef line) {
    const StationLog& log = logAt(r, line.log);
    const int number = qsoAt(r, line).line;
    // A log that let its text go has only the lines kept in `shown`; for a line not among them the
    // notice stands in its place.
    if (!log.text && !log.shown.find(number))
        return u"(raden kan inte visas: filen ändrades under körningen)";
    return printable(log.lineText(number));
}

void appendLabel(std::string& out, const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    appendPrintable(out, log.call.empty() ? log.fileName : log.call);
}

void appendLineText(std::string& out, const Results& r, LineRef line) {
    const StationLog& log = logAt(r, line.log);
    // A kept line is already UTF-8 and is appended without a detour through Text. Otherwise
    // lineText does the work, its notice for a line that is not kept included.
    if (!log.text)
        if (const std::optional<std::string_view> kept = log.shown.utf8(qsoAt(r, line).line)) {
            appendPrintableUtf8(out, *kept);
            return;
        }
    appendPrintable(out, lineText(r, line));
}

Text places(const Results& r, int l) {
    const StationResult& s = resultAt(r, l);
    std::vector<Text> places;
    std::size_t table = 0;
    for (const Table& t : stationTables(r)) {
        if (!t.ranked)
            continue;
        // `ranks` has a place for each ranked table, in the order of stationTables, so `table`
        // must step on also when the rank is 0 and nothing is written. Ranks 1, 0, 3 give a place
        // in SINGLE-OP and one in ROOKIE.
        if (const int rank = s.ranks[table++]; rank > 0)
            places.push_back(toText(rank) + u" av " +
                             toText(static_cast<long long>(t.rows->size())) + u" i " + t.title);
    }
    return join(places, u", ");
}

Text callOf(const Results& r, LineRef line) {
    return printable(logAt(r, line.log).nameOf(qsoAt(r, line).call));
}

Text receivedNumberOf(const Results& r, LineRef line) {
    return printable(qsoAt(r, line).receivedNumber.text());
}

Text sentNumberOf(const Results& r, LineRef line) {
    return printable(qsoAt(r, line).sentNumber.text());
}

Text receivedLocatorOf(const Results& r, LineRef line) {
    return printable(logAt(r, line.log).locatorOf(qsoAt(r, line).receivedLocator));
}

Text ownLocatorOf(const Results& r, LineRef line) {
    return printable(logAt(r, line.log).locatorOf(qsoAt(r, line).ownLocator));
}

TextView bandLabel(Band band) {
    // Band::None has no rule to look up, so it is answered before contestRules is asked.
    return band == Band::None ? TextView() : contestRules().bandRule(band).label;
}

Text testText(const Results& r) {
    Text t(contestName(r.test.mode.value_or(Mode::Cw)));
    if (r.test.period)
        t += u' ' + periodText(*r.test.period) + u" UTC";
    // A period that was not found is not called assumed: with the mode named and no period, the
    // note is left out.
    if (!r.choice.modeNamed || (r.test.period && !r.choice.periodNamed))
        t += u" (antagen ur loggarna)";
    return t;
}

Text lineNumber(const Results& r, LineRef line) {
    return toText(qsoAt(r, line).line + 1);
}

Text clubCalls(const Results& r, const ClubRow& club) {
    std::vector<Text> calls;
    for (int l : club.logs)
        calls.push_back(logAt(r, l).call);
    return join(calls, u" ");
}

Text join(const std::vector<Text>& parts, TextView separator) {
    Text out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

Text standingList(const Settings& s) {
    std::vector<Text> names;
    for (Outcome o : kAllOutcomes)
        if (s.standing.stands(o))
            names.push_back(outcomeName(o));
    return names.empty() ? Text(u"inga") : join(names, u", ");
}

Text minutesText(int minutes) {
    return toText(minutes) + (minutes == 1 ? u" minut" : u" minuter");
}

Text reportPath(const Results& r, int l) {
    return fromUtf8(kReportFolder) + u'/' + r.reportNames[static_cast<std::size_t>(l)];
}

// The rows are pointers into `r`, which must outlive the tables. The ranked tables must keep the
// order of StationResult's `ranks`, since places counts through both together.
std::vector<Table> stationTables(const Results& r) {
    return {
        {u"SINGLE-OP", "single-op.csv", &r.standings.singleOp, true},
        {u"SINGLE-OP QRP", "single-op-qrp.csv", &r.standings.singleOpQrp, true},
        {u"ROOKIE", "rookie.csv", &r.standings.rookie, true},
        {u"Loggar som inte rankas", "ej-rankade.csv", &r.standings.unranked, false},
    };
}

} // namespace kvist::committee::report

namespace kvist::committee {

std::vector<CheckFinding> logMessages(const StationLog& log,
                                      const std::vector<Text>& headerFindings) {
    std::vector<CheckFinding> out;
    for (std::size_t i = 0; i < log.check.messages.size(); ++i) {
        const bool lineFault = log.check.faultyLine && i + 1 == log.check.messages.size();
        out.push_back(
            {lineFault ? *log.check.faultyLine + 1 : 0, printable(log.check.messages[i].text)});
    }
    for (const Text& f : headerFindings)
        out.push_back({0, printable(f)});
    // The line the check itself stopped at already has its message above, so its fault is not
    // listed twice.
    for (const QsoLineFault& f : log.lineFaults)
        if (!log.check.faultyLine || f.line != *log.check.faultyLine)
            out.push_back({f.line + 1, printable(f.message)});
    // `p.qso` is a position in `qsos`; the record found there gives the 0-based line in the file.
    for (const LineNote& p : log.problems)
        out.push_back({log.qsos[static_cast<std::size_t>(p.qso)].line + 1,
                       u"Oläslig QSO-rad: " + printable(p.text)});
    if (!log.fileNameWarning.empty())
        out.push_back({0, printable(log.fileNameWarning)});
    return out;
}

std::vector<Text> checkMessages(const Results& r, int l) {
    const StationLog& log = report::logAt(r, l);
    const Text file = printable(log.fileName);
    std::vector<Text> out;
    for (const CheckFinding& m : logMessages(log, r.headerFindings[static_cast<std::size_t>(l)]))
        out.push_back(file + (m.line > 0 ? u":" + toText(m.line) : Text()) + u": " + m.message);
    return out;
}

} // namespace kvist::committee
