/*
 * Finds what belongs to a station or a QSO line in Results and words it for output. A log index l
 * selects the same station in r.logs, r.standings.stations, r.verdicts and r.reportNames, so these
 * must stay in step; a LineRef adds the index of a QSO within that log. The label and line
 * functions pass log text through printable, while clubCalls returns the calls as stored.
 * checkMessages gathers the faults of one log in a single list.
 */
#include "committee/report_parts.h"

#include "committee/output_text.h"
#include "committee/reports.h"

namespace kvist::committee::report {

// The index is not checked, and a negative one turns huge in the cast, so a missing log must be
// ruled out before the call.
const StationLog& logAt(const Results& r, int l) {
    return r.logs[static_cast<std::size_t>(l)];
}

const StationResult& resultAt(const Results& r, int l) {
    return r.standings.stations[static_cast<std::size_t>(l)];
}

const QsoRecord& qsoAt(const Results& r, LineRef line) {
    return logAt(r, line.log).qsos[static_cast<std::size_t>(line.qso)];
}

const Verdict& verdictAt(const Results& r, LineRef line) {
    return r.verdicts[static_cast<std::size_t>(line.log)][static_cast<std::size_t>(line.qso)];
}

Text label(const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    return printable(log.call.empty() ? log.fileName : log.call);
}

Text lineText(const Results& r, LineRef line) {
    return printable(logAt(r, line.log).lines.line(qsoAt(r, line).line));
}

// Lines are stored counted from 0 and shown counted from 1.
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

// The rows pointers lead into r.standings, so the tables are usable only while r lives.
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

std::vector<Text> checkMessages(const Results& r, int l) {
    const StationLog& log = report::logAt(r, l);
    const Text file = printable(log.fileName);
    std::vector<Text> out;
    for (std::size_t i = 0; i < log.check.messages.size(); ++i) {
        // The faulty line belongs to the check's last message, so only that one gets a number:
        // with faultyLine 11 it begins "file:12: ".
        const bool lineFault = log.check.faultyLine && i + 1 == log.check.messages.size();
        out.push_back(file + (lineFault ? u":" + toText(*log.check.faultyLine + 1) : Text()) +
                      u": " + printable(log.check.messages[i].text));
    }
    // A fault on the line the check already named is left out, so that it is not listed twice.
    for (const QsoLineFault& f : log.lineFaults)
        if (!log.check.faultyLine || f.line != *log.check.faultyLine)
            out.push_back(file + u":" + toText(f.line + 1) + u": " + printable(f.message));
    for (const QsoRecord& q : log.qsos)
        if (!q.problem.empty())
            out.push_back(file + u":" + toText(q.line + 1) + u": Oläslig QSO-rad: " +
                          printable(q.problem));
    if (!log.fileNameWarning.empty())
        out.push_back(file + u": " + printable(log.fileNameWarning));
    return out;
}

} // namespace kvist::committee
