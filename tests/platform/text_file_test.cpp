// Whole-file reading and writing with the standard error texts.
#include "core/errors.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace kvist {
namespace {

TEST(TextFile, WritesWindows1252WithCrLfAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.log"));
    writeLogFile(path, u"START-OF-LOG: 2.0\nNAME: Åsa\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as raw bytes, so the CR LF pairs are visible. Å is the single byte C5 in Windows-1252;
    // the escape ends there because "s" is no hex digit.
    EXPECT_EQ(f.readAll(), QByteArray("START-OF-LOG: 2.0\r\nNAME: \xC5sa\r\n"));
    EXPECT_EQ(readLogFile(path), u"START-OF-LOG: 2.0\nNAME: Åsa\n");
}

TEST(TextFile, AMissingFileGivesTheOpenErrorWithItsFullName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.log"));
    try {
        readLogFile(path);
        // Reached only when nothing was thrown. The exception is caught by hand because its
        // message is checked too.
        ADD_FAILURE() << "read a missing file";
    } catch (const FileOpenError& e) {
        EXPECT_TRUE(
            toQ(e.message()).startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)));
    }
}

TEST(TextFile, AFailedWriteLeavesTheOldFileWholeAndNoLeftovers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/log.log"));
    // A folder that does not exist: nothing can be created.
    EXPECT_THROW(writeLogFile(path, u"X"), FileCreateError);
    // A target that is a folder: the old "file" stays and no temporary file is left.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.log")));
    try {
        writeLogFile(dir.filePath(QStringLiteral("taken.log")), u"X");
        ADD_FAILURE() << "wrote over a folder";
    } catch (const FileCreateError& e) {
        EXPECT_TRUE(toQ(e.message()).startsWith(QStringLiteral("Cannot create file \"")));
    }
    // QDir::Files leaves out the folder taken.log, so any entry here would be a leftover temporary
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// Lets this process write files of at most `bytes` bytes, as a nearly full
// disk would, until it goes out of scope.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
        // returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead
        rlimit limit = saved_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so no write can meet the low limit with the
        // signal active again. Both settings hold for the whole process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST(TextFile, AWriteCutShortByAFullDiskFailsAndLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("XZ9K_MT0703_CW.log"));
    const Text old = u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nEND-OF-LOG:";
    writeLogFile(path, old);
    // The lambda closes the file before the next write, and an unreadable file gives an empty
    // array, which the check below catches.
    const QByteArray oldBytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(oldBytes.isEmpty());

    // Each added line is 66 characters plus CR LF, 68 bytes, so 200 of them add 13600 bytes.
    Text longer = old;
    for (int i = 0; i < 200; ++i)
        longer += u"\nQSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ";
    {
        // With 100 bytes to spare there is room for one more line but not two, so the write fails
        // partway and not at its start. The block ends the limit before the files are examined.
        FileSizeLimit limit(static_cast<rlim_t>(oldBytes.size()) + 100);
        ASSERT_TRUE(limit.ok());
        try {
            writeLogFile(path, longer);
            ADD_FAILURE() << "a write that did not fit was taken as done";
        } catch (const FileCreateError& e) {
            const QString message = toQ(e.message());
            EXPECT_TRUE(
                message.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)));
            // The reason must come from the failed write; "Unknown error" would mean it was lost
            // on the way to the message.
            EXPECT_FALSE(message.endsWith(QStringLiteral("Unknown error")))
                << "the system's reason: " << message.toStdString();
        }
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("XZ9K_MT0703_CW.log")})
        << "no half-written file is left behind";
}

} // namespace
} // namespace kvist
