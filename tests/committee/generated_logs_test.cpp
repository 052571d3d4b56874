// The generator of the benchmark's logs: the cross-check finds every outcome
// it planted and no other, whichever programs wrote the logs; and logs from
// several programs give the same results as the same test written by this
// program alone.
#include "generated_logs.h"

#include "committee/cross_check.h"
#include "committee/input_files.h"
#include "committee/results.h"

#include <gtest/gtest.h>

#include <set>

namespace kvist::committee {
namespace {

// The period comes from the generator's own constant, so the judged hour follows the generator if
// that is changed.
JudgedTest generatedTest() {
    return {Mode::Cw, parsePeriod(generated::kGeneratedPeriod)};
}

// Reads the generated bytes in order, so logs[l] always belongs to generated[l]; the tests below
// rely on that. All logs share one Names, which gives equal calls and locators equal numbers
// across the logs.
std::vector<StationLog> readAll(const std::vector<generated::GeneratedLog>& generated) {
    std::vector<StationLog> logs;
    const auto names = std::make_shared<Names>();
    for (const auto& g : generated) {
        auto text = std::make_shared<const LogText>(g.bytes);
        // Must be asked before the text is moved into readStationLog on the next line.
        EXPECT_FALSE(text->notALog()) << g.fileName;
        logs.push_back(readStationLog(names, fromUtf8(g.fileName), std::move(text)));
    }
    return logs;
}

// Each planted outcome is compared with the verdict at the same log and line, for logs from this
// program alone and from a mixture, with two sizes and seeds each. A wrong verdict and a missing
// one both fail, as every QSO is compared.
TEST(GeneratedLogs, CrossCheckFindsExactlyThePlantedOutcomes) {
    for (const auto writers : {generated::Writers::ThisProgram, generated::Writers::Mixed}) {
        // Each log has one QSO fewer than there are stations: 41 stations with 40 QSOs, 60 with
        // 59.
        for (const auto& [stations, qsos, seed] :
             std::vector<std::tuple<int, int, std::uint32_t>>{{41, 40, 1}, {60, 59, 2}}) {
            const auto generated = generated::GenerateTest(stations, qsos, seed, writers);
            ASSERT_EQ(generated.size(), static_cast<std::size_t>(stations));
            const std::vector<StationLog> logs = readAll(generated);
            std::set<std::string> writersSeen;
            for (std::size_t l = 0; l < logs.size(); ++l) {
                // Every generated QSO must become a record, even one planted as unreadable. The
                // check is fatal because q indexes both the verdicts and the planted outcomes
                // below.
                ASSERT_EQ(logs[l].qsos.size(), static_cast<std::size_t>(qsos));
                // Only logs written as "kvistlogg" may be recognised as having this program's
                // column layout.
                EXPECT_EQ(logs[l].programLayout, generated[l].writer == "kvistlogg")
                    << generated[l].fileName;
                writersSeen.insert(generated[l].writer);
            }
            // Guards the test itself: the mixture must really hold six different writers, or the
            // comparison would cover less than it seems to.
            EXPECT_EQ(writersSeen.size(), writers == generated::Writers::Mixed ? 6u : 1u);
            const Verdicts v = crossCheck(logs, generatedTest());
            // The braces zero the counters; without them the counts would start from indeterminate
            // values.
            std::array<int, kOutcomeCount> planted{};
            int wrong = 0;
            for (std::size_t l = 0; l < logs.size(); ++l)
                for (std::size_t q = 0; q < logs[l].qsos.size(); ++q) {
                    const Outcome expected = generated[l].planted[q];
                    ++planted[indexOf(expected)];
                    // The counter grows only on a mismatch, since && stops at the first false
                    // operand. The first ten are described, the rest only counted, so a broad
                    // failure does not flood the output while the check after the loop still shows
                    // the full number.
                    if (v[l][q].outcome != expected && ++wrong <= 10)
                        ADD_FAILURE()
                            << generated[l].call << " (" << generated[l].writer << ") line "
                            << logs[l].qsos[q].line + 1 << ": planted " << outcomeKey(expected)
                            << ", found " << outcomeKey(v[l][q].outcome);
                }
            EXPECT_EQ(wrong, 0);
            // An outcome that was never planted would pass unnoticed, so each must occur at least
            // once in every combination of writers and size. Uncheckable is the one exception.
            for (Outcome o : kAllOutcomes) {
                if (o != Outcome::Uncheckable) {
                    EXPECT_GT(planted[indexOf(o)], 0) << "no " << outcomeKey(o) << " planted";
                }
            }
        }
    }
}

// The same stations, QSOs and seed are written in two ways, so log l and line q mean the same in
// both results and can be compared directly. Verdicts, categories, checked scores and ranking must
// not depend on who wrote the log.
TEST(GeneratedLogs, LogsFromSeveralProgramsGiveTheSameResultsAsFromThisOneAlone) {
    const auto own = generated::GenerateTest(41, 40, 5, generated::Writers::ThisProgram);
    const auto mixed = generated::GenerateTest(41, 40, 5, generated::Writers::Mixed);
    Settings settings;
    // Set explicitly, so both runs are judged by the generator's hour and not by one taken from
    // the logs.
    settings.period = generatedTest().period;
    const Results a = evaluate(readAll(own), {}, settings);
    const Results b = evaluate(readAll(mixed), {}, settings);
    ASSERT_EQ(a.logs.size(), b.logs.size());
    int compared = 0;
    for (std::size_t l = 0; l < a.logs.size(); ++l) {
        const std::string& who = mixed[l].writer;
        ASSERT_EQ(a.logs[l].call, b.logs[l].call);
        // The name is checked against the generator's pattern and not against the other run, since
        // the two differ: log 3 is "Operatör 3" from kvistlogg but "Operatör 3 Åström" from
        // another writer.
        EXPECT_EQ(b.logs[l].name, fromUtf8("Operatör " + std::to_string(l) +
                                           (who == "kvistlogg" ? "" : " Åström")));
        for (std::size_t q = 0; q < a.logs[l].qsos.size(); ++q)
            EXPECT_EQ(a.verdicts[l][q].outcome, b.verdicts[l][q].outcome)
                << mixed[l].call << " (" << who << ") line " << q;
        const StationResult& sa = a.standings.stations[l];
        const StationResult& sb = b.standings.stations[l];
        EXPECT_EQ(sa.category, sb.category) << mixed[l].call << " (" << who << ")";
        EXPECT_EQ(sa.rookie, sb.rookie) << mixed[l].call;
        EXPECT_EQ(sa.checked.total(), sb.checked.total()) << mixed[l].call << " (" << who << ")";
        EXPECT_EQ(sa.checked.qsos(), sb.checked.qsos()) << mixed[l].call;
        // This program scores a line without a worked call as it scores any
        // QSO line; another program's line without one cannot be read, so
        // it is not scored. The claimed scores agree where no line lacks it.
        const auto& planted = mixed[l].planted;
        if (std::find(planted.begin(), planted.end(), Outcome::Unreadable) == planted.end()) {
            EXPECT_EQ(a.logs[l].claimed.total(), b.logs[l].claimed.total())
                << mixed[l].call << " (" << who << ")";
            ++compared;
        }
    }
    // Keeps the condition above from quietly emptying the comparison: at least 11 of the 41 logs
    // must have had their claimed scores compared.
    EXPECT_GT(compared, 10);
    // Pointers to members, so one loop body checks all four tables in both results.
    for (const auto tables : {&Standings::singleOp, &Standings::singleOpQrp, &Standings::rookie,
                              &Standings::unranked}) {
        ASSERT_EQ((a.standings.*tables).size(), (b.standings.*tables).size());
        for (std::size_t i = 0; i < (a.standings.*tables).size(); ++i) {
            // Here log is comparable between the runs because both were read in the same station
            // order.
            EXPECT_EQ((a.standings.*tables)[i].log, (b.standings.*tables)[i].log);
            EXPECT_EQ((a.standings.*tables)[i].rank, (b.standings.*tables)[i].rank);
        }
    }
}

// The comparison of own and mixed logs needs a seed to fix the test completely; here two calls
// must agree byte for byte.
TEST(GeneratedLogs, TheSameArgumentsGiveTheSameLogs) {
    const auto a = generated::GenerateTest(10, 9, 3);
    const auto b = generated::GenerateTest(10, 9, 3);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].bytes, b[i].bytes);
}

} // namespace
} // namespace kvist::committee
