// The page to publish: every table of the run on one page.
#include "committee/reports.h"

#include "committee/output_text.h"
#include "committee/report_parts.h"

#include <algorithm>
#include <map>

namespace kvist::committee {

using namespace report;

namespace {

// Header values are cut on the page; the station's report has them whole.
constexpr std::size_t kLongestValue = 60;
// Counts the ellipsis too, and applies to a log's soapbox lines joined into one text, not to each
// line.
constexpr std::size_t kLongestSoapbox = 500;

// A log whose share of unique calls is above this is marked on the page.
constexpr double kManyUnique = 0.05;

// The share of a log's lines with an outcome that came out as unique, from 0 to 1. The denominator
// is the sum of the log's own outcome counts, so 3 unique of 50 lines give 0.06, which is marked,
// while 5 of 100 give 0.05, which is not, as the limit must be exceeded.
double uniqueShare(const Results& r, int l) {
    const StationResult& s = resultAt(r, l);
    std::size_t lines = 0;
    for (int n : s.outcomes)
        lines += static_cast<std::size_t>(n);
    const int unique = resultAt(r, l).outcomes[indexOf(Outcome::Unique)];
    // A log with no counted lines gets 0 instead of dividing zero by zero, and so is never marked.
    return lines == 0 ? 0.0 : static_cast<double>(unique) / static_cast<double>(lines);
}

// The result is never longer than `longest`, since the ellipsis takes the last place: 61
// characters with a limit of 60 become 59 and the ellipsis. `longest` must be at least 1, or the
// subtraction wraps around. Cut first and call html() on the result, so that nothing html() writes
// for a character is cut in two.
Text shortened(TextView t, std::size_t longest = kLongestValue) {
    if (t.size() <= longest)
        return Text(t);
    return Text(t.substr(0, longest - 1)) + u"…";
}

// "Resultat ZRF-MT-CW 2007-03-18": the run's contest and the day its
// period begins.
Text pageTitle(const Results& r) {
    // A run with no mode settled gets the CW contest's name in its title.
    Text title = u"Resultat " + Text(contestName(r.test.mode.value_or(Mode::Cw)));
    if (r.test.period)
        title += u' ' + dateOfMinute(r.test.period->start);
    return title;
}

// The class "n" is what the style sheet in htmlPage aligns to the right.
std::string numberCell(long long n) {
    return "<td class=\"n\">" + std::to_string(n) + "</td>";
}
// Takes the text as it stands and passes it through html() itself, so a caller must not have done
// that already.
std::string textCell(TextView t) {
    return "<td>" + html(t) + "</td>";
}

} // namespace

namespace {

// The tables of stations, a mark on logs with many unique calls.
std::string stationTablesHtml(const Results& r) {
    std::string h;
    // Gathered over all the tables, because the note explaining the star is written once, after
    // the last of them.
    bool marked = false;
    for (const Table& t : stationTables(r)) {
        h += "<h2>" + html(t.title) + "</h2>\n";
        if (t.rows->empty()) {
            h += "<p>Inga loggar.</p>\n";
            continue;
        }
        h += "<table>\n<tr>";
        // This condition must match the one for the rank cell in the rows below, or the cells
        // shift against their headings.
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
            const bool manyUnique = uniqueShare(r, row.log) > kManyUnique;
            marked = marked || manyUnique;
            // The cells follow the order of kStationHeadings, the same order that standingTables
            // writes to the CSV files; a change to the headings needs a change in both.
            h += "<td>" + html(shortened(log.call)) + (manyUnique ? " *" : "") + "</td>" +
                 textCell(shortened(log.name)) + textCell(shortened(log.category)) +
                 textCell(shortened(log.club)) + numberCell(log.claimed.qsos()) +
                 numberCell(s.checked.qsos()) + numberCell(s.checked.multipliers()) +
                 numberCell(log.claimed.total()) + numberCell(s.checked.total());
            h += "<td><a href=\"" + html(reportPath(r, row.log)) + "\">" +
                 html(r.reportNames[static_cast<std::size_t>(row.log)]) + "</a></td></tr>\n";
        }
        h += "</table>\n";
        // Only the unranked tables go on to the lists of reasons below.
        if (t.ranked)
            continue;
        // Each row goes into at most one list: being for the other test wins over a category
        // problem, and a row with neither is left out.
        std::string unplaced, otherTest;
        for (const RankedRow& row : *t.rows) {
            const StationResult& s = resultAt(r, row.log);
            if (!s.otherTest.empty())
                otherTest += "<li>" + html(logAt(r, row.log).fileName) + ": " + html(s.otherTest) +
                             "</li>\n";
            else if (!s.categoryProblem.empty())
                unplaced += "<li>" + html(logAt(r, row.log).fileName) + ": " +
                            html(s.categoryProblem) + "</li>\n";
        }
        if (!otherTest.empty())
            h += "<p>Loggar för den andra testen:</p>\n<ul>\n" + otherTest + "</ul>\n";
        if (!unplaced.empty())
            h += "<p>Kategorin kan inte placeras:</p>\n<ul>\n" + unplaced + "</ul>\n";
    }

