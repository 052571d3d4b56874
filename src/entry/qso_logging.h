// Logging a QSO from the entry row: the tests Enter makes, the line it
// composes and the next sent serial number.
#pragma once

#include "core/log_format.h"
#include "core/text.h"

namespace kvist {

// What the entry row holds when Enter is pressed in the received-locator
// field: each field's text as the row shows it (the band "" when nothing is
// selected, the sent number as typed), and whether a date is selected.
struct EntryValues {
    Qso qso;
    bool dateSelected = false;
};

enum class Refusal {
    None,
    Mode,            // the mode display holds neither "CW" nor "PH"
    Call,            // worked call shorter than 3 characters
    Date,            // no date selected
    Band,            // no band selected
    Time,            // the time is no hhmm of a day
    ReceivedNumber,  // received number not all digits
    SentReport,      // sent report not of the mode's length
    SentNumber,      // sent serial number empty
    ReceivedReport,  // received report not of the mode's length
    ReceivedLocator, // received locator shorter than 4 characters
};

struct LogDecision {
    Refusal refusal = Refusal::None;
    Text line;           // the QSO line, when logged
    Text nextSentNumber; // the sent serial number for the next QSO, when logged
    bool logged() const { return refusal == Refusal::None; }
};

// Tests the row in the program's order and, when it passes, composes the line.
// Throws ConvertError (before anything is decided) when the received or the
// sent serial number cannot be read as a number.
LogDecision logQso(const EntryValues& row);

// The next sent serial number: the number plus one, without leading zeros,
// however many digits that takes (9999 is followed by 10000).
Text nextSentNumber(TextView sentNumber);

// The sent serial number field: typing keeps at most four characters, but the
// numbers the program itself puts there (the next number after a QSO or
// after opening a log) go on past 9999 and must never be cut. Ten characters
// hold every number the field can be read as.
inline constexpr int kSentNumberTypedLength = 4;
inline constexpr int kSentNumberLongest = 10;

} // namespace kvist
