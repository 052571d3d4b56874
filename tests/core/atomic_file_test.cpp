/*
 * Tests writing files whole, one at a time, many at once or in a batch, and writing on from a
 * given place in a known file. Success is an empty optional and failure a reason in words, except
 * for the tail write, which gives an outcome and a new stamp. A batch's files appear at commit,
 * and a batch dropped before that must leave nothing. Many tests end by listing the folder, where
 * a temporary file left behind would show.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvist {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("kvist-atomic-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and the tests compare
        // whole listings.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary, so that line ends and zero bytes come back as they are. A file that cannot be opened
    // reads as empty, so an empty result does not prove that it exists.
    static std::string read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Only the names directly in the folder, not those further down. They are sorted because a
    // directory iterator has no fixed order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
};

TEST_F(AtomicFile, WritesAndReplacesKeepingThePermissionsOfTheOldFile) {
    const fs::path target = dir_ / "a.txt";
    EXPECT_EQ(writeFileAtomically(target, "first"), std::nullopt);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The length is given because a plain literal would end at the zero byte: 6 letters, the zero
    // and 4 letters make 11.
    EXPECT_EQ(writeFileAtomically(target, std::string("second\0line", 11)), std::nullopt);
    EXPECT_EQ(read(target), std::string("second\0line", 11));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});
}

TEST_F(AtomicFile, AFailedWriteLeavesTheTargetAndNoFileOfItsOwn) {
    // A target that is a folder with something in it cannot be replaced.
    fs::create_directories(dir_ / "taken" / "inside");
    const std::optional<std::string> reason = writeFileAtomically(dir_ / "taken", "x");
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->empty());
    EXPECT_TRUE(fs::is_directory(dir_ / "taken" / "inside"));
    EXPECT_EQ(names(), std::vector<std::string>{"taken"});
    // A folder that does not exist.
    EXPECT_TRUE(writeFileAtomically(dir_ / "missing" / "a.txt", "x"));
}

// A rename onto the link itself would put a plain file in its place and leave real.txt with the
// old content, so the write has to go to what the link points at.
TEST_F(AtomicFile, ALinkStaysALinkToTheNewContent) {
    const fs::path real = dir_ / "real.txt";
    const fs::path link = dir_ / "link.txt";
    ASSERT_EQ(writeFileAtomically(real, "old"), std::nullopt);
    fs::create_symlink(real, link);
    EXPECT_EQ(writeFileAtomically(link, "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real), "new");
}

// The reasons come in the order of the files, and a failure in the middle does not keep c.txt from
// being written.
TEST_F(AtomicFile, ManyFilesAtOnceEachWrittenOrItsReason) {
    fs::create_directories(dir_ / "sub");
    const auto reasons = writeFilesAtomically(
        {{dir_ / "a.txt", "a"}, {dir_ / "missing" / "b.txt", "b"}, {dir_ / "sub" / "c.txt", "c"}});
    ASSERT_EQ(reasons.size(), 3u);
    EXPECT_EQ(reasons[0], std::nullopt);
    EXPECT_TRUE(reasons[1]);
    EXPECT_EQ(reasons[2], std::nullopt);
    EXPECT_EQ(read(dir_ / "a.txt"), "a");
    EXPECT_EQ(read(dir_ / "sub" / "c.txt"), "c");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "sub"}));
}

// Each successful tail write gives the stamp that the next one has to show. The offset says where
// the new bytes start, and what stood from there on is gone.
TEST_F(AtomicFile, ATailWriteGoesOnInTheSameFileAndOnlyWhileItIsTheOneWritten) {
    const fs::path target = dir_ / "Backup.log";
    ASSERT_EQ(writeFileAtomically(target, "START\r\nEND"), std::nullopt);
    const std::optional<FileStamp> first = stampOf(target);
    ASSERT_TRUE(first);
    // START, a line end of two bytes and END make 10, so offset 10 is the end of the file; the 7
    // bytes added there make 17.
    EXPECT_EQ(first->size, 10u);

    // Written on at the end: the same file, longer.
    TailWrite w = writeFileTail(target, *first, 10, "\r\nQSO 1");
    ASSERT_EQ(w.outcome, TailWrite::Outcome::Written) << w.reason;
    EXPECT_EQ(read(target), "START\r\nEND\r\nQSO 1");
    EXPECT_EQ(w.stamp.inode, first->inode);
    EXPECT_EQ(w.stamp.size, 17u);
    EXPECT_EQ(stampOf(target), w.stamp);
    // Over the last line, and shorter than before: the file ends where the
    // bytes do.
    w = writeFileTail(target, w.stamp, 7, "Q");
    ASSERT_EQ(w.outcome, TailWrite::Outcome::Written) << w.reason;
    // Bytes 0 to 6 are START and its line end. Q becomes byte 7, and the 10 old bytes from there
    // on are gone.
    EXPECT_EQ(read(target), "START\r\nQ");

    // A stamp that is not the file's any more: nothing is written.
    const FileStamp stale = w.stamp;
    ASSERT_EQ(writeFileAtomically(target, "replaced by someone"), std::nullopt);
    // Offset 8 is not past the end of either the old file or the new one, so it is the stamp alone
    // that stops this write.
    EXPECT_EQ(writeFileTail(target, stale, 8, "X").outcome, TailWrite::Outcome::NotTheFile);
    EXPECT_EQ(read(target), "replaced by someone");
    // Nor past the end of the file, nor to a file that is gone.
    const FileStamp now = *stampOf(target);
    // The stamp is right this time, but a write starting one byte past the end would leave a gap.
    EXPECT_EQ(writeFileTail(target, now, now.size + 1, "X").outcome,
              TailWrite::Outcome::NotTheFile);
    fs::remove(target);
    EXPECT_EQ(writeFileTail(target, now, 0, "X").outcome, TailWrite::Outcome::NotTheFile);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(stampOf(target));
    EXPECT_FALSE(stampOf(dir_)) << "a folder is no file";
}

TEST_F(AtomicFile, AFolderInTheWayIsToldBeforeAnythingIsWritten) {
    fs::create_directories(dir_ / "Backup.log");
    const std::optional<std::string> reason = writeFileAtomically(dir_ / "Backup.log", "x");
    ASSERT_TRUE(reason);
    // Compared with strerror itself, since its wording depends on the system and the locale.
    EXPECT_EQ(*reason, std::strerror(EISDIR));
    EXPECT_EQ(names(), std::vector<std::string>{"Backup.log"});
}

TEST_F(AtomicFile, ManyMoreFilesThanMayBeOpenAtOnce) {
    // Room for a few more open files than now: each file is closed once it
    // is written.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    int open = 0;
    // F_GETFD fails on a number that is not open, so this counts the descriptors in use below
    // 4096.
    for (int fd = 0; fd < 4096; ++fd)
        open += ::fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    struct rlimit low = old;
    // Only the soft limit is lowered, so that it can be raised again without privileges. With 5
    // open, say, the limit is 13, far below the 300 files.
    low.rlim_cur = static_cast<rlim_t>(open + 8);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<std::string> contents;
    std::vector<FileToWrite> files;
    for (int i = 0; i < 300; ++i)
        contents.push_back("file " + std::to_string(i));
    for (int i = 0; i < 300; ++i)
        files.push_back(
            {dir_ / ("f" + std::to_string(i) + ".txt"), contents[static_cast<std::size_t>(i)]});
    const auto reasons = writeFilesAtomically(files);
    // Put back before the checks, because the limit holds for the whole process and would reach
    // the tests that follow.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(reasons[static_cast<std::size_t>(i)], std::nullopt) << i;
        EXPECT_EQ(read(dir_ / ("f" + std::to_string(i) + ".txt")),
                  contents[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(names().size(), 300u);
}

// An inode that stays shows a file left alone, and a new one shows a file replaced. Content alone
// could not tell a skipped write from one that wrote the same.
TEST_F(AtomicFile, ABatchLeavesAFileThatWouldBeTheSameAsItIs) {
    const fs::path a = dir_ / "a.txt", b = dir_ / "b.txt", c = dir_ / "c.txt";
    ASSERT_EQ(writeFileAtomically(a, "same"), std::nullopt);
    ASSERT_EQ(writeFileAtomically(b, "first part, second part"), std::nullopt);
    ASSERT_EQ(writeFileAtomically(c, "old"), std::nullopt);
    struct stat before[3]{};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(::stat(std::array{a, b, c}[static_cast<std::size_t>(i)].c_str(), &before[i]), 0);
    AtomicFileBatch batch;
    // With true, content equal to the file's leaves that file in place.
    EXPECT_EQ(batch.add(a, "same", true), std::nullopt);
    // In pieces, the same as the file: nothing written.
    batch.begin(b, true);
    batch.write("first part, ");
    batch.write("second part");
    EXPECT_EQ(batch.end(), std::nullopt);
    // In pieces that part from the file after its start: written whole.
    batch.begin(c, true);
    // The pieces agree with all three bytes of the old file and then go on, so the bytes already
    // matched must reach the new file as well.
    batch.write("ol");
    batch.write("der and longer");
    EXPECT_EQ(batch.end(), std::nullopt);
    // A file that is shorter than the one there is written too.
    const fs::path d = dir_ / "d.txt";
    ASSERT_EQ(writeFileAtomically(d, "longer"), std::nullopt);
    // All four bytes agree with the start of the old file; only the length tells the two apart.
    EXPECT_EQ(batch.add(d, "long", true), std::nullopt);
    EXPECT_TRUE(batch.commit().empty());
    struct stat after[3]{};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(::stat(std::array{a, b, c}[static_cast<std::size_t>(i)].c_str(), &after[i]), 0);
    EXPECT_EQ(after[0].st_ino, before[0].st_ino);
    EXPECT_EQ(after[1].st_ino, before[1].st_ino);
    EXPECT_NE(after[2].st_ino, before[2].st_ino);
    EXPECT_EQ(read(c), "older and longer");
    EXPECT_EQ(read(d), "long");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"}));
}

TEST_F(AtomicFile, AStagedFolderAppearsWholeWithItsFilesAtCommit) {
    // A folder that does not exist yet, and one that is empty: the files
    // appear with it at commit, nothing before, and nothing is left beside.
    ASSERT_EQ(::mkdir((dir_ / "empty").c_str(), 0750), 0);
    for (const char* folder : {"new", "empty"}) {
        AtomicFileBatch batch;
        ASSERT_TRUE(batch.stageFolder(dir_ / folder)) << folder;
        EXPECT_EQ(batch.add(dir_ / folder / "a.txt", "a", true), std::nullopt);
        batch.begin(dir_ / folder / "b.txt", true);
        batch.write("b, ");
        batch.write("in pieces");
        EXPECT_EQ(batch.end(), std::nullopt);
        // Outside the staged folder but in the same batch. The second round replaces the content
        // of the first.
        EXPECT_EQ(batch.add(dir_ / "beside.txt", folder), std::nullopt);
        // Asks for the file and not the folder, since the folder named empty is there from the
        // start.
        EXPECT_FALSE(fs::exists(dir_ / folder / "a.txt")) << folder;
        EXPECT_TRUE(batch.commit().empty());
        EXPECT_EQ(read(dir_ / folder / "a.txt"), "a");
        EXPECT_EQ(read(dir_ / folder / "b.txt"), "b, in pieces");
        EXPECT_EQ(read(dir_ / "beside.txt"), folder);
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "empty").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u); // the empty folder's permissions stay
    EXPECT_EQ(names(), (std::vector<std::string>{"beside.txt", "empty", "new"}));
}

// A refusal is no failure of the batch, which can still be filled and committed. Swapping in a new
// folder would lose old.txt in the first case and the link in the second.
TEST_F(AtomicFile, OnlyAMissingOrEmptyFolderIsStaged) {
    // A folder with a file in it, a link to a folder and a file are not
    // staged: their files are written one by one, as without.
    fs::create_directories(dir_ / "full");
    ASSERT_EQ(writeFileAtomically(dir_ / "full" / "old.txt", "old"), std::nullopt);
    fs::create_directories(dir_ / "real");
    fs::create_directory_symlink(dir_ / "real", dir_ / "link");
    ASSERT_EQ(writeFileAtomically(dir_ / "file", "f"), std::nullopt);
    AtomicFileBatch batch;
    EXPECT_FALSE(batch.stageFolder(dir_ / "full"));
    EXPECT_FALSE(batch.stageFolder(dir_ / "link"));
    EXPECT_FALSE(batch.stageFolder(dir_ / "file"));
    EXPECT_EQ(batch.add(dir_ / "full" / "new.txt", "new"), std::nullopt);
    EXPECT_EQ(batch.add(dir_ / "link" / "x.txt", "x"), std::nullopt);
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(read(dir_ / "full" / "old.txt"), "old");
    EXPECT_EQ(read(dir_ / "full" / "new.txt"), "new");
    EXPECT_EQ(read(dir_ / "real" / "x.txt"), "x");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(names(), (std::vector<std::string>{"file", "full", "link", "real"}));
}

// The block ends without commit, so it is the batch's destructor that clears up.
TEST_F(AtomicFile, AStagedFolderNotCommittedLeavesNothing) {
    {
        AtomicFileBatch batch;
        ASSERT_TRUE(batch.stageFolder(dir_ / "new"));
        EXPECT_EQ(batch.add(dir_ / "new" / "a.txt", "a"), std::nullopt);
        // Left without end, so an unfinished file has to be cleared away too.
        batch.begin(dir_ / "new" / "b.txt");
        batch.write("b");
    }
    EXPECT_TRUE(names().empty());
}

// The folder was missing when it was staged, but commit cannot rely on that: a folder cannot be
// renamed onto one that holds files. a.txt goes in beside mine.txt instead, and this counts as no
// failure.
TEST_F(AtomicFile, AFolderFilledMeanwhileTakesTheStagedFilesOneByOne) {
    AtomicFileBatch batch;
    ASSERT_TRUE(batch.stageFolder(dir_ / "reports"));
    EXPECT_EQ(batch.add(dir_ / "reports" / "a.txt", "a"), std::nullopt);
    // Someone else makes the folder and puts a file in it before the commit.
    fs::create_directories(dir_ / "reports");
    ASSERT_EQ(writeFileAtomically(dir_ / "reports" / "mine.txt", "mine"), std::nullopt);
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(read(dir_ / "reports" / "a.txt"), "a");
    EXPECT_EQ(read(dir_ / "reports" / "mine.txt"), "mine");
    EXPECT_EQ(names(), std::vector<std::string>{"reports"});
}

// The same without a staged folder: a.txt is finished and b.txt is still open when the batch goes.
TEST_F(AtomicFile, ABatchNotCommittedLeavesNoFileOfItsOwn) {
    {
        AtomicFileBatch batch;
        EXPECT_EQ(batch.add(dir_ / "a.txt", "a"), std::nullopt);
        batch.begin(dir_ / "b.txt");
        batch.write("b");
    }
    EXPECT_TRUE(names().empty());
}

} // namespace
} // namespace kvist
