#include "committee/cross_check.h"

#include "committee_logs.h"

#include <gtest/gtest.h>

namespace kvist::committee {

// GoogleTest finds this through the type of its argument, which does not work from inside the
// unnamed namespace, so it stands before it.
void PrintTo(const LineRef& r, std::ostream* os) {
    *os << "log " << r.log << " line " << r.qso;
}

namespace {

using testing::makeLog;
using testing::Qso;

// The result has one outcome for each QSO of the log, in the log's order.
std::vector<Outcome> outcomesOf(const Verdicts& v, int log) {
    std::vector<Outcome> out;
    for (const Verdict& x : v[static_cast<std::size_t>(log)])
        out.push_back(x.outcome);
    return out;
}

// Turns the outcomes into one text of their keys, so that a failed comparison shows words instead
// of numbers.
std::string names(const std::vector<Outcome>& outcomes) {
    std::string s;
    for (Outcome o : outcomes)
        s += std::string(outcomeKey(o)) + " ";
    return s;
}

// This is a macro so that a failure is reported at the line of the test. The whole lists are
// compared, so a missing or extra verdict fails as well.
#define EXPECT_OUTCOMES(verdicts, log, ...)                                                        \
    EXPECT_EQ(names(outcomesOf(verdicts, log)), names(std::vector<Outcome>{__VA_ARGS__}))

TEST(ExchangeAgreement, NumbersAsNumbersAndLocatorsOverWhatWasWritten) {
    struct Case {
        Text received, sent;
        bool agrees;
    };
    // A leading zero makes no difference, so 08 is 8. An empty number does not agree even with
    // another empty one, and what is not a number, such as 5A, has to be the same text.
    for (const Case& c : std::vector<Case>{{u"8", u"8", true},
                                           {u"08", u"8", true},
                                           {u"123", u"123", true},
                                           {u"12", u"123", false},
                                           {u"", u"", false},
                                           {u"", u"5", false},
                                           {u"5A", u"5A", true},
                                           {u"5A", u"5", false}})
        EXPECT_EQ(numberAgrees(c.received, c.sent), c.agrees) << toUtf8(c.received);
    // Four characters are compared when either side has just the square, and six when both have
    // them. Lengths of 3 or 5 do not agree, even when the characters that are there match.
    for (const Case& c : std::vector<Case>{{u"JO77QQ", u"JO77QQ", true},
                                           {u"JO77", u"JO77QQ", true},
                                           {u"JO77QR", u"JO77QQ", false},
                                           {u"JO78", u"JO77QQ", false},
                                           {u"JO7", u"JO77QQ", false},
                                           {u"JO77Q", u"JO77QQ", false},
                                           {u"JO77QQ", u"JO77", true},
                                           {u"JO78QQ", u"JO77", false},
                                           {u"JO77QQ", u"JO7", false},
                                           {u"", u"JO77QQ", false}})
        EXPECT_EQ(locatorAgrees(c.received, c.sent), c.agrees) << toUtf8(c.received);
}

TEST(CrossCheck, TheNearestLineInTimeConfirms) {
    // XZ2BB logged XZ1AA twice on 40 m; the later line is nearer to XZ1AA's
    // and carries the number XZ1AA received. Judged against the earlier one
    // it would be a busted exchange.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1400", u"XZ2BB", 1, 7}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"7000", u"1357", u"XZ1AA", 6, 1, u"KO18RR"},
                 {u"7000", u"1401", u"XZ1AA", 7, 1, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Confirmed);
    // A LineRef is the number of the log and then of the QSO in it, both from 0: here the second
    // QSO of XZ2BB.
    EXPECT_EQ(v[0][0].otherLine, (LineRef{1, 1}));
    // Of XZ2BB's two lines with XZ1AA, the one XZ1AA's log has stands; the
    // earlier one is the duplicate, though it came first.
    EXPECT_OUTCOMES(v, 1, Outcome::Duplicate, Outcome::Confirmed);
    // A duplicate refers to the line in its own log that stands in its place, not to a line of the
    // other station.
    EXPECT_EQ(v[1][0].otherLine, (LineRef{1, 1}));
    EXPECT_EQ(v[1][1].otherLine, (LineRef{0, 0}));
}

TEST(CrossCheck, ToleranceIsInclusiveAndCanBeChanged) {
    struct Case {
        const char16_t* theirTime;
        const char16_t* theirDate;
        int tolerance;
        Outcome outcome;
    };
    // XZ1AA's time is 1400 in each case. At 1405 the distance is 5 minutes, which a tolerance of 5
    // still allows, and with 0 the minutes have to be the same.
    const std::vector<Case> cases = {
        {u"1405", u"2007-03-18", 5, Outcome::Confirmed},
        {u"1355", u"2007-03-18", 5, Outcome::Confirmed},
        {u"1406", u"2007-03-18", 5, Outcome::NotInLog},
        {u"1406", u"2007-03-18", 6, Outcome::Confirmed},
        {u"1400", u"2007-03-18", 0, Outcome::Confirmed},
        {u"1401", u"2007-03-18", 0, Outcome::NotInLog},
        {u"1400", u"2007-03-19", 5, Outcome::NotInLog}, // a day later
    };
    for (const Case& c : cases) {
        const std::vector<StationLog> logs = {
            makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1400", u"XZ2BB", 1, 1}}),
            makeLog(u"XZ2BB", u"JO77QQ",
                    {{u"7000", c.theirTime, u"XZ1AA", 1, 1, u"KO18RR", c.theirDate}}),
        };
        // Verdicts of XZ1AA's single line. The tolerance is passed explicitly here, while the
        // other tests use the default.
        EXPECT_EQ(crossCheck(logs, c.tolerance)[0][0].outcome, c.outcome)
            << toUtf8(c.theirTime) << " " << toUtf8(c.theirDate) << " tolerance " << c.tolerance;
    }
}

TEST(CrossCheck, TimesAreComparedAcrossMidnight) {
    // From 2359 to 0002 on the next day is 3 minutes. The clock times without the dates would be
    // 1437 minutes apart.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"3500", u"2359", u"XZ2BB", 1, 1}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"3500", u"0002", u"XZ1AA", 1, 1, u"KO18RR", u"2007-03-19"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Confirmed);
    EXPECT_OUTCOMES(v, 1, Outcome::Confirmed);
}

TEST(CrossCheck, ExchangeIsJudgedFromEachSide) {
    // XZ1AA copied the number wrong and XZ2BB the locator; each line is
    // judged by what its own station received.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1400", u"XZ2BB", 3, 9, u"JO77"}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", u"1400", u"XZ1AA", 8, 3, u"KO18RA"}}),
    };
    const Verdicts v = crossCheck(logs);
    // XZ1AA received 9 where XZ2BB sent 8.
    EXPECT_OUTCOMES(v, 0, Outcome::BustedExchange);
    EXPECT_TRUE(v[0][0].numberDiffers);
    EXPECT_FALSE(v[0][0].locatorDiffers); // four characters against the first four
    EXPECT_OUTCOMES(v, 1, Outcome::BustedExchange);
    EXPECT_FALSE(v[1][0].numberDiffers);
    // The number 3 is right on this side, but both locators have six characters, so the last
    // letter of KO18RA counts against KO18RR.
    EXPECT_TRUE(v[1][0].locatorDiffers);
}

TEST(CrossCheck, DuplicatesAreCountedPerBandAndNotLookedUp) {
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ2BB", 1, 1},
                 {u"3500", u"1410", u"XZ2BB", 2, 2},
                 {u"7000", u"1420", u"XZ2BB", 3, 3}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"7000", u"1400", u"XZ1AA", 1, 1, u"KO18RR"},
                 {u"3500", u"1410", u"XZ1AA", 2, 2, u"KO18RR"},
                 {u"7000", u"1420", u"XZ1AA", 3, 3, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    // The QSO on 3500 is no duplicate because it is on the other band. The one at 1420 is,
    // although XZ2BB has a line at the same minute that would confirm it.
    EXPECT_OUTCOMES(v, 0, Outcome::Confirmed, Outcome::Confirmed, Outcome::Duplicate);
    // Log 0 is XZ1AA's own: the duplicate refers to the first QSO there.
    EXPECT_EQ(v[0][2].otherLog, 0);
    EXPECT_EQ(v[0][2].otherLine, (LineRef{0, 0}));
}

TEST(CrossCheck, CallsAreComparedInCapitalsOnTheirFirstTenCharacters) {
    // XZ2BBCDEFGH and XZ2BBCDEFGX share the ten characters XZ2BBCDEFG, so they are taken as the
    // same call, and xz3cc is found as XZ3CC.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ2BBCDEFGH", 1, 1}, {u"3500", u"1410", u"xz3cc", 2, 1}}),
        makeLog(u"XZ2BBCDEFGX", u"JO77QQ", {{u"7000", u"1400", u"XZ1AA", 1, 1, u"KO18RR"}}),
        makeLog(u"XZ3CC", u"JO77QQ", {{u"3500", u"1410", u"XZ1AA", 1, 2, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Confirmed, Outcome::Confirmed);
    EXPECT_OUTCOMES(v, 2, Outcome::Confirmed);
}

TEST(CrossCheck, BustedCallJudgesTheMeantStationsLineAgainstThisOne) {
    // XZ1AA wrote XZ4DE for XZ4DD; XZ4DD copied XZ1AA's call right but its
    // number wrong.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1405", u"XZ4DE", 3, 2}}),
        makeLog(u"XZ4DD", u"KP20LL", {{u"7000", u"1406", u"XZ1AA", 2, 4, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::BustedCall);
    EXPECT_EQ(v[0][0].otherLog, 1);
    EXPECT_EQ(v[0][0].otherLine, (LineRef{1, 0}));
    EXPECT_OUTCOMES(v, 1, Outcome::BustedExchange);
    // XZ4DD received 4 while XZ1AA sent 3. The miscopied call in XZ1AA's log does not keep that
    // line from being used to judge XZ4DD's.
    EXPECT_TRUE(v[1][0].numberDiffers);
    EXPECT_EQ(v[1][0].otherLog, 0);
}

TEST(CrossCheck, OneLineExplainsOneBustedCallAtMost) {
    // Two miscopies of XZ4DD and one line of XZ4DD: the nearer takes it.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1403", u"XZ4DE", 1, 1}, {u"7000", u"1406", u"XZ4DF", 2, 1}}),
        makeLog(u"XZ4DD", u"KP20LL", {{u"7000", u"1406", u"XZ1AA", 1, 2, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    // XZ4DF was logged at the very minute and XZ4DE three minutes before, so XZ4DF takes the line.
    // Nothing is left to explain XZ4DE, and no other log has that call, which makes it unique.
    EXPECT_OUTCOMES(v, 0, Outcome::Unique, Outcome::BustedCall);
    EXPECT_OUTCOMES(v, 1, Outcome::Confirmed);
    // The confirmed line refers back to the miscopy that took it, the second QSO of XZ1AA.
    EXPECT_EQ(v[1][0].otherLine, (LineRef{0, 1}));
}

TEST(CrossCheck, NoBustedCallOutsideTheToleranceOrOnTheOtherBand) {
    // XZ4DD has a line at 1405, but on 3500 and not on 7000. For the QSO at 1420 the band is
    // right, but the nearest lines are 15 and 20 minutes away.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1405", u"XZ4DE", 1, 1}, {u"3500", u"1420", u"XZ4DE", 2, 1}}),
        makeLog(u"XZ4DD", u"KP20LL",
                {{u"3500", u"1405", u"XZ1AA", 1, 1, u"KO18RR"},
                 {u"3500", u"1440", u"XZ1AA", 2, 2, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    // XZ4DE stands twice in this log and is still unique, because what counts is how many logs
    // have the call, not how many lines.
    EXPECT_OUTCOMES(v, 0, Outcome::Unique, Outcome::Unique);
    // The second line is a duplicate of the first on 3500, though neither has been found in
    // XZ1AA's log.
    EXPECT_OUTCOMES(v, 1, Outcome::NotInLog, Outcome::Duplicate);
}

TEST(CrossCheck, ALineMeantByABustedCallIsJudgedBeforeItsOwnBustedCall) {
    // XZ4DD's line with XZ1AA explains XZ1AA's miscopy XZ4DE. It could also
    // be XZ4DD's own miscopy of XZ1AB, who has XZ4DD at the very minute; but
    // being confirmed comes before being a busted call.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1403", u"XZ4DE", 1, 1}}),
        makeLog(u"XZ1AB", u"KO18RS", {{u"7000", u"1405", u"XZ4DD", 1, 1, u"KP20LL"}}),
        makeLog(u"XZ4DD", u"KP20LL", {{u"7000", u"1405", u"XZ1AA", 1, 1, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::BustedCall);
    EXPECT_OUTCOMES(v, 2, Outcome::Confirmed);
    // XZ4DD did send a log and its one line is taken by XZ1AA, so XZ1AB's QSO is not in it.
    EXPECT_OUTCOMES(v, 1, Outcome::NotInLog);
}

TEST(CrossCheck, StationsWithoutLogsAreUnverifiedOrUnique) {
    // XZ7NN and XZ8UU sent no log. XZ7NN is in three logs, at times and on bands that have nothing
    // to do with each other, while XZ8UU is in one log twice.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ7NN", 1, 1},
                 {u"7000", u"1402", u"XZ8UU", 2, 1},
                 {u"3500", u"1410", u"XZ8UU", 3, 1}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"3500", u"1300", u"XZ7NN", 1, 1}}),
        makeLog(u"XZ3CC", u"JO89AB", {{u"3500", u"1500", u"XZ7NN", 1, 1}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Unverified, Outcome::Unique, Outcome::Unique);
    // The station's own log is not counted, so of three logs with XZ7NN two are others.
    EXPECT_EQ(v[0][0].otherLogsWithCall, 2);
    EXPECT_OUTCOMES(v, 1, Outcome::Unverified);
}

TEST(CrossCheck, NotInLogPointsAtTheNearestLineOnTheSameBandFirst) {
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"3500", u"1410", u"XZ3CC", 1, 1}, {u"7000", u"1500", u"XZ2BB", 2, 1}}),
        makeLog(u"XZ3CC", u"JO89AB",
                {{u"7000", u"1411", u"XZ1AA", 1, 1, u"KO18RR"},
                 {u"3500", u"1430", u"XZ1AA", 2, 1, u"KO18RR"},
                 {u"3500", u"1300", u"XZ1AA", 3, 1, u"KO18RR"}}),
        makeLog(u"XZ2BB", u"JO77QQ", {}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::NotInLog, Outcome::NotInLog);
    EXPECT_EQ(v[0][0].otherLog, 1);
    // The nearest line in time is the one at 1411, but it is on 7000. Of those on 3500, 1430 is 20
    // minutes away and 1300 is 70, so the second QSO is given.
    EXPECT_EQ(v[0][0].otherLine, (LineRef{1, 1}));
    EXPECT_EQ(v[0][1].otherLog, 2);
    // XZ2BB sent a log without QSOs: the log can be named, but there is no line in it to refer to.
    EXPECT_EQ(v[0][1].otherLine, std::nullopt);
}

TEST(CrossCheck, LinesWithoutAQsoAreUnreadableAndNotLookedUp) {
    // A soapbox line holding "QSO:" is no QSO line. A QSO line without a
    // worked call is scored as the program scores it, but is a QSO with no
    // one. A QSO with oneself is not in one's log.
    std::vector<Text> lines = testing::headerLines(u"XZ1AA");
    lines[12] = u"SOAPBOX: 12 QSO: tack";
    lines.push_back(testing::qsoLine(u"XZ1AA", u"KO18RR", {u"7000", u"1400", u"", 1, 1}));
    lines.push_back(testing::qsoLine(u"XZ1AA", u"KO18RR", {u"7000", u"1401", u"XZ1AA", 2, 1}));
    const std::vector<StationLog> logs = {testing::readLog(u"a.log", joinLines(lines))};
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Unreadable, Outcome::NotInLog);
    EXPECT_EQ(logs[0].claimed.qsos(), 2);
}

TEST(CrossCheck, OfDuplicatesTheLineTheOtherLogHasStands) {
    // XZ1AA's first line with XZ2BB is in no log; the second is XZ2BB's QSO.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1400", u"XZ2BB", 1, 3}, {u"7000", u"1430", u"XZ2BB", 2, 3}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", u"1431", u"XZ1AA", 3, 2, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Duplicate, Outcome::Confirmed);
    // The duplicate comes first in the log and refers forward to the line that stands.
    EXPECT_EQ(v[0][0].otherLine, (LineRef{0, 1}));
    EXPECT_OUTCOMES(v, 1, Outcome::Confirmed);
}

TEST(CrossCheck, ASlashPartIsOneEdit) {
    // XZ1AA logged the portable station without its "/P": a busted call,
    // and the portable station's own line stands.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1400", u"XZ3EEE", 1, 5}}),
        makeLog(u"XZ3EEE/P", u"JO77QQ", {{u"7000", u"1400", u"XZ1AA", 5, 1, u"KO18RR"}}),
    };
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::BustedCall);
    EXPECT_EQ(v[0][0].otherLog, 1);
    // The portable station copied the call, number and locator right, so it loses nothing by the
    // other station's mistake.
    EXPECT_OUTCOMES(v, 1, Outcome::Confirmed);
}

TEST(CrossCheck, AnXQsoLineConfirmsTheOtherLineButDoesNotCount) {
    std::vector<Text> lines = testing::headerLines(u"XZ2BB");
    lines.push_back(u"X-" + testing::qsoLine(u"XZ2BB", u"JO77QQ",
                                             {u"7000", u"1400", u"XZ1AA", 1, 1, u"KO18RR"}));
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1400", u"XZ2BB", 1, 1}}),
        testing::readLog(u"xz2bb.log", joinLines(lines)),
    };
    ASSERT_EQ(logs[1].qsos.size(), 1u);
    EXPECT_TRUE(logs[1].qsos[0].confirmsOnly);
    EXPECT_EQ(qsoLineCount(logs[1]), 0u);
    EXPECT_EQ(logs[1].claimed.qsos(), 0);
    const Verdicts v = crossCheck(logs);
    EXPECT_OUTCOMES(v, 0, Outcome::Confirmed);
    EXPECT_EQ(v[0][0].otherLine, (LineRef{1, 0}));
}

// The test of 2007-03-18, 1400-1500, in CW.
JudgedTest theTest() {
    return {Mode::Cw, parsePeriod("2007-03-18T1400/1500")};
}

TEST(CrossCheck, ALineOutsideThePeriodByMoreThanTheToleranceDoesNotCount) {
    struct Case {
        const char16_t* time;
        Outcome mine;
    };
    for (const Case& c : std::vector<Case>{{u"1355", Outcome::Confirmed},
                                           {u"1354", Outcome::OutsidePeriod},
                                           {u"1504", Outcome::Confirmed},
                                           {u"1505", Outcome::OutsidePeriod},
                                           {u"1000", Outcome::OutsidePeriod}}) {
        // Both stations logged the QSO at the same time.
        const std::vector<StationLog> logs = {
            makeLog(u"XZ1AA", u"KO18RR", {{u"7000", c.time, u"XZ2BB"}}),
            makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", c.time, u"XZ1AA", 1, 1, u"KO18RR"}}),
        };
        const Verdicts v = crossCheck(logs, theTest());
        EXPECT_OUTCOMES(v, 0, c.mine);
        EXPECT_OUTCOMES(v, 1, c.mine);
    }
}

TEST(CrossCheck, OfTwoLinesApartByTheDateTheWrongDateDoesNotCountAndTheOtherStands) {
    // XZ2BB wrote yesterday's date (1440 minutes off); XZ3CC a date a year
    // off, and a minute late besides.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1410", u"XZ2BB", 1, 1}, {u"3500", u"1420", u"XZ3CC", 2, 1}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"7000", u"1410", u"XZ1AA", 1, 1, u"KO18RR", u"2007-03-17"}}),
        makeLog(u"XZ3CC", u"JO77QQ",
                {{u"3500", u"1421", u"XZ1AA", 1, 2, u"KO18RR", u"2006-03-18"}}),
    };
    const Verdicts v = crossCheck(logs, theTest());
    EXPECT_OUTCOMES(v, 0, Outcome::Confirmed, Outcome::Confirmed);
    EXPECT_TRUE(v[0][0].otherDate);
    EXPECT_OUTCOMES(v, 1, Outcome::OutsidePeriod);
    EXPECT_EQ(v[1][0].otherLine, (LineRef{0, 0}));
    EXPECT_OUTCOMES(v, 2, Outcome::OutsidePeriod);
    // Without a period no date is wrong: the QSO is in no log.
    EXPECT_OUTCOMES(crossCheck(logs), 0, Outcome::NotInLog, Outcome::NotInLog);
}

TEST(CrossCheck, ALineInTheOtherModeDoesNotCountAndTheOtherSideStands) {
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1410", u"XZ2BB", 1, 1, u"JO77QQ", u"2007-03-18", u"PH"},
                 {u"3500", u"1420", u"XZ2BB", 2, 2}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"7000", u"1410", u"XZ1AA", 1, 1, u"KO18RR"},
                 {u"3500", u"1420", u"XZ1AA", 2, 2, u"KO18RR", u"2007-03-18", u"PH"}}),
    };
    const Verdicts v = crossCheck(logs, theTest());
    EXPECT_OUTCOMES(v, 0, Outcome::WrongMode, Outcome::Confirmed);
    EXPECT_OUTCOMES(v, 1, Outcome::Confirmed, Outcome::WrongMode);
    EXPECT_EQ(v[0][0].otherLine, (LineRef{1, 0}));
    // As many lines in each mode: the log is for the contest its header
    // names, so in the phone test both are logs of the other contest.
    EXPECT_EQ(testOfLog(logs[0]), Mode::Cw);
    const Verdicts phone = crossCheck(logs, JudgedTest{Mode::Phone, std::nullopt});
    EXPECT_OUTCOMES(phone, 0, Outcome::WrongMode, Outcome::WrongMode);
}

