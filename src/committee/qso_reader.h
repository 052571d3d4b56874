// Reading one QSO line of a log as the committee receives it: from this
// program's fixed columns, or field by field as other programs write
// Cabrillo 2.0 and 3.0 (fields between any number of blanks or tabs). A line
// that cannot be read is never guessed at: it says why.
#pragma once

#include "committee/names.h"
#include "committee/qso_record.h"
#include "core/log_format.h"
#include "core/text.h"

#include <optional>
#include <string_view>

namespace kvist::committee {

// Only a line that begins with "QSO:" is a QSO line of its log (isQsoLine).
// An "X-QSO:" line does not count for its own log, but still confirms the
// other station's line.
bool beginsWithXQsoTag(TextView line);

// Whether a QSO line stands in this program's fixed columns: a blank
// between every two fields, no field holding two words, reports and numbers
// of digits, nothing after the received locator. Such a line is read by its columns, where a field
// left empty is a column of blanks; read by fields, the same line gives the same fields whenever
// none is empty.
bool inProgramLayout(TextView line);

// A number as written without its leading zeros ("007" is "7", "000" is
// "0"). Refers into `number`.
TextView withoutLeadingZeros(TextView number);

// The fields of a QSO line, trimmed. Calls and locators in capitals.
struct QsoFields12 {
    Band band = Band::None; // M40 or M80
    Text frequency;         // as written
    Text mode;              // the mode column's name ("CW", "PH")
    Text date;              // "2007-03-18"
    Text time;              // "1408"
    Text ownCall;
    Text sentReport;
    Text sentNumber;
    Text ownLocator;
    Text call;
    Text receivedReport;
    Text receivedNumber;
    Text receivedLocator;
};

struct QsoReading {
    std::optional<QsoFields12> fields;
    Text problem; // why the line cannot be read, when it cannot
};

// A line beginning with "QSO:" or "X-QSO:", read field by field: frequency
// in kHz within one of the rules' bands, mode (the rules' mode columns, or
// another program's name for one: SSB read as PH), date, time, own call,
// sent report, number and locator, worked
// call, received report, number and locator, and an optional transmitter
// number. Numbers lose their leading zeros.
QsoReading readQsoFields(TextView line);

// What reading a line into a record found besides the record.
struct LineReading {
    // Read by this program's columns.
    bool columns = false;
    // Why the line cannot be read; empty when it was read.
    Text problem;
    // The date and time as written, kept for a line whose date and time are
    // not a minute (they are shown as they stand).
    Text date;
    Text time;
};

// A line beginning with "QSO:" or "X-QSO:" into `record` (its line index
// aside): in this program's columns when it stands in them, else by its
// fields. A line that cannot be read still gives the band its frequency
// names, and, when its worked call, band and time can be read where they
// belong, is partial. The ASCII form reads a line of bytes below 128 as the
// same characters.
LineReading readQsoLine(std::string_view asciiLine, Names& names, QsoRecord& record);
LineReading readQsoLine(TextView line, Names& names, QsoRecord& record);

// The own call a QSO line that was read names, as the score tells calls
// apart, in capitals: its columns or its fifth field.
Text ownCallOfLine(TextView line);

} // namespace kvist::committee
