// The generated name of a log file and the end line that every saved log
// carries.
#pragma once

#include "core/log_lines.h"
#include "core/text.h"

#include <functional>

namespace kvist {

// Whether the own call sign may be part of a file name. `call` is a copy that
// comes back with every "/" turned into "-". A call of three or more
// characters must hold only 0-9 and A-Z (and "/"); a shorter one is accepted
// as it is, apart from its "/", which would otherwise name another folder.
// A call too long for a file name of 255 bytes fits no name.
bool callSignFitsFileName(Text& call);

// "<call>_<tag><yy><mm>_<mode>.log", the tag the rules give the test ("MT"):
// the year and month come from characters 3-4
// and 6-7 of the date text; what a short date lacks is left out.
Text logFileName(TextView call, TextView date, TextView mode);

// How "&Spara" saves the log.
enum class SaveStep {
    ChooseAnyName,   // no name can be made: the dialog, nothing proposed
    WriteOwnFile,    // this log's own file, saved before: written, no dialog
    ChooseReplacing, // a file of that name holds another text: the dialog
                     // proposes the name and asks before replacing the file
    ChooseFolder,    // no file of that name yet: the dialog picks only the
                     // folder, the generated name is kept
};
struct SaveRoute {
    SaveStep step = SaveStep::ChooseAnyName;
    Text name; // the generated name; empty for ChooseAnyName

    bool operator==(const SaveRoute&) const = default;
};
// `exists` tells whether a file of a name is in the current folder;
// `logNamesOwnCall` whether the log's own CALLSIGN line names the own call.
SaveRoute saveRoute(TextView ownCall, TextView date, TextView mode,
                    const std::function<bool(TextView name)>& exists, bool logNamesOwnCall);

// Makes "END-OF-LOG:" the one end line of the log, as a saved file needs
// it: adds it unless the last line already is exactly that, and takes away
// any line exactly "END-OF-LOG:" before the last.
void appendEndOfLog(LogLines& lines);

// Takes away a last line that is exactly "END-OF-LOG:"; true when it did.
bool removeEndOfLog(LogLines& lines);

// The call sign the save at exit builds its file name from: the copy that
// callSignFitsFileName left, its first remaining "/" turned into "-", in
// capitals.
Text exitSaveCallSign(TextView checkedCall);

} // namespace kvist
