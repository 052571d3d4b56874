// Folders that go bad under the program: the current folder (where
// "Backup.log" goes) made read-only or removed, the profile file's folders
// unusable, and a profile file of random bytes. Each gives its message (a
// backup that has to go elsewhere only once) and loses nothing the user
// typed.
#include "header/call_book.h"
#include "header/new_log_dialog.h"
#include "support/app_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <random>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

class BadFolders : public AppFixture {
  protected:
    NewLogDriver dlg() { return ui.newLog(); }
    // "Ny Logg", a call sign left with Tab, and what OK needs.
    void newLog(const QString& call) {
        ui.find(mainWindow::newLogAction)->trigger();
        ASSERT_TRUE(dlg().window().isVisible());
        QApplication::setActiveWindow(&dlg().window());
        dlg().find(newLogDialog::callField)->setFocus(Qt::TabFocusReason);
        type(dlg().find(newLogDialog::callField), call);
        key(dlg().find(newLogDialog::callField), Qt::Key_Tab);
        dlg().find(newLogDialog::categoryList)->setCurrentIndex(0);
        dlg().find(newLogDialog::locatorField)->setText(QStringLiteral("KO18RR"));
        dlg().find(newLogDialog::nameField)->setText(QStringLiteral("Åsa Öberg"));
        dlg().find(newLogDialog::clubBox)->setCurrentIndex(18);
        QTest::mouseClick(dlg().find(newLogDialog::okButton), Qt::LeftButton);
    }
    // The windows again, with other folders for the profile file.
    void restartWith(const AppPaths& p) {
        paths = p;
        restart();
    }
};

TEST_F(BadFolders, ABackupFolderThatTurnsReadOnlyOrIsRemovedKeepsEveryQsoInTheLog) {
    struct Case {
        const char* name;
        // Spoils the current folder; false when this machine cannot.
        bool (*spoil)(const QString& folder);
    };
    const Case cases[] = {
        {"read-only",
         [](const QString& folder) {
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
             QFile probe(folder + QStringLiteral("/probe"));
             return !probe.open(QIODevice::WriteOnly); // root writes anyway
         }},
        {"removed", [](const QString& folder) { return QDir(folder).removeRecursively(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("contest"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QDir::setCurrent(folder);
        ui.lines().setText(u"START-OF-LOG: 2.0");
        prepareRow();
        typeQso(QStringLiteral("SM5ABC"), QStringLiteral("12"), QStringLiteral("JO89AB"));
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/Backup.log")));
        if (!c.spoil(folder)) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QDir::setCurrent(work.path());
            continue;
        }
        dialogs.clearShown();

        typeQso(QStringLiteral("OH2XYZ"), QStringLiteral("7"), QStringLiteral("KP20LE"));
        typeQso(QStringLiteral("LA9AA"), QStringLiteral("3"), QStringLiteral("JO59JW"));
        // The backup goes to the user's data folder; the first failure says
        // so once, naming both folders, and the row goes on.
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString m = dialogs.messages().at(0);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Cannot create file \"Backup.log\". ")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(folder)) << m.toStdString();
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(paths.dataFolder))) << m.toStdString();
        EXPECT_EQ(dialogs.shownOf(Kind::Message)[0].icon, MsgIcon::Warning);
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1),
                  QStringLiteral("Backup.log i ") + QDir::toNativeSeparators(paths.dataFolder));
        const QByteArray spare = fileBytes(paths.dataFolder + QStringLiteral("Backup.log"));
        for (const char* call : {"SM5ABC", "OH2XYZ", "LA9AA"})
            EXPECT_TRUE(spare.contains(call)) << call;
        EXPECT_EQ(spare, fileBytes(paths.dataFolder + QStringLiteral("Backup.log")));
        const QStringList lines = logText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[2].contains(QStringLiteral("OH2XYZ")));
        EXPECT_TRUE(lines[3].contains(QStringLiteral("LA9AA")));
        EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("13"));
        EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());

        // Saved elsewhere, all three are there.
        dialogs.answerSave(scratch.filePath(QStringLiteral("saved.log")));
        ui.find(mainWindow::saveAsAction)->trigger();
        const QByteArray saved = fileBytes(scratch.filePath(QStringLiteral("saved.log")));
        for (const char* call : {"SM5ABC", "OH2XYZ", "LA9AA"})
            EXPECT_TRUE(saved.contains(call)) << call;
        dialogs.clearShown();

        // The folder usable again: the backup is back beside the log, the
        // status bar's note goes, and no box.
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir::setCurrent(folder);
        typeQso(QStringLiteral("DL1ABC"), QStringLiteral("5"), QStringLiteral("JO40"));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_TRUE(fileBytes(folder + QStringLiteral("/Backup.log")).contains("DL1ABC"));
        EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
        QFile::remove(paths.dataFolder + QStringLiteral("Backup.log"));
        QDir::setCurrent(work.path());
    }
}

TEST_F(BadFolders, NoFolderForTheProfileFileGivesTheMessageAndKeepsTheDialog) {
    // The program folder cannot be written (it is gone) and the data folder
    // cannot be made: a file stands where its parent folder should be.
    QFile blocker(work.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppPaths p = paths;
    p.programFolder = work.filePath(QStringLiteral("gone/"));
    p.dataFolder = blocker.fileName() + QStringLiteral("/Kvistlogg/");
    restartWith(p);
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nQSO: typed before"));

    newLog(QStringLiteral("XZ9K"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("Cannot create file \"%1CallBook.dat\". ").arg(p.dataFolder)))
        << dialogs.messages()[0].toStdString();
    // The dialog stays with what was typed; the log is not replaced.
    EXPECT_TRUE(dlg().window().isVisible());
    EXPECT_EQ(dlg().find(newLogDialog::callField)->text(), QStringLiteral("XZ9K"));
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("Åsa Öberg"));
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nQSO: typed before"));
    dlg().window().hide();
}

TEST_F(BadFolders, AProfileFileOfRandomBytesOrOfTheWrongSizeLoads) {
    std::mt19937 rng(148);
    const QString book = paths.programFolder + QStringLiteral("CallBook.dat");
    for (const int size : {0, 1, 147, 148, 149, 1500, 29600, 29601, 100000}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, '\0');
        for (char& b : bytes)
            b = static_cast<char>(rng());
        QFile f(book);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        restart(); // the profiles read afresh
        newLog(QStringLiteral("XZ9K"));
        EXPECT_TRUE(dialogs.messages().isEmpty())
            << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(dlg().window().isVisible());
        // 199 records read, none of them free (a call sign that reads as
        // nothing frees its slot): the table is full and the file stays as
        // it is; otherwise it is written back whole.
        CallBook read;
        readCallBookRecords(
            read, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        bool full = size / 148 >= 199;
        for (std::size_t r = 0; full && r < 199; ++r)
            full = !profileOf(read.records[r]).callsign.empty();
        if (full) {
            EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1),
                      QStringLiteral("CallBoock full"));
            EXPECT_EQ(fileBytes(book), bytes);
        } else {
            EXPECT_EQ(fileBytes(book).size(), 29600) << "written back whole";
        }
        EXPECT_TRUE(logText().startsWith(QStringLiteral("START-OF-LOG: 2.0\nCALLSIGN: XZ9K\n")));
        dialogs.clearShown();
    }
}

} // namespace
} // namespace kvist::testing
