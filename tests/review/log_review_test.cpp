// The preview's findings on fixture logs with planted errors and on clean
// ones, with and without a call history, and the times and numbers on
// small logs made for each case.
#include "review/log_review.h"

#include "core/log_format.h"
#include "review_fixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kvist::review {
namespace {

using testing::fixtureHistory;
using testing::fixtureLog;

using F = FindingKind;

// (1-based line, kind) of every finding.
std::set<std::pair<int, FindingKind>> found(const Review& r) {
    std::set<std::pair<int, FindingKind>> out;
    for (const Finding& f : r.findings)
        out.emplace(f.line + 1, f.kind);
    return out;
}

const Finding* findingAt(const Review& r, int line, FindingKind kind) {
    for (const Finding& f : r.findings)
        if (f.line + 1 == line && f.kind == kind)
            return &f;
    return nullptr;
}

TEST(LogReview, FindsEveryPlantedErrorOnItsLineAndNothingElse) {
    const CallHistory history = fixtureHistory();
    const Review r = reviewLog(fixtureLog("planted.log"), &history);
    EXPECT_EQ(found(r), (std::set<std::pair<int, FindingKind>>{
                            {15, F::BustedCall},      // SM5ACE for SM5ACD
                            {17, F::LocatorDiffers},  // SM7KLM has moved
                            {21, F::BustedCall},      // LA1ABD for LA1ABC
                            {22, F::NumberOutOfStep}, // SM5ABC: 3 on 80 m after 5 on 40 m
                            {24, F::LocatorDiffers},  // SM7KLM, the same on 80 m
                            {26, F::OtherMode},       // a PH line in the CW test
                            {28, F::ClockJump},       // 19 minutes without a QSO
                            {30, F::Unreadable},      // the received number missing
                            {32, F::Duplicate},       // SM6XYZ again on 40 m
                            {33, F::OutsideTest},     // 0806, after the hour
                        }));

    const Finding* bust = findingAt(r, 15, F::BustedCall);
    ASSERT_NE(bust, nullptr);
    EXPECT_EQ(bust->call, u"SM5ACE");
    EXPECT_EQ(bust->likelyCall, u"SM5ACD");
    EXPECT_EQ(bust->reason,
              u"SM5ACE finns inte i historiken, men SM5ACD gör det med samma lokator JO89CD: "
              u"troligen fel anrop.");
    EXPECT_EQ(findingAt(r, 21, F::BustedCall)->likelyCall, u"LA1ABC");
    EXPECT_EQ(findingAt(r, 17, F::LocatorDiffers)->reason,
              u"Mottagen lokator JO75AA på båda banden, historikens JO65MM: stationen har "
              u"troligen flyttat, men kontrollera.");
    EXPECT_EQ(findingAt(r, 22, F::NumberOutOfStep)->reason,
              u"Mottaget nummer 3 på 80m är lägre än 5 på 40m kl 0700 (rad 14), som kördes "
              u"före: ett av numren är troligen fel.");
    EXPECT_EQ(findingAt(r, 26, F::OtherMode)->reason,
              u"Kommittén räknar inte QSO:t: PH, testen är ZRF-MT-CW.");
    EXPECT_EQ(findingAt(r, 28, F::ClockJump)->reason,
              u"19 minuter sedan QSO:t kl 0731 på rad 27: hoppade klockan, eller var det ett "
              u"uppehåll?");
    EXPECT_EQ(findingAt(r, 30, F::Unreadable)->reason,
              u"Kommitténs program kan inte läsa raden: 11 fält, ska vara 12 eller 13.");
    EXPECT_EQ(findingAt(r, 32, F::Duplicate)->reason,
              u"SM6XYZ kördes redan på 40m på rad 16; dubbletten räknas noll.");
    EXPECT_EQ(findingAt(r, 33, F::OutsideTest)->reason,
              u"Kommittén räknar inte QSO:t: 2026-12-13 0806, testen är 2026-12-13 0700-0800 UTC.");

    // The test as the committee takes it from the log alone: the mode its
    // lines are in, the hour most QSOs lie in.
    ASSERT_TRUE(r.period);
    EXPECT_EQ(r.period->date, u"2026-12-13");
    EXPECT_TRUE(r.period->assumed);
    ASSERT_NE(r.mode, nullptr);
    EXPECT_EQ(r.mode->field, u"CW");
    EXPECT_EQ(testText(r),
              u"Testen: ZRF-MT-CW, 2026-12-13 0700-0800 UTC (antagen efter loggen, som kommittén "
              u"antar den när inget annat är sagt: loggens trafiksätt, den timme då flest QSO "
              u"ligger)");
    EXPECT_EQ(r.qsoLines, 20);
}

// A test as an operator sends it: 100 QSOs, with the call history
// kvistlogg-check wrote after last month's test (tests/data/review/trial).
TEST(LogReview, AHundredQsosWithThreePlantedErrorsGiveThoseThreeAndNothingElse) {
    const CallHistory history(
        readHistoryFile(testing::kReviewData + "trial/anropshistorik.txt").entries);
    ASSERT_EQ(history.size(), 61u);
    const Review r = reviewLog(fixtureLog("trial/SM5TST_MT2612_CW.log"), &history);
    EXPECT_EQ(r.qsoLines, 100);
    EXPECT_EQ(found(r), (std::set<std::pair<int, FindingKind>>{
                            {21, F::BustedCall},      // SM2WX for SM2WR
                            {47, F::LocatorDiffers},  // JO87UD for JO78UD
                            {85, F::NumberOutOfStep}, // SM3DQ: 21 on 80 m after 25 on 40 m
                        }));
    EXPECT_EQ(findingAt(r, 21, F::BustedCall)->likelyCall, u"SM2WR");
    EXPECT_EQ(r.summary.qsosAtRisk(), 3);
}

TEST(LogReview, ALogOfAnotherProgramIsReadByItsFieldsAsTheCommitteeReadsIt) {
    const CallHistory history = fixtureHistory();
    const Review r = reviewLog(fixtureLog("foreign.log"), &history);
    EXPECT_EQ(found(r), (std::set<std::pair<int, FindingKind>>{
                            {11, F::Unreadable},    // no received locator
                            {13, F::Duplicate},     // SM5ABC again on 80 m
                            {14, F::OtherMode},     // SSB in the CW test
                            {15, F::TimeBackwards}, // 0709 after 0716
                        }));
    EXPECT_EQ(findingAt(r, 11, F::Unreadable)->reason,
              u"Kommitténs program kan inte läsa raden: 11 fält, ska vara 12 eller 13.");
    EXPECT_EQ(findingAt(r, 14, F::OtherMode)->reason,
              u"Kommittén räknar inte QSO:t: PH, testen är ZRF-MT-CW.");
}

TEST(LogReview, TheSummaryCountsWhatTheFindingsCouldCost) {
    const CallHistory history = fixtureHistory();
    const Review r = reviewLog(fixtureLog("planted.log"), &history);
    // Claimed: 10 calls on 40 m and 8 on 80 m (the unreadable line is not
    // scored, the duplicate counts once), 7 squares on each band besides
    // the own JO89. Without the flagged lines: 6 and 4 QSOs, 5 and 4 squares.
    EXPECT_EQ(r.summary.claimed.qsos(), 18);
    EXPECT_EQ(r.summary.claimed.multipliers(), 14);
    EXPECT_EQ(r.summary.claimed.total(), 504);
    EXPECT_EQ(r.summary.ifAllErrors.total(), 180);
    EXPECT_EQ(r.summary.qsosAtRisk(), 8);
    EXPECT_EQ(r.summary.multipliersAtRisk(), 5);
    EXPECT_EQ(summaryText(r.summary),
              u"Uppgiven poäng 504 (18 QSO, 14 multiplar). I riskzonen: 8 QSO och 5 multiplar. "
              u"Om alla fynd är fel: 180 poäng.");
}

TEST(LogReview, ACleanLogGivesNoFinding) {
    const CallHistory history = fixtureHistory();
    for (const CallHistory* h : {&history, static_cast<const CallHistory*>(nullptr)}) {
        const Review r = reviewLog(fixtureLog("clean.log"), h);
        EXPECT_TRUE(r.findings.empty()) << (r.findings.empty() ? "" : toUtf8(r.findings[0].reason));
        EXPECT_EQ(r.historyUsed, h != nullptr);
        EXPECT_EQ(r.summary.qsosAtRisk(), 0);
        EXPECT_EQ(r.summary.ifAllErrors.total(), r.summary.claimed.total());
        EXPECT_EQ(r.summary.claimed.total(), 40 * 14);
        EXPECT_EQ(summaryText(r.summary),
                  u"Uppgiven poäng 560 (20 QSO, 14 multiplar). Inget i riskzonen.");
    }
}

TEST(LogReview, WithoutAHistoryCallsAndLocatorsAreNotJudged) {
    const CallHistory empty;
    for (const CallHistory* h : {static_cast<const CallHistory*>(nullptr), &empty}) {
        const Review r = reviewLog(fixtureLog("planted.log"), h);
        EXPECT_FALSE(r.historyUsed);
        for (const Finding& f : r.findings) {
            EXPECT_NE(f.kind, F::BustedCall);
            EXPECT_NE(f.kind, F::LocatorDiffers);
        }
        // What the log alone shows is still found.
        EXPECT_TRUE(findingAt(r, 22, F::NumberOutOfStep));
        EXPECT_TRUE(findingAt(r, 33, F::OutsideTest));
    }
}

// ----- small logs made for each case

Text header() {
    return u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\nCLAIMED-SCORE: \n"
           u"CONTEST: ZRF-MT-CW\nNAME: Test\nADDRESS: Gatan 1\nOPERATORS: \nSOAPBOX: \n"
           u"SOAPBOX: \n";
}

struct Row {
    const char16_t* band;
    const char16_t* time;
    const char16_t* call;
    const char16_t* number;
    const char16_t* locator;
};

Text logOf(const std::vector<Row>& rows, TextView date = u"2026-12-13") {
    Text text = header();
    int sent = 1;
    for (const Row& r : rows) {
        Qso q;
        q.band = r.band;
        q.mode = u"CW";
        q.date = Text(date);
        q.time = r.time;
        q.ownCall = u"XZ9K";
        q.sentReport = u"599";
        q.sentNumber = padLeft(toText(sent++), 3);
        q.ownLocator = u"JO89XQ";
        q.call = r.call;
        q.receivedReport = u"599";
        q.receivedNumber = padLeft(r.number, 3);
        q.receivedLocator = r.locator;
        text += composeQsoLine(q, 2) + u"\n";
    }
    return text;
}

// The 1-based lines of the log's first QSO line on.
constexpr int kFirst = 11;

TEST(LogReview, TimesGoingBackAndGapsThatLookLikeAClockJump) {
    struct Case {
        const char* name;
        std::vector<const char16_t*> times;
        std::set<std::pair<int, FindingKind>> expected; // by QSO, 0-based
    };
    const std::vector<Case> cases = {
        {"steady", {u"0700", u"0702", u"0702", u"0705", u"0709"}, {}},
        {"one line back", {u"0700", u"0702", u"0701", u"0705"}, {{2, F::TimeBackwards}}},
        // A line put in late with an earlier time: only that line, and the
        // log going on from where it was is no jump.
        {"inserted early",
         {u"0700", u"0702", u"0704", u"0640", u"0706", u"0708"},
         {{3, F::TimeBackwards}}},
        {"ten minutes' gap", {u"0700", u"0701", u"0702", u"0712", u"0713"}, {{3, F::ClockJump}}},
        {"nine minutes", {u"0700", u"0701", u"0702", u"0711", u"0712"}, {}},
        // A slow log's usual gap of 5 minutes: a gap of 30 is no jump there.
        {"slow log", {u"0700", u"0705", u"0710", u"0715", u"0745", u"0750", u"0755"}, {}},
        {"slow log, longer gap",
         {u"0700", u"0705", u"0710", u"0715", u"0755", u"0759"},
         {{4, F::ClockJump}}},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows;
        const char16_t* calls[] = {u"SM5AAA", u"SM5BBB", u"SM5CCC", u"SM5DDD",
                                   u"SM5EEE", u"SM5FFF", u"SM5GGG"};
        for (std::size_t i = 0; i < c.times.size(); ++i)
            rows.push_back({u"7000", c.times[i], calls[i], u"1", u"JO89AA"});
        const Review r = reviewLog(logOf(rows), nullptr);
        std::set<std::pair<int, FindingKind>> got;
        for (const Finding& f : r.findings)
            if (f.kind == F::TimeBackwards || f.kind == F::ClockJump)
                got.emplace(f.line - (kFirst - 1), f.kind);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(LogReview, NumbersOnTheLaterBandMustBeHigher) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::optional<int> flagged; // 0-based QSO
    };
    const std::vector<Case> cases = {
        {"higher",
         {{u"7000", u"0700", u"SM5ABC", u"5", u"JO89AB"},
          {u"3500", u"0720", u"SM5ABC", u"13", u"JO89AB"}},
         std::nullopt},
        {"lower",
         {{u"7000", u"0700", u"SM5ABC", u"5", u"JO89AB"},
          {u"3500", u"0720", u"SM5ABC", u"3", u"JO89AB"}},
         1},
        {"the same",
         {{u"7000", u"0700", u"SM5ABC", u"5", u"JO89AB"},
          {u"3500", u"0720", u"SM5ABC", u"5", u"JO89AB"}},
         1},
        // Judged by time, not by the order of the lines.
        {"80 m first in time, written last",
         {{u"7000", u"0730", u"SM5ABC", u"12", u"JO89AB"},
          {u"3500", u"0710", u"SM5ABC", u"13", u"JO89AB"}},
         0},
        {"leading zeros",
         {{u"7000", u"0700", u"SM5ABC", u"009", u"JO89AB"},
          {u"3500", u"0720", u"SM5ABC", u"10", u"JO89AB"}},
         std::nullopt},
        {"one band only",
         {{u"7000", u"0700", u"SM5ABC", u"9", u"JO89AB"},
          {u"7000", u"0701", u"SM5ABD", u"3", u"JO89AB"}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const Review r = reviewLog(logOf(c.rows), nullptr);
        std::optional<int> got;
        for (const Finding& f : r.findings)
            if (f.kind == F::NumberOutOfStep)
                got = f.line - (kFirst - 1);
        EXPECT_EQ(got, c.flagged) << c.name;
    }
}

TEST(LogReview, ACallOneEditFromTheHistoryNamesTheCallsItCouldBe) {
    const CallHistory history(std::vector<HistoryEntry>{
        {u"SM5ABC", u"JO89AB", u""},
        {u"SM5ABE", u"JO67AA", u""},
        {u"SM5AB", u"", u""},
        {u"OH2XY", u"KP20", u""},
    });
    struct Case {
        const char16_t* call;
        const char16_t* locator;
        const char16_t* likely; // empty: no finding
        const char16_t* reason;
    };
    const std::vector<Case> cases = {
        {u"SM5ABD", u"JO89AB", u"SM5ABC",
         u"SM5ABD finns inte i historiken, men SM5ABC gör det med samma lokator JO89AB: troligen "
         u"fel anrop."},
        {u"SM5ABD", u"KO00AA", u"SM5AB, SM5ABC eller SM5ABE",
         u"SM5ABD finns inte i historiken, men SM5AB, SM5ABC och SM5ABE, ett tecken ifrån, gör "
         u"det: kanske fel anrop."},
        // A character added at the end, and one taken away.
        {u"OH2XYZ", u"KP20LE", u"OH2XY",
         u"OH2XYZ finns inte i historiken, men OH2XY gör det med samma lokator KP20: troligen "
         u"fel anrop."},
        {u"SM5ABCD", u"JO89AB", u"SM5ABC", nullptr},
        // The call itself is known, or nothing is near it.
        {u"SM5ABC", u"JO89AB", u"", nullptr},
        {u"SM7QQQ", u"JO65AA", u"", nullptr},
    };
    for (const Case& c : cases) {
        const Review r = reviewLog(logOf({{u"7000", u"0700", c.call, u"1", c.locator}}), &history);
        const Finding* f = findingAt(r, kFirst, F::BustedCall);
        if (Text(c.likely).empty()) {
            EXPECT_EQ(f, nullptr) << toUtf8(c.call);
            continue;
        }
        ASSERT_NE(f, nullptr) << toUtf8(c.call);
        EXPECT_EQ(f->likelyCall, c.likely) << toUtf8(c.call);
        if (c.reason) {
            EXPECT_EQ(f->reason, c.reason) << toUtf8(c.call);
        }
    }
}

TEST(LogReview, ALocatorIsComparedWithTheHistoryOverItsSquareAsTheCommitteeDoes) {
    const CallHistory history(std::vector<HistoryEntry>{
        {u"SM5ABC", u"JO89AB", u""},
        {u"SM6XYZ", u"JO57", u""},
        {u"SM7KLM", u"", u""},
    });
    struct Case {
        const char16_t* call;
        const char16_t* locator;
        bool differs;
    };
    for (const Case& c : std::vector<Case>{
             {u"SM5ABC", u"JO89AB", false},
             {u"SM5ABC", u"JO89", false}, // the square agrees
             {u"SM5ABC", u"JO89AC", true},
             {u"SM5ABC", u"JO99AB", true},
             {u"SM6XYZ", u"JO57QQ", false},
             {u"SM6XYZ", u"JO58QQ", true},
             {u"SM7KLM", u"JO65AA", false}, // no locator in the history
         }) {
        const Review r = reviewLog(logOf({{u"7000", u"0700", c.call, u"1", c.locator}}), &history);
        EXPECT_EQ(findingAt(r, kFirst, F::LocatorDiffers) != nullptr, c.differs)
            << toUtf8(c.call) << " " << toUtf8(c.locator);
    }
}

TEST(LogReview, AQsoOnAnotherDateIsOutsideTheTest) {
    Text log = logOf({{u"7000", u"0700", u"SM5ABC", u"1", u"JO89AB"},
                      {u"7000", u"0705", u"SM5ABD", u"2", u"JO89AB"},
                      {u"7000", u"0710", u"SM5ABE", u"3", u"JO89AB"}});
    const std::size_t at = log.rfind(u"2026-12-13");
    log.replace(at, 10, u"2026-12-14");
    const Review r = reviewLog(log, nullptr);
    const Finding* f = findingAt(r, kFirst + 2, F::OutsideTest);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->reason,
              u"Kommittén räknar inte QSO:t: 2026-12-14 0710, testen är 2026-12-13 0700-0800 UTC.");
}

TEST(LogReview, ALogDatedOnNoContestDayIsSaidOnceAndEveryLineOfItIsAtRisk) {
    const std::vector<Row> rows = {{u"7000", u"0700", u"SM5ABC", u"1", u"JO89AB"},
                                   {u"7000", u"0705", u"SM5ABD", u"2", u"JO99AB"},
                                   {u"3500", u"0710", u"SM5ABE", u"3", u"JO57AB"}};
    Text log = logOf(rows, u"2026-12-14");
    log.replace(log.rfind(u"2026-12-14"), 10, u"2026-12-13");
    const Review r = reviewLog(log, nullptr);
    // The date most lines carry is the test's: the line of the right date is
    // outside it (and a day back in time), and the other two are said once.
    EXPECT_EQ(found(r), (std::set<std::pair<int, FindingKind>>{
                            {kFirst, F::TestDate},
                            {kFirst + 2, F::OutsideTest},
                            {kFirst + 2, F::TimeBackwards},
                        }));
    EXPECT_EQ(findingAt(r, kFirst, F::TestDate)->reason,
              u"2 av 3 QSO har datumet 2026-12-14, som inte är någon testdag: testen den månaden "
              u"är söndagen 2026-12-13. Stämmer datumet? (\"Sök - Ersätt...\" byter det på alla "
              u"rader.)");
    EXPECT_EQ(r.summary.ifAllErrors.qsos(), 0);
    EXPECT_EQ(r.summary.qsosAtRisk(), 3);

    // On a contest day, nothing of the kind.
    EXPECT_FALSE(findingAt(reviewLog(logOf(rows, u"2026-11-15"), nullptr), kFirst, F::TestDate));
}

TEST(LogReview, WhatKollaLoggenSaysOfALineIsAFindingUnlessTheVerdictSaysIt) {
    Text log = logOf({{u"7000", u"0700", u"SM5ABC", u"1", u"JO89AB"},
                      {u"7000", u"0702", u"SM5ABD", u"2", u"JO89AB"},
                      {u"3500", u"0704", u"SM5ABE", u"3", u"JO89AB"}});
    // A time that is none, and the last line in the other mode.
    log.replace(log.find(u"0702"), 4, u"0762");
    log.replace(log.rfind(u" CW "), 4, u" PH ");
    const Review r = reviewLog(log, nullptr);
    EXPECT_EQ(found(r), (std::set<std::pair<int, FindingKind>>{
                            {kFirst + 1, F::FormalFault},
                            {kFirst + 2, F::OtherMode},
                        }));
    EXPECT_EQ(findingAt(r, kFirst + 1, F::FormalFault)->reason,
              u"Kolla Loggen: Fel i Tid:, \"0762\" skall vara typ 1624");
}

TEST(LogReview, ALogWithNoQsoLinesHasNothingToFind) {
    const Review r = reviewLog(header(), nullptr);
    EXPECT_TRUE(r.findings.empty());
    EXPECT_FALSE(r.period);
    EXPECT_EQ(r.qsoLines, 0);
    EXPECT_EQ(testText(r), u"Testen: ZRF-MT-CW, ingen tid i loggen");
}

} // namespace
} // namespace kvist::review
