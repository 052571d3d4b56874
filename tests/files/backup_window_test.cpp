// "Backup.log" as the writer keeps it while the log changes in the real
// windows: each QSO written on at the end of the same file, every other
// change written whole after a quiet second, and a copy someone else changed
// written anew.
#include "core/atomic_file.h"
#include "core/log_file.h"
#include "files/backup_writer.h"
#include "platform/qt_text.h"
#include "support/app_fixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <random>

namespace kvist::testing {
namespace {

class Backup : public AppFixture {
  protected:
    // A QSO as the row holds it before Enter, logged with Enter.
    void enterQso(const QString& call) {
        ui.find(entryRow::workedCallField)->setText(call);
        ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("7"));
        ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO89AB"));
        ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
        key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    }
    QByteArray copy() { return fileBytes(inWork("Backup.log")); }
    QByteArray logBytes() {
        const std::string b = encodeLogFile(ui.lines().text());
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }
    // Which file "Backup.log" is now (0 for none).
    std::uint64_t inode() {
        const auto s = stampOf(std::filesystem::path(inWork("Backup.log").toStdString()));
        return s ? s->inode : 0;
    }
    // Types into the log view at `position`, as the user does.
    void typeInLog(int position, const QString& text) {
        QPlainTextEdit* view = ui.find(mainWindow::logView);
        view->setFocus();
        QTextCursor c = view->textCursor();
        c.setPosition(position);
        view->setTextCursor(c);
        for (const QChar ch : text) {
            if (ch == QLatin1Char('\r'))
                key(view, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        }
    }
};

TEST_F(Backup, EachQsoIsWrittenOnAtTheEndOfTheSameFile) {
    prepareRow();
    enterQso(QStringLiteral("SM5ABC"));
    ASSERT_EQ(copy(), logBytes());
    const std::uint64_t file = inode();
    ASSERT_NE(file, 0u);
    enterQso(QStringLiteral("OH2XYZ"));
    EXPECT_EQ(copy(), logBytes());
    EXPECT_EQ(inode(), file) << "written on, not anew";

    // After a save's end line the QSOs go in before it, and the copy still
    // ends with it.
    dialogs.answerSave(inWork("saved.log"));
    ui.find(mainWindow::saveAsAction)->trigger();
    ASSERT_TRUE(ui.lines().text().ends_with(u"\nEND-OF-LOG:"));
    enterQso(QStringLiteral("LA9AA"));
    enterQso(QStringLiteral("DL1ABC"));
    EXPECT_EQ(copy(), logBytes());
    EXPECT_TRUE(copy().endsWith("JO89AB\r\nEND-OF-LOG:"));
    EXPECT_EQ(inode(), file);
    EXPECT_FALSE(ui.backupWriter().pending());
}

// The disk has the QSO before the log view takes it: at the view's change the
// copy already ends with the line, at the log's end and before an end line.
TEST_F(Backup, AQsoIsOnTheDiskBeforeTheLogViewTakesIt) {
    prepareRow();
    enterQso(QStringLiteral("SM5ABC")); // the copy that is written on
    QByteArray atChange;
    QObject::connect(ui.find(mainWindow::logView)->document(), &QTextDocument::contentsChange,
                     [&](int, int, int added) {
                         if (added > 0)
                             atChange = copy();
                     });
    const std::uint64_t file = inode();
    enterQso(QStringLiteral("OH2XYZ"));
    EXPECT_TRUE(atChange.contains("OH2XYZ")) << atChange.right(200).toStdString();
    EXPECT_EQ(copy(), logBytes());

    dialogs.answerSave(inWork("saved.log"));
    ui.find(mainWindow::saveAsAction)->trigger();
    ASSERT_TRUE(ui.lines().text().ends_with(u"\nEND-OF-LOG:"));
    enterQso(QStringLiteral("LA9AA")); // the copy after the save, written on
    atChange.clear();
    enterQso(QStringLiteral("DL1ABC"));
    EXPECT_TRUE(atChange.endsWith("DL1ABC        599    7 JO89AB\r\nEND-OF-LOG:"))
        << atChange.right(200).toStdString();
    EXPECT_EQ(copy(), logBytes());
    EXPECT_EQ(inode(), file) << "written on, not anew";
}

TEST_F(Backup, AHandEditReachesTheCopyAfterAQuietSecondNotAtItsKey) {
    prepareRow();
    enterQso(QStringLiteral("SM5ABC"));
    const QByteArray before = copy();
    typeInLog(0, QStringLiteral("X"));
    EXPECT_EQ(copy(), before) << "nothing written at the key";
    EXPECT_TRUE(ui.backupWriter().pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.backupWriter().pending(); }, 5000));
    EXPECT_EQ(copy(), logBytes());
    EXPECT_TRUE(copy().startsWith("XSTART-OF-LOG"));

