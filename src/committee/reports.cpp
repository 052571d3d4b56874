/*
 * Turns finished Results into three kinds of output: a plain text report per station, one HTML
 * page and a set of CSV files. All are returned as UTF-8 strings and Results is only read. A log
 * index l ties together r.logs, r.standings.stations, r.verdicts and r.reportNames, while the
 * ranking tables hold such indexes in their rows. The page and the CSV files take their station
 * tables from stationTables, and the station report takes its placing from there too. Log text
 * passes through printable, html or appendCsvText on its way out, depending on the format.
 */
#include "committee/reports.h"

#include "committee/output_text.h"

#include <algorithm>
#include <map>

namespace kvist::committee {

namespace {

// No range check: -1, which stands for "no other log" in a verdict, would become a huge index in
// the cast. Callers must know from the outcome, or test, that the log exists.
const StationLog& logAt(const Results& r, int l) {
    return r.logs[static_cast<std::size_t>(l)];
}

// The stations are in the order of r.logs, not in order of rank; rank is found only in the rows of
// the tables.
const StationResult& resultAt(const Results& r, int l) {
    return r.standings.stations[static_cast<std::size_t>(l)];
}

// Here q is the position among the log's QSO lines, not a line number in the file; the latter is
// the record's own line.
const QsoRecord& qsoAt(const Results& r, int l, int q) {
    return logAt(r, l).qsos[static_cast<std::size_t>(q)];
}

// A station as reports name it: its call, or its file for a log without one.
Text label(const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    return printable(log.call.empty() ? log.fileName : log.call);
}

Text lineText(const Results& r, int l, int q) {
    return printable(logAt(r, l).lines.line(qsoAt(r, l, q).line));
}

Text lineNumber(const Results& r, int l, int q) {
    return toText(qsoAt(r, l, q).line + 1);
}

// Every value other than kBand40m comes out as 80m.
Text bandName(std::uint8_t band) {
    return band == kBand40m ? u"40m" : u"80m";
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

// The names follow the order of kAllOutcomes, whatever order the settings were made in.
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

// Relative to the output folder, so the same text works as a link on the page and as a value in
// the CSV files.
Text reportPath(const Results& r, int l) {
    return fromUtf8(kReportFolder) + u'/' + r.reportNames[static_cast<std::size_t>(l)];
}

// The most frequent of some texts; the first in order among equals.
Text mostFrequent(const std::map<Text, int>& counts) {
    Text best;
    // Starting from 0 means that an empty map gives an empty text, which pageTitle then leaves
    // out. The strict comparison below keeps the earlier text on a tie: A and B with 2 each give
    // A.
    int most = 0;
    for (const auto& [text, n] : counts)
        if (n > most) {
            best = text;
            most = n;
        }
    return best;
}

// "Resultat ZRF-MT-CW 2007-03-18": the contest most logs name and the date
// most QSO lines have.
Text pageTitle(const Results& r) {
    std::map<Text, int> contests, dates;
    for (const StationLog& log : r.logs) {
        if (!log.contest.empty())
            ++contests[log.contest];
        // Dates are counted per QSO line, so a long log weighs more than a short one, while each
        // log has a single vote on the contest. Unreadable lines are skipped, as their date
        // columns may hold something else.
        for (const QsoRecord& q : log.qsos)
            if (q.readable)
                ++dates[columns(log.lines.line(q.line), kQsoColumns.date.first,
                                kQsoColumns.date.length)];
    }
    Text title = u"Resultat";
    // A part that is empty takes its blank with it: with no contest named, the title is "Resultat
    // 2007-03-18".
    for (const Text& part : {mostFrequent(contests), mostFrequent(dates)})
        if (!part.empty())
            title += u' ' + part;
    return title;
}

// The rows are not owned: the pointer leads into Results, which must outlive the table. The ranked
// flag decides whether there is a "Plats" column and whether placing looks in the table at all.
struct Table {
    Text title;
    std::string csvName;
    const std::vector<RankedRow>* rows;
    bool ranked;
};

// This order is the order of the sections on the page and of the first files from CsvTables.
std::vector<Table> stationTables(const Results& r) {
    return {
        {u"SINGLE-OP", "single-op.csv", &r.standings.singleOp, true},
        {u"SINGLE-OP QRP", "single-op-qrp.csv", &r.standings.singleOpQrp, true},
        {u"ROOKIE", "rookie.csv", &r.standings.rookie, true},
        {u"Loggar som inte rankas", "ej-rankade.csv", &r.standings.unranked, false},
    };
}

// ----- the station report

Text outcomeLine(const Results& r, int l, int q, const Verdict& v) {
    const Text head = u"Rad " + lineNumber(r, l, q) + u": " + outcomeName(v.outcome);
    const QsoRecord& mine = qsoAt(r, l, q);
    const Text call = printable(mine.call);
    switch (v.outcome) {
    case Outcome::Unreadable:
        // Without a call the line names no worked station; with one, the text tells the station
        // that the line still counts in the score.
        return head + (mine.call.empty() ? u", ingen körd station"
                                         : u", raden är ingen QSO-rad men räknas i poängen");
    case Outcome::Duplicate:
        // For a duplicate, otherQso is a line of the same log, so it is looked up with l and not
        // with v.otherLog.
        return head + u" av rad " + lineNumber(r, l, v.otherQso);
    case Outcome::Confirmed:
        return head + u" av " + label(r, v.otherLog);
    case Outcome::BustedExchange: {
        // What this station received is set against what the other one sent. Both flags can be
        // set, and then the two descriptions are joined by "; ".
        const QsoRecord& theirs = qsoAt(r, v.otherLog, v.otherQso);
        const Text other = label(r, v.otherLog);
        std::vector<Text> what;
        if (v.numberDiffers)
            what.push_back(u"mottaget nummer " + printable(mine.receivedNumber) + u", " + other +
                           u" sände " + printable(theirs.sentNumber));
        if (v.locatorDiffers)
            what.push_back(u"mottagen FG " + printable(mine.receivedLocator) + u", " + other +
                           u" har " + printable(theirs.ownLocator));
        return head + u": " + join(what, u"; ");
    }
    case Outcome::BustedCall:
        // The call as logged comes first, then the other log's label as the right one.
        return head + u": " + call + u", rätt anrop " + label(r, v.otherLog);
    case Outcome::NotInLog:
        // Here the other log is known but a matching line in it need not be, so v.otherQso is not
        // used.
        return head + u" hos " + label(r, v.otherLog);
    case Outcome::Unverified:
        return head + u": " + call + u" skickade ingen logg men finns i " +
               toText(v.otherLogsWithCall) +
               (v.otherLogsWithCall == 1 ? u" annan logg" : u" andra loggar");
    case Outcome::Unique:
        return head + u": " + call + u" skickade ingen logg och finns inte i någon annan logg";
    }
    return head;
}

std::vector<Text> lineDetails(const Results& r, int l, int q, const Verdict& v) {
    // The station's own line comes first whatever the outcome; the switch adds at most one line to
    // compare it with.
    std::vector<Text> out{u"  Din rad: " + lineText(r, l, q)};
    switch (v.outcome) {
    case Outcome::Duplicate:
        out.push_back(u"  Rad " + lineNumber(r, l, v.otherQso) + u": " +
                      lineText(r, l, v.otherQso));
        break;
    case Outcome::Confirmed:
    case Outcome::BustedExchange:
    case Outcome::BustedCall:
        out.push_back(u"  " + label(r, v.otherLog) + u" rad " +
                      lineNumber(r, v.otherLog, v.otherQso) + u": " +
                      lineText(r, v.otherLog, v.otherQso));
        break;
    case Outcome::NotInLog:
        // A negative otherQso means that no line in the other log came close, and the report says
        // so instead of looking one up.
        if (v.otherQso >= 0)
            out.push_back(u"  Närmast hos " + label(r, v.otherLog) + u", rad " +
                          lineNumber(r, v.otherLog, v.otherQso) + u": " +
                          lineText(r, v.otherLog, v.otherQso));
        else
            out.push_back(u"  " + label(r, v.otherLog) + u" har ingen rad med " + label(r, l) +
                          u".");
        break;
    // The remaining outcomes have no line in another log to show.
    default:
        break;
    }
    return out;
}

Text placing(const Results& r, int l) {
    const StationResult& s = resultAt(r, l);
    // Stations of these two categories get their answer before the tables are searched, so the
    // reason can be given.
    if (s.category == Category::Checklog)
        return u"Placering: rankas inte (CHECKLOG)";
    if (s.category == Category::Other)
        return u"Placering: rankas inte (okänd kategori)";
    // A station may stand in more than one ranked table, and every place is listed: "3 av 12 i
    // SINGLE-OP, 1 av 4 i ROOKIE".
    std::vector<Text> places;
    for (const Table& t : stationTables(r)) {
        if (!t.ranked)
            continue;
        for (const RankedRow& row : *t.rows)
            if (row.log == l)
                places.push_back(toText(row.rank) + u" av " +
                                 toText(static_cast<long long>(t.rows->size())) + u" i " + t.title);
    }
    return u"Placering: " + join(places, u", ");
}

// The widths 13, 5, 7, 6 and 8 are those of the heading row in StationReport; change both together
// or the columns no longer line up.
Text scoreRow(TextView name, const Score& s) {
    return padRight(name, 13) + padLeft(toText(s.qsos()), 5) + padLeft(toText(s.points()), 7) +
           padLeft(toText(s.multipliers()), 6) + padLeft(toText(s.total()), 8);
}

// ----- HTML and CSV

std::string numberCell(long long n) {
    // The class n is what the page's style sheet uses to set numbers to the right.
    return "<td class=\"n\">" + std::to_string(n) + "</td>";
}
// Escaping happens here, so callers pass the text as stored; text already escaped would show its
// character references.
std::string textCell(TextView t) {
    return "<td>" + html(t) + "</td>";
}

// The cells written in HtmlPage and the fields in CsvTables follow this order by hand, so a new or
// moved heading needs the same change in both. "Plats" is not here because only ranked tables have
// it.
const char* kStationHeadings[] = {
    "Anrop",     "Namn",           "Kategori",           "Klubb",  "QSO uppgivna", "QSO godkända",
    "Multiplar", "Uppgiven poäng", "Kontrollerad poäng", "Rapport"};

} // namespace

// The messages of the formal check come first, one entry for each, and the other line faults after
// them. StationReport relies on this to split the list by count.
std::vector<Text> CheckMessages(const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    const Text file = printable(log.fileName);
    std::vector<Text> out;
    for (std::size_t i = 0; i < log.check.messages.size(); ++i) {
        // The check's faulty line goes with its last message; the earlier ones concern the file
        // and get no line number.
        const bool lineFault = log.check.faultyLine && i + 1 == log.check.messages.size();
        out.push_back(file + (lineFault ? u":" + toText(*log.check.faultyLine + 1) : Text()) +
                      u": " + printable(log.check.messages[i].text));
    }
    // The line the check already named is skipped here, so one faulty line does not appear in both
    // parts of the list.
    for (const QsoLineFault& f : log.lineFaults)
        if (!log.check.faultyLine || f.line != *log.check.faultyLine)
            out.push_back(file + u":" + toText(f.line + 1) + u": " + printable(f.message));
    return out;
}

std::string StationReport(const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    const StationResult& s = resultAt(r, l);
    std::vector<Text> out;
    out.push_back(u"Kontrollrapport för " + label(r, l));
    out.push_back(u"Fil: " + printable(log.fileName));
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
    out.push_back(scoreRow(u"Uppgivet", log.claimed));
    out.push_back(scoreRow(u"Kontrollerat", s.checked));
    // The comparison is of texts, not of numbers, so a claimed "0120" is mentioned even when the
    // total is 120. A missing or empty claim is passed over.
    if (log.claimedScore && !log.claimedScore->empty() &&
        *log.claimedScore != toText(log.claimed.total()))
        out.push_back(u"Loggens CLAIMED-SCORE: " + printable(*log.claimedScore));
    out.push_back(u"");
    out.push_back(u"Tidstolerans " + minutesText(r.settings.toleranceMinutes) +
                  u". Godkända utfall: " + standingList(r.settings) + u".");
    out.push_back(u"");
    out.push_back(u"Utfall:");
    // The count doubles as the condition: an outcome that did not occur gets no row.
    for (Outcome o : kAllOutcomes)
        if (const int n = s.outcomes[indexOf(o)])
            out.push_back(u"  " + padRight(outcomeName(o), 17) + padLeft(toText(n), 5));
    if (log.qsos.empty())
        out.push_back(u"  Inga QSO-rader.");
    out.push_back(u"");

    out.push_back(u"Formell kontroll (som \"Kolla Loggen\"):");
    const std::vector<Text> messages = CheckMessages(r, l);
    // Entries of messages below this index come from the formal check, the rest from the log's
    // line faults.
    const std::size_t fromCheck = log.check.messages.size();
    // A log that was not examined gets this notice instead of "Inga fel.", which would claim a
    // check that never took place.
    if (!log.check.examined)
        out.push_back(u"  Loggen har färre än 10 rader och kontrolleras inte.");
    else if (fromCheck == 0)
        out.push_back(u"  Inga fel.");
    for (std::size_t i = 0; i < fromCheck; ++i)
        out.push_back(u"  " + messages[i]);
    // These faults are listed even when the log was too short for the formal check.
    if (messages.size() > fromCheck) {
        out.push_back(u"Fler QSO-rader med fel:");
        for (std::size_t i = fromCheck; i < messages.size(); ++i)
            out.push_back(u"  " + messages[i]);
    }
    out.push_back(u"");

    // Whether a line stands is decided by the settings and not by the outcome alone, so the same
    // verdict may be listed here in one run and left out in another.
    std::vector<int> notStanding;
    for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q)
        if (!r.settings.standing.stands(
                r.verdicts[static_cast<std::size_t>(l)][static_cast<std::size_t>(q)].outcome))
            notStanding.push_back(q);
    if (notStanding.empty()) {
        out.push_back(u"Alla QSO-rader godkändes.");
    } else {
        out.push_back(u"QSO-rader som inte godkändes: " +
                      toText(static_cast<long long>(notStanding.size())));
        for (int q : notStanding) {
            const Verdict& v = r.verdicts[static_cast<std::size_t>(l)][static_cast<std::size_t>(q)];
            out.push_back(u"");
            out.push_back(outcomeLine(r, l, q, v));
            // The returned vector lives until the loop ends, so its texts can be moved out instead
            // of copied.
            for (Text& d : lineDetails(r, l, q, v))
                out.push_back(std::move(d));
        }
    }
    std::string text;
    // Conversion waits until here, so padding is done on Text and not on UTF-8 bytes, where
    // "Poäng" would count as six.
    for (const Text& line : out) {
        text += toUtf8(line);
        text += '\n';
    }
    return text;
}

std::string HtmlPage(const Results& r) {
    const Text title = pageTitle(r);
    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The policy blocks scripts, images and outside resources, and lets only inline styles
    // through. A style sheet or script added as a separate file would not load.
    h += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'\">\n";
    h += "<title>" + html(title) + "</title>\n";
    h += "<style>\n"
         "body { font-family: sans-serif; margin: 1em 2em; color: #222; }\n"
         "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
         "th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; text-align: left; }\n"
         "th { background: #eee; }\n"
         "td.n { text-align: right; }\n"
         "</style>\n</head>\n<body>\n";
    h += "<h1>" + html(title) + "</h1>\n";

    std::size_t lines = 0;
    // The braces set every count to zero before the sums over all logs; the result is used further
    // down, in the "Utfall" table.
    std::array<long long, kOutcomeCount> outcomes{};
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        lines += r.logs[l].qsos.size();
        for (Outcome o : kAllOutcomes)
            outcomes[indexOf(o)] += r.standings.stations[l].outcomes[indexOf(o)];
    }
    h += "<p>" + std::to_string(r.logs.size()) + " loggar, " + std::to_string(lines) +
         " QSO-rader. Tidstolerans " + toUtf8(minutesText(r.settings.toleranceMinutes)) +
         ". Godkända utfall: " + html(standingList(r.settings)) + ".</p>\n";

