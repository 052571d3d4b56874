// The tables as CSV files, for a spreadsheet: one per table of stations, the
// clubs, and every QSO line with its outcome.
#include "committee/reports.h"

#include "committee/output_text.h"
#include "committee/report_parts.h"

#include <charconv>

namespace kvist::committee {

using namespace report;

namespace {

// Rows of a CSV file: texts quoted, numbers bare, CR LF after each row.
class CsvRows {
  public:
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
    CsvRows& nothing() {
        separate();
        return *this;
    }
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

std::vector<CsvFile> standingTables(const Results& r) {
    std::vector<CsvFile> files;
    for (const Table& t : stationTables(r)) {
        CsvRows csv;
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
        clubs.number(c.rank).text(c.key).text(c.name).text(clubCalls(r, c)).number(c.score);
        clubs.endRow();
    }
    files.push_back({"klubbar.csv", clubs.take()});
    return files;
}

namespace {

// The rows of qso.csv, made from pieces quoted once: a log's file and call,
// each call and outcome as the rows repeat them.
class QsoRows {
  public:
    QsoRows(const Results& r, const std::function<void(std::string_view)>& out) : r_(r), out_(out) {
        for (Outcome o : kAllOutcomes)
            outcomes_[indexOf(o)] = csvText(outcomeName(o));
        for (const BandRule& b : contestRules().bands)
            bands_[static_cast<std::size_t>(b.band)] = csvText(b.label);
        bands_[static_cast<std::size_t>(Band::None)] = csvText(u"");
        tooFew_ = "," +
                  csvText(u"nej: färre än " + toText(r.settings.judging.unverifiedLogs) +
                          u" loggar har anropet") +
                  ",";
        labels_.resize(r.logs.size());
    }

    void write() {
        buffer_.reserve(kChunk + 4096);
        buffer_ = "\xEF\xBB\xBF";
        CsvRows head;
        for (const char* heading : {"Fil", "Anrop", "Rad", "Band", "Datum", "Tid", "Körd station",
                                    "Utfall", "Godkänd", "Annan station", "Annan rad"})
            head.heading(heading);
        head.endRow();
        buffer_ += head.take().substr(3); // without a second byte-order mark
        for (int l = 0; l < static_cast<int>(r_.logs.size()); ++l)
            writeLog(l);
        flush();
    }

  private:
    void writeLog(int l) {
        const StationLog& log = logAt(r_, l);
        const std::string prefix = csvText(log.fileName) + ',' + csvText(log.call) + ',';
        const std::vector<Verdict>& verdicts = r_.verdicts[static_cast<std::size_t>(l)];
        for (std::size_t q = 0; q < log.qsos.size(); ++q) {
            const QsoRecord& rec = log.qsos[q];
            if (rec.confirmsOnly)
                continue;
            const Verdict& v = verdicts[q];
            buffer_ += prefix;
            appendNumber(rec.line + 1);
            buffer_ += ',';
            buffer_ += bands_[static_cast<std::size_t>(rec.band)];
            buffer_ += ',';
            if (rec.timed() && dateKnown(log, static_cast<int>(q))) {
                appendDate(rec.minute);
            } else {
                appendCsvText(buffer_, log.dateOf(static_cast<int>(q)));
                buffer_ += ',';
                appendCsvText(buffer_, log.timeOf(static_cast<int>(q)));
            }
            buffer_ += ',';
            buffer_ += callText(log, rec.call);
            buffer_ += ',';
            buffer_ += outcomes_[indexOf(v.outcome)];
            buffer_ += v.stands       ? std::string_view(",\"ja\",")
                       : v.tooFewLogs ? std::string_view(tooFew_)
                                      : std::string_view(",\"nej\",");
            if (v.otherLog)
                buffer_ += labelText(*v.otherLog);
            else
                buffer_ += "\"\"";
            buffer_ += ',';
            if (v.otherLine)
                appendNumber(v.otherLineNumber);
            buffer_ += "\r\n";
            if (buffer_.size() >= kChunk)
                flush();
        }
    }

    void appendNumber(int n) {
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        buffer_.append(digits, static_cast<std::size_t>(end - digits));
    }

    // Whether the date and time come from the line's minute as written.
    static bool dateKnown(const StationLog& log, int q) {
        for (const LineNote& n : log.writtenDates)
            if (n.qso == q)
                return false;
        return true;
    }

    // "2007-03-18","1408" from a minute, the day's part made once a day.
    void appendDate(std::int32_t minute) {
        const std::int32_t day = minute >= 0 ? minute / 1440 : (minute - 1439) / 1440;
        if (day != day_ || date_.empty()) {
            day_ = day;
            date_ = csvText(dateOfMinute(minute));
        }
        buffer_ += date_;
        buffer_ += ",\"";
        const std::int32_t m = minute - day * 1440;
        const char hhmm[4] = {
            static_cast<char>('0' + m / 600), static_cast<char>('0' + m / 60 % 10),
            static_cast<char>('0' + m % 60 / 10), static_cast<char>('0' + m % 10)};
        buffer_.append(hhmm, 4);
        buffer_ += '"';
    }

    const std::string& callText(const StationLog& log, NameId call) {
        if (calls_.size() <= call)
            calls_.resize(log.names->size());
        std::string& text = calls_[call];
        if (text.empty())
            text = csvText(log.nameOf(call));
        return text;
    }

    const std::string& labelText(int l) {
        std::string& text = labels_[static_cast<std::size_t>(l)];
        if (text.empty())
            text = csvText(label(r_, l));
        return text;
    }

    void flush() {
        if (!buffer_.empty())
            out_(buffer_);
        buffer_.clear();
    }

    static constexpr std::size_t kChunk = 1 << 18;
    const Results& r_;
    const std::function<void(std::string_view)>& out_;
    std::string buffer_;
    std::array<std::string, kOutcomeCount> outcomes_;
    std::array<std::string, 3> bands_;
    std::string tooFew_;
    std::vector<std::string> calls_;  // by name, quoted
    std::vector<std::string> labels_; // by log, quoted
    std::int32_t day_ = 0;
    std::string date_;
};

} // namespace

void writeQsoTable(const Results& r, const std::function<void(std::string_view)>& out) {
    QsoRows(r, out).write();
}

std::vector<CsvFile> csvTables(const Results& r) {
    std::vector<CsvFile> files = standingTables(r);
    std::string qsos;
    writeQsoTable(r, [&](std::string_view piece) { qsos += piece; });
    files.push_back({kQsoTableFile, std::move(qsos)});
    return files;
}

} // namespace kvist::committee
