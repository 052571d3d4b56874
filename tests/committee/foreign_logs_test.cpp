// Logs as other programs write them: a small test of five stations, one log
// in each style a committee receives, and a log exported by Tlf (a contest
// logger packaged in Debian), which nobody here wrote.
#include "committee/run.h"
#include "committee/standings.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kvist::committee {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// KVIST_TEST_DATA has to be defined by the build as a path, since this file gives it no fallback.
const fs::path kData = fs::path(KVIST_TEST_DATA) / "committee";

// Takes a folder through the same stages as a run: expand to files, read, judge. Both first stages
// write to one problem list, which must be empty. An unreadable QSO line is not such a problem:
// sm7ccc.log has one and still passes here, with the line marked in its verdicts instead.
Results evaluateFolder(const fs::path& folder) {
    std::vector<FileProblem> problems;
    const std::vector<InputFile> files = expandInputs({folder.string()}, problems);
    std::vector<StationLog> logs = readLogs(files, problems, nullptr);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // this function. It must come before the next statement, which moves the list away.
    EXPECT_TRUE(problems.empty());
    return evaluate(std::move(logs), std::move(problems), Settings());
}

// As evaluateFolder, but for named files, so that one log can be judged without the others in its
// folder. The tlf folder also holds SM5TLA.cbr, which must stay out of the Tlf test.
Results evaluateFiles(const std::vector<std::string>& names) {
    std::vector<FileProblem> problems;
    const std::vector<InputFile> files = expandInputs(names, problems);
    std::vector<StationLog> logs = readLogs(files, problems, nullptr);
    EXPECT_TRUE(problems.empty());
    return evaluate(std::move(logs), std::move(problems), Settings());
}

// Joins the outcome keys of one log in line order, each followed by a space, so the expected
// strings end in a space too: "confirmed duplicate confirmed " is three QSOs.
std::string outcomes(const Results& r, std::size_t l) {
    std::string s;
    // verdicts[l] runs parallel to logs[l].qsos, so q must count the confirmsOnly records as well,
    // though they add nothing to the text. Skipping them in the index would pair later QSOs with
    // the wrong verdicts.
    for (std::size_t q = 0; q < r.logs[l].qsos.size(); ++q)
        if (!r.logs[l].qsos[q].confirmsOnly)
            s += std::string(outcomeKey(r.verdicts[l][q].outcome)) + " ";
    return s;
}

TEST(ForeignLogs, EveryStyleReadsAndEachLineGetsItsOutcome) {
    const Results r = evaluateFolder(kData / "foreign");
    struct Expected {
        const char* call;
        const char* outcomes;
        Category category;
        bool rookie;
        const char* name;
    };
    // Keyed by file name, so the test does not depend on the order in which the folder is read.
    const std::map<std::string, Expected> expected = {
        {"sm3ddd-p.cbr", {"SM3DDD/P", "confirmed ", Category::SingleOp, true, "Dan Ödmark"}},
        {"sm4eee.log",
         {"SM4EEE", "confirmed duplicate confirmed ", Category::SingleOp, false, "Eva Ek"}},
        {"sm5aaa.cbr",
         {"SM5AAA", "confirmed confirmed busted-call ", Category::SingleOp, false,
          "Anna Andersson"}},
        {"sm6bbb.log",
         {"SM6BBB", "confirmed confirmed unique confirmed ", Category::SingleOpQrp, false,
          "Bo Berg"}},
        {"sm7ccc.log",
         {"SM7CCC", "busted-exchange confirmed unreadable ", Category::SingleOp, false,
          "Cecilia Ceder"}},
    };
    ASSERT_EQ(r.logs.size(), expected.size());
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        const std::string file = toUtf8(r.logs[l].fileName);
        // at() throws for a file that is not in the table, which fails the test instead of
        // comparing against an empty entry.
        const Expected& e = expected.at(file);
        EXPECT_FALSE(r.logs[l].programLayout) << file;
        EXPECT_EQ(toUtf8(r.logs[l].call), e.call) << file;
        EXPECT_EQ(outcomes(r, l), e.outcomes) << file;
        // Stations in the standings are indexed like r.logs, so the same l serves for both.
        EXPECT_EQ(r.standings.stations[l].category, e.category) << file;
        EXPECT_EQ(r.standings.stations[l].rookie, e.rookie) << file;
        EXPECT_EQ(toUtf8(r.logs[l].name), e.name) << file;
    }
    // The soapbox line holding "QSO:" is no QSO line: four QSOs, and the
    // locator copied in six characters for one sent in four agrees.
    const auto bbb = std::find_if(r.logs.begin(), r.logs.end(),
                                  [](const StationLog& log) { return log.call == u"SM6BBB"; });
    // Fatal, because the next line dereferences the iterator.
    ASSERT_NE(bbb, r.logs.end());
    // The claimed count is taken before cross-checking: the four include the QSO whose outcome is
    // "unique".
    EXPECT_EQ(bbb->claimed.qsos(), 4);
}

