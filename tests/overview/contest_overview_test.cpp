/*
 * Checks the contest overview and the figures drawn from it: score, rate, ten-minute bins, map of
 * squares and the forecast for a typed QSO. Logs come from fixture files or are composed in
 * memory, go through buildOverview() or OverviewBuilder, and the result is handed to rateOf(),
 * binsOf(), mapOf() or prospectOf(). The score is held against computeScore() on the same lines,
 * so the two must change together. Expected line numbers count from zero and include the header
 * lines.
 */
#include "overview/contest_overview.h"

#include "check/fixture_logs.h"
#include "support/sample_qso.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kvist {
namespace {

// Composes a CW line from the sample QSO. The defaults put the time at 1408 and the own square at
// KO18, which the tests for multipliers, map and prospects rely on.
Text qso(TextView band, TextView call, TextView locator, TextView time = u"1408",
         TextView myLocator = u"KO18RR") {
    Qso f = testing::sampleQso();
    f.band = band;
    f.call = call;
    f.receivedLocator = locator;
    f.time = time;
    f.ownLocator = myLocator;
    return testing::cwLine(f);
}

VectorLines logWith(std::vector<Text> body) {
    // Three header lines, so the first body line has index 3; tests that check line numbers depend
    // on this.
    std::vector<Text> lines = {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CLAIMED-SCORE: "};
    lines.insert(lines.end(), body.begin(), body.end());
    return VectorLines(lines);
}

// The overview's score against the one "Resultat" computes, field by field.
void expectSameScore(const LogLines& lines, const std::string& what) {
    const Score want = computeScore(lines);
    const ContestOverview o = buildOverview(lines);
    SCOPED_TRACE(what);
    EXPECT_EQ(o.score.found, want.found);
    EXPECT_EQ(o.score.ownSquare, want.ownSquare);
    // Pairs of pointers let one loop compare both bands without copying their sets of squares.
    for (auto [got, exp] :
         {std::pair{&o.score.band40, &want.band40}, std::pair{&o.score.band80, &want.band80}}) {
        EXPECT_EQ(got->qsos, exp->qsos);
        EXPECT_EQ(got->multipliers, exp->multipliers);
        EXPECT_EQ(got->squares, exp->squares);
    }
    EXPECT_EQ(o.score.total(), want.total());
    EXPECT_EQ(static_cast<long long>(o.qsos.size()), want.qsos());
}

TEST(ContestOverview, ScoresEveryFixtureLogAsResultatDoes) {
    int logs = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(KVIST_TEST_DATA))) {
        const std::string name = entry.path().string();
        if (entry.path().extension() != ".log")
            continue;
        // The fixture loader takes names relative to the test data folder, while the iterator
        // gives full paths.
        const VectorLines log = VectorLines::fromText(
            testing::fixtureText(std::filesystem::relative(name, KVIST_TEST_DATA).string()));
        expectSameScore(log, name);
        ++logs;
    }
    // Without this the test would pass having compared nothing if the logs were moved or renamed.
    EXPECT_GE(logs, 5);
}

TEST(ContestOverview, StaysEqualToResultatAfterHandEdits) {
    VectorLines log = VectorLines::fromText(testing::fixtureText("score_example.log"));
    // Taken once from the unedited log. The edits capture it, so their positions stay counted from
    // there even after the first edit has removed a line.
    const int first = scoredLines(log).front();
    struct Edit {
        const char* name;
        std::function<void(VectorLines&)> apply;
    };
    // The order matters, since an edit works on a log that already holds the ones before it.
    // Moving or adding an entry changes which lines the later ones hit.
    const std::vector<Edit> edits = {
        {"a QSO line removed", [&](VectorLines& l) { l.remove(first + 3); }},
        {"a call made a duplicate",
         [&](VectorLines& l) { l.replace(first + 1, qso(u"7000", u"XZ1AA", u"JO11AA")); }},
        {"a call in lower case",
         [&](VectorLines& l) { l.replace(first + 2, qso(u"7000", u"xz1aa", u"JO11AA")); }},
        {"a soapbox line with a QSO tag first",
         [&](VectorLines& l) { l.replace(first - 1, u"SOAPBOX: my QSO: was fine"); }},
        {"an empty locator and an empty call",
         [&](VectorLines& l) {
             l.append(qso(u"3500", u"", u""));
             l.append(qso(u"3500", u"XZ7ZZ", u""));
         }},
        {"a blank and a comment line between QSOs",
         [&](VectorLines& l) {
             l.replace(first + 4, u"");
             l.replace(first + 5, u"hello");
         }},
        {"a QSO line as the second line of the log",
         [&](VectorLines& l) { l.replace(1, qso(u"7000", u"XZ6FF", u"JO02AA")); }},
        {"a QSO line as the third line of the log",
         [&](VectorLines& l) { l.replace(2, qso(u"7000", u"XZ6GG", u"JO03AA")); }},
        {"an unknown frequency",
         [&](VectorLines& l) { l.replace(first, qso(u"14000", u"XZ5EE", u"JO01AA")); }},
        {"the own locator changed",
         [&](VectorLines& l) {
             l.replace(first, qso(u"7000", u"XZ5EE", u"JO01AA", u"1400", u"JO01AB"));
         }},
    };
    for (const Edit& e : edits) {
        VectorLines edited = log;
        // Tried on a copy first; the edit is then applied to log itself, which carries it on to
        // the next round.
        e.apply(edited);
        expectSameScore(edited, e.name);
        e.apply(log); // and all of them together
        expectSameScore(log, std::string("up to ") + e.name);
    }
}

