// The log's QSOs as an ADIF 3.1 file (.adi) for the operator's everyday
// logbook. The text is UTF-8 and every field's length counts the bytes
// written, so a reader that counts bytes reads back exactly what the log
// holds, letters beyond ASCII included.
#pragma once

#include "core/log_lines.h"

#include <string>

namespace kvist {

struct AdifProgram {
    std::string version;    // PROGRAMVERSION
    std::string createdUtc; // CREATED_TIMESTAMP, "YYYYMMDD HHMMSS"
};

struct AdifFile {
    std::string bytes;
    int qsos = 0; // QSO records written
    // Lines left out. Duplicates on their band and QSO lines without a call
    // are the QSO lines the score does not count (or counts with no one
    // worked); other lines are neither header tags, QSO lines nor blank.
    int duplicates = 0;
    int withoutCall = 0;
    int otherLines = 0;
    int leftOut() const { return duplicates + withoutCall + otherLines; }
};

// Every QSO line the score counts, in log order, one record each: CALL,
// QSO_DATE, TIME_ON, BAND, FREQ (MHz), MODE (CW, or SSB for phone),
// RST_SENT, RST_RCVD, STX, SRX, GRIDSQUARE, MY_GRIDSQUARE,
// STATION_CALLSIGN and CONTEST_ID from the header's CONTEST line. A field
// the line holds nothing usable for is left out of its record.
AdifFile writeAdif(const LogLines& lines, const AdifProgram& program);

// "<NAME:length>value " with the length in bytes of the UTF-8 value.
std::string adifField(const char* name, const std::string& utf8Value);

} // namespace kvist