// Runs the whole command on the folder that evaluateFolder reads without a file problem. One
// unreadable line is still enough for the exit code kExitFileProblem, and it has to be named in
// the printed output, in the station's report and on the result page.
TEST(ForeignLogs, AnUnreadableLineIsNamedAndTheRunEndsWithOne) {
    TempFolder dir;
    Options options;
    options.inputs = {(kData / "foreign").string()};
    options.outputFolder = (dir / "out").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitFileProblem);
    // The text is file, line and reason; the closing newline in the search pins the end of the
    // message.
    EXPECT_NE(out.str().find("sm7ccc.log:8: Oläslig QSO-rad: 11 fält, ska vara 12 eller 13\n"),
              std::string::npos)
        << out.str();
    // The station's own report leaves out the file name and words the line differently, so it
    // needs its own expected text.
    const std::string report = testing::readBytes(dir / "out" / "rapporter" / "SM7CCC.txt");
    EXPECT_NE(report.find("Rad 8: Oläslig rad: 11 fält, ska vara 12 eller 13"), std::string::npos)
        << report;
    const std::string page = testing::readBytes(dir / "out" / "resultat.html");
    EXPECT_NE(page.find("sm7ccc.log:8: Oläslig QSO-rad"), std::string::npos);
}

// Only one log is judged, so there is nothing to cross-check it against; the test is about what
// was read from each line, not about outcomes.
TEST(ForeignLogs, ALogExportedByTlfReadsWhole) {
    const Results r = evaluateFiles({(kData / "tlf" / "sm5tlf.cbr").string()});
    ASSERT_EQ(r.logs.size(), 1u);
    const StationLog& log = r.logs[0];
    EXPECT_EQ(log.call, u"SM5TLF");
    EXPECT_EQ(log.name, u"Åsa Öberg");
    EXPECT_EQ(r.standings.stations[0].category, Category::SingleOp);
    EXPECT_TRUE(r.standings.stations[0].rookie);
    struct Line {
        const char16_t *call, *sent, *received, *locator;
        Band band;
    };
    // In the order of the log. SM6XYZ stands twice, on 40 and 80 metres, with different numbers,
    // so a mixed-up line would show.
    const std::vector<Line> lines = {
        {u"SM6XYZ", u"1", u"4", u"JO67A", Band::M40},  {u"OH2ABC", u"2", u"12", u"KP20", Band::M40},
        {u"SM7QQQ", u"3", u"3", u"JO65M", Band::M40},  {u"SM6XYZ", u"4", u"9", u"JO67A", Band::M80},
        {u"SM5ABC/P", u"5", u"1", u"JO89", Band::M80},
    };
    // Fatal, since the loop below indexes log.qsos by the length of the table.
    ASSERT_EQ(log.qsos.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QsoRecord& q = log.qsos[i];
        EXPECT_TRUE(q.readable) << i;
        // A record holds only ids for calls and locators; the log that owns the record turns them
        // back into text.
        EXPECT_EQ(log.nameOf(q.call), lines[i].call) << i;
        EXPECT_EQ(q.sentNumber.text(), lines[i].sent) << i;
        EXPECT_EQ(q.receivedNumber.text(), lines[i].received) << i;
        EXPECT_EQ(log.locatorOf(q.ownLocator), u"JO89") << i;
        EXPECT_EQ(log.locatorOf(q.receivedLocator), lines[i].locator) << i;
        EXPECT_EQ(q.band, lines[i].band) << i;
    }
    // Five QSOs, each square new on its band but the own one: the score Tlf
    // claimed in the log.
    EXPECT_EQ(log.claimed.qsos(), 5);
    EXPECT_EQ(log.claimedScore, Text(u"50"));
    EXPECT_EQ(log.claimed.total(), 5 * 2 * 4);
}

} // namespace
} // namespace kvist::committee
