// The generated name of a log file and the end line that every saved log
// carries.
#pragma once

#include "core/log_lines.h"
#include "core/text.h"

namespace kvist {

// Whether the own call sign may be part of a file name. `call` is a copy that
// comes back with every "/" turned into "-". A call of three or more
// characters must hold only 0-9 and A-Z (and "/"); a shorter one is accepted
// as it is, apart from its "/", which would otherwise name another folder.
// A call too long for a file name of 255 bytes fits no name.
bool CallSignFitsFileName(Text& call);

// "<call>_MT<yy><mm>_<mode>.log": the year and month come from characters 3-4
// and 6-7 of the date text; what a short date lacks is left out.
Text LogFileName(TextView call, TextView date, TextView mode);

// Makes "END-OF-LOG:" the one end line of the log, as a saved file needs
// it: adds it unless the last line already is exactly that, and takes away
// any line exactly "END-OF-LOG:" before the last.
void AppendEndOfLog(LogLines& lines);

// Takes away a last line that is exactly "END-OF-LOG:"; true when it did.
bool RemoveEndOfLog(LogLines& lines);

// Windows-1252 letters to capitals (a-z, à-þ but ÷, š, œ, ž, ÿ); every other
// character unchanged.
Text upperCp1252(TextView text);

// The call sign the save at exit builds its file name from: the copy that
// CallSignFitsFileName left, its first remaining "/" turned into "-", in
// capitals.
Text exitSaveCallSign(TextView checkedCall);

} // namespace kvist
