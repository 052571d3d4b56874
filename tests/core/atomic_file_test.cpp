#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kvist {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kvist-atomic-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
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

TEST_F(AtomicFile, ALinkStaysALinkToTheNewContent) {
    const fs::path real = dir_ / "real.txt";
    const fs::path link = dir_ / "link.txt";
    ASSERT_EQ(writeFileAtomically(real, "old"), std::nullopt);
    fs::create_symlink(real, link);
    EXPECT_EQ(writeFileAtomically(link, "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real), "new");
}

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

TEST_F(AtomicFile, ATailWriteGoesOnInTheSameFileAndOnlyWhileItIsTheOneWritten) {
    const fs::path target = dir_ / "Backup.log";
    ASSERT_EQ(writeFileAtomically(target, "START\r\nEND"), std::nullopt);
    const std::optional<FileStamp> first = stampOf(target);
    ASSERT_TRUE(first);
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
    EXPECT_EQ(read(target), "START\r\nQ");

    // A stamp that is not the file's any more: nothing is written.
    const FileStamp stale = w.stamp;
    ASSERT_EQ(writeFileAtomically(target, "replaced by someone"), std::nullopt);
    EXPECT_EQ(writeFileTail(target, stale, 8, "X").outcome, TailWrite::Outcome::NotTheFile);
    EXPECT_EQ(read(target), "replaced by someone");
    // Nor past the end of the file, nor to a file that is gone.
    const FileStamp now = *stampOf(target);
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
    EXPECT_EQ(*reason, std::strerror(EISDIR));
    EXPECT_EQ(names(), std::vector<std::string>{"Backup.log"});
}

} // namespace
} // namespace kvist