TEST(ContestOverview, LinesAddedAtTheEndGiveWhatTheWholeLogGives) {
    const VectorLines whole = VectorLines::fromText(testing::fixtureText("score_example.log"));
    // The splits fall inside the header, around the start of the QSOs and at both ends. With 0 the
    // first step reads an empty log, with count() the second step has nothing new to read.
    for (int split : {0, 1, 2, 3, 14, 15, 20, whole.count() - 1, whole.count()}) {
        // The whole log read in two steps: the first `split` lines, then the rest.
        VectorLines part;
        for (int i = 0; i < split; ++i)
            part.append(whole.line(i));
        OverviewBuilder b;
        // The second argument is the index of the first line not yet read. The builder gets the
        // grown log with the old lines still in it, so a wrong index would skip lines or read them
        // twice.
        b.addLines(part, 0);
        for (int i = split; i < whole.count(); ++i)
            part.append(whole.line(i));
        b.addLines(part, split);
        const ContestOverview once = buildOverview(whole);
        const ContestOverview& steps = b.overview();
        EXPECT_EQ(steps.score.total(), once.score.total()) << split;
        EXPECT_EQ(steps.score.band40.squares, once.score.band40.squares) << split;
        EXPECT_EQ(steps.score.band80.squares, once.score.band80.squares) << split;
        EXPECT_EQ(steps.qsos.size(), once.qsos.size()) << split;
        EXPECT_EQ(steps.duplicates, once.duplicates) << split;
        EXPECT_EQ(steps.worked.size(), once.worked.size()) << split;
    }
}

TEST(ContestOverview, KeepsTheCountedLinesWithTheirSquaresAndTimes) {
    const VectorLines log =
        logWith({qso(u"7000", u"XZ1AA", u"JO77QQ", u"1401"),
                 qso(u"7000", u"XZ1AA", u"JO11QQ", u"1402"), // duplicate
                 u"a comment", qso(u"3500", u"XZ1AA", u"JO77AB", u"1403"),
                 qso(u"3500", u"XZ2BB", u"KO18AA", u"2561")}); // own square, bad time
    const ContestOverview o = buildOverview(log);
    ASSERT_EQ(o.qsos.size(), 3u);
    EXPECT_EQ(o.duplicates, 1);
    EXPECT_EQ(o.qsos[0].line, 3);
    EXPECT_EQ(o.qsos[1].line, 6);
    EXPECT_EQ(o.qsos[1].band, Band::M80);
    EXPECT_EQ(o.qsos[1].square, u"JO77");
    EXPECT_TRUE(o.qsos[1].multiplier);
    EXPECT_FALSE(o.qsos[2].multiplier);
    EXPECT_EQ(o.qsos[0].minute, logMinute(u"2007-03-18", u"1401"));
    EXPECT_FALSE(o.qsos[2].minute.has_value());
}

TEST(logMinute, ReadsTheDateAndTimeColumnsOrNothing) {
    const long long day = 13590; // 2007-03-18 is day 13590 after 1970-01-01
    // The result is minutes since 1970-01-01: 13590 * 1440 + 848 = 19570448 for the first case.
    // Blanks around a column are ignored, but "14:0" fails although it has four characters, and a
    // year of two digits is refused.
    const std::vector<std::tuple<Text, Text, std::optional<long long>>> cases = {
        {u"2007-03-18", u"1408", day * 1440 + 14 * 60 + 8},
        {u"1970-01-01", u"0000", 0},
        {u"2024-02-29", u"2359", 19782LL * 1440 + 1439},
        {u" 2007-03-18 ", u" 0001", day * 1440 + 1},
        {u"2007-13-18", u"1408", std::nullopt},
        {u"2007-03-18", u"2400", std::nullopt},
        {u"2007-03-18", u"14:0", std::nullopt},
        {u"07-03-18", u"1408", std::nullopt},
        {u"", u"", std::nullopt},
    };
    for (const auto& [date, time, want] : cases)
        EXPECT_EQ(logMinute(date, time), want) << toUtf8(date) << " " << toUtf8(time);
}