    for (const Table& t : stationTables(r)) {
        h += "<h2>" + html(t.title) + "</h2>\n";
        // An empty table still gets its heading, with a sentence in place of the rows.
        if (t.rows->empty()) {
            h += "<p>Inga loggar.</p>\n";
            continue;
        }
        h += "<table>\n<tr>";
        if (t.ranked)
            h += "<th>Plats</th>";
        for (const char* heading : kStationHeadings)
            h += std::string("<th>") + heading + "</th>";
        h += "</tr>\n";
        for (const RankedRow& row : *t.rows) {
            const StationLog& log = logAt(r, row.log);
            const StationResult& s = resultAt(r, row.log);
            h += "<tr>";
            if (t.ranked)
                h += numberCell(row.rank);
            // Log texts go in as stored, since textCell escapes them. Claimed and checked figures
            // alternate as in the headings, but the multipliers shown are the checked ones only.
            h += textCell(log.call) + textCell(log.name) + textCell(log.category) +
                 textCell(log.club) + numberCell(log.claimed.qsos()) +
                 numberCell(s.checked.qsos()) + numberCell(s.checked.multipliers()) +
                 numberCell(log.claimed.total()) + numberCell(s.checked.total());
            // html also escapes quotes, which keeps the path inside the attribute.
            h += "<td><a href=\"" + html(reportPath(r, row.log)) + "\">" +
                 html(r.reportNames[static_cast<std::size_t>(row.log)]) + "</a></td></tr>\n";
        }
        h += "</table>\n";
    }

