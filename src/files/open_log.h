// What opening a log takes from its text: the own call and the contest from
// the header, and where the entry row goes on from the last QSO line.
#pragma once

#include "core/log_format.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <optional>
#include <vector>

namespace kvist {

// Only a text whose first line is exactly "START-OF-LOG: 2.0" is read as a
// log; from anything else nothing is taken.
bool IsCabrilloLog(const LogLines& lines);

// Header lines 2 to 15 (no more). The last matching line wins.
struct LogHeaderScan {
    // From column 11 of a "CALLSIGN:" line to its end, untrimmed.
    std::optional<Text> callSign;
    // From column 10 of a "CONTEST:" line to its end.
    std::optional<Text> contest;
};
LogHeaderScan ScanLogHeader(const LogLines& lines);

// The fields of a last QSO line that the entry row continues from, as read
// (trimmed); the sent number is converted separately so that a bad one stops
// the command after the own locator is set.
//
// A sent number of more than three digits is written whole and pushes the
// rest of the line to the right: its digits run on past column 52 without a
// break, and the own locator then starts as many columns later.
struct LastQso {
    Text myLocator;      // columns 54-59, moved right past a longer number
    Text sentNr;         // columns 50-52 and the digits running on from them
    Text time;           // columns 26-29
    Text date;           // columns 15-24, untrimmed
    bool band40 = false; // column 7 is "7"
};
// The last line when it begins with "QSO:".
std::optional<LastQso> ReadLastQso(const LogLines& lines);

// The sent number after the one read: "  9" gives "10". Throws ConvertError
// naming the trimmed text when it is not a whole number.
Text NextSentNumber(TextView sentNr);

// Which entry of the date list the walk from the first entry stops at: the
// one equal to `date`, or the last one when none is. -1 for an empty list.
int DateListIndex(const std::vector<Text>& entries, TextView date);

} // namespace kvist