TEST(Rate, OverTheLastTenQsosAndTheLastHourOfLogTime) {
    struct Case {
        const char* name;
        std::vector<Text> times;
        std::optional<double> lastTen;
        int lastHour;
    };
    // The rate is the number of gaps times 60 over the span in minutes: three QSOs in two minutes
    // give 2 * 60 / 2 = 60. One QSO, or several in the same minute, have no span to divide by and
    // give no rate. In the last case 1200 lies 61 minutes before 1301, so it is in the ten-QSO
    // rate but outside the last hour.
    const std::vector<Case> cases = {
        {"no QSO", {}, std::nullopt, 0},
        {"one QSO", {u"1400"}, std::nullopt, 1},
        {"two in the same minute", {u"1400", u"1400"}, std::nullopt, 2},
        {"one a minute", {u"1400", u"1401", u"1402"}, 60.0, 3},
        // twelve QSOs, two minutes apart: the last ten span 18 minutes
        {"only the last ten",
         {u"1200", u"1202", u"1204", u"1206", u"1208", u"1210", u"1212", u"1214", u"1216", u"1218",
          u"1220", u"1222"},
         9 * 60.0 / 18,
         12},
        {"the hour before the latest", {u"1200", u"1259", u"1300", u"1301"}, 3 * 60.0 / 61, 3},
    };
    for (const Case& c : cases) {
        std::vector<Text> body;
        int n = 0;
        // The running number makes the calls differ (XZ0A, XZ1A and so on); with one call for all,
        // the later lines would be duplicates and drop out of the rate.
        for (const Text& t : c.times)
            body.push_back(qso(u"7000", u"XZ" + toText(n++) + u"A", u"JO77QQ", t));
        const Rate r = rateOf(buildOverview(logWith(body)));
        EXPECT_EQ(r.lastHour, c.lastHour) << c.name;
        // Stops the test on a mismatch, so the values below are not read from an empty optional.
        ASSERT_EQ(r.lastTen.has_value(), c.lastTen.has_value()) << c.name;
        if (c.lastTen) {
            EXPECT_DOUBLE_EQ(*r.lastTen, *c.lastTen) << c.name;
        }
    }
}

TEST(RateBins, CountPerTenMinutesPerBandAndKeepTheLastOnes) {
    const VectorLines log = logWith(
        {qso(u"7000", u"XZ1A", u"JO77QQ", u"1401"), qso(u"3500", u"XZ2A", u"JO77QQ", u"1409"),
         qso(u"7000", u"XZ3A", u"JO77QQ", u"1409"), qso(u"7000", u"XZ4A", u"JO77QQ", u"1432")});
    const ContestOverview o = buildOverview(log);
    // Bins start on whole ten minutes: 1401 and 1409 share the bin from 1400, and 1432 falls in
    // the fourth, from 1430. Both bands get the same number of bins, with zeros where nothing was
    // worked.
    const RateBins b = binsOf(o);
    EXPECT_EQ(b.firstMinute, *logMinute(u"2007-03-18", u"1400"));
    EXPECT_EQ(b.band40, (std::vector<int>{2, 0, 0, 1}));
    EXPECT_EQ(b.band80, (std::vector<int>{1, 0, 0, 0}));
    // With a limit of two, the earliest bins are dropped and the first minute moves with them,
    // from 1400 to 1420.
    const RateBins last = binsOf(o, 2);
    EXPECT_EQ(last.firstMinute, *logMinute(u"2007-03-18", u"1420"));
    EXPECT_EQ(last.band40, (std::vector<int>{0, 1}));
    EXPECT_TRUE(binsOf(buildOverview(logWith({}))).band40.empty());
}

TEST(SquareMap, HoldsTheWholeFieldsOfTheWorkedSquares) {
    // The first two lines are the same call in the same square on different bands, once in lower
    // case. They must end in one cell with both band bits and the call listed once. XX is too
    // short to be a square and is expected in offMap instead of a cell.
    const VectorLines log =
        logWith({qso(u"7000", u"XZ1A", u"JO89AB"), qso(u"3500", u"XZ1A", u"jo89xx"),
                 qso(u"3500", u"XZ2A", u"JO11AA"), qso(u"7000", u"XZ3A", u"KO18QQ"),
                 qso(u"7000", u"XZ4A", u"XX"), qso(u"7000", u"XZ5A", u"JO89")});
    const ContestOverview o = buildOverview(log);
    const SquareMap m = mapOf(o);
    // Fields JO and KO: 20 squares wide, 10 high, from JO09 in the north-west.
    EXPECT_EQ(m.columns, 20);
    // Cells run row by row from the north-west corner to the south-east, so the last of the 200 is
    // KO90.
    EXPECT_EQ(m.rows, 10);
    EXPECT_EQ(m.cells.front().square, u"JO09");
    EXPECT_EQ(m.cells.back().square, u"KO90");
    const MapCell* jo89 = m.cellOf(u"JO89");
    ASSERT_NE(jo89, nullptr);
    EXPECT_EQ(jo89->bands, kOn40 | kOn80);
    EXPECT_EQ(jo89->calls, (std::vector<Text>{u"XZ1A", u"XZ5A"}));
    EXPECT_EQ(m.cellOf(u"JO11")->bands, kOn80);
    // Lookup ignores case. The own square is marked as own and can still carry the band it was
    // worked on.
    const MapCell* own = m.cellOf(u"ko18");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->own);
    EXPECT_EQ(own->bands, kOn40);
    EXPECT_EQ(m.cellOf(u"JO50")->bands, 0u);
    // JN lies south of the fields shown, so the lookup gives null and not an empty cell.
    EXPECT_EQ(m.cellOf(u"JN89"), nullptr);
    EXPECT_EQ(o.offMap, (std::vector<Text>{u"XX"}));
}

