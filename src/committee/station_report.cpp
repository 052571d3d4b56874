// The report that goes back to each operator.
#include "committee/reports.h"

#include "committee/output_text.h"
#include "committee/report_parts.h"

#include <algorithm>
#include <cstdlib>

namespace kvist::committee {

using namespace report;

namespace {

// Builds the Swedish text report one station gets back after the cross-check, from a Results value
// that is only read here. stationReport gathers lines in a vector: first the file and header
// values, placing, score table and outcome counts, then the sections its helpers add. The helpers
// find a QSO by a LineRef, the index of a log and the index of a record in that log's qsos, and
// turn its Verdict into words. outcomeLine gives the heading for a line and lineDetails the rows
// below it. The vector becomes UTF-8 only at the end.
Text apartText(const Results& r, LineRef mine, LineRef theirs);

// Makes a one-line heading from the line's number and outcome, then adds what that outcome needs.
// The optionals in the verdict are read without a test, so whoever fills it must set otherLine for
// Duplicate, otherLog for Confirmed, BustedCall and NotInLog, and both for BustedExchange.
Text outcomeLine(const Results& r, LineRef line, const Verdict& v) {
    const Text head = u"Rad " + lineNumber(r, line) + u": " + outcomeName(v.outcome);
    const QsoRecord& mine = qsoAt(r, line);
    const Text call = printable(mine.call);
    switch (v.outcome) {
    case Outcome::Unreadable:
        // A record can be unreadable without a problem text: recordFromColumns leaves problem
        // empty and readable false when the call column is blank. The reason given is then the
        // missing worked station.
        return head +
               (mine.problem.empty() ? u", ingen körd station" : u": " + printable(mine.problem));
    case Outcome::Duplicate:
        // For a duplicate, otherLine is another line of the same log, so no station is named.
        return head + u" av rad " + lineNumber(r, *v.otherLine);
    case Outcome::Confirmed:
        return head + u" av " + label(r, *v.otherLog);
    case Outcome::BustedExchange: {
        const QsoRecord& theirs = qsoAt(r, *v.otherLine);
        const Text other = label(r, *v.otherLog);
        std::vector<Text> what;
        // What this station received is set against what the other station's own line says it
        // sent. Number and locator are tested separately, so a line with both wrong gets both
        // parts, parted by a semicolon.
        if (v.numberDiffers)
            what.push_back(u"mottaget nummer " + printable(mine.receivedNumber) + u", " + other +
                           u" sände " + printable(theirs.sentNumber));
        if (v.locatorDiffers)
            what.push_back(u"mottagen FG " + printable(mine.receivedLocator) + u", " + other +
                           u" har " + printable(theirs.ownLocator));
        return head + u": " + join(what, u"; ");
    }
    case Outcome::BustedCall:
        return head + u": " + call + u", rätt anrop " + label(r, *v.otherLog);
    case Outcome::NotInLog:
        return head + u" hos " + label(r, *v.otherLog);
    case Outcome::Unverified:
        return head + u": " + call + u" skickade ingen logg men finns i " +
               toText(v.otherLogsWithCall) +
               (v.otherLogsWithCall == 1 ? u" annan logg" : u" andra loggar");
    case Outcome::Unique:
        return head + u": " + call + u" skickade ingen logg och finns inte i någon annan logg";
    }
    // Reached only for an outcome that has no case above. As the switch has no default, a compiler
    // can warn when a new outcome is added and not handled here.
    return head;
}

// Gives the rows under an outcomeLine heading, indented two spaces: this station's own line, then
// the line it was judged against if there is one. Confirmed, BustedExchange and BustedCall need
// both otherLog and otherLine set.
std::vector<Text> lineDetails(const Results& r, LineRef line, const Verdict& v) {
    std::vector<Text> out{u"  Din rad: " + lineText(r, line)};
    switch (v.outcome) {
    case Outcome::Duplicate:
        out.push_back(u"  Rad " + lineNumber(r, *v.otherLine) + u": " + lineText(r, *v.otherLine));
        break;
    case Outcome::Confirmed:
    case Outcome::BustedExchange:
    case Outcome::BustedCall:
        out.push_back(u"  " + label(r, *v.otherLog) + u" rad " + lineNumber(r, *v.otherLine) +
                      u": " + lineText(r, *v.otherLine));
        break;
    case Outcome::NotInLog:
        // For NotInLog otherLine may be empty. When set, it is the nearest line and apartText
        // tells how far off it was; when empty, the text says that the other log has no line with
        // this station.
        if (v.otherLine)
            out.push_back(u"  Närmast hos " + label(r, *v.otherLog) + u", rad " +
                          lineNumber(r, *v.otherLine) + apartText(r, line, *v.otherLine) + u": " +
                          lineText(r, *v.otherLine));
        else
            out.push_back(u"  " + label(r, *v.otherLog) + u" har ingen rad med " +
                          label(r, line.log) + u".");
        break;
    // The other outcomes have no second line to show, so the station's own line stands alone.
    default:
        break;
    }
    return out;
}

// How far the other station's line is from this one, where that decided
// the outcome: " (12 minuter ifrån, på andra bandet)".
Text apartText(const Results& r, LineRef mine, LineRef theirs) {
    const QsoRecord& a = qsoAt(r, mine);
    const QsoRecord& b = qsoAt(r, theirs);
    std::vector<Text> what;
    // The distance has no sign: 12:10 against 12:22 gives 12 minutes in both directions. A line
    // whose date or time could not be read has no minute, and then the time part is left out.
    if (a.minute && b.minute)
        what.push_back(minutesText(static_cast<int>(std::llabs(*a.minute - *b.minute))) +
                       u" ifrån");
    if (a.band != b.band)
        what.push_back(u"på andra bandet");
    // Empty only when the bands agree and at least one time is missing; two equal times still give
    // a part with 0 minutes. The leading blank lets the caller append the text straight after a
    // line number.
    return what.empty() ? Text() : u" (" + join(what, u", ") + u")";
}

// The median of this station's times less its confirmed partners' times,
// when it is two minutes or more either way.
std::optional<Text> clockOffset(const Results& r, int l) {
    std::vector<long long> offsets;
    const StationLog& log = logAt(r, l);
    for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q) {
        const Verdict& v = verdictAt(r, {l, q});
        const QsoRecord& mine = qsoAt(r, {l, q});
        // Only confirmed pairs tell of the clock, and both lines need a minute. Pairs lacking one
        // are skipped and are not in the QSO count shown at the end.
        if (v.outcome != Outcome::Confirmed || !v.otherLine || !mine.minute)
            continue;
        if (const auto& theirs = qsoAt(r, *v.otherLine).minute)
            offsets.push_back(*mine.minute - *theirs);
    }
    // Must come before the median is taken, as an empty vector has no element at index 0.
    if (offsets.empty())
        return std::nullopt;
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With an
    // even count the upper of the two middle values is taken: -1, 2, 3 and 5 give index 2 and so
    // 3.
    std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
    const long long median = offsets[offsets.size() / 2];
    if (std::llabs(median) < 2)
        return std::nullopt;
    // The offset is own time less partner's time, so a positive median means this station logged
    // later. Own 12:05 against 12:02 gives 3, written as "efter"; -3 is written as "före".
    return u"Klockan: dina tider ligger i median " +
           minutesText(static_cast<int>(std::llabs(median))) + (median > 0 ? u" efter" : u" före") +
           u" dina bekräftade motstationers (" + toText(static_cast<long long>(offsets.size())) +
           u" QSO).";
}

// The other logs' lines that busted this station's call or exchange.
std::vector<Text> copiedWrong(const Results& r, int l) {
    std::vector<Text> out;
    for (const LineRef& line : r.copiedWrong[static_cast<std::size_t>(l)]) {
        // The verdict belongs to the other log's line, so the roles are turned round from
        // outcomeLine: theirs is the line that was judged, and otherLine leads back to this
        // station's own record.
        const Verdict& v = verdictAt(r, line);
        const QsoRecord& theirs = qsoAt(r, line);
        Text what = outcomeName(v.outcome);
        if (v.outcome == Outcome::BustedCall) {
            what += u", skrev " + printable(theirs.call);
        } else {
            // Any outcome but BustedCall is handled as a busted exchange and must have otherLine
            // set. Here the other station's received values are set against what this station
            // sent.
            const QsoRecord& mine = qsoAt(r, *v.otherLine);
            if (v.numberDiffers)
                what += u", mottaget nummer " + printable(theirs.receivedNumber) + u", du sände " +
                        printable(mine.sentNumber);
            if (v.locatorDiffers)
                what += u", mottagen FG " + printable(theirs.receivedLocator) + u", du har " +
                        printable(mine.ownLocator);
        }
        out.push_back(u"  " + label(r, line.log) + u" rad " + lineNumber(r, line) + u": " + what);
        out.push_back(u"    " + lineText(r, line));
    }
    return out;
}

// Checklogs and unknown categories return first with the reason they are not ranked. For the rest
// the ranked tables are searched for this log's index, and a station found in several gets its
// places joined with commas.
Text placing(const Results& r, int l) {
    const StationResult& s = resultAt(r, l);
    if (s.category == Category::Checklog)
        return u"Placering: rankas inte (CHECKLOG)";
    if (s.category == Category::Other)
        return u"Placering: rankas inte (okänd kategori: " + printable(s.categoryProblem) + u")";
    std::vector<Text> places;
    for (const Table& t : stationTables(r)) {
        if (!t.ranked)
            continue;
        // The place comes from the row's stored rank, not from its position in the table, while
        // the number after "av" is the table's row count.
        for (const RankedRow& row : *t.rows)
            if (row.log == l)
                places.push_back(toText(row.rank) + u" av " +
                                 toText(static_cast<long long>(t.rows->size())) + u" i " + t.title);
    }
    return u"Placering: " + join(places, u", ");
}

// The column widths 13, 5, 7, 6 and 8 are the same as in the heading row in stationReport; change
// both together or the columns no longer line up. The longest name used, "Kontrollerat", has 12
// letters and so leaves one blank.
Text scoreRow(TextView name, const Score& s) {
    return padRight(name, 13) + padLeft(toText(s.qsos()), 5) + padLeft(toText(s.points()), 7) +
           padLeft(toText(s.multipliers()), 6) + padLeft(toText(s.total()), 8);
}

} // namespace