TEST(CrossCheck, ALogOfTheOtherContestIsAsNoLog) {
    // XZ2BB sent its log of the phone test: its lines are in the wrong mode,
    // and XZ1AA's QSO with it is one with a station that sent no log.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR", {{u"7000", u"1410", u"XZ2BB", 1, 1}}),
        makeLog(u"XZ3CC", u"JO89AB", {{u"7000", u"1412", u"XZ2BB", 1, 2}}),
        makeLog(u"XZ2BB", u"JO77QQ",
                {{u"7000", u"1410", u"XZ1AA", 1, 1, u"KO18RR", u"2007-03-18", u"PH"}}),
    };
    EXPECT_EQ(testOfLog(logs[2]), Mode::Phone);
    const Verdicts v = crossCheck(logs, theTest());
    EXPECT_OUTCOMES(v, 0, Outcome::Unverified);
    EXPECT_OUTCOMES(v, 2, Outcome::WrongMode);
}

TEST(CrossCheck, ALineWhoseOtherSideIsReadOnlyInPartIsNeverPenalised) {
    // XZ2BB's program cut its exchange: its line is read as far as call,
    // band and time.
    std::vector<Text> lines = testing::headerLines(u"XZ2BB");
    lines[0] = u"START-OF-LOG: 3.0";
    lines.push_back(
        u"QSO:  7000 CW 2007-03-18 1410 XZ2BB         599 0001 J XZ1AA         599    1 J");
    lines.push_back(
        u"QSO:  3500 CW 2007-03-18 1440 XZ2BB         599 0002 J XZ1AA         599    2 J");
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1411", u"XZ2BB", 1, 1}, {u"3500", u"1420", u"XZ2BB", 2, 2}}),
        testing::readLog(u"xz2bb.cbr", joinLines(lines)),
    };
    ASSERT_EQ(logs[1].qsos.size(), 2u);
    EXPECT_TRUE(logs[1].qsos[0].partial);
    EXPECT_EQ(logs[1].qsos[0].band, Band::M40);
    EXPECT_EQ(logs[1].nameOf(logs[1].qsos[0].call), u"XZ1AA");
    const Verdicts v = crossCheck(logs, theTest());
    // Within the tolerance: cannot be checked, and counts. Twenty minutes
    // off: not in the log, pointing at the line found.
    EXPECT_OUTCOMES(v, 0, Outcome::Uncheckable, Outcome::NotInLog);
    EXPECT_EQ(v[0][0].otherLine, (LineRef{1, 0}));
    EXPECT_EQ(v[0][1].otherLine, (LineRef{1, 1}));
    EXPECT_OUTCOMES(v, 1, Outcome::Unreadable, Outcome::Unreadable);
    EXPECT_EQ(v[1][0].otherLine, (LineRef{0, 0}));
}

TEST(CrossCheck, LinesThatDoNotCountMakeNoDuplicate) {
    // The QSO at 1600 is after the test; the one in the test stands alone.
    const std::vector<StationLog> logs = {
        makeLog(u"XZ1AA", u"KO18RR",
                {{u"7000", u"1410", u"XZ2BB", 1, 1}, {u"7000", u"1600", u"XZ2BB", 2, 1}}),
        makeLog(u"XZ2BB", u"JO77QQ", {{u"7000", u"1410", u"XZ1AA", 1, 1, u"KO18RR"}}),
    };
    EXPECT_OUTCOMES(crossCheck(logs, theTest()), 0, Outcome::Confirmed, Outcome::OutsidePeriod);
}

} // namespace
} // namespace kvist::committee