    // A QSO logged while an edit waits: its Enter writes the copy whole at once.
    typeInLog(1, QStringLiteral("Y"));
    enterQso(QStringLiteral("OH2XYZ"));
    EXPECT_FALSE(ui.backupWriter().pending());
    EXPECT_EQ(copy(), logBytes());
    EXPECT_TRUE(copy().startsWith("XYSTART-OF-LOG"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A QSO logged while the whole copy of a long log is being written after a
// hand edit: its Enter waits for that copy and then writes the QSO on at its
// end.
TEST_F(Backup, AQsoWhileTheWholeCopyIsWrittenGoesOnAtItsEnd) {
    Text log = u"START-OF-LOG: 2.0";
    const Text line = u"\nQSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR SM5ABC"
                      u"        599    7 JO89AB";
    for (int i = 0; i < 50000; ++i)
        log += line;
    loadLog(log);
    prepareRow();
    enterQso(QStringLiteral("SM5ABC"));
    typeInLog(0, QStringLiteral("X"));
    auto* quiet = ui.mainWindow().findChild<QTimer*>(QStringLiteral("backupQuietTimer"));
    ASSERT_TRUE(quiet && quiet->isActive());
    QMetaObject::invokeMethod(quiet, "timeout"); // the quiet second is over
    enterQso(QStringLiteral("OH2XYZ"));
    EXPECT_FALSE(ui.backupWriter().pending());
    EXPECT_EQ(copy(), logBytes());
    EXPECT_TRUE(copy().startsWith("XSTART"));
    const std::uint64_t file = inode();
    enterQso(QStringLiteral("LA9AA"));
    EXPECT_EQ(copy(), logBytes());
    EXPECT_EQ(inode(), file);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Backup, ACopyChangedOrRemovedBySomeoneElseIsWrittenAnew) {
    struct Case {
        const char* name;
        void (*spoil)(const QString& path);
    };
    const Case cases[] = {
        {"removed", [](const QString& path) { QFile::remove(path); }},
        {"cut short",
         [](const QString& path) {
             QFile f(path);
             f.resize(f.size() - 5);
         }},
        {"replaced",
         [](const QString& path) {
             QFile::remove(path);
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write("START-OF-LOG: 2.0");
         }},
    };
    prepareRow();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterQso(QStringLiteral("SM%1ABC").arg(n++));
        ASSERT_EQ(copy(), logBytes());
        c.spoil(inWork("Backup.log"));
        enterQso(QStringLiteral("SM%1ABC").arg(n++));
        EXPECT_EQ(copy(), logBytes());
    }
    // Enter with nothing to log: the copy is there as it was.
    QFile::remove(inWork("Backup.log"));
    ui.find(entryRow::workedCallField)->clear();
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    EXPECT_EQ(copy(), logBytes());
}

// Random changes of every kind the program and the user make, each followed
// by the copy brought up to date: it is always the log, byte for byte, and a
// QSO logged with nothing else waiting never makes a new file.
TEST_F(Backup, TheCopyIsAlwaysTheLog) {
    prepareRow();
    std::mt19937 rng(30);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int qsos = 0;
    int writtenOn = 0;
    enterQso(QStringLiteral("SM0AAA"));
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const int kind = pick(9);
        const std::uint64_t file = inode();
        const bool waiting = ui.backupWriter().pending();
        const int end = static_cast<int>(ui.lines().text().size());
        // A QSO goes in before an end line; one that a final line break
        // follows is no last line of the copy to write over.
        const bool endLineThenBreak = ui.lines().text().ends_with(u"END-OF-LOG:\n");
        switch (kind) {
        case 0:
        case 1:
        case 2:
            enterQso(QStringLiteral("SM%1X").arg(++qsos));
            if (!waiting && !endLineThenBreak) {
                EXPECT_EQ(inode(), file) << "a QSO alone is written on";
                ++writtenOn;
            }
            break;
        case 3: // the end line a save leaves, or taken away again
            if (ui.lines().lastLine() == u"END-OF-LOG:")
                ui.lines().remove(ui.lines().count() - 1);
            else
                ui.lines().append(u"END-OF-LOG:");
            break;
        case 4: // typed at the end of the log view
            typeInLog(end, pick(2) ? QStringLiteral(" ab") : QStringLiteral("\rSOAPBOX: ö"));
            break;
        case 5: // taken away at the end
            typeInLog(end, QString());
            key(ui.find(mainWindow::logView), Qt::Key_Backspace);
            break;
        case 6: // typed somewhere in the log
            typeInLog(pick(end + 1), QStringLiteral("Z"));
            break;
        case 7: // a line changed by the program (the score line, a replacement)
            ui.lines().replace(pick(ui.lines().count()), u"CLAIMED-SCORE: 42");
            break;
        case 8: // a final line break
            typeInLog(end, QStringLiteral("\r"));
            break;
        }
        ui.backupWriter().writeNow();
        ASSERT_EQ(copy(), logBytes());
    }
    EXPECT_GT(writtenOn, 30);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
} // namespace kvist::testing
