// The fixture: a few logs made to hold one case of each outcome, with the
// results the committee gets from them, compared byte for byte.
#include "committee/run.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>

namespace kvist::committee {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;

// The tests only read below this folder: one that needs other files beside the logs, or other file
// times, copies or writes them into a TempFolder, and every output folder lies in one too. The
// expected results therefore stay as they are from run to run.
const fs::path kFixture = fs::path(KVIST_TEST_DATA) / "committee";

// Every file under `folder` by its path inside it.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    // The map sorts by path, so two folders with the same files list them in the same order
    // whatever order the iterator gives. generic_string() writes "/" on every platform, which lets
    // tests look up keys such as "rapporter/XZ1AA.txt". Folders themselves are skipped, so an
    // empty one goes unnoticed.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out[fs::relative(e.path(), folder).generic_string()] = readBytes(e.path());
    return out;
}

TEST(Fixture, ResultsAreTheExpectedFiles) {
    TempFolder dir;
    Options options;
    options.inputs = {(kFixture / "logs").string()};
    options.outputFolder = (dir / "out").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitOk);
    EXPECT_EQ(err.str(), "");

    const auto expected = filesUnder(kFixture / "expected");
    const auto written = filesUnder(dir / "out");
    // The names are compared before the bytes. A missing or extra file then shows up as a
    // difference between two lists, and ASSERT_EQ ends the test there; otherwise written.at()
    // below would throw for a missing file, and an extra one would pass unseen.
    std::vector<std::string> expectedNames, writtenNames;
    for (const auto& [name, bytes] : expected)
        expectedNames.push_back(name);
    for (const auto& [name, bytes] : written)
        writtenNames.push_back(name);
    ASSERT_EQ(writtenNames, expectedNames);
    for (const auto& [name, bytes] : expected)
        EXPECT_EQ(written.at(name), bytes) << name;
}

// Between them, this fixture and the test of December (december_test.cpp)
// hold a case of every outcome.
TEST(Fixture, OneCaseOfEachOutcome) {
    // Counts verdicts by indexOf(outcome), summed over both sets of logs. The braces set the
    // counts to zero, which the increments below depend on.
    std::array<int, kOutcomeCount> seen{};
    for (const std::vector<std::string>& inputs :
         {std::vector<std::string>{(kFixture / "logs").string()},
          std::vector<std::string>{(kFixture / "tlf" / "SM5TLA.cbr").string(),
                                   (kFixture / "tlf" / "SM6TLB.cbr").string(),
                                   (kFixture / "tlf" / "SM7TLC.cbr").string(),
                                   (kFixture / "december").string()}}) {
        // Each set gets its own list of problems and its own evaluate(), so the logs of one are
        // never matched against those of the other. Both expandInputs() and readLogs() add to the
        // list; once it is known to be empty, evaluate() can be given {} without losing anything.
        std::vector<FileProblem> problems;
        const std::vector<InputFile> files = expandInputs(inputs, problems);
        std::vector<StationLog> logs = readLogs(files, problems, nullptr);
        ASSERT_TRUE(problems.empty());
        const Results r = evaluate(std::move(logs), {}, Settings());
        for (const auto& log : r.verdicts)
            for (const Verdict& v : log)
                ++seen[indexOf(v.outcome)];
    }
    for (Outcome o : kAllOutcomes)
        EXPECT_GE(seen[indexOf(o)], 1) << outcomeKey(o);
}

