/*
 * Checks the scoring of a contest log at two levels: the small helpers that read a band, a call or
 * a square, and computeScore with its report lines over whole logs. Most logs are built in memory,
 * qso() making single QSO lines and logWith() putting a fixed header before them, while one test
 * reads a fixture and its stored report. Two list types are also compared with std::set as the
 * reference. Because the header is always five lines, the first body line has index 5, and the
 * tests that name line numbers depend on that.
 */
#include "check/score.h"

#include "fixture_logs.h"
#include "support/sample_qso.h"

#include <gtest/gtest.h>

#include <set>

namespace kvist {
namespace {

// A CW QSO line in the program's columns.
Text qso(TextView band, TextView call, TextView locator, TextView ownLocator = u"KO18RR") {
    // Starts from a complete sample QSO and replaces only the fields that decide the score, so the
    // remaining columns stay filled and cwLine puts every field where the reader expects it.
    Qso f = testing::sampleQso();
    f.band = band;
    f.ownLocator = ownLocator;
    f.call = call;
    f.receivedLocator = locator;
    return testing::cwLine(f);
}

// A header of five lines and then `body`.
VectorLines logWith(std::vector<Text> body) {
    std::vector<Text> lines = {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CATEGORY: SINGLE-OP",
                               u"CATEGORY-OVERLAY: ", u"CLAIMED-SCORE: "};
    lines.insert(lines.end(), body.begin(), body.end());
    return VectorLines(lines);
}

TEST(BandOf, TellsTheBandByTheFirstDigit) {
    // Blanks and tabs before the first digit are skipped, and that one character decides: "7"
    // alone is 40 m, while " 14000" starts with 1 and is neither band. A letter in front, as in
    // "x7000", is not skipped.
    const std::vector<std::pair<Text, Band>> cases = {
        {u"  7000", Band::M40},  {u"  3500", Band::M80},  {u"7", Band::M40},
        {u"\t3500 ", Band::M80}, {u" 14000", Band::None}, {u"", Band::None},
        {u"   ", Band::None},    {u"x7000", Band::None},
    };
    for (const auto& [text, band] : cases)
        EXPECT_EQ(bandOf(text), band) << '"' << toUtf8(text) << '"';
}

TEST(AddCallAndSquare, KeepTheFirstOfEachInOrder) {
    CallList calls;
    EXPECT_TRUE(addCall(calls, u"XZ1AB"));
    // Calls differ by case, so the lower-case form is new once and known the second time.
    EXPECT_TRUE(addCall(calls, u"xz1ab"));
    EXPECT_FALSE(addCall(calls, u"XZ1AB"));
    EXPECT_FALSE(addCall(calls, u"xz1ab"));

    SquareList squares;
    EXPECT_TRUE(addSquare(squares, u"JO77QQ"));
    // Only the first four characters make the square: JO77AA is cut to JO77, which JO77QQ has
    // already added.
    EXPECT_FALSE(addSquare(squares, u"JO77AA"));
    EXPECT_TRUE(addSquare(squares, u"JO67"));
    EXPECT_TRUE(addSquare(squares, u"JO"));
    // A locator shorter than four characters is kept as it is, and the empty one is a square like
    // the others: new once, then known.
    EXPECT_TRUE(addSquare(squares, u""));
    EXPECT_FALSE(addSquare(squares, u""));
    EXPECT_TRUE(addSquare(squares, u"jo67"));
    EXPECT_FALSE(addSquare(squares, u"JO67"));
    std::vector<TextView> order;
    for (std::size_t i = 0; i < squares.size(); ++i)
        order.push_back(squares.at(i));
    EXPECT_EQ(order, (std::vector<TextView>{u"JO77", u"JO67", u"JO", u"", u"jo67"}));
}

// Calls packed into a number and those kept by name, squares on the grid and
// off it, side by side in numbers that make the lists grow: each list tells
// new from known as a set of the texts does.
TEST(AddCallAndSquare, TellNewFromKnownAsASetDoes) {
    // These sit at the edges of what a list may treat alike: ten characters against eleven, a
    // difference only in the eleventh, a trailing blank, lower case and a letter outside ASCII.
    // The list gets the calls uncut, so XZ1ABCDEFGH and XZ1ABCDEFGI must both be new.
    std::vector<Text> calls = {
        u"A",          u"AA",          u"A0",          u"0A",         u"/",
        u"XZ1ABCDEFG", u"XZ1ABCDEFGH", u"XZ1ABCDEFGI", u"XZ9K/P",     u"XZ9K/",
        u"xz9k",       u"XZ9k",        u"XZ-9K",       u"XZ9K ",      u"",
        u"Ö1A",        u"ZZZZZZZZZZ",  u"9999999999",  u"//////////", u"ZZZZZZZZZ",
    };
    // Letters just past R, a colon where a digit belongs, and short or lower-case texts lie next
    // to ordinary squares. JO89 is listed twice so that a known one turns up early.
    std::vector<Text> squares = {u"AA00", u"RR99", u"SA00", u"AS00", u"AR9:", u"JO8",
                                 u"JO89", u"jo89", u"JO89", u"",     u"  JO", u"ÅÄ00"};
    for (int i = 0; i < 3000; ++i) {
        // The number repeats from i = 1777 on, but the suffix follows i itself. So i = 1778 gives
        // XZ1 again, known since i = 1, while i = 1777 gives XZ0, which is new because i = 0 gave
        // XZ0a.
        calls.push_back(u"XZ" + toText(i % 1777) + (i % 3 == 0 ? u"a" : u""));
        // The letters run from A to S. From i = 1900 on the last number can reach 10: i = 1909
        // gives JF010, five characters, which the list must keep whole to match the set.
        squares.push_back(
            Text{static_cast<char16_t>(u'A' + i % 19), static_cast<char16_t>(u'A' + i / 19 % 19)} +
            toText(i % 100 / 10) + toText(i % 10 + i / 1900));
    }
    CallList callList;
    std::set<Text> callSet;
    for (const Text& c : calls)
        EXPECT_EQ(callList.add(c), callSet.insert(c).second) << toUtf8(c);
    SquareList squareList;
    std::set<Text> squareSet;
    std::vector<Text> order;
    for (const Text& q : squares) {
        const bool isNew = squareSet.insert(q).second;
        EXPECT_EQ(squareList.add(q), isNew) << toUtf8(q);
        if (isNew)
            order.push_back(q);
    }
    // The sizes must agree before the loop, since at(i) is asked for each index of the expected
    // order.
    ASSERT_EQ(squareList.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(squareList.at(i), order[i]);
}

TEST(RightAlign, FillsOrCutsToTheWidth) {
    EXPECT_EQ(rightAlign(12, 5), u"   12");
    EXPECT_EQ(rightAlign(0, 6), u"     0");
    EXPECT_EQ(rightAlign(42, 2), u"42");
    // A number too long for its width loses its leading digits: 123456 in five places leaves
    // 23456.
    EXPECT_EQ(rightAlign(123456, 5), u"23456");
    EXPECT_EQ(rightAlign(7, 0), u"");
}

TEST(OwnSquare, IsTheFirstFourOfTheOwnLocator) {
    EXPECT_EQ(ownSquare(qso(u"7000", u"XX0ZZQ", u"JO77QQ")), u"KO18");
    EXPECT_EQ(ownSquare(qso(u"7000", u"XX0ZZQ", u"JO77QQ", u"JP9")), u"JP9");
    // A line that ends before the locator's column gives an empty square.
    EXPECT_EQ(ownSquare(u"QSO:  7000"), u"");
}

std::vector<Text> reportOf(const Score& s) {
    std::vector<Text> r = reportHead(s);
    const std::vector<Text> tail = reportTail(s);
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

TEST(Score, TheExampleGivesItsGoldenReport) {
    const VectorLines log = VectorLines::fromText(testing::fixtureText("score_example.log"));
    const Score s = computeScore(log);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.ownSquare, u"KO18");
    EXPECT_EQ(s.total(), 378);
    EXPECT_EQ(reportHead(s).size(), 8u);
    EXPECT_EQ(reportOf(s), splitLines(testing::fixtureText("score_example_report.txt")));
}

// One log body and the result expected of it. The squares are listed in the order they were first
// worked, and in each case their count equals the band's multipliers.
struct ScoreCase {
    const char* name;
    std::vector<Text> body;
    long long q40, m40, q80, m80;
    std::vector<Text> squares40, squares80;
};

TEST(Score, CountsQsosAndSquaresPerBand) {
    // A duplicate is decided by call and band alone, so its line adds neither a QSO nor its
    // square: in the first case JO67 is lost with the second line. A frequency that bandOf knows
    // as no band, such as 14000, still scores on 80 m.
    const std::vector<ScoreCase> cases = {
        {"duplicate on one band",
         {qso(u"7000", u"XZ1AB", u"JO77QQ"), qso(u"7000", u"XZ1AB", u"JO67QQ")},
         1,
         1,
         0,
         0,
         {u"JO77"},
         {}},
        {"same call and square on both bands",
         {qso(u"7000", u"XZ1AB", u"JO77QQ"), qso(u"3500", u"XZ1AB", u"JO77QQ")},
         1,
         1,
         1,
         1,
         {u"JO77"},
         {u"JO77"}},
        {"calls alike in their first ten characters",
         {qso(u"7000", u"XZ1ABCDEFGH1", u"JO77QQ"), qso(u"7000", u"XZ1ABCDEFGH2", u"JO67QQ")},
         1,
         1,
         0,
         0,
         {u"JO77"},
         {}},
        {"case counts",
         {qso(u"7000", u"XZ1AB", u"JO77QQ"), qso(u"7000", u"xz1ab", u"JO67QQ")},
         2,
         2,
         0,
         0,
         {u"JO77", u"JO67"},
         {}},
        {"the own square scores points only",
         {qso(u"7000", u"XZ1AB", u"KO18AA")},
         1,
         0,
         0,
         0,
         {},
         {}},
        {"one square, different subsquares",
         {qso(u"3500", u"XZ1AB", u"JO77QQ"), qso(u"3500", u"XZ2AB", u"JO77AA")},
         0,
         0,
         2,
         1,
         {},
         {u"JO77"}},
        {"a blank line and a comment do not end the QSOs",
         {qso(u"7000", u"XZ1AB", u"JO77QQ"), u"", u"; paus", qso(u"7000", u"XZ2AB", u"JO67QQ")},
         2,
         2,
         0,
         0,
         {u"JO77", u"JO67"},
         {}},
        {"another frequency counts on 80 m",
         {qso(u"14000", u"XZ1AB", u"JO77QQ")},
         0,
         0,
         1,
         1,
         {},
         {u"JO77"}},
        {"an empty locator is one square",
         {qso(u"3500", u"XZ1AB", u""), qso(u"3500", u"XZ2AB", u"")},
         0,
         0,
         2,
         1,
         {},
         {u""}},
        {"END-OF-LOG and later QSO lines",
         {qso(u"7000", u"XZ1AB", u"JO77QQ"), u"END-OF-LOG:", qso(u"7000", u"XZ2AB", u"JO67QQ")},
         2,
         2,
         0,
         0,
         {u"JO77", u"JO67"},
         {}},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Score s = computeScore(logWith(c.body));
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.band40.qsos, c.q40);
        EXPECT_EQ(s.band40.multipliers, c.m40);
        EXPECT_EQ(s.band80.qsos, c.q80);
        EXPECT_EQ(s.band80.multipliers, c.m80);
        EXPECT_EQ(s.band40.squares, c.squares40);
        EXPECT_EQ(s.band80.squares, c.squares80);
        // Two points for each QSO times the multipliers of both bands together. The case with one
        // call on both bands gives 2 * (1 + 1) * (1 + 1) = 8.
        EXPECT_EQ(s.total(), 2 * (c.q40 + c.q80) * (c.m40 + c.m80));
    }
}

TEST(Score, AQsoTagInASoapboxIsNoQsoLine) {
    // Its columns 54-59 hold "ABCDEF": neither the own square nor a QSO.
    const Text soapbox = u"SOAPBOX: QSO: " + Text(39, u'.') + u"ABCDEF";
    const Score s = computeScore(logWith({soapbox, qso(u"7000", u"XZ1AB", u"KO18RR")}));
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.ownSquare, u"KO18");
    EXPECT_EQ(s.band40.qsos, 1);
    // The QSO is with the station's own square. Had the soapbox line set the own square to ABCD,
    // KO18 would be listed here.
    EXPECT_TRUE(s.band40.squares.empty());
    EXPECT_EQ(s.band80.qsos, 0);
}

TEST(Score, NoQsoLineAfterTheFirstTwoLinesMeansNoScore) {
    EXPECT_FALSE(computeScore(logWith({u"SOAPBOX: hej", u"END-OF-LOG:"})).found);
    // The tag stands in the second line, which is too early to count as a QSO line.
    VectorLines early({u"START-OF-LOG: 2.0", u"CALLSIGN: QSO:", u"CLAIMED-SCORE: "});
    EXPECT_FALSE(computeScore(early).found);
    EXPECT_FALSE(computeScore(VectorLines()).found);
}

TEST(Score, OnlyTheCountedLinesScoreButTheOwnSquareStaysTheFirstLines) {
    const VectorLines log = logWith({
        qso(u"7000", u"XZ1AB", u"JO77QQ", u"KO18RR"),
        u"SOAPBOX: hej",
        qso(u"7000", u"XZ1AC", u"KO18AA", u"JO89AB"),
        qso(u"3500", u"XZ1AD", u"JO89CD", u"JO89AB"),
    });
    // Indices count from 0 over the whole log: the header takes 0 to 4 and the soapbox line is 6.
    EXPECT_EQ(scoredLines(log), (std::vector<int>{5, 7, 8}));
    const Score all = computeScore(log, [](int) { return true; });
    EXPECT_EQ(all.total(), computeScore(log).total());
    // Without line 5 the own square is still KO18: the QSO into KO18 adds no
    // multiplier, the one into JO89 does.
    const Score some = computeScore(log, [](int line) { return line != 5; });
    EXPECT_EQ(some.ownSquare, u"KO18");
    EXPECT_EQ(some.qsos(), 2);
    EXPECT_EQ(some.multipliers(), 1);
    EXPECT_EQ(some.band80.squares, std::vector<Text>{u"JO89"});
}

TEST(ReadScoredQso, TheCallBandAndSquareTheScoreTakes) {
    // The views refer into the line, which has to outlive them.
    const Text line = qso(u"3500", u"XZ1ABCDEFGH1", u"JO77QQ");
    const ScoredQso q = readScoredQso(line);
    // The call is cut to ten characters here, but the locator below keeps all six; it is cut to a
    // square only when it is added.
    EXPECT_EQ(q.call, u"XZ1ABCDEFG");
    EXPECT_EQ(q.band, Band::M80);
    EXPECT_EQ(q.locator, u"JO77QQ");
    EXPECT_EQ(readScoredQso(qso(u"7000", u"XZ1AB", u"JO77")).band, Band::M40);
    EXPECT_EQ(readScoredQso(u"QSO:  1400").band, Band::M80); // neither band counts on 80 m
    EXPECT_EQ(scoredCall(u" \txz9k \t"), u"xz9k");
}

TEST(Score, NoMultipliersGiveZero) {
    const Score s = computeScore(
        logWith({qso(u"7000", u"XZ1AB", u"KO18AA"), qso(u"3500", u"XZ1AB", u"KO18BB")}));
    // Two QSOs give 4 points, but both are with the own square, so the product is 4 * 0.
    EXPECT_EQ(s.points(), 4);
    EXPECT_EQ(s.total(), 0);
    const std::vector<Text> tail = reportTail(s);
    EXPECT_EQ(tail[1], u"Multisar körda på 40m: ");
    EXPECT_EQ(tail[2], u"Multisar körda på 80m: ");
}

TEST(Score, HasNoLimitOnQsosOrSquares) {
    // 300 calls on 40 m in 60 squares besides the own one, and the same
    // calls on 80 m.
    std::vector<Text> body;
    for (int i = 0; i < 300; ++i) {
        const Text call = u"XZ" + toText(i);
        // Six first letters times ten second letters make 60 squares, AA00 to FJ00. They start
        // over at i = 60, so each is worked five times per band.
        const Text square = Text(1, static_cast<char16_t>(u'A' + i % 6)) +
                            Text(1, static_cast<char16_t>(u'A' + (i / 6) % 10)) + u"00AA";
        body.push_back(qso(u"7000", call, square));
        body.push_back(qso(u"3500", call, square));
    }
    const Score s = computeScore(logWith(body));
    EXPECT_EQ(s.band40.qsos, 300);
    EXPECT_EQ(s.band80.qsos, 300);
    EXPECT_EQ(s.band40.multipliers, 60);
    EXPECT_EQ(s.band80.multipliers, 60);
    EXPECT_EQ(s.band40.squares.size(), 60u);
    EXPECT_EQ(s.total(), 1200 * 120);
    // The sum row holds QSOs, points and multipliers of both bands: 600, 2 * 600 and 60 + 60.
    EXPECT_EQ(reportHead(s)[5], u"Sum   600   1200   120");
}

TEST(ClaimedScore, IsSoughtInLinesTwoToTen) {
    std::vector<Text> lines(12, u"SOAPBOX: ");
    EXPECT_EQ(claimedScoreLineIndex(VectorLines(lines)), -1);
    // Index 10 is the eleventh line, just past the range; index 9 below is the last one searched,
    // and the keyword may stand inside the line.
    lines[10] = u"CLAIMED-SCORE: ";
    EXPECT_EQ(claimedScoreLineIndex(VectorLines(lines)), -1);
    lines[9] = u"x CLAIMED-SCORE: 12";
    EXPECT_EQ(claimedScoreLineIndex(VectorLines(lines)), 9);
    lines[4] = u"CLAIMED-SCORE: ";
    EXPECT_EQ(claimedScoreLineIndex(VectorLines(lines)), 4);
    // The first line is left out of the search, so the match at index 4 still wins.
    lines[0] = u"CLAIMED-SCORE: ";
    EXPECT_EQ(claimedScoreLineIndex(VectorLines(lines)), 4);
    EXPECT_EQ(claimedScoreLineIndex(VectorLines({u"CLAIMED-SCORE: "})), -1);
    EXPECT_EQ(claimedScoreLine(378), u"CLAIMED-SCORE: 378");
}

} // namespace
} // namespace kvist