    // The percentage follows kManyUnique, here 5, but the cast drops decimals: a limit of 0.125
    // would print as 12.
    if (marked)
        h += "<p>* Över " + std::to_string(static_cast<int>(kManyUnique * 100)) +
             " % av loggens QSO-rader är unika (ingen annan logg har anropet): värd en "
             "närmare titt.</p>\n";
    return h;
}

// The clubs by the checked scores of their stations.
std::string clubsHtml(const Results& r) {
    std::string h;
    h += "<h2>Klubbar</h2>\n";
    if (r.standings.clubs.empty()) {
        h += "<p>Inga klubbar.</p>\n";
    } else {
        h += "<table>\n<tr><th>Plats</th><th>Klubb</th><th>Stationer</th>"
             "<th>Kontrollerad poäng</th></tr>\n";
        for (const ClubRow& c : r.standings.clubs) {
            h += "<tr>" + numberCell(c.rank) + textCell(shortened(c.name)) +
                 textCell(clubCalls(r, c)) + numberCell(c.score) + "</tr>\n";
        }
        h += "</table>\n";
    }

    return h;
}

// What the operators wrote, by call.
std::string soapboxHtml(const Results& r) {
    std::string h;
    std::string soapbox;
    // Log numbers are sorted rather than the logs, since label() and logAt() look a log up by its
    // number in the run.
    std::vector<int> byCall(r.logs.size());
    for (std::size_t i = 0; i < byCall.size(); ++i)
        byCall[i] = static_cast<int>(i);
    std::sort(byCall.begin(), byCall.end(),
              [&](int a, int b) { return logAt(r, a).call < logAt(r, b).call; });
    for (int l : byCall)
        if (!logAt(r, l).soapbox.empty())
            soapbox += "<li><b>" + html(shortened(label(r, l))) + "</b>: " +
                       html(shortened(join(logAt(r, l).soapbox, u" "), kLongestSoapbox)) +
                       "</li>\n";
    if (!soapbox.empty())
        h += "<h2>Soapbox</h2>\n<ul>\n" + soapbox + "</ul>\n";
    // The page is closed here, so nothing may be added after this function's text.
    h += "</body>\n</html>\n";
    return h;
}

} // namespace

std::string htmlPage(const Results& r) {
    const Text title = pageTitle(r);
    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The browser may load and run nothing from this page, neither scripts nor images nor outside
    // style sheets; inline styles are let through because the style element below needs them.
    // Plain links to the reports still work.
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
    std::array<long long, kOutcomeCount> outcomes{};
    // The standings' stations are in the order of the logs, so one index serves both.
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        lines += qsoLineCount(r.logs[l]);
        for (Outcome o : kAllOutcomes)
            outcomes[indexOf(o)] += r.standings.stations[l].outcomes[indexOf(o)];
    }
    for (const Text& line : testLines(r))
        h += "<p>" + html(line) + "</p>\n";
    h += "<p>" + std::to_string(r.logs.size()) + " loggar, " + std::to_string(lines) +
         " QSO-rader. Tidstolerans " + toUtf8(minutesText(r.settings.toleranceMinutes)) +
         ". Godkända utfall: " + html(standingList(r.settings)) + ".</p>\n";

    h += stationTablesHtml(r);
    h += clubsHtml(r);
    h += "<h2>Utfall</h2>\n<table>\n<tr><th>Utfall</th><th>QSO-rader</th><th>Godkänns</th></tr>\n";
    // Counted from the verdicts, for the note on the unverified row below.
    long long tooFew = 0;
    for (const auto& log : r.verdicts)
        for (const Verdict& v : log)
            tooFew += v.tooFewLogs ? 1 : 0;
    for (Outcome o : kAllOutcomes) {
        Text stands = r.settings.standing.stands(o) ? u"ja" : u"nej";
        // The settings' plain yes is not the whole answer when a higher number of logs is
        // required. With 3 logs required and 12 lines short of it, the cell reads "ja, när minst 3
        // loggar har anropet (12 rader räknas inte)".
        if (o == Outcome::Unverified && stands == u"ja" && r.settings.judging.unverifiedLogs > 2)
            stands += u", när minst " + toText(r.settings.judging.unverifiedLogs) +
                      u" loggar har anropet (" + toText(tooFew) + u" rader räknas inte)";
        h += "<tr>" + textCell(outcomeName(o)) + numberCell(outcomes[indexOf(o)]) +
             textCell(stands) + "</tr>\n";
    }
    h += "</table>\n";

    h += "<h2>Formella fel</h2>\n";
    // Collected before anything is written, as only after the last log is it known whether a list
    // or "Inga." is due.
    std::string faults;
    for (int l = 0; l < static_cast<int>(r.logs.size()); ++l)
        for (const Text& m : checkMessages(r, l))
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

    // Must come last, since it also ends the document.
    h += soapboxHtml(r);
    return h;
}

} // namespace kvist::committee
