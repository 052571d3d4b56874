// The tables as CSV files, for a spreadsheet: one per table of stations, the
// clubs, and every QSO line with its outcome.
#include "committee/reports.h"

#include "committee/output_text.h"
#include "committee/report_parts.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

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

// A piece of a row, quoted once, kept so that it is copied as one block
// of 32 bytes whatever its length (a longer one the usual way).
class Piece {
  public:
    static constexpr std::size_t kBlock = 32;
    Piece() = default;
    explicit Piece(std::string text) : size_(text.size()) {
        if (size_ <= kBlock)
            std::memcpy(block_.data(), text.data(), size_);
        else
            long_ = std::move(text);
    }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // Into `out`, which has room for kBlock bytes more than the piece.
    char* put(char* out) const {
        if (size_ <= kBlock)
            std::memcpy(out, block_.data(), kBlock);
        else
            std::memcpy(out, long_.data(), size_);
        return out + size_;
    }

  private:
    std::array<char, kBlock> block_{};
    std::size_t size_ = 0;
    std::string long_;
};

// The rows of qso.csv, made from pieces quoted once: a log's file and call,
// each call and outcome as the rows repeat them.
class QsoRows {
  public:
    QsoRows(const Results& r, const std::function<void(std::string_view)>& out) : r_(r), out_(out) {
        for (Outcome o : kAllOutcomes)
            outcomes_[indexOf(o)] = Piece(csvText(outcomeName(o)) + ',');
        for (const BandRule& b : contestRules().bands)
            bands_[static_cast<std::size_t>(b.band)] = Piece(csvText(b.label) + ',');
        bands_[static_cast<std::size_t>(Band::None)] = Piece(csvText(u"") + ',');
        standing_[0] = Piece("\"nej\",");
        standing_[1] = Piece("\"ja\",");
        standing_[2] = Piece(csvText(u"nej: färre än " + toText(r.settings.judging.unverifiedLogs) +
                                     u" loggar har anropet") +
                             ",");
        noOther_ = Piece("\"\",");
        labels_.resize(r.logs.size());
    }

    void write() {
        buffer_.resize(kChunk + kRowRoom);
        used_ = 0;
        putText("\xEF\xBB\xBF");
        CsvRows head;
        for (const char* heading : {"Fil", "Anrop", "Rad", "Band", "Datum", "Tid", "Körd station",
                                    "Utfall", "Godkänd", "Annan station", "Annan rad"})
            head.heading(heading);
        head.endRow();
        putText(head.take().substr(3)); // without a second byte-order mark
        for (int l = 0; l < static_cast<int>(r_.logs.size()); ++l)
            writeLog(l);
        flush();
    }

  private:
    // Room enough for a row whose pieces are no longer than a block each.
    static constexpr std::size_t kRowRoom = 16 * Piece::kBlock;

    void writeLog(int l) {
        const StationLog& log = logAt(r_, l);
        const Piece prefix(csvText(log.fileName) + ',' + csvText(log.call) + ',');
        const std::vector<Verdict>& verdicts = r_.verdicts[static_cast<std::size_t>(l)];
        for (std::size_t q = 0; q < log.qsos.size(); ++q) {
            const QsoRecord& rec = log.qsos[q];
            if (rec.confirmsOnly)
                continue;
            const Verdict& v = verdicts[q];
            const Piece& other = v.otherLog ? labelText(*v.otherLog) : noOther_;
            const std::uint64_t shortCall = plainShortCall(log, rec.call);
            const Piece* call = shortCall ? nullptr : &callText(log, rec.call);
            // Room for the row: its pieces of a block or less need none of
            // their own, a longer one its length.
            std::size_t longer = 0;
            for (const Piece* p : {&prefix, &other, call})
                longer += p && p->size() > Piece::kBlock ? p->size() : 0;
            room(kRowRoom + longer);
            char* p = buffer_.data() + used_;
            p = prefix.put(p);
            p = number(p, rec.line + 1);
            *p++ = ',';
            p = bands_[static_cast<std::size_t>(rec.band)].put(p);
            if (rec.timed() && dateKnown(log, static_cast<int>(q))) {
                p = date(p, rec.minute);
            } else {
                std::string dateTime;
                appendCsvText(dateTime, log.dateOf(static_cast<int>(q)));
                dateTime += ',';
                appendCsvText(dateTime, log.timeOf(static_cast<int>(q)));
                used_ = static_cast<std::size_t>(p - buffer_.data());
                room(kRowRoom + longer + dateTime.size());
                p = buffer_.data() + used_;
                std::memcpy(p, dateTime.data(), dateTime.size());
                p += dateTime.size();
            }
            *p++ = ',';
            if (call) {
                p = call->put(p);
            } else {
                // "SM5ABC", straight from the call's bytes.
                *p++ = '"';
                for (std::uint64_t b = shortCall; b != 0; b >>= 8)
                    *p++ = static_cast<char>(b & 0xFF);
                *p++ = '"';
                *p++ = ',';
            }
            p = outcomes_[indexOf(v.outcome)].put(p);
            p = standing_[v.stands ? 1 : v.tooFewLogs ? 2 : 0].put(p);
            p = other.put(p);
            if (v.otherLine)
                p = number(p, v.otherLineNumber);
            *p++ = '\r';
            *p++ = '\n';
            used_ = static_cast<std::size_t>(p - buffer_.data());
            if (used_ >= kChunk)
                flush();
        }
    }

