// The generator of the benchmark's logs: the cross-check finds every outcome
// it planted and no other.
#include "generated_logs.h"

#include "committee/cross_check.h"
#include "committee/input_files.h"
#include "core/log_file.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

TEST(GeneratedLogs, CrossCheckFindsExactlyThePlantedOutcomes) {
    for (const auto& [stations, qsos, seed] :
         std::vector<std::tuple<int, int, std::uint32_t>>{{41, 40, 1}, {60, 59, 2}}) {
        const auto generated = generated::GenerateTest(stations, qsos, seed);
        ASSERT_EQ(generated.size(), static_cast<std::size_t>(stations));
        std::vector<StationLog> logs;
        for (const auto& g : generated) {
            const Text text = decodeLogFile(g.bytes);
            ASSERT_FALSE(NotALog(g.bytes, text));
            logs.push_back(ReadStationLog(fromUtf8(g.fileName), text));
            ASSERT_EQ(logs.back().qsos.size(), static_cast<std::size_t>(qsos));
        }
        const Verdicts v = CrossCheck(logs);
        std::array<int, kOutcomeCount> planted{};
        int wrong = 0;
        for (std::size_t l = 0; l < logs.size(); ++l)
            for (std::size_t q = 0; q < logs[l].qsos.size(); ++q) {
                const Outcome expected = generated[l].planted[q];
                ++planted[indexOf(expected)];
                if (v[l][q].outcome != expected && ++wrong <= 10)
                    ADD_FAILURE() << generated[l].call << " line " << logs[l].qsos[q].line + 1
                                  << ": planted " << outcomeKey(expected) << ", found "
                                  << outcomeKey(v[l][q].outcome);
            }
        EXPECT_EQ(wrong, 0);
        for (Outcome o : kAllOutcomes)
            EXPECT_GT(planted[indexOf(o)], 0) << "no " << outcomeKey(o) << " planted";
    }
}

TEST(GeneratedLogs, TheSameArgumentsGiveTheSameLogs) {
    const auto a = generated::GenerateTest(10, 9, 3);
    const auto b = generated::GenerateTest(10, 9, 3);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].bytes, b[i].bytes);
}

} // namespace
} // namespace kvist::committee
