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

// The field that stops the row. The tests come in this order; each field
// is judged by the form the rules give it.
enum class Refusal {
    None,
    Mode,            // the mode display holds no mode of the rules
    OwnCall,         // the own call is no call (no log started yet)
    OwnLocator,      // the own locator is no locator
    Call,            // the worked call is no call
    Date,            // no date selected
    Band,            // no band selected
    Time,            // the time is no hhmm of a day
    ReceivedNumber,  // the received number is no serial number
    SentReport,      // the sent report is not the mode's
    SentNumber,      // the sent serial number empty or no number
    ReceivedReport,  // the received report is not the mode's
    ReceivedLocator, // the received locator is no locator
};

struct LogDecision {
    Refusal refusal = Refusal::None;
    // Why, in Swedish, naming the field as the row's caption does:
    // "Mottagen LOC saknas", "SE4JGW är ingen lokator".
    Text reason;
    Text line;           // the QSO line, when logged
    Text nextSentNumber; // the sent serial number for the next QSO, when logged
    bool logged() const { return refusal == Refusal::None; }
};

// Tests the row in the program's order and, when it passes, composes the line.
// The received locator is judged and logged without the blanks around it
// (the field's text before anything is typed is one blank).
LogDecision logQso(const EntryValues& row);

// The next sent serial number: the number plus one, without leading zeros,
// however many digits that takes (9999 is followed by 10000).
Text nextSentNumber(TextView sentNumber);

// The sent serial number field: typing keeps to the digits of a serial
// number (contestRules().numberMaxDigits), but the numbers the program itself
// puts there (the next number after a QSO or after opening a log) go on past
// 9999 and must never be cut. Ten characters hold every number the field can
// be read as.
inline constexpr int kSentNumberLongest = 10;

} // namespace kvist
