// One station's log as the committee reads it: the header values the tables
// show, every QSO line as the cross-check compares it, the program's own
// check when the log is in the program's own format, and the score.
#pragma once

#include "check/log_check.h"
#include "committee/input_files.h"
#include "committee/log_text.h"
#include "committee/names.h"
#include "committee/qso_record.h"
#include "committee/test_period.h"
#include "core/log_format.h"
#include "core/text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kvist::committee {

// The score as the program counts it: on each band a call not worked there
// before is a QSO, and a square not worked there before, nor the own one, a
// multiplier.
struct BandCount {
    long long qsos = 0;
    long long multipliers = 0;

    long long points() const { return contestRules().pointsPerQso * qsos; }
};
struct CountedScore {
    BandCount band40;
    BandCount band80;

    long long qsos() const { return band40.qsos + band80.qsos; }
    long long points() const { return band40.points() + band80.points(); }
    long long multipliers() const { return band40.multipliers + band80.multipliers; }
    long long total() const { return points() * multipliers(); }
};

// A text that belongs to one QSO line.
struct LineNote {
    int qso = 0; // the line's place among the log's QSO lines
    Text text;
};

// The texts of a log's lines that the results show, kept after the rest of
// the file is let go.
class ShownLines {
  public:
    // Lines are added in order; a line not after the last is left out.
    void add(int line, TextView text);
    // A line as its file's bytes: UTF-8, or Windows-1252.
    void addBytes(int line, std::string_view bytes, bool utf8);
    // The line, or nothing when it was not kept; as UTF-8.
    std::optional<Text> find(int line) const;
    std::optional<std::string_view> utf8(int line) const;
    bool empty() const { return lines_.empty(); }

  private:
    std::vector<int> lines_; // in order
    std::vector<std::uint32_t> starts_;
    std::string utf8_; // the lines one after the other
};

struct StationLog {
    Text fileName;                              // the file's own name, without its folders
    Text path;                                  // as the user named it
    std::filesystem::path file;                 // where it is read again; empty for one from memory
    std::filesystem::file_time_type modified{}; // when the file was last written
    // The file as read: when it is read again for the lines the results
    // show, it must still be the same file.
    FileIdentity identity;
    // The file's text is UTF-8 (else Windows-1252).
    bool utf8 = false;
    // Set when the file's name holds a call ("XZ9K_MT0703_CW.log") other
    // than the log's CALLSIGN.
    Text fileNameWarning;
    // The station: the header's CALLSIGN (or, without one, the own call of
    // the first QSO line) as the score tells calls apart. Empty when the log
    // names no call at all.
    Text call;
    // The header's CALLSIGN value as written (trimmed), the own call the
    // program's check compares each line with.
    Text callsign;
    // The START-OF-LOG value: "2.0", "3.0"; empty without the line.
    Text version;
    // Header values, trimmed (first occurrence before the QSO lines).
    Text category;         // CATEGORY, or the 3.0 tags' values when it has none
    Text categoryOperator; // CATEGORY-OPERATOR (3.0)
    Text categoryPower;    // CATEGORY-POWER (3.0)
    Text categoryMode;     // CATEGORY-MODE (3.0)
    Text overlay;
    Text club;
    Text name;
    Text contest;
    std::optional<Text> claimedScore; // the CLAIMED-SCORE value as written
    std::vector<Text> soapbox;        // the non-empty ones

    // The texts of the QSO lines, shared by every log of a run.
    std::shared_ptr<Names> names;
    std::vector<QsoRecord> qsos;
    // Why each line that cannot be read cannot be, by its place in `qsos`.
    std::vector<LineNote> problems;
    // The date and time as written of the lines whose date and time are no
    // minute, by place.
    std::vector<LineNote> writtenDates;
    std::vector<LineNote> writtenTimes;
    // How many lines the log has (the end line of a 2.0 log aside, as the
    // program opens it).
    int lineCount = 0;
    // How many of its QSO lines that were read are in each mode.
    int cwLines = 0;
    int phoneLines = 0;

    // Whether the log is in this program's own format: it begins
    // "START-OF-LOG: 2.0" and every QSO line stands in the program's
    // columns. Only then is the program's own check run on it: another
    // program's log would fail it field by field.
    bool programLayout = false;
    // The program's own check, with the own call from the CALLSIGN line, on
    // the lines without their trailing blanks.
    CheckOutcome check;
    // Every QSO line's first fault.
    std::vector<QsoLineFault> lineFaults;
    // The score as the program computes it, over every QSO line read.
    CountedScore claimed;

    // The file's text, kept for a log read from memory; a run over files
    // lets it go and reads again only the lines it shows.
    std::shared_ptr<const LogText> text;
    ShownLines shown;

    TextView nameOf(NameId id) const { return names->text(id); }
    Text locatorOf(LocatorId id) const { return names->locatorText(id); }
    // Why a line cannot be read; empty when it can (or has no worked call).
    TextView problemOf(int qso) const;
    // The date and time of a line as written.
    Text dateOf(int qso) const;
    Text timeOf(int qso) const;
    // A line of the file as written: kept, shown, or empty.
    Text lineText(int line) const;
};

// How many lines of the log are its own QSO lines ("X-QSO:" lines aside).
std::size_t qsoLineCount(const StationLog& log);

// The program's score over the QSO lines (by their index in `qsos`) that
// `counts` takes, of those the score counts at all; every one of them
// when `counts` is empty.
CountedScore scoreOf(const StationLog& log,
                     const std::function<bool(std::size_t)>& counts = nullptr);

// The call a file's name holds: the part before the first "_" or ".", in
// capitals, when it is letters, digits and "-" ("XZ9K_MT0703_CW.log",
// "sm3ddd-p.cbr" for SM3DDD/P) with a letter and a digit; else none.
std::optional<Text> callInFileName(TextView fileName);

// A log from its file's text. Its lines' texts go into `names`, which every
// log of one cross-check shares. The text is kept when `keepText` (the
// results then show its lines without reading the file again).
StationLog readStationLog(const std::shared_ptr<Names>& names, Text fileName,
                          std::shared_ptr<const LogText> text, bool keepText = true);
// The same from bytes as read, or from text already decoded.
StationLog readStationLog(const std::shared_ptr<Names>& names, Text fileName, std::string bytes);
StationLog readStationLog(const std::shared_ptr<Names>& names, Text fileName, const Text& text);

} // namespace kvist::committee
