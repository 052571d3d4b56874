// One station's log as the committee reads it: the header values the tables
// show, every QSO line as the cross-check compares it, the program's own
// check and its own score.
#pragma once

#include "check/log_check.h"
#include "check/score.h"
#include "core/log_format.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kvist::committee {

// One QSO line of a log: a line that begins with "QSO:" or "X-QSO:".
struct QsoRecord {
    int line = 0; // 0-based index in the log
    // Whether the cross-check can look it up: it was read and names a
    // worked call.
    bool readable = false;
    // An "X-QSO:" line: it neither counts nor gets an outcome of its own,
    // but confirms the other station's line.
    bool confirmsOnly = false;
    // Whether the score counts it: a "QSO:" line that was read (in this
    // program's columns also one without a worked call, as the program
    // scores it).
    bool scored = false;
    // Why the line cannot be read; empty when it was read.
    Text problem;
    Text call;             // as the score tells calls apart, in capitals
    Band band = Band::M80; // M40 or M80
    Text date;             // as written
    Text time;             // as written
    // The date and time as minutes from 2000-01-01 00:00; none when they do
    // not hold a date and a time of day.
    std::optional<long long> minute;
    Text sentNumber;      // trimmed
    Text receivedNumber;  // trimmed
    Text ownLocator;      // trimmed, in capitals
    Text receivedLocator; // trimmed, in capitals
};

struct StationLog {
    Text fileName;                              // the file's own name, without its folders
    Text path;                                  // as the user named it
    std::filesystem::file_time_type modified{}; // when the file was last written
    // Set when the file's name holds a call ("XZ9K_MT0703_CW.log") other
    // than the log's CALLSIGN.
    Text fileNameWarning;
    // The station: the header's CALLSIGN (or, without one, the own call of
    // the first QSO line) as the score tells calls apart. Empty when the log
    // names no call at all.
    Text call;
    // Header values, trimmed (first occurrence before the QSO lines).
    Text category;         // CATEGORY, or the 3.0 tags' values when it has none
    Text categoryOperator; // CATEGORY-OPERATOR (3.0)
    Text categoryPower;    // CATEGORY-POWER (3.0)
    Text overlay;
    Text club;
    Text name;
    Text contest;
    std::optional<Text> claimedScore; // the CLAIMED-SCORE value as written
    std::vector<Text> soapbox;        // the non-empty ones

    VectorLines lines; // as the program opens the file
    std::vector<QsoRecord> qsos;

    // Whether every QSO line stands in this program's columns. Only then is
    // the program's own check run on it: another program's lines would
    // fail it column by column.
    bool programLayout = true;
    // The program's own check, with the own call from the CALLSIGN line
    // as the program takes it when it opens the log.
    CheckOutcome check;
    // Every QSO line's first fault.
    std::vector<QsoLineFault> lineFaults;
    // The score as the program computes it, over every QSO line read.
    Score claimed;
};

// How many lines of the log are its own QSO lines ("X-QSO:" lines aside).
std::size_t qsoLineCount(const StationLog& log);

// The program's score over the QSO lines (by their index in `qsos`) that
// `counts` takes, of those the score counts at all; every one of them
// when `counts` is empty.
Score scoreOf(const StationLog& log, const std::function<bool(std::size_t)>& counts = nullptr);

// Minutes from 2000-01-01 00:00 of a date "YYYY-MM-DD" and a time "hhmm".
std::optional<long long> minuteOf(TextView date, TextView time);

// The call a file's name holds: the part before the first "_" or ".", in
// capitals, when it is letters, digits and "-" ("XZ9K_MT0703_CW.log",
// "sm3ddd-p.cbr" for SM3DDD/P) with a letter and a digit; else none.
std::optional<Text> callInFileName(TextView fileName);

// A log from the text of its file (already decoded).
StationLog readStationLog(Text fileName, const Text& text);

// Whether a decoded file looks like a log at all: some line begins with
// "START-OF-LOG:" or "QSO:".
bool looksLikeLog(const Text& text);

} // namespace kvist::committee
