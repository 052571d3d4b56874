// The call history kvistlogg-check writes, read back by the program's own
// history reader: what the committee publishes must be what the logger uses.
#include "committee/call_history.h"
#include "history/history_file.h"

#include "committee_logs.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

using testing::makeLog;

// Evaluates three small logs, writes the call history from the result and parses that text with
// readHistory, without a file in between. The entries must come back complete, with no problem and
// no skipped line.
TEST(CallHistoryReadBack, TheLoggerReadsEveryStationTheCommitteeWrote) {
    std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1400", u"XZ8ZZ", 1, 1, u"JO11AA"}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", u"1401", u"XZ8ZZ", 1, 2, u"JO22BB"}}),
        makeLog(u"XZ3CC", u"JO89AB",
                {{u"3500", u"1402", u"XZ8ZZ", 1, 3, u"JO22BB"},
                 {u"3500", u"1420", u"XZ1AA", 2, 1, u"KO18RR"}}),
    };
    // The comma comes back as a space. With the space already after it, the expected name has two
    // in a row.
    logs[1].name = u"Åsa, Öberg";
    const Results r = evaluate(std::move(logs), {}, Settings());
    const HistoryRead read = readHistory(callHistory(r), fromUtf8(kCallHistoryFile));
    EXPECT_EQ(read.problem, u"");
    EXPECT_EQ(read.format, HistoryFormat::CallHistory);
    EXPECT_EQ(read.skippedLines, 0u);
    // XZ8ZZ sent no log, so its entry comes from the others' lines: JO11AA once and JO22BB twice
    // gives JO22BB, and the name stays empty.
    const std::vector<HistoryEntry> expected = {{u"XZ1AA", u"KO18RR", u"Anna Ek"},
                                                {u"XZ2BB", u"JO77QQ", u"Åsa  Öberg"},
                                                {u"XZ3CC", u"JO89AB", u"Anna Ek"},
                                                {u"XZ8ZZ", u"JO22BB", u""}};
    EXPECT_EQ(read.entries, expected);
}

} // namespace
} // namespace kvist::committee
