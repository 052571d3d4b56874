/*
 * Checks how paths from the command line become log bytes: files and folders are expanded into
 * single files, a file is read up to a byte limit, and its bytes are judged to be a log or not.
 * The tests build real files in a TempFolder and compare the Swedish reasons word for word, so a
 * changed wording fails here. A missing file passes the expansion without a problem and is refused
 * only when it is read.
 */
#include "committee/input_files.h"

#include "core/log_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kvist::committee {
namespace {

using testing::TempFolder;

const std::string kLog = "START-OF-LOG: 2.0\r\nCALLSIGN: XZ9K\r\n";

TEST(ReadLimited, ReadsARegularFileUpToTheLimit) {
    TempFolder dir;
    const auto p = dir.write("a.log", kLog);
    // The limit is the exact size of the file, so the bound is inclusive; a 1000-byte file against
    // 999 is refused in the next test.
    const ReadResult r = readLimited(p, kLog.size());
    EXPECT_FALSE(r.problem);
    EXPECT_EQ(r.bytes, kLog);
}

TEST(ReadLimited, RefusesWithAReasonAndReadsNothingOfWhatItRefuses) {
    TempFolder dir;
    const auto big = dir.write("big.log", std::string(1000, 'x'));
    const auto fifo = dir / "pipe.log";
    // Nothing opens the other end of this pipe, so a plain blocking open for reading would hang
    // the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto locked = dir.write("locked.log", kLog);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    struct Case {
        std::filesystem::path path;
        Text reason;
    };
    std::vector<Case> cases = {
        {big, u"för stor för en logg (1000 byte, högst 999)"},
        {fifo, u"är inte en vanlig fil"}, // and not waited on
        {dir.path(), u"är en mapp"},
        {dir / "missing.log", u"finns inte"},
        {dir / "missing/a.log", u"finns inte"},
    };
    if (::geteuid() != 0) // root reads anything
        cases.push_back({locked, u"saknar rätt att läsa filen"});
    for (const Case& c : cases) {
        const ReadResult r = readLimited(c.path, 999);
        ASSERT_TRUE(r.problem) << c.path;
        EXPECT_EQ(*r.problem, c.reason) << c.path;
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST(NotALog, EmptyBinaryAndOtherTextsAreRefused) {
    struct Case {
        std::string bytes;
        std::optional<Text> reason;
    };
    const std::vector<Case> cases = {
        {kLog, std::nullopt},
        {"QSO:  7000 CW 2007-03-18 1408 XZ9K\r\n", std::nullopt},
        {kLog + "\x1a", std::nullopt}, // a DOS end-of-file mark
        {"", Text(u"tom fil")},
        {kLog + std::string(2, '\0'), std::nullopt}, // a stray NUL or two at the end
        {kLog + std::string(1, '\0') + kLog, Text(u"binär fil, inte en logg")},
        {"START-OF-LOG:\x01\x02\x03\x04\x05\x06\x07\x08", Text(u"binär fil, inte en logg")},
        {"<ADIF_VER:5>3.1.0\r\n<EOH>\r\n",
         Text(u"inte en logg: ingen rad börjar med START-OF-LOG: eller QSO:")},
        {"  QSO: indented\r\n",
         Text(u"inte en logg: ingen rad börjar med START-OF-LOG: eller QSO:")},
    };
    // Binary content outweighs the tag: eight control bytes after START-OF-LOG: are refused, while
    // two NULs at the very end pass and one NUL between two logs does not.
    for (const Case& c : cases)
        EXPECT_EQ(notALog(c.bytes, decodeReceivedLog(c.bytes)), c.reason) << c.bytes;
}

TEST(ExpandInputs, FoldersGiveTheirLogsSortedAndEachFileOnce) {
    TempFolder dir;
    dir.write("logs/b.log", kLog);
    dir.write("logs/A.LOG", kLog);
    dir.write("logs/c.cbr", kLog);
    dir.write("logs/notes.txt", "hej");
    dir.write("logs/.hidden.log", kLog);
    dir.write("logs/sub/d.log", kLog);
    std::filesystem::create_directories(dir / "empty");
    std::vector<FileProblem> problems;
    // The folder has a trailing slash and b.log is named a second time by its own path, yet it
    // comes out once. The text file, the hidden file and the subfolder are passed over without a
    // problem being reported.
    const std::vector<InputFile> files =
        expandInputs({(dir / "logs").string() + "/", (dir / "logs/b.log").string(),
                      (dir / "x.log").string(), (dir / "empty").string()},
                     problems);
    std::vector<Text> names;
    for (const InputFile& f : files)
        names.push_back(f.fileName);
    EXPECT_EQ(names, (std::vector<Text>{u"A.LOG", u"b.log", u"c.cbr", u"x.log"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].fileName, u"empty");
    EXPECT_EQ(problems[0].reason, u"mappen har inga loggar (*.log, *.cbr)");
}

} // namespace
} // namespace kvist::committee
