#include "files/backup_tail.h"

#include "core/log_file.h"
#include "core/log_format.h"

namespace kvist {

TailStep tailStep(TextView copiedLastLine, TextView tail, std::uint64_t fileSize) {
    TailStep step;
    // The copy holds one byte for each character of its last line.
    if (copiedLastLine.size() > fileSize)
        return step;
    if (tail == copiedLastLine) {
        step.kind = TailStep::Kind::Nothing;
        return step;
    }
    if (tail.substr(0, copiedLastLine.size()) == copiedLastLine) {
        step.kind = TailStep::Kind::Write;
        step.offset = fileSize;
        step.bytes = encodeLogFile(tail.substr(copiedLastLine.size()));
        return step;
    }
    // Lines put in before the end line a save left: the end line gives way
    // to them and follows them again.
    const TextView end = kEndOfLog;
    if (copiedLastLine == end && tail.size() > end.size() + 1 &&
        tail.substr(tail.size() - end.size()) == end &&
        tail[tail.size() - end.size() - 1] == u'\n') {
        step.kind = TailStep::Kind::Write;
        step.offset = fileSize - copiedLastLine.size();
        step.bytes = encodeLogFile(tail);
    }
    return step;
}

} // namespace kvist