    h += "<h2>Klubbar</h2>\n";
    if (r.standings.clubs.empty()) {
        h += "<p>Inga klubbar.</p>\n";
    } else {
        h += "<table>\n<tr><th>Plats</th><th>Klubb</th><th>Stationer</th>"
             "<th>Kontrollerad poäng</th></tr>\n";
        for (const ClubRow& c : r.standings.clubs) {
            // The calls keep the order of c.logs.
            std::vector<Text> calls;
            for (int l : c.logs)
                calls.push_back(logAt(r, l).call);
            h += "<tr>" + numberCell(c.rank) + textCell(c.name) + textCell(join(calls, u" ")) +
                 numberCell(c.score) + "</tr>\n";
        }
        h += "</table>\n";
    }

    h += "<h2>Utfall</h2>\n<table>\n<tr><th>Utfall</th><th>QSO-rader</th><th>Godkänns</th></tr>\n";
    for (Outcome o : kAllOutcomes)
        h += "<tr>" + textCell(outcomeName(o)) + numberCell(outcomes[indexOf(o)]) +
             textCell(r.settings.standing.stands(o) ? u"ja" : u"nej") + "</tr>\n";
    h += "</table>\n";

    h += "<h2>Formella fel</h2>\n";
    // The items are gathered first, because only then is it known whether to write a list or
    // "Inga.".
    std::string faults;
    for (int l = 0; l < static_cast<int>(r.logs.size()); ++l)
        for (const Text& m : CheckMessages(r, l))
            faults += "<li>" + html(m) + "</li>\n";
    h += faults.empty() ? "<p>Inga.</p>\n" : "<ul>\n" + faults + "</ul>\n";

