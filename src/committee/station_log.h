// One station's log as the committee reads it: the header values the tables
// show, every QSO line as the cross-check compares it, the program's own
// check and its own score.
#pragma once

#include "check/log_check.h"
#include "check/score.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kvist::committee {

// One line the score takes as a QSO line.
struct QsoRecord {
    int line = 0; // 0-based index in the log
    // Whether it holds a QSO at all: it begins with "QSO:" and names a
    // worked call. Only these take part in the cross-check.
    bool readable = false;
    Text call;         // as the score tells calls apart
    std::uint8_t band; // kBand40m or kBand80m, as the score counts it
    // The date and time columns as minutes from 2000-01-01 00:00; none when
    // they do not hold a date and a time of day.
    std::optional<long long> minute;
    Text sentNumber;      // trimmed
    Text receivedNumber;  // trimmed
    Text ownLocator;      // trimmed
    Text receivedLocator; // as the score reads it
};

struct StationLog {
    Text fileName; // the file's own name, without its folders
    Text path;     // as the user named it
    // The station: the header's CALLSIGN (or, without one, the own call of
    // the first QSO line) as the score tells calls apart. Empty when the log
    // names no call at all.
    Text call;
    // Header values, trimmed (first occurrence before the QSO lines).
    Text category;
    Text overlay;
    Text club;
    Text name;
    Text contest;
    std::optional<Text> claimedScore; // the CLAIMED-SCORE value as written
    std::vector<Text> soapbox;        // the non-empty ones

    VectorLines lines; // as the program opens the file
    std::vector<QsoRecord> qsos;

    // The program's own check, with the own call from the CALLSIGN line
    // as the program takes it when it opens the log.
    CheckOutcome check;
    // Every QSO line's first fault.
    std::vector<QsoLineFault> lineFaults;
    // The score as the program computes it from all QSO lines.
    Score claimed;
};

// Minutes from 2000-01-01 00:00 of a date "YYYY-MM-DD" and a time "hhmm".
std::optional<long long> minuteOf(TextView date, TextView time);

// A log from the text of its file (already decoded).
StationLog ReadStationLog(Text fileName, const Text& text);

// Whether a decoded file looks like a log at all: some line begins with
// "START-OF-LOG:" or "QSO:".
bool LooksLikeLog(const Text& text);

} // namespace kvist::committee