    // The buffer has room for `bytes` more.
    void room(std::size_t bytes) {
        if (used_ + bytes > buffer_.size())
            buffer_.resize(std::max(2 * buffer_.size(), used_ + bytes));
    }
    void putText(std::string_view text) {
        room(text.size());
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    static char* number(char* p, int n) {
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        std::memcpy(p, digits, 16);
        return p + (end - digits);
    }

    // Whether the date and time come from the line's minute as written.
    static bool dateKnown(const StationLog& log, int q) {
        for (const LineNote& n : log.writtenDates)
            if (n.qso == q)
                return false;
        return true;
    }

    // "2007-03-18","1408" from a minute, the day's part made once a day.
    char* date(char* p, std::int32_t minute) {
        const std::int32_t day = minute >= 0 ? minute / 1440 : (minute - 1439) / 1440;
        if (day != day_ || date_.empty()) {
            day_ = day;
            date_ = Piece(csvText(dateOfMinute(minute)) + ",\"");
        }
        p = date_.put(p);
        const std::int32_t m = minute - day * 1440;
        *p++ = static_cast<char>('0' + m / 600);
        *p++ = static_cast<char>('0' + m / 60 % 10);
        *p++ = static_cast<char>('0' + m % 60 / 10);
        *p++ = static_cast<char>('0' + m % 10);
        *p++ = '"';
        return p;
    }

    // A call of at most eight characters that a field takes as it stands
    // (no quote, no control character, nothing a formula begins with), as
    // its bytes; 0 for any other.
    static std::uint64_t plainShortCall(const StationLog& log, NameId call) {
        const std::uint64_t bytes = log.names->shortBytes(call);
        const auto first = static_cast<unsigned char>(bytes & 0xFF);
        if (first == '=' || first == '+' || first == '-' || first == '@')
            return 0;
        for (std::uint64_t b = bytes; b != 0; b >>= 8) {
            const auto c = static_cast<unsigned char>(b & 0xFF);
            if (c < 0x20 || c == 0x7F || c == '"')
                return 0;
        }
        return bytes;
    }
    // Any other call as a field, quoted and followed by its comma, made once
    // per call.
    const Piece& callText(const StationLog& log, NameId call) {
        Piece& text = calls_[call];
        if (text.empty())
            text = Piece(csvText(log.nameOf(call)) + ',');
        return text;
    }

    const Piece& labelText(int l) {
        Piece& text = labels_[static_cast<std::size_t>(l)];
        if (text.empty())
            text = Piece(csvText(label(r_, l)) + ',');
        return text;
    }

    void flush() {
        if (used_ > 0)
            out_(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

    static constexpr std::size_t kChunk = 1 << 18;
    const Results& r_;
    const std::function<void(std::string_view)>& out_;
    std::string buffer_; // of which the first `used_` bytes are the rows not yet handed on
    std::size_t used_ = 0;
    std::array<Piece, kOutcomeCount> outcomes_;
    std::array<Piece, 3> bands_;
    std::array<Piece, 3> standing_; // no, yes, not by too few logs
    Piece noOther_;
    std::unordered_map<NameId, Piece> calls_; // by name, for calls not plain and short
    std::vector<Piece> labels_;               // by log
    std::int32_t day_ = 0;
    Piece date_;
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
