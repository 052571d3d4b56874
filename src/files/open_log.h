// What opening a log takes from its text: the own call and the contest from
// the header, and where the entry row goes on from the last QSO line.
#pragma once

#include "core/log_format.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <optional>

namespace kvist {

// Only a text whose first line is exactly "START-OF-LOG: 2.0" is read as a
// log; from anything else nothing is taken.
bool isCabrilloLog(const LogLines& lines);

// Header lines 2 to 15 (no more). The last matching line wins.
struct LogHeaderScan {
    // From column 11 of a "CALLSIGN:" line to its end, untrimmed.
    std::optional<Text> callSign;
    // From column 10 of a "CONTEST:" line to its end.
    std::optional<Text> contest;
};
LogHeaderScan scanLogHeader(const LogLines& lines);

// The last line when it begins with "QSO:".
std::optional<LastQso> readLastQso(const LogLines& lines);
// `line` when it begins with "QSO:".
std::optional<LastQso> readQso(TextView line);

// Whether `line`, the last line of a log, was cut off where a write stopped:
// a power cut while the backup's last QSO was being written can leave the
// start of its line, and on some file systems zero bytes where the rest was
// to go. So it holds a zero byte, or it is the start of "QSO:" or of
// "END-OF-LOG:" alone, or it is a QSO line shorter than any the program
// writes whole (the received locator's fourth character ends the shortest).
bool isTornLine(TextView line);

} // namespace kvist
