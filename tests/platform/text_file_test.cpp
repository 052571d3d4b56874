// Whole-file reading and writing with the standard error texts.
#include "core/errors.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvist {
namespace {

TEST(TextFile, WritesWindows1252WithCrLfAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.log"));
    writeLogFile(path, u"START-OF-LOG: 2.0\nNAME: Åsa\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("START-OF-LOG: 2.0\r\nNAME: \xC5sa\r\n"));
    EXPECT_EQ(readLogFile(path), u"START-OF-LOG: 2.0\nNAME: Åsa\n");
}

TEST(TextFile, AMissingFileGivesTheOpenErrorWithItsFullName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.log"));
    try {
        readLogFile(path);
        ADD_FAILURE() << "read a missing file";
    } catch (const FileOpenError& e) {
        EXPECT_TRUE(toQ(e.message()).startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)));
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace
} // namespace kvist
