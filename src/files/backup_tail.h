// How "Backup.log" follows a log whose end alone changed since the copy was
// written: a QSO put in at the end is written on at the end of the file (or
// over a last "END-OF-LOG:" line, which it then ends with again); anything
// else is written whole.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <string>

namespace kvist {

struct TailStep {
    enum class Kind {
        Nothing, // the file already holds the log
        Write,   // `bytes` from byte `offset` on
        Rewrite, // the whole file anew
    };
    Kind kind = Kind::Rewrite;
    std::uint64_t offset = 0;
    std::string bytes; // in the file form: Windows-1252, CR LF
};

// `copiedLastLine` is the last line of the log as the copy of `fileSize`
// bytes holds it; `tail` is the log's text from the start of that line to
// its end now, the text before it being unchanged. A write never goes over
// a line that could be a QSO: only new text, or the end line.
TailStep tailStep(TextView copiedLastLine, TextView tail, std::uint64_t fileSize);

} // namespace kvist
