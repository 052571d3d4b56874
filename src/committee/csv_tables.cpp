// The tables as CSV files, for a spreadsheet: one per table of stations, the
// clubs, and every QSO line with its outcome.
#include "committee/reports.h"

#include "committee/output_text.h"
#include "committee/report_parts.h"

namespace kvist::committee {

using namespace report;

namespace {

// Rows of a CSV file: texts quoted, numbers bare, CR LF after each row.
class CsvRows {
  public:
    // Each cell method puts its own comma first and returns the object, so that a row can be
    // written as one chain in column order.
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
    // An empty cell without quotes, for a number that is missing. It must still be written, or the
    // cells after it would move one column to the left.
    CsvRows& nothing() {
        separate();
        return *this;
    }
    // Setting first_ again keeps the next row from starting with a comma.
    void endRow() {
        out_ += "\r\n";
        first_ = true;
    }
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    // The file: a UTF-8 byte-order mark first, so that a spreadsheet opened
    // on it by a double-click reads å, ä and ö right.
    std::string take() { return "\xEF\xBB\xBF" + std::move(out_); }

  private:
    void separate() {
        if (!first_)
            out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

} // namespace

// Builds the files in memory and returns them with their names: the station tables first, then the
// clubs, then the QSO lines.
std::vector<CsvFile> csvTables(const Results& r) {
    std::vector<CsvFile> files;
    for (const Table& t : stationTables(r)) {
        CsvRows csv;
        if (t.ranked)
            csv.heading("Plats");
        // The headings come from a shared list, so the cells below must keep its order. The rank
        // column stands outside the list and is added to heading and rows under the same
        // condition.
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
        clubs.number(c.rank).text(c.key).text(c.name).text(clubCalls(r, c)).number(c.score);
        clubs.endRow();
    }
    files.push_back({"klubbar.csv", clubs.take()});

    CsvRows qsos;
    std::size_t lines = 0;
    for (const StationLog& log : r.logs)
        lines += qsoLineCount(log);
    // About 100 bytes a line and one more share for the headings. This only saves reallocations;
    // longer rows still fit, as the string grows.
    qsos.reserve(100 * (lines + 1));
    for (const char* heading : {"Fil", "Anrop", "Rad", "Band", "Datum", "Tid", "Körd station",
                                "Utfall", "Godkänd", "Annan station", "Annan rad"})
        qsos.heading(heading);
    qsos.endRow();
    // Each outcome's name is fetched once here rather than once for every QSO line.
    std::array<Text, kOutcomeCount> names;
    for (Outcome o : kAllOutcomes)
        names[indexOf(o)] = outcomeName(o);
    for (int l = 0; l < static_cast<int>(r.logs.size()); ++l) {
        const StationLog& log = logAt(r, l);
        for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q) {
            const QsoRecord& rec = qsoAt(r, {l, q});
            // An "X-QSO:" line only confirms another station's line and has no outcome of its own
            // to show.
            if (rec.confirmsOnly)
                continue;
            const Verdict& v = verdictAt(r, {l, q});
            // Lines are stored counted from 0 and shown from 1: a stored 11 is written as 12.
            qsos.text(log.fileName).text(log.call).number(rec.line + 1);
            qsos.text(bandName(rec.band)).text(rec.date);
            qsos.text(rec.time).text(rec.call).text(names[indexOf(v.outcome)]);
            qsos.text(r.settings.standing.stands(v.outcome) ? u"ja" : u"nej");
            // The two last columns are filled independently. A line not in the other log names
            // that station, but has no line number when that log has no line with this station. A
            // unique or unverified call leaves both empty.
            if (v.otherLog)
                qsos.text(label(r, *v.otherLog));
            else
                qsos.text(u"");
            // otherLine may point into another log or, for a duplicate, into this one; qsoAt takes
            // the log from the reference, so both work alike.
            if (v.otherLine)
                qsos.number(qsoAt(r, *v.otherLine).line + 1);
            else
                qsos.nothing();
            qsos.endRow();
        }
    }
    files.push_back({"qso.csv", qsos.take()});
    return files;
}

} // namespace kvist::committee
