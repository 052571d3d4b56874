/*
 * Checks the text report for one station, from makeLog through evaluate to stationReport. The
 * report is searched for single phrases, so its layout may change around them. One set of four
 * logs is viewed from three stations, since a clock offset must show with opposite signs at its
 * two ends.
 */
#include "committee/reports.h"

#include "committee_logs.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

using testing::makeLog;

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
    // The logs are moved in, so from here on they are reached through r only, by their index in
    // the vector.
    const Results r = evaluate(std::move(logs), {}, Settings());
    const std::string report = stationReport(r, 0);
    // The offsets are 1403 - 1400 and 1413 - 1410, so the median is 3 over two QSOs. The one with
    // XZ3CC is on different bands and counts only as a near miss. XZ2BB's wrong number does not
    // cost XZ1AA the confirmation.
    for (const char* expected :
         {"Närmast hos XZ3CC, rad 15 (3 minuter ifrån, på andra bandet): QSO:",
          "Klockan: dina tider ligger i median 3 minuter efter dina bekräftade motstationers "
          "(2 QSO).",
          "Vem skrev fel om dig",
          "  XZ2BB rad 15: Fel meddelande, mottaget nummer 7, du sände 1\n"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    // Log 2 is XZ4DD, which sees the same three minutes from the other side.
    EXPECT_NE(stationReport(r, 2).find("median 3 minuter före"), std::string::npos);
    EXPECT_EQ(stationReport(r, 3).find("Klockan"), std::string::npos); // nothing confirmed
}

} // namespace
} // namespace kvist::committee