TEST(Fixture, FilesThatAreNotLogsAreListedAndTheRestStillRuns) {
    TempFolder dir;
    // copy_file() does not make the folder it copies into, so this must come first.
    fs::create_directories(dir / "logs");
    for (const auto& e : fs::directory_iterator(kFixture / "logs"))
        fs::copy_file(e.path(), dir / "logs" / e.path().filename());
    // The length is given because the text holds a NUL, where a plain C string would end: 17
    // characters of header and 3 control bytes make 20.
    dir.write("logs/zz-binary.log", std::string("START-OF-LOG: 2.0\0\x01\x02", 20));
    dir.write("logs/zz-empty.log", "");
    // A second log from a station already in the test.
    dir.write("logs/zz-again.log", readBytes(kFixture / "logs/xz2bb.log"));
    // missing.log is named as an input but never written. The other bad files are found through
    // the folder, so both ways of naming an input are covered.
    Options options;
    options.inputs = {(dir / "logs").string(), (dir / "missing.log").string()};
    options.outputFolder = (dir / "out").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitFileProblem);
    const std::string listed = err.str();
    for (const char* expected :
         {"missing.log: finns inte\n", "zz-binary.log: binär fil, inte en logg\n",
          "zz-empty.log: tom fil\n",
          "xz2bb.log: samma anrop (XZ2BB) som zz-again.log, som används i stället (den nyare "
          "filen)\n"})
        EXPECT_NE(listed.find(expected), std::string::npos) << expected << "\n" << listed;
    // The logs themselves give the same tables as without the others.
    EXPECT_EQ(readBytes(dir / "out/single-op.csv"), readBytes(kFixture / "expected/single-op.csv"));
    EXPECT_NE(readBytes(dir / "out/resultat.html").find("<td>zz-empty.log</td><td>tom fil</td>"),
              std::string::npos);
}

TEST(Fixture, ARunLeavesItsOwnResultsAndTouchesNoOtherFile) {
    TempFolder dir;
    // A report of a station that was in an earlier run only, and files of
    // the committee's own beside the reports.
    dir.write("out/rapporter/XZ0OLD.txt", "Kontrollrapport för XZ0OLD\nFil: old.log\n");
    // A report is removed when its file name and its heading name the same station, as with
    // XZ0OLD.txt. This file lacks the heading, and the next has the heading for XZ0OLD under
    // another name, so both must stay. XZ1AA is in the present run, so its old report is written
    // over.
    dir.write("out/rapporter/MINA.txt", "Egna anteckningar\n");
    dir.write("out/rapporter/anteckningar.txt", "Kontrollrapport för XZ0OLD\n");
    dir.write("out/rapporter/XZ1AA.txt", "Kontrollrapport för XZ1AA (förra körningen)\n");
    Options options;
    options.inputs = {(kFixture / "logs").string()};
    options.outputFolder = (dir / "out").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitOk);
    const auto written = filesUnder(dir / "out");
    EXPECT_FALSE(written.count("rapporter/XZ0OLD.txt"));
    EXPECT_EQ(written.at("rapporter/MINA.txt"), "Egna anteckningar\n");
    EXPECT_TRUE(written.count("rapporter/anteckningar.txt"));
    EXPECT_EQ(written.at("rapporter/XZ1AA.txt"),
              readBytes(kFixture / "expected/rapporter/XZ1AA.txt"));
    // The 2 are MINA.txt and anteckningar.txt. XZ1AA.txt is already among the expected files, so
    // any other leftover would make the count too high.
    EXPECT_EQ(written.size(), filesUnder(kFixture / "expected").size() + 2);
}

TEST(Fixture, TextFromOutsideReachesTheTerminalPrintable) {
    TempFolder dir;
    // Two ways for control characters to get out: this file's name, printed on err because its
    // three NUL bytes make it a problem, and the CATEGORY value of the next log, which leads to a
    // message on out.
    dir.write("logs/e\x1b[2J.log", std::string("\0\0\0", 3));
    dir.write("logs/xz9k.log", "START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: \x1b]0;titel\x07"
                               "\nQSO:  7000 CW 2007-03-18 1400 XZ9K          599    1 KO18RR "
                               "XZ1AA         599    1 JO77QQ\n");
    Options options;
    options.inputs = {(dir / "logs").string()};
    options.outputFolder = (dir / "out").string();
    std::ostringstream out, err;
    runCommittee(options, out, err, nullptr);
    for (const std::string& text : {out.str(), err.str()}) {
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
        EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
    }
    // EF BF BD is U+FFFD in UTF-8: the escape character is replaced and the harmless rest, "[2J",
    // is kept. These two checks also show that both messages were printed, without which the loop
    // above would prove nothing.
    EXPECT_NE(err.str().find("e\xEF\xBF\xBD[2J.log"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("okänd CATEGORY"), std::string::npos) << out.str();
}

TEST(Fixture, AVeryLongHeaderValueIsCutOnThePageAndWholeInTheReport) {
    TempFolder dir;
    const std::string name(300, 'N');
    dir.write("logs/xz9k.log",
              "START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\nCLUB: " + name +
                  "\nQSO:  7000 CW 2007-03-18 1400 XZ9K          599    1 "
                  "KO18RR XZ1AA         599    1 JO77QQ\n");
    Options options;
    options.inputs = {(dir / "logs").string()};
    options.outputFolder = (dir / "out").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitOk);
    const std::string page = readBytes(dir / "out/resultat.html");
    // The page has 59 letters and then "…", 60 characters in all, so a run of 60 N must not occur
    // anywhere in it. The report has all 300.
    EXPECT_EQ(page.find(name.substr(0, 60)), std::string::npos);
    EXPECT_NE(page.find(name.substr(0, 59) + "…"), std::string::npos);
    EXPECT_NE(readBytes(dir / "out/rapporter/XZ9K.txt").find("Klubb: " + name + "\n"),
              std::string::npos);
}