    h += "<h2>Filer som inte användes</h2>\n";
    if (r.problems.empty()) {
        h += "<p>Inga.</p>\n";
    } else {
        h += "<table>\n<tr><th>Fil</th><th>Orsak</th></tr>\n";
        for (const FileProblem& p : r.problems)
            h += "<tr>" + textCell(p.fileName) + textCell(p.reason) + "</tr>\n";
        h += "</table>\n";
    }

    std::string soapbox;
    // Indexes are sorted instead of the logs, whose positions must go on matching the standings,
    // verdicts and report names. Logs with equal calls may come in either order, as std::sort
    // promises none.
    std::vector<int> byCall(r.logs.size());
    for (std::size_t i = 0; i < byCall.size(); ++i)
        byCall[i] = static_cast<int>(i);
    std::sort(byCall.begin(), byCall.end(),
              [&](int a, int b) { return logAt(r, a).call < logAt(r, b).call; });
    for (int l : byCall)
        if (!logAt(r, l).soapbox.empty())
            soapbox += "<li><b>" + html(label(r, l)) +
                       "</b>: " + html(join(logAt(r, l).soapbox, u" ")) + "</li>\n";
    // Unlike the sections above, this one leaves out its heading too when there is nothing to
    // show.
    if (!soapbox.empty())
        h += "<h2>Soapbox</h2>\n<ul>\n" + soapbox + "</ul>\n";
    h += "</body>\n</html>\n";
    return h;
}

