/*
 * Follows a log from its header values and QSOs to its place in the tables. Category, overlay and
 * club texts are turned into categories and keys. The logs then go through crossCheck, and
 * computeStandings weighs the verdicts by the outcomes that stand and by the judging, giving each
 * station's checked score, the ranked tables and the clubs. Stations and ranked rows refer to logs
 * by index, so both calls get the same list in the same order.
 */
#include "committee/standings.h"

#include "committee_logs.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

using testing::makeLog;

TEST(Categories, HeaderValuesBlanksAndCaseAside) {
    // Case and extra blanks do not matter. QRP after SINGLE-OP decides the category, while ALL,
    // LOW and CW change nothing. Words are compared whole: SINGLE-OPERATOR only begins like a
    // known value, so it is Other.
    EXPECT_EQ(categoryOf(u"SINGLE-OP"), Category::SingleOp);
    EXPECT_EQ(categoryOf(u" single-op  qrp "), Category::SingleOpQrp);
    EXPECT_EQ(categoryOf(u"CHECKLOG"), Category::Checklog);
    EXPECT_EQ(categoryOf(u"SINGLE-OP ALL LOW CW"), Category::SingleOp);
    EXPECT_EQ(categoryOf(u"SINGLE-OP QRP CW"), Category::SingleOpQrp);
    EXPECT_EQ(categoryOf(u"single-op-qrp"), Category::SingleOpQrp);
    EXPECT_EQ(categoryOf(u"SINGLE-OPERATOR"), Category::Other);
    EXPECT_EQ(categoryOf(u"MULTI-OP"), Category::Other);
    EXPECT_EQ(categoryOf(u""), Category::Other);
    EXPECT_TRUE(isRookie(u"Rookie "));
    EXPECT_FALSE(isRookie(u""));
    // The key is the club's call before the dash, in capitals, so logs that spell the rest
    // differently still meet in one club. "Ingen" gives an empty key.
    EXPECT_EQ(clubKey(u"SK2AZ - Kvistklubben"), u"SK2AZ");
    EXPECT_EQ(clubKey(u"SK3EK - Namn"), u"SK3EK");
    EXPECT_EQ(clubKey(u"sk2az  - Kvistklubben"), u"SK2AZ");
    EXPECT_EQ(clubKey(u"SK0CC"), u"SK0CC");
    EXPECT_EQ(clubKey(u"Ingen  - Ej angett någon klubb"), Text());
    EXPECT_EQ(clubKey(u""), Text());
}

TEST(Categories, EitherVersionsTagsPlaceALogOrSayWhyNot) {
    struct Case {
        Text category, categoryOperator, categoryPower;
        Category placed;
        Text problem;
    };
    // QRP may come from the category text itself or from the power tag, whichever version's tag
    // gives the category. A problem is set only with Other, and it quotes the tag with its whole
    // value.
    const std::vector<Case> cases = {
        {u"SINGLE-OP", u"", u"", Category::SingleOp, u""},
        {u"SINGLE-OP ALL QRP CW", u"", u"", Category::SingleOpQrp, u""},
        {u"SINGLE-OP", u"", u"QRP", Category::SingleOpQrp, u""},
        {u"", u"SINGLE-OP", u"LOW", Category::SingleOp, u""},
        {u"", u"single-op", u"qrp", Category::SingleOpQrp, u""},
        {u"", u"CHECKLOG", u"", Category::Checklog, u""},
        {u"", u"MULTI-OP", u"LOW", Category::Other, u"okänd CATEGORY-OPERATOR \"MULTI-OP\""},
        {u"MULTI-OP ALL", u"", u"", Category::Other, u"okänd CATEGORY \"MULTI-OP ALL\""},
        {u"", u"", u"", Category::Other, u"ingen CATEGORY eller CATEGORY-OPERATOR"},
    };
    for (const Case& c : cases) {
        StationLog log;
        log.category = c.category;
        log.categoryOperator = c.categoryOperator;
        log.categoryPower = c.categoryPower;
        const Placing p = placeLog(log);
        EXPECT_EQ(p.category, c.placed) << toUtf8(c.category + c.categoryOperator);
        EXPECT_EQ(p.problem, c.problem) << toUtf8(c.category + c.categoryOperator);
    }
}