TEST(Fixture, OfTwoLogsForOneCallTheNewerOrTheChosenIsUsed) {
    TempFolder dir;
    // Both files get the same bytes, so only the file time or --prefer can decide between them.
    const std::string log = readBytes(kFixture / "logs/xz2bb.log");
    dir.write("logs/xz2bb-first.log", log);
    dir.write("logs/xz2bb-second.log", log);
    dir.write("logs/xz9k.log", readBytes(kFixture / "logs/xz3cc.log")); // XZ3CC's log
    const auto now = fs::file_time_type::clock::now();
    // The times are set after the writes, since writing a file renews its time, and an hour apart,
    // since files written in quick succession could be too close to tell apart.
    fs::last_write_time(dir / "logs/xz2bb-first.log", now);
    fs::last_write_time(dir / "logs/xz2bb-second.log", now - std::chrono::hours(1));
    struct Case {
        std::vector<std::string> preferred;
        std::string used, why;
    };
    // With nothing preferred the newer file wins. The other two cases choose the older one, first
    // by bare file name and then by full path, so the choice must outweigh the time in both forms.
    for (const Case& c :
         std::vector<Case>{{{}, "xz2bb-first.log", "den nyare filen"},
                           {{"xz2bb-second.log"}, "xz2bb-second.log", "vald med --prefer"},
                           {{(dir / "logs/xz2bb-second.log").string()},
                            "xz2bb-second.log",
                            "vald med --prefer"}}) {
        Options options;
        options.inputs = {(dir / "logs").string()};
        options.outputFolder = (dir / "out").string();
        options.preferred = c.preferred;
        std::ostringstream out, err;
        // The status is the same even when the committee has chosen: the log left out is still
        // listed as a problem.
        EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitFileProblem);
        const std::string other =
            c.used == "xz2bb-first.log" ? "xz2bb-second.log" : "xz2bb-first.log";
        EXPECT_NE(err.str().find(other + ": samma anrop (XZ2BB) som " + c.used +
                                 ", som används i stället (" + c.why + ")\n"),
                  std::string::npos)
            << err.str();
        EXPECT_NE(out.str().find("xz9k.log: CALLSIGN XZ3CC stämmer inte med filnamnet\n"),
                  std::string::npos)
            << out.str();
    }
}

TEST(Fixture, AnOutputFolderThatCannotBeMadeIsReported) {
    TempFolder dir;
    // An ordinary file stands where the output folder should be, so the folder cannot be made.
    dir.write("file", "not a folder");
    Options options;
    options.inputs = {(kFixture / "logs").string()};
    options.outputFolder = (dir / "file").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCommittee(options, out, err, nullptr), kExitFileProblem);
    EXPECT_NE(err.str().find("mappen kan inte skapas"), std::string::npos) << err.str();
    // The run must not announce results that it had nowhere to write.
    EXPECT_EQ(out.str().find("Resultat:"), std::string::npos);
}

} // namespace
} // namespace kvist::committee
