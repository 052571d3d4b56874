// The duplicate test of real-time mode: has the call being typed already been
// logged on the selected band?
#pragma once

#include "core/text.h"

namespace kvist {

// Letters (å, ä, ö and the other letters of the log's code page), digits
// and "/" make up a word; every other character ends one. So a call logged
// only as "SM5XYZ/P" does not make "SM5XYZ" a word of the log.
bool isWordChar(char16_t c);

// Whether `call` stands as a whole word in `text` at or after position
// `from`, compared without regard to case.
bool containsWord(TextView text, TextView call, std::size_t from = 0);

// The duplicate test over the whole log text (lines separated by '\n').
// First the quick test: the call must stand as a whole word somewhere after
// the first 100 characters of the text (a line break counts as one). Then
// the lines from the 15th on, the first line after the shortest header, are
// scanned: a QSO line (one that begins with "QSO:") that holds the call as a
// plain substring (case counts) and whose columns 5 to 10, trimmed, equal
// `band` makes the call worked. An
// empty call is never worked, and with no band selected (`band` empty) no
// line is on the band.
bool isWorked(TextView call, TextView logText, TextView band);

} // namespace kvist
