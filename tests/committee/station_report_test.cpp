/*
 * Runs small hand-made sets of logs through evaluate and searches the Swedish text that
 * stationReport makes for one station. The second argument of stationReport is the place of that
 * station's log in the vector given to evaluate, so the order of the logs matters. The checks
 * cover the station's clock against its partners' clocks, the nearest line in a partner's log, and
 * who copied the station wrong.
 */
#include "committee/reports.h"

#include "committee_logs.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

using testing::makeLog;

// XZ1AA has 1403 against 1400 and 1413 against 1410, both 3 minutes, which makes the median 3 over
// 2 QSOs. The line with XZ3CC is 3 minutes off too, but is not counted.
TEST(StationReport, ClockOffsetDistanceAndWhoCopiedYouWrong) {
    // XZ1AA's clock is three minutes ahead; its line with XZ3CC is on the
    // other band from XZ3CC's; XZ2BB copied its number wrong.
    std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1403", u"XZ2BB", 1, 1},
                 {u"7000", u"1413", u"XZ4DD", 2, 1},
                 {u"7000", u"1423", u"XZ3CC", 3, 1}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", u"1400", u"XZ1AA", 1, 7, u"KO18RR"}}),
        makeLog(u"XZ4DD", u"JO77QQ", {{u"7000", u"1410", u"XZ1AA", 1, 2, u"KO18RR"}}),
        makeLog(u"XZ3CC", u"JO77QQ", {{u"3500", u"1420", u"XZ1AA", 1, 3, u"KO18RR"}}),
    };
    const Results r = evaluate(std::move(logs), {}, Settings());
    const std::string report = stationReport(r, 0);
    for (const char* expected :
         {"Närmast hos XZ3CC, rad 15 (3 minuter ifrån, på andra bandet): QSO:",
          "Klockan: dina tider ligger i median 3 minuter efter dina bekräftade motstationers "
          "(2 QSO).",
          "Vem skrev fel om dig",
          "  XZ2BB rad 15: Fel meddelande, mottaget nummer 7, du sände 1\n"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    // Seen from XZ4DD the sign turns: its 1410 lies 3 minutes before XZ1AA's 1413.
    EXPECT_NE(stationReport(r, 2).find("median 3 minuter före"), std::string::npos);
    EXPECT_EQ(stationReport(r, 3).find("Klockan"), std::string::npos); // nothing confirmed
}

// The clock is named only when most confirmed QSOs agree on its offset,
// within a minute.
TEST(StationReport, TheClockOffsetIsGivenOnlyWhenMostQsosAgreeOnIt) {
    struct Case {
        std::vector<const char16_t*> partnerTimes; // XZ1AA logs 1400, 1410, 1420, ...
        const char* said;
    };
    // Each remark gives XZ1AA's time minus the partner's. In the last case the median is 0, but
    // only one of the three offsets is within a minute of it.
    const std::vector<Case> cases = {
        {{u"1400", u"1407"}, nullptr},                           // 0 and 3
        {{u"1357", u"1407", u"1400"}, "median 3 minuter efter"}, // 3, 3 and 0
        {{u"1357", u"1406", u"1417"}, "median 3 minuter efter"}, // 3, 4 and 3
        {{u"1357", u"1410", u"1422"}, nullptr},                  // 3, 0 and -2
    };
    const char16_t* const mine[] = {u"1400", u"1410", u"1420"};
    const char16_t* const calls[] = {u"XZ2BB", u"XZ3CC", u"XZ4DD"};
    for (const Case& c : cases) {
        std::vector<testing::Qso> qsos;
        std::vector<StationLog> logs;
        for (std::size_t i = 0; i < c.partnerTimes.size(); ++i) {
            qsos.push_back({u"7000", mine[i], calls[i], 1, 1});
            logs.push_back(makeLog(calls[i], u"JO77QQ",
                                   {{u"7000", c.partnerTimes[i], u"XZ1AA", 1, 1, u"KO18RR"}}));
        }
        // Goes in front, so that index 0 below is XZ1AA.
        logs.insert(logs.begin(), makeLog(u"XZ1AA", u"KO18RR", qsos));
        Settings settings;
        // The largest offset in the cases is 4 minutes, 1410 against 1406, so the lines lie within
        // this tolerance.
        settings.toleranceMinutes = 5;
        const Results r = evaluate(std::move(logs), {}, settings);
        const std::string report = stationReport(r, 0);
        if (c.said)
            EXPECT_NE(report.find(c.said), std::string::npos) << report;
        else
            EXPECT_EQ(report.find("Klockan"), std::string::npos) << report;
    }
}

} // namespace
} // namespace kvist::committee
