// Logging a QSO from the entry row: the tests Enter makes, the line it
// composes and the next sent serial number.
#pragma once

#include "core/text.h"

namespace kvist {

// What the entry row holds when Enter is pressed in the received-locator field.
struct EntryValues {
    Text band; // text of the band list, "" when nothing is selected
    Text mode; // "CW" or "PH"
    Text date; // text of the date list
    bool dateSelected = false;
    Text time;
    Text myCall;
    Text myRst;
    Text myNr; // the sent serial number field
    Text myLocator;
    Text call;
    Text rst;
    Text recNr;
    Text locator; // the received locator field
};

enum class Refusal {
    None,
    Mode,    // the mode display holds neither "CW" nor "PH"
    Call,    // worked call shorter than 3 characters
    Date,    // no date selected
    Band,    // no band selected
    Time,    // the time is no hhmm of a day
    RecNr,   // received number not all digits
    MyRst,   // sent report not of the mode's length
    MyNr,    // sent serial number empty
    Rst,     // received report not of the mode's length
    Locator, // received locator shorter than 4 characters
};

struct LogDecision {
    Refusal refusal = Refusal::None;
    Text line;     // the QSO line, when logged
    Text nextMyNr; // the sent serial number for the next QSO, when logged
    bool logged() const { return refusal == Refusal::None; }
};

// Tests the row in the program's order and, when it passes, composes the line.
// Throws ConvertError (before anything is decided) when the received or the
// sent serial number cannot be read as a number.
LogDecision logQso(const EntryValues& row);

// The sent serial number as a QSO line writes it (three columns, blank-filled;
// a longer number is written whole).
Text SentNrText(TextView myNr);
// The next sent serial number: the number plus one, without leading zeros,
// however many digits that takes (9999 is followed by 10000).
Text IncSentNr(TextView myNr);

// The sent serial number field: typing keeps at most four characters, but the
// numbers the program itself puts there (the next number after a QSO or
// after opening a log) go on past 9999 and must never be cut. Ten characters
// hold every number the field can be read as.
inline constexpr int kSentNrTypedLength = 4;
inline constexpr int kSentNrLongest = 10;

} // namespace kvist