namespace {

// Rows of a CSV file: texts quoted, numbers bare, CR LF after each row.
class CsvRows {
  public:
    // Each field method returns the object, so a row can be written as one chain; endRow returns
    // nothing and closes it.
    CsvRows& text(TextView t) {
        separate();
        appendCsvText(out_, t);
        return *this;
    }
    CsvRows& heading(const char* utf8) { return text(fromUtf8(utf8)); }
    CsvRows& number(long long n) {
        separate();
        out_ += std::to_string(n);
        return *this;
    }
    // Leaves the field wholly empty, as in "1,,2", where text with an empty text would write a
    // pair of quotes.
    CsvRows& nothing() {
        separate();
        return *this;
    }
    void endRow() {
        out_ += "\r\n";
        // Without this reset the next row would begin with a comma.
        first_ = true;
    }
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    // Moves the contents out, so it must be the last call on the object.
    std::string take() { return std::move(out_); }

  private:
    void separate() {
        // The comma is written before a field, not after it, so no row ends in one.
        if (!first_)
            out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

} // namespace

// The files come in a fixed order: the station tables, then the clubs, then one file with every
// QSO line of every log.
std::vector<CsvFile> CsvTables(const Results& r) {
    std::vector<CsvFile> files;
    for (const Table& t : stationTables(r)) {
        CsvRows csv;
        // The heading and the rows below test the same flag; if only one of them did, every value
        // would stand one column off.
        if (t.ranked)
            csv.heading("Plats");
        for (const char* heading : kStationHeadings)
            csv.heading(heading);
        csv.endRow();
        for (const RankedRow& row : *t.rows) {
            const StationLog& log = logAt(r, row.log);
            const StationResult& s = resultAt(r, row.log);
            if (t.ranked)
                csv.number(row.rank);
            csv.text(log.call).text(log.name).text(log.category).text(log.club);
            csv.number(log.claimed.qsos()).number(s.checked.qsos());
            csv.number(s.checked.multipliers()).number(log.claimed.total());
            csv.number(s.checked.total()).text(reportPath(r, row.log));
            csv.endRow();
        }
        files.push_back({t.csvName, csv.take()});
    }

    CsvRows clubs;
    for (const char* heading : {"Plats", "Klubb", "Namn", "Stationer", "Kontrollerad poäng"})
        clubs.heading(heading);
    clubs.endRow();
    for (const ClubRow& c : r.standings.clubs) {
        std::vector<Text> calls;
        for (int l : c.logs)
            calls.push_back(logAt(r, l).call);
        // The key goes under "Klubb" and the name under "Namn", so this file has one column more
        // than the club table on the page.
        clubs.number(c.rank).text(c.key).text(c.name).text(join(calls, u" ")).number(c.score);
        clubs.endRow();
    }
    files.push_back({"klubbar.csv", clubs.take()});

    CsvRows qsos;
    std::size_t lines = 0;
    for (const StationLog& log : r.logs)
        lines += log.qsos.size();
    // A rough guess of 100 bytes a row, with one row extra for the headings: 1000 lines reserve
    // 100100 bytes. It only saves reallocations, and longer rows still fit.
    qsos.reserve(100 * (lines + 1));
    for (const char* heading : {"Fil", "Anrop", "Rad", "Band", "Datum", "Tid", "Körd station",
                                "Utfall", "Godkänd", "Annan station", "Annan rad"})
        qsos.heading(heading);
    qsos.endRow();
    // The names are fetched once here, as the loop below needs one for each QSO line.
    std::array<Text, kOutcomeCount> names;
    for (Outcome o : kAllOutcomes)
        names[indexOf(o)] = outcomeName(o);
    for (int l = 0; l < static_cast<int>(r.logs.size()); ++l) {
        const StationLog& log = logAt(r, l);
        for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q) {
            const QsoRecord& rec = qsoAt(r, l, q);
            const Verdict& v = r.verdicts[static_cast<std::size_t>(l)][static_cast<std::size_t>(q)];
            const TextView line = log.lines.lines()[static_cast<std::size_t>(rec.line)];
            // Cuts a field straight from the line as written. Columns count from 1, hence the
            // minus one. The start is held to the line's length because substr throws beyond it: a
            // field from column 12 in a line of 8 characters starts at 8 and is empty.
            auto field = [&](Column c) {
                return line.substr(std::min(line.size(), static_cast<std::size_t>(c.first - 1)),
                                   static_cast<std::size_t>(c.length));
            };
            // Each QSO line gets a row, unreadable ones included, so the number of rows equals the
            // count of lines on the page.
            qsos.text(log.fileName).text(log.call).number(rec.line + 1);
            qsos.text(bandName(rec.band)).text(field(kQsoColumns.date));
            qsos.text(field(kQsoColumns.time)).text(rec.call).text(names[indexOf(v.outcome)]);
            qsos.text(r.settings.standing.stands(v.outcome) ? u"ja" : u"nej");
            if (v.otherLog >= 0)
                qsos.text(label(r, v.otherLog));
            else
                qsos.text(u"");
            // Both indexes are needed: a contact missing from the other log can have a station but
            // no line, and then only the last field is empty.
            if (v.otherLog >= 0 && v.otherQso >= 0)
                qsos.number(qsoAt(r, v.otherLog, v.otherQso).line + 1);
            else
                qsos.nothing();
            qsos.endRow();
        }
    }
    files.push_back({"qso.csv", qsos.take()});
    return files;
}

} // namespace kvist::committee