TEST(Standings, CheckedScoreKeepsTheOwnSquareWhenItsLineDoesNotStand) {
    // The first QSO line, which gives the own square KO18, is not in
    // XZ2BB's log. The station then moved to JO89; its QSO into KO18 still
    // adds no multiplier.
    std::vector<Text> lines = testing::headerLines(u"XZ1AA");
    lines.push_back(testing::qsoLine(u"XZ1AA", u"KO18RR", {u"7000", u"1400", u"XZ2BB", 1, 1}));
    lines.push_back(
        testing::qsoLine(u"XZ1AA", u"JO89AA", {u"7000", u"1410", u"XZ7NN", 2, 1, u"KO18AA"}));
    // XZ2BB's log is empty but present, which makes the first QSO NotInLog. XZ7NN has no log here,
    // so the second QSO is Unique and stands.
    const std::vector<StationLog> logs = {
        testing::readLog(u"xz1aa.log", joinLines(lines)),
        makeLog(u"XZ2BB", u"JO77QQ", {}),
    };
    const Standings s = computeStandings(logs, crossCheck(logs), StandingOutcomes());
    const StationResult& r = s.stations[0];
    // Claimed are two QSOs of 2 points each, times the one multiplier the first QSO brings.
    EXPECT_EQ(logs[0].claimed.total(), 4 * 1);
    EXPECT_EQ(r.checked.qsos(), 1);
    // If the own square came from the lines that stand, it would be JO89, and KO18 would count as
    // a multiplier here.
    EXPECT_EQ(r.checked.multipliers(), 0);
    EXPECT_EQ(r.outcomes[indexOf(Outcome::NotInLog)], 1);
    EXPECT_EQ(r.outcomes[indexOf(Outcome::Unique)], 1);
}

TEST(Standings, TheOutcomesThatStandAreTheOnesNamed) {
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ7NN", 1, 1, u"JO77QQ"},
                 {u"7000", u"1410", u"XZ7NN", 2, 1, u"JO88QQ"}}),
    };
    // Both QSOs are with XZ7NN on the same band, so the second is a duplicate even though it gives
    // another square.
    const Verdicts v = crossCheck(logs);
    EXPECT_EQ(computeStandings(logs, v, StandingOutcomes()).stations[0].checked.total(), 2);
    EXPECT_EQ(
        computeStandings(logs, v, StandingOutcomes{Outcome::Confirmed}).stations[0].checked.total(),
        0);
    // With duplicates standing, the score's own duplicate rule still holds.
    EXPECT_EQ(computeStandings(logs, v, StandingOutcomes{Outcome::Unique, Outcome::Duplicate})
                  .stations[0]
                  .checked.total(),
              2);
}

TEST(Standings, PenaltyQsosAndHowManyLogsMakeAnUnverifiedQsoStand) {
    // XZ1AA: one confirmed QSO, one not in XZ2BB's log (80 m), and XZ7NN,
    // which sent no log, in two logs.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ2BB", 1, 1},
                 {u"3500", u"1410", u"XZ2BB", 2, 9},
                 {u"7000", u"1420", u"XZ7NN", 3, 1, u"JO88QQ"}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"7000", u"1400", u"XZ1AA", 1, 1, u"KO18RR"},
                 {u"7000", u"1421", u"XZ7NN", 2, 2, u"JO88QQ"}}),
    };
    // The judging comes in only when the standings are computed, so one set of verdicts serves all
    // the cases.
    const Verdicts v = crossCheck(logs);
    struct Case {
        Judging judging;
        long long qsos, penalty;
    };
    // A judging gives the QSOs taken off for the line missing in XZ2BB's log, then the logs XZ7NN
    // must be in. With {0, 2} the confirmed QSO and the one with XZ7NN stand, and {1, 2} takes one
    // of them off. {5, 2} stops at 0, not -3, though the penalty is still 5. {0, 3} asks for more
    // logs than the two that hold XZ7NN, so one QSO is left.
    for (const Case& c : std::vector<Case>{
             {{0, 2}, 2, 0}, {{1, 2}, 1, 1}, {{5, 2}, 0, 5}, {{0, 3}, 1, 0}, {{0, 1}, 2, 0}}) {
        const StationResult s =
            computeStandings(logs, v, StandingOutcomes(), c.judging).stations[0];
        EXPECT_EQ(s.checked.qsos(), c.qsos)
            << c.judging.penaltyQsos << " " << c.judging.unverifiedLogs;
        EXPECT_EQ(s.penalty, c.penalty) << c.judging.penaltyQsos;
    }
}

