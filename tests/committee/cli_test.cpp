// kvistlogg-check as the committee runs it: the built program on the
// fixture, its output, its files and its exit statuses.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using kvist::committee::testing::readBytes;
using kvist::committee::testing::TempFolder;

// KVIST_TEST_DATA is a path the build defines. It has to be absolute, because the program runs
// with a temporary folder as its working directory.
const fs::path kFixture = fs::path(KVIST_TEST_DATA) / "committee";

// What one run left behind. The status stays -1 when the program could not be started or did not
// exit normally, so it cannot be mistaken for an exit status.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The program with `arguments` (already quoted for the shell), started in
// `folder` with no terminal on any side.
ProgramRun run(const TempFolder& folder, const std::string& arguments) {
    // The change of directory makes relative arguments such as "-o out" land in the temporary
    // folder, where the two output files go as well. Paths are wrapped in single quotes and so
    // must not contain one themselves.
    const std::string command = "cd '" + folder.path().string() +
                                "' && '" KVIST_CHECK_PROGRAM "' " + arguments +
                                " </dev/null >stdout.txt 2>stderr.txt";
    // std::system returns a wait status, not the exit status, so it is decoded with the wait
    // macros, and only when the process ended by exiting.
    const int raw = std::system(command.c_str());
    ProgramRun r;
    if (raw != -1 && WIFEXITED(raw))
        r.status = WEXITSTATUS(raw);
    r.out = readBytes(folder / "stdout.txt");
    r.err = readBytes(folder / "stderr.txt");
    return r;
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

TEST(Program, ChecksTheFixtureAndWritesTheExpectedPage) {
    TempFolder dir;
    const ProgramRun r = run(dir, "-o out " + quoted(kFixture / "logs"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Testen antagen: ZRF-MT-CW, den test flest loggar anger (5 av 5); ange "
                     "--contest för att välja.\n"
                     "Testens tid antagen: 2007-03-18 1400-1500 UTC, de 60 minuter med flest QSO "
                     "den dag flest loggar har; ange --period för att välja.\n"
                     "crafted.log: Missing \"ADDRESS:\" keyword\n"
                     "crafted.log:13: Felaktigt Call:, \"XZ6FF         \" \n"
                     "xz1aa.log:22: Fel i körd station:, \"              \" Felaktig anropssignal\n"
                     "5 loggar, 18 QSO-rader.\n"
                     "Resultat: out/resultat.html\n");
    EXPECT_EQ(r.err, ""); // no progress line without a terminal
    // Pages are compared byte for byte, so a change in wording, encoding or line ends needs new
    // expected files.
    EXPECT_EQ(readBytes(dir / "out/resultat.html"), readBytes(kFixture / "expected/resultat.html"));
    EXPECT_EQ(readBytes(dir / "out/rapporter/XZ1AA.txt"),
              readBytes(kFixture / "expected/rapporter/XZ1AA.txt"));
}

TEST(Program, FilesThatCannotBeReadAreListedWithStatusOne) {
    TempFolder dir;
    // The length is given because the bytes contain NULs: without it the string would end after
    // the first 8 of its 16 bytes.
    dir.write("photo.log", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const ProgramRun r =
        run(dir, "-o out photo.log nowhere.log " + quoted(kFixture / "logs/xz2bb.log"));
    // One readable log is enough for a result page, yet the status still reports the two files
    // left out. They are listed with nowhere.log first, though photo.log was given first.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kvistlogg-check: filer som inte användes:\n"
                     "  nowhere.log: finns inte\n"
                     "  photo.log: binär fil, inte en logg\n");
    EXPECT_TRUE(fs::exists(dir / "out/resultat.html"));
}

TEST(Program, WrongUsageGivesStatusTwoAndWritesNothing) {
    TempFolder dir;
    // No log at all, an unknown flag, a tolerance that is no number, a flag without its value and
    // a value that is not accepted.
    for (const std::string args :
         {"", "--bogus a.log", "-t fem a.log", "-o", "--accept=nil a.log"}) {
        const ProgramRun r = run(dir, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("Skriv \"kvistlogg-check --help\" för hjälp."), std::string::npos)
            << args << r.err;
    }
    // None of these runs names an output folder, so this looks for the folder "resultat" instead.
    EXPECT_FALSE(fs::exists(dir / "resultat"));
}

TEST(Program, HelpAndVersion) {
    TempFolder dir;
    const ProgramRun help = run(dir, "--help");
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 matches only at the very start, so the text after the first line, like
    // the version number below, may change freely.
    EXPECT_EQ(help.out.rfind("Användning: kvistlogg-check [FLAGGOR] LOGG...\n", 0), 0u);
    const ProgramRun version = run(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("kvistlogg-check (Kvistlogg) ", 0), 0u);
}

} // namespace
