// The log check, the score and what opening takes from a log, on arbitrary
// log text.
#include "check/log_check.h"
#include "check/score.h"
#include "core/errors.h"
#include "core/log_file.h"
#include "core/log_format.h"
#include "core/log_lines.h"
#include "entry/qso_logging.h"
#include "files/open_log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Aborting is how a broken rule is reported; the calls whose result is cast to void only have to
// return without a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kvist::VectorLines lines = kvist::VectorLines::fromText(kvist::decodeLogFile(bytes));

    const kvist::CheckOutcome check = kvist::checkLog(lines, u"XZ9K");
    // A faulty line, when given, must be an index from 0 to count() - 1.
    if (check.faultyLine && (*check.faultyLine < 0 || *check.faultyLine >= lines.count()))
        std::abort();
    // The selection must lie inside the joined text. With 10 characters, start 10 and length 0
    // passes, while start 8 and length 3 aborts.
    if (check.selection) {
        const std::size_t length = lines.text().size();
        if (check.selection->start > length ||
            check.selection->start + check.selection->length > length)
            std::abort();
    }

    const kvist::Score score = kvist::computeScore(lines);
    if (score.found) {
        (void)kvist::reportHead(score);
        (void)kvist::reportTail(score);
        if (score.total() < 0)
            std::abort();
    }
    (void)kvist::claimedScoreLineIndex(lines);

    if (kvist::isCabrilloLog(lines)) {
        (void)kvist::scanLogHeader(lines);
        // The sent number is arbitrary text here, so ConvertError is an accepted answer; any other
        // exception escapes and ends the run.
        if (const auto last = kvist::readLastQso(lines)) {
            try {
                (void)kvist::nextSentNumber(last->sentNumber);
            } catch (const kvist::ConvertError&) {
            }
        }
    }
    return 0;
}