namespace {

// The program's own check, as "Kolla Loggen" shows it.
void addFormalCheck(const Results& r, int l, std::vector<Text>& out) {
    const StationLog& log = logAt(r, l);
    out.push_back(u"Formell kontroll (som \"Kolla Loggen\"):");
    // The code below relies on the order of these texts: those of log.check.messages first, then
    // further line faults, and last the file name warning when there is one. With 3 from the
    // check, 2 further faults and a warning, the warning is removed, 0 to 2 are listed first and 3
    // to 4 under the second heading.
    std::vector<Text> messages = checkMessages(r, l);
    if (!log.fileNameWarning.empty())
        messages.pop_back(); // shown beside the file's name
    const std::size_t fromCheck = log.check.messages.size();
    // The layout is tested first because readStationLog runs the check only on logs wholly in the
    // program's columns. For other logs examined and the message count say nothing about the log.
    if (!log.programLayout)
        out.push_back(u"  Loggen är skriven av ett annat program och kontrolleras inte så.");
    else if (!log.check.examined)
        out.push_back(u"  Loggen har färre än 10 rader och kontrolleras inte.");
    else if (fromCheck == 0)
        out.push_back(u"  Inga fel.");
    for (std::size_t i = 0; i < fromCheck; ++i)
        out.push_back(u"  " + messages[i]);
    if (messages.size() > fromCheck) {
        out.push_back(u"Fler QSO-rader med fel:");
        for (std::size_t i = fromCheck; i < messages.size(); ++i)
            out.push_back(u"  " + messages[i]);
    }
    out.push_back(u"");
}

// Every line that did not stand, with the other station's line.
void addLinesNotStanding(const Results& r, int l, std::vector<Text>& out) {
    const StationLog& log = logAt(r, l);
    std::vector<int> notStanding;
    // Collects indices into qsos, not line numbers in the file. "X-QSO:" lines are passed over
    // since they get no outcome of their own, and the settings decide which outcomes stand, so the
    // same verdict can be listed under one setting and not under another.
    for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q)
        if (!log.qsos[static_cast<std::size_t>(q)].confirmsOnly &&
            !r.settings.standing.stands(verdictAt(r, {l, q}).outcome))
            notStanding.push_back(q);
    if (notStanding.empty()) {
        out.push_back(u"Alla QSO-rader godkändes.");
    } else {
        out.push_back(u"QSO-rader som inte godkändes: " +
                      toText(static_cast<long long>(notStanding.size())));
        for (int q : notStanding) {
            const Verdict& v = verdictAt(r, {l, q});
            out.push_back(u"");
            out.push_back(outcomeLine(r, {l, q}, v));
            for (Text& d : lineDetails(r, {l, q}, v))
                out.push_back(std::move(d));
        }
    }
}

} // namespace

