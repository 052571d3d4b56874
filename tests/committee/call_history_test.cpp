#include "committee/call_history.h"

#include "committee_logs.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

using testing::makeLog;

TEST(CallHistory, StationsWithTheirOwnLocatorAndNameOthersWithTheMostCopied) {
    // XZ8ZZ sent no log; three logs have it, two of them with JO22BB. The
    // unique XZ9QQ and the busted call are no calls anyone heard for sure.
    std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ8ZZ", 1, 1, u"JO11AA"},
                 {u"7000", u"1410", u"XZ9QQ", 2, 1, u"JO33CC"}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", u"1401", u"XZ8ZZ", 1, 2, u"JO22BB"}}),
        makeLog(u"XZ3CC", u"JO89AB",
                {{u"3500", u"1402", u"XZ8ZZ", 1, 3, u"JO22BB"},
                 {u"3500", u"1420", u"XZ1AB", 2, 1, u"KO18RR"}}),
    };
    logs[1].name = u"Åsa, Öberg";
    const Results r = evaluate(std::move(logs), {}, Settings());
    EXPECT_EQ(callHistory(r), toUtf8(u"!!Order!!,Call,Loc1,Name\r\n"
                                     u"XZ1AA,KO18RR,Anna Ek\r\n"
                                     u"XZ2BB,JO77QQ,Åsa  Öberg\r\n"
                                     u"XZ3CC,JO89AB,Anna Ek\r\n"
                                     u"XZ8ZZ,JO22BB,\r\n"));
}

TEST(CallHistory, CallsInTheOrderOfTheirTextsAndATieToTheFirstLocator) {
    // Calls alike in their first eight characters, one the start of
    // another; XZ8ZZ sent no log and two logs copied two locators once each.
    std::vector<StationLog> logs = {
        makeLog(u"XZ1ABCDE/P", u"KO18RR", {{u"7000", u"1400", u"XZ8ZZ", 1, 1, u"JO22BB"}}),
        makeLog(u"XZ1ABCDE", u"KO18RS", {{u"7000", u"1401", u"XZ8ZZ", 1, 2, u"JO11AA"}}),
        makeLog(u"XZ1ABCDE/A", u"KO18RT", {{u"7000", u"1402", u"XZ1A", 1, 1, u"KO18RU"}}),
        makeLog(u"XZ1A", u"KO18RU", {{u"7000", u"1402", u"XZ1ABCDE/A", 1, 1, u"KO18RT"}}),
    };
    logs[0].name = u"Ek,\tAnna\u0085";
    const Results r = evaluate(std::move(logs), {}, Settings());
    EXPECT_EQ(callHistory(r), toUtf8(u"!!Order!!,Call,Loc1,Name\r\n"
                                     u"XZ1A,KO18RU,Anna Ek\r\n"
                                     u"XZ1ABCDE,KO18RS,Anna Ek\r\n"
                                     u"XZ1ABCDE/A,KO18RT,Anna Ek\r\n"
                                     u"XZ1ABCDE/P,KO18RR,Ek  Anna \r\n"
                                     u"XZ8ZZ,JO11AA,\r\n"));
}

} // namespace
} // namespace kvist::committee