TEST(Standings, RankedByCheckedScoreWithSharedPlacesClubsAndUnranked) {
    // Unique QSOs stand, so each station's checked score is its own.
    auto station = [](TextView call, int qsos, TextView category, TextView overlay, TextView club) {
        std::vector<testing::Qso> q;
        // The own call is part of each worked call, so no station is worked twice or from two
        // logs. Each QSO also brings a new square, JO10, JO11 and so on, so n QSOs give 2n points
        // x n multipliers.
        for (int i = 0; i < qsos; ++i)
            q.push_back({u"7000", u"1400", u"XN" + toText(i) + Text(call), i + 1, 1,
                         u"JO" + toText(10 + i) + u"AA"});
        return makeLog(call, u"KO18RR", q, category, overlay, club);
    };
    const std::vector<StationLog> logs = {
        station(u"XZ1AA", 2, u"SINGLE-OP", u"ROOKIE", u"SK2AZ - Kvistklubben"),
        station(u"XZ2BB", 3, u"SINGLE-OP", u"", u"SK2AZ - Kvistklubben"),
        station(u"XZ3CC", 2, u"SINGLE-OP", u"", u"SK0CC - Andra"),
        station(u"XZ4DD", 1, u"SINGLE-OP QRP", u"ROOKIE", u"sk0cc - andra"),
        station(u"XZ5EE", 5, u"CHECKLOG", u"ROOKIE", u"SK0CC - Andra"),
        station(u"XZ6FF", 4, u"MULTI-OP", u"", u""),
    };
    const Standings s = computeStandings(logs, crossCheck(logs), StandingOutcomes());
    auto rows = [](const std::vector<RankedRow>& table) {
        std::vector<std::pair<int, int>> out;
        for (const RankedRow& r : table)
            out.emplace_back(r.rank, r.log);
        return out;
    };
    // 3 QSOs: 6 points x 3 = 18; 2 QSOs: 4 x 2 = 8; 1 QSO: 2 x 1 = 2.
    EXPECT_EQ(rows(s.singleOp), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {2, 2}}));
    EXPECT_EQ(rows(s.singleOpQrp), (std::vector<std::pair<int, int>>{{1, 3}}));
    // Rookies are ranked across the categories: XZ1AA is SINGLE-OP and XZ4DD is QRP. XZ5EE is a
    // rookie too but sent a CHECKLOG, so it gets no place.
    EXPECT_EQ(rows(s.rookie), (std::vector<std::pair<int, int>>{{1, 0}, {2, 3}}));
    // Rank 0 stands for no place, however high the score: these two logs have the most QSOs, 5 and
    // 4.
    EXPECT_EQ(rows(s.unranked), (std::vector<std::pair<int, int>>{{0, 4}, {0, 5}}));
    ASSERT_EQ(s.clubs.size(), 2u);
    EXPECT_EQ(s.clubs[0].key, u"SK2AZ");
    EXPECT_EQ(s.clubs[0].score, 18 + 8);
    // A club's logs come by score and not by index: 18 for log 1 before 8 for log 0.
    EXPECT_EQ(s.clubs[0].logs, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.clubs[1].key, u"SK0CC");
    // XZ4DD wrote the club in small letters. It shares the key all the same, and the name shown is
    // the one XZ3CC wrote.
    EXPECT_EQ(s.clubs[1].name, u"SK0CC - Andra");
    EXPECT_EQ(s.clubs[1].score, 8 + 2); // the CHECKLOG station does not count
    EXPECT_EQ(s.clubs[1].rank, 2);
}

} // namespace
} // namespace kvist::committee