// Returns the whole report for the log with index l, which must be valid in Results. Optional
// sections add their own blank line before them, so leaving one out leaves no gap.
std::string stationReport(const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    const StationResult& s = resultAt(r, l);
    std::vector<Text> out;
    out.push_back(fromUtf8(kReportFirstWords) + label(r, l));
    out.push_back(u"Fil: " + printable(log.fileName));
    // Shown here and taken out of the list in addFormalCheck under the same condition; change one
    // without the other and the warning is repeated or a different message is lost.
    if (!log.fileNameWarning.empty())
        out.push_back(u"Varning: " + printable(log.fileNameWarning));
    out.push_back(u"Test: " + printable(log.contest));
    out.push_back(u"Kategori: " + printable(log.category));
    if (!log.overlay.empty())
        out.push_back(u"Overlay: " + printable(log.overlay));
    if (!log.club.empty())
        out.push_back(u"Klubb: " + printable(log.club));
    out.push_back(placing(r, l));
    out.push_back(u"");
    out.push_back(padRight(u"", 13) + padLeft(u"QSO", 5) + padLeft(u"Poäng", 7) +
                  padLeft(u"Mult", 6) + padLeft(u"Totalt", 8));
    // This is the score readStationLog computed over the lines as logged, before any cross-check,
    // not the number in the header. The row below it is the score after the check.
    out.push_back(scoreRow(u"Uppgivet", log.claimed));
    out.push_back(scoreRow(u"Kontrollerat", s.checked));
    if (s.penalty > 0)
        out.push_back(u"Varav straff: " + toText(s.penalty) + u" QSO för rader med " +
                      outcomeName(Outcome::BustedCall) + u" eller " +
                      outcomeName(Outcome::NotInLog) + u".");
    // Compared as text, so the header's value is shown also when the same number is written
    // another way, such as with a leading zero. A missing or empty value gives no row.
    if (log.claimedScore && !log.claimedScore->empty() &&
        *log.claimedScore != toText(log.claimed.total()))
        out.push_back(u"Loggens CLAIMED-SCORE: " + printable(*log.claimedScore));
    out.push_back(u"");
    out.push_back(u"Tidstolerans " + minutesText(r.settings.toleranceMinutes) +
                  u". Godkända utfall: " + standingList(r.settings) + u".");
    out.push_back(u"");
    out.push_back(u"Utfall:");
    for (Outcome o : kAllOutcomes)
        if (const int n = s.outcomes[indexOf(o)])
            out.push_back(u"  " + padRight(outcomeName(o), 17) + padLeft(toText(n), 5));
    // qsoLineCount leaves out "X-QSO:" lines, so a log with nothing but such lines gets this text
    // too.
    if (qsoLineCount(log) == 0)
        out.push_back(u"  Inga QSO-rader.");
    out.push_back(u"");

    addFormalCheck(r, l, out);
    addLinesNotStanding(r, l, out);
    if (const std::optional<Text> clock = clockOffset(r, l)) {
        out.push_back(u"");
        out.push_back(*clock);
    }
    if (const std::vector<Text> wrong = copiedWrong(r, l); !wrong.empty()) {
        out.push_back(u"");
        out.push_back(u"Vem skrev fel om dig (andra loggars rader med ditt anrop eller "
                      u"meddelande fel):");
        for (const Text& w : wrong)
            out.push_back(w);
    }
    std::string text;
    // Every line, the last one included, ends with a newline.
    for (const Text& line : out) {
        text += toUtf8(line);
        text += '\n';
    }
    return text;
}

} // namespace kvist::committee