TEST(SquareMap, FallsBackToTheSquaresAroundWhenFieldsAreFarApart) {
    const VectorLines log = logWith({qso(u"7000", u"XZ1A", u"AA00"), qso(u"7000", u"XZ2A", u"RR99"),
                                     qso(u"7000", u"XZ3A", u"JO65")});
    const SquareMap m = mapOf(buildOverview(log), 30);
    // Fields A to R with ten squares each make 180, the whole grid. The extra square around AA00
    // and RR99 must not reach outside it.
    EXPECT_EQ(m.columns, 180);
    EXPECT_EQ(m.rows, 180);
    const SquareMap near =
        mapOf(buildOverview(logWith({qso(u"7000", u"XZ1A", u"JO65AA", u"1408", u"KO18RR")})), 15);
    // JO65 and KO18 with one square around: JO54 to KO29.
    EXPECT_EQ(near.columns, 8);
    EXPECT_EQ(near.rows, 6);
    EXPECT_EQ(near.cells.front().square, u"JO59");
    EXPECT_TRUE(mapOf(buildOverview(logWith({}))).cells.empty());
}

TEST(Prospect, SaysWhatTheTypedQsoWouldAdd) {
    const ContestOverview o = buildOverview(
        logWith({qso(u"7000", u"XZ1A", u"JO89AB"), qso(u"3500", u"XZ2A", u"JO11AA")}));
    struct Case {
        Text call, locator, band;
        Prospect want;
        Text square;
    };
    // A duplicate wins over a new square: XZ1A on 7000 is a duplicate although JO01 has not been
    // worked. The same call and square on 3500 is a new multiplier. A missing call or a locator of
    // three characters gives no forecast, but the typed square is still returned.
    const std::vector<Case> cases = {
        {u"XZ9A", u"JO89", u"7000", Prospect::WorkedSquare, u"JO89"},
        {u"XZ9A", u"JO89CD", u"3500", Prospect::NewMultiplier, u"JO89"},
        {u"XZ9A", u" jo89 ", u"7000", Prospect::NewMultiplier,
         u"jo89"}, // case counts, as in the score
        {u"XZ1A", u"JO01", u"7000", Prospect::Duplicate, u"JO01"},
        {u"XZ1A", u"JO01", u"3500", Prospect::NewMultiplier, u"JO01"},
        {u"XZ9A", u"KO18AA", u"7000", Prospect::OwnSquare, u"KO18"},
        {u"XZ9A", u"JO8", u"7000", Prospect::None, u"JO8"},
        {u"", u"JO01", u"7000", Prospect::None, u"JO01"},
        {u"XZ9A", u"JO11", u"", Prospect::WorkedSquare,
         u"JO11"}, // no band: 80 m, as the score has it
    };
    for (const Case& c : cases) {
        // The last argument, the own locator field, is empty here, so the own square KO18 has to
        // come from the logged QSOs.
        const TypedProspect p = prospectOf(o, c.call, c.locator, c.band, u"");
        EXPECT_EQ(p.prospect, c.want) << toUtf8(c.call) << " " << toUtf8(c.locator);
        EXPECT_EQ(p.square, c.square);
    }
    // Before the first QSO the own locator field gives the own square.
    const ContestOverview empty = buildOverview(logWith({}));
    // The log has no QSO to take an own square from, so KO18RR from the field decides: KO18 is the
    // own square and JO89 a new multiplier.
    EXPECT_EQ(prospectOf(empty, u"XZ1A", u"KO18", u"7000", u"KO18RR").prospect,
              Prospect::OwnSquare);
    EXPECT_EQ(prospectOf(empty, u"XZ1A", u"JO89", u"7000", u"KO18RR").prospect,
              Prospect::NewMultiplier);
}

} // namespace
} // namespace kvist
