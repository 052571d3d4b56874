// Where the profile file is read from and written to, for each state of the
// program's folder and the data folder, and loading and storing through it;
// no window.
#include "header/profile_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kvist {
namespace {

// Each test gets its own temporary root with separate program, data and work folders. SetUp
// creates the program and work folders but not the data folder, so a test that expects the data
// folder to exist must make it.
class ProfileStoreTest : public ::testing::Test {
  protected:
    // The folder names end in a slash because the tests append the file name directly, and
    // AppPaths is filled in the same form.
    QString program() const { return root.path() + QStringLiteral("/program/"); }
    QString data() const { return root.path() + QStringLiteral("/data/"); }
    QString work() const { return root.path() + QStringLiteral("/work/"); }

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(program());
        QDir().mkpath(work());
        previous = QDir::currentPath();
        // The current folder is one of the places the store reads from, and it belongs to the
        // whole process. It is therefore moved into the temporary root here and put back in
        // TearDown, before the root is deleted.
        QDir::setCurrent(work());
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        // A failed ASSERT in the folder test can leave the file read-only, and Windows will not
        // delete such a file. If the file is missing, the call just returns false.
        QFile::setPermissions(program() + QStringLiteral("CallBook.dat"),
                              QFile::ReadOwner | QFile::WriteOwner);
    }

    QTemporaryDir root;
    QString previous;
};

TEST_F(ProfileStoreTest, ReadAndWritePathsForEachFolderState) {
    const QString programBook = program() + QStringLiteral("CallBook.dat");
    const QString dataBook = data() + QStringLiteral("CallBook.dat");
    const QString workBook = work() + QStringLiteral("CallBook.dat");
    struct Case {
        const char* name;
        bool programFolderExists;
        bool readOnlyFile;
        bool dataFolder;
        QString write;
        QStringList read;
    };
    // The rule behind the table: the write path is also the first read path, and the remaining
    // places follow. With the program folder missing, the data folder is written, then read before
    // the program and work folders. Without a data folder the read list shrinks to two.
    const Case cases[] = {
        {"writable program folder",
         true,
         false,
         true,
         programBook,
         {programBook, workBook, dataBook}},
        {"program folder missing", false, false, true, dataBook, {dataBook, programBook, workBook}},
        {"read-only file beside the program",
         true,
         true,
         true,
         dataBook,
         {dataBook, programBook, workBook}},
        {"no data folder: beside the program all the same",
         false,
         false,
         false,
         programBook,
         {programBook, workBook}},
    };
    for (const Case& c : cases) {
        AppPaths paths;
        // SetUp has already made the program folder, so the missing case needs another name that
        // nothing creates.
        paths.programFolder =
            c.programFolderExists ? program() : root.path() + QStringLiteral("/not-there/");
        paths.dataFolder = c.dataFolder ? data() : QString();
        QFile::remove(programBook);
        if (c.readOnlyFile) {
            QFile f(programBook);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            QFile::setPermissions(programBook, QFile::ReadOwner);
        }
        const ProfileStore store(paths);
        const QString expectedProgram = paths.programFolder + QStringLiteral("CallBook.dat");
        QStringList read = c.read;
        // The table is written with the existing program folder. For a missing one, the entry
        // ending in /program/CallBook.dat becomes /not-there/CallBook.dat, while the data and work
        // entries stay as they are.
        read.replaceInStrings(programBook, expectedProgram);
        EXPECT_EQ(store.writePath(), c.write == programBook ? expectedProgram : c.write) << c.name;
        EXPECT_EQ(store.readPaths(), read) << c.name;
        QFile::setPermissions(programBook, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(programBook);
    }
}

TEST_F(ProfileStoreTest, StoresWritesAndFindsAgainAfterALoad) {
    AppPaths paths;
    paths.programFolder = program();
    paths.dataFolder = data();
    ProfileStore store(paths);
    store.load(); // no file anywhere: the example profile
    EXPECT_TRUE(findCallBookRecord(store.book(), u"XX0Q").has_value());
    EXPECT_FALSE(QFile::exists(store.programPath()));

    StationProfile typed;
    typed.callsign = u"SM5XYZ";
    typed.name = u"Åsa Öberg";
    typed.locator = u"JO89XX ";
    ASSERT_TRUE(store.store(typed));
    EXPECT_EQ(QFileInfo(store.programPath()).size(), 29600);

    // A second store on the same paths has to get the profile from the disk, so the values held in
    // memory by the first cannot make the checks pass.
    ProfileStore again(paths);
    again.load();
    const std::optional<StationProfile> found = again.find(u"SM5XYZ");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, u"Åsa Öberg");
    EXPECT_EQ(found->locator, u"JO89XX"); // stored trimmed
    // A lookup needs the whole call: SM5XY is only the beginning of SM5XYZ and finds nothing.
    EXPECT_FALSE(again.find(u"SM5XY").has_value());
}

} // namespace
} // namespace kvist
