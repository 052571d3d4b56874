/*
 * Runs the save, save-as, open and exit commands of a real main window in temporary folders, with
 * scripted dialogs in place of the real ones. A test sets up the entry row and the log text,
 * queues the dialog answers, triggers the action, and then compares file bytes, log text, current
 * folder, saved flag and the dialogs shown. The answers have to be queued first because a trigger
 * runs the whole command before it returns. Two derived fixtures swap the dialogs object: one
 * takes the focus away during the save question, the other shows the program's own question window
 * and answers it with keys.
 */
#include "header/new_log_dialog.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "support/app_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

// The columns matter, since tests below overwrite fields by offset from 0: band at 6, date at 14,
// time at 25, sent number at 49 (three wide, here " 10") and own locator at 53. A change of the
// spacing here would shift them all.
const QString kQso1 = QStringLiteral(
    "QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        599    8 JO77QQ");
// Differs from the first QSO in band (7000), time (1409) and sent number (11), so a test can tell
// which of the two lines the entry row was filled from.
const QString kQso2 = QStringLiteral(
    "QSO:  7000 CW 2007-03-18 1409 XZ9K          599   11 KO18RR SM5ÅÄÖ        599   12 JO89");

// A header as the new-log dialog writes it, with Swedish letters in it.
QString headerText(const QString& call = QStringLiteral("XZ9K"),
                   const QString& contest = QStringLiteral("ZRF-MT-CW")) {
    return QStringLiteral("START-OF-LOG: 2.0\nCALLSIGN: %1\nCATEGORY: SINGLE-OP\n"
                          "CATEGORY-OVERLAY: \nCLAIMED-SCORE: \nCLUB: Vårby\nCONTEST: %2\n"
                          "CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06\nNAME: Åke Öberg\n"
                          "ADDRESS: Ängsvägen 3\nADDRESS: Småby\nOPERATORS: \nSOAPBOX: \nSOAPBOX: ")
        .arg(call, contest);
}

// Gives each character below 256 the byte of the same value, so Å (U+00C5) becomes C5, and turns
// anything above into '?'. That matches Windows-1252 for the Swedish letters used here; keep test
// texts to such letters.
QByteArray cp1252(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out.push_back(u < 256 ? static_cast<char>(u) : '?');
    }
    return out;
}

// Opening with WriteOnly empties a file that is already there. Writing an empty array counts as
// success (0 equals 0) and leaves an empty file, which several tests use just to make a name
// exist.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A folder in which no file can be created, also for root.
QString unwritableFolder(const QTemporaryDir& scratch) {
    const QString dir = scratch.filePath(QStringLiteral("readonly"));
    QDir().mkpath(dir);
    // The owner may list and enter the folder but not create anything in it.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    // The attempt to write decides, not the permission bits, because root is not bound by them. If
    // the probe can be created, the folder is of no use here and the fallback is taken.
    if (!writeBytes(dir + QStringLiteral("/probe"), "x"))
        return dir;
    return QStringLiteral("/proc"); // root writes anywhere else
}

// Fixture for the file commands. `other` is a folder apart from the work folder the program starts
// in, so a test can see both where a file went and whether the current folder followed it there.
class FilesWindow : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(other.isValid());
        // Several tests close the main window and go on. Without this Qt would ask the application
        // to quit when the last window closes, which could end event loops that later steps wait
        // in.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The own call, the date 2007-03-18 and the mode CW, with a log text.
    void prepareLog(const QString& text, const QString& call = QStringLiteral("XZ9K")) {
        // The proposed file name is made from these three settings: call XZ9K, date 2007-03-18 as
        // MT0703 and mode CW give "XZ9K_MT0703_CW.log", the value of `generated`. The flag is set
        // last, after the text is loaded, because a change of the log text can make the log
        // unsaved.
        ui.find(entryRow::ownCallLabel)->setText(call);
        ui.find(entryRow::dateList)->setCurrentIndex(0);
        ui.find(entryRow::modeLabel)->setText(QStringLiteral("CW"));
        loadLog(text);
        // As if it had just been opened: saved.
        ui.setLogSaved(true);
    }
    // Sixteen lines, the fourteen of the header and two QSOs, with neither an end line nor a final
    // line break. Tests add "\nEND-OF-LOG:" where they expect one in the view.
    QString sampleLog() {
        return headerText() + QLatin1Char('\n') + kQso1 + QLatin1Char('\n') + kQso2;
    }

    // Saves bytes into a file and opens it through "Öppna...".
    void openFile(const QString& path, const QByteArray& bytes) {
        // If the file cannot be written, the ASSERT leaves this helper before the command is
        // triggered, but the calling test goes on. With an unsaved log the save question comes
        // before the open dialog, so the caller then has to queue an answer to it as well.
        ASSERT_TRUE(writeBytes(path, bytes));
        dialogs.answerOpen(path);
        ui.find(mainWindow::openAction)->trigger();
    }

    // Both sides of a folder comparison are made canonical, because a temporary folder may be
    // reached through a symbolic link and the plain paths would then differ.
    QString currentFolder() const { return QDir::current().canonicalPath(); }
    static QString canonical(const QString& dir) { return QFileInfo(dir).canonicalFilePath(); }

    QTemporaryDir other; // a second folder the user may pick in a dialog
    const QString generated = QStringLiteral("XZ9K_MT0703_CW.log");
};

// ----- "&Spara"

TEST_F(FilesWindow, MenuItemsAreBoundWithTheirCrossedHandlers) {
    for (QAction* a : {ui.find(mainWindow::openAction), ui.find(mainWindow::saveAction),
                       ui.find(mainWindow::saveAsAction), ui.find(mainWindow::exitAction)})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // "&Spara" replaces an existing generated file without a dialog;
    // "Spara som..." always shows its dialog.
    prepareLog(sampleLog());
    // The file has to exist under the generated name in the current folder; that is what lets
    // "&Spara" go without its dialog. With the file missing the dialog would come.
    ASSERT_TRUE(writeBytes(inWork(generated), "old"));
    ui.find(mainWindow::saveAction)->trigger();
    EXPECT_TRUE(dialogs.shownOf(Kind::Save).empty());
    // An answer of nullopt stands for a cancelled dialog. It is queued only after the check above,
    // which needs that no save dialog has been shown yet.
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::saveAsAction)->trigger();
    EXPECT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
}

TEST_F(FilesWindow, SparaReplacesAnExistingGeneratedFileSilently) {
    prepareLog(sampleLog());
    ASSERT_TRUE(writeBytes(inWork(generated), "an older copy"));
    // Cleared so that the saved flag checked below can only have been set by the save itself.
    ui.setLogSaved(false);
    ui.find(mainWindow::saveAction)->trigger();

    EXPECT_TRUE(dialogs.shown().empty());
    // The file has CR LF between lines where the log view has a plain line feed, and its end line
    // comes last with no line break after it.
    EXPECT_EQ(fileBytes(inWork(generated)),
              cp1252(sampleLog().replace(QLatin1Char('\n'), QStringLiteral("\r\n")) +
                     QStringLiteral("\r\nEND-OF-LOG:")));
    // The log view is left without the end line, and the log is saved.
    EXPECT_EQ(logText(), sampleLog());
    EXPECT_TRUE(ui.logSaved());
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(0).isEmpty());
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
}

TEST_F(FilesWindow, SparaWithANewNameUsesOnlyTheFolderOfTheDialog) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    // The typed name, suffix included, is dropped and only the folder is used: the file becomes
    // `generated` in `other`. "Spara som..." below differs in that it keeps the typed name.
    dialogs.answerSave(other.filePath(QStringLiteral("Typed Name.CBR")));
    ui.find(mainWindow::saveAction)->trigger();
    EXPECT_TRUE(ui.logSaved());

    const auto shown = dialogs.shownOf(Kind::Save);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file.title, QStringLiteral("Spara logg"));
    EXPECT_EQ(shown[0].file.filter, QStringLiteral("*.log|*.log|*.CBR|*.CBR"));
    EXPECT_EQ(shown[0].file.defaultSuffix, QStringLiteral("log"));
    EXPECT_EQ(shown[0].file.fileName, generated);
    EXPECT_TRUE(shown[0].file.overwritePrompt);

    EXPECT_TRUE(QFile::exists(other.filePath(generated)));
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("Typed Name.CBR"))));
    EXPECT_FALSE(QFile::exists(inWork(generated)));
    // A save moves the program's current folder to where the file went. The next "Spara" and
    // "Backup.log" look there, so this is more than a remembered dialog folder.
    EXPECT_EQ(currentFolder(), canonical(other.path()));
    EXPECT_EQ(logText(), sampleLog());

    // The next "Spara" finds the file in the new current folder.
    ui.find(mainWindow::saveAction)->trigger();
    // Still one dialog in total: the second save found the generated name in the new current
    // folder and replaced it without asking.
    EXPECT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
}

TEST_F(FilesWindow, SparaCancelledOrRefusedWritesNothingAndDropsTheEndLine) {
    // The log starts with an end line, so the checks below show that "Spara" takes it out of the
    // view even when its dialog is cancelled and nothing is written.
    prepareLog(sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::saveAction)->trigger();
    EXPECT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(logText(), sampleLog());

    // No name can be made of these calls: the dialog comes without one.
    for (const QString& call :
         {QStringLiteral("Mycallsign"), QStringLiteral("XZ9K "), QStringLiteral("xz9k")}) {
        // The placeholder call, a call with a blank after it and one in small letters each give no
        // name. Without a name there is no file to find in the folder, so the dialog comes each
        // time.
        SCOPED_TRACE(call.toStdString());
        dialogs.clearShown();
        prepareLog(sampleLog() + QStringLiteral("\nEND-OF-LOG:"), call);
        dialogs.answerSave(std::nullopt);
        ui.find(mainWindow::saveAction)->trigger();
        ASSERT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
        EXPECT_TRUE(dialogs.shownOf(Kind::Save)[0].file.fileName.isEmpty());
        EXPECT_EQ(logText(), sampleLog());
    }
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FilesWindow, SparaOfALogEndingInTheEndLineWritesItOnce) {
    prepareLog(sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
    // An empty file is enough to make "&Spara" skip its dialog; its content is replaced.
    ASSERT_TRUE(writeBytes(inWork(generated), ""));
    ui.find(mainWindow::saveAction)->trigger();
    const QByteArray bytes = fileBytes(inWork(generated));
    EXPECT_TRUE(bytes.endsWith("JO89\r\nEND-OF-LOG:"));
    EXPECT_EQ(bytes.count("END-OF-LOG:"), 1);
    EXPECT_EQ(logText(), sampleLog());
}

TEST_F(FilesWindow, SparaOfAPortableCallAndNoDate) {
    prepareLog(sampleLog(), QStringLiteral("XX0ZZQ/3/M"));
    // Index -1 means no date is chosen. The name then has "MT" without year and month, and each
    // slash of the call becomes a hyphen: XX0ZZQ/3/M with mode PH gives "XX0ZZQ-3-M_MT_PH.log".
    ui.find(entryRow::dateList)->setCurrentIndex(-1);
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("PH"));
    dialogs.answerSave(other.filePath(QStringLiteral("x.log")));
    ui.find(mainWindow::saveAction)->trigger();
    ASSERT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
    EXPECT_EQ(dialogs.shownOf(Kind::Save)[0].file.fileName, QStringLiteral("XX0ZZQ-3-M_MT_PH.log"));
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("XX0ZZQ-3-M_MT_PH.log"))));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(),
              QStringLiteral("XX0ZZQ/3/M")); // shown call unchanged
}

TEST_F(FilesWindow, ACallTooLongForAFileNameProposesNoName) {
    // A header of another program with a 300-character call: the name would
    // pass the file system's limit, so the user gives one.
    prepareLog(sampleLog(), QString(300, QLatin1Char('A')));
    ui.setLogSaved(false);
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::saveAction)->trigger();
    // The second command is answered with a real path, so the test also shows that a log without a
    // proposed name can still be saved under a name the user types.
    dialogs.answerSave(other.filePath(QStringLiteral("lang.log")));
    ui.find(mainWindow::saveAsAction)->trigger();
    const auto shown = dialogs.shownOf(Kind::Save);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].file.fileName.isEmpty());
    EXPECT_TRUE(shown[1].file.fileName.isEmpty());
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("lang.log"))));
}

TEST_F(FilesWindow, ShortCallWithASlashStaysInTheCurrentFolder) {
    // An opened log may carry "CALLSIGN: /": the name must not leave the folder.
    prepareLog(headerText(QStringLiteral("/")), QStringLiteral("/"));
    // The slash becomes a hyphen, so the call "/" gives "-" and then "_MT0703_CW.log". The file is
    // made beforehand; as no dialog is shown, the program must have found exactly this name in the
    // current folder.
    ASSERT_TRUE(writeBytes(inWork(QStringLiteral("-_MT0703_CW.log")), ""));
    ui.find(mainWindow::saveAction)->trigger();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(fileBytes(inWork(QStringLiteral("-_MT0703_CW.log"))).endsWith("END-OF-LOG:"));
}

TEST_F(FilesWindow, FailedWriteShowsTheMessageAndKeepsTheEndLine) {
    const QString folder = unwritableFolder(other);
    prepareLog(sampleLog());
    ui.setLogSaved(false);

    // "Spara": the generated name in a folder where nothing can be created.
    ui.setLogSaved(false);
    // "Spara" takes only the folder from this answer, which is why the message is expected to name
    // `generated` and not "whatever.log".
    dialogs.answerSave(folder + QStringLiteral("/whatever.log"));
    ui.find(mainWindow::saveAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(generated));
    EXPECT_EQ(dialogs.shownOf(Kind::Message)[0].icon, MsgIcon::Error);
    // A failed write leaves the end line in the view, while a successful or cancelled "Spara"
    // takes it out.
    EXPECT_EQ(logText(), sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
    EXPECT_FALSE(ui.logSaved());

    // "Spara som...": the flag stays unset.
    dialogs.clearShown();
    dialogs.answerSave(folder + QStringLiteral("/mine.log"));
    ui.find(mainWindow::saveAsAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_FALSE(ui.logSaved());
    // The log already ended with the end line from the failed "Spara". The text still has just
    // one, so "Spara som..." does not add a second.
    EXPECT_EQ(logText(), sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
}

TEST_F(FilesWindow, SparaIntoAMissingFolderFailsInsteadOfSavingElsewhere) {
    prepareLog(sampleLog());
    // The folder "gone" does not exist. If the program went on in its current folder after failing
    // to use the chosen one, the file would turn up in the work folder, which is checked to be
    // empty below.
    dialogs.answerSave(other.filePath(QStringLiteral("gone/x.log")));
    ui.find(mainWindow::saveAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(logText(), sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
}

TEST_F(FilesWindow, SaveReplacesTheOldFileWholeOrNotAtAll) {
    // The generated name exists as a folder: the write fails and the old
    // file beside it is untouched; no half-written file is left behind.
    prepareLog(sampleLog());
    // A folder under the generated name makes the name count as existing, so no dialog comes, yet
    // it cannot be replaced by a file. This gives a failing write that does not depend on
    // permissions.
    ASSERT_TRUE(QDir(work.path()).mkdir(generated));
    ui.find(mainWindow::saveAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")));
    // Only files are listed, so the folder made above does not count and an empty list means the
    // failed save left no partly written file there.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
}

// ----- "Spara som..."

TEST_F(FilesWindow, SparaSomProposesTheNameAndSetsTheFlagWhenConfirmed) {
    prepareLog(sampleLog(), QStringLiteral("XX0ZZQ/3"));
    // The second date gives MT0704, and the slash in the call becomes a hyphen, so the proposal is
    // "XX0ZZQ-3_MT0704_PH.log". The user's own name is chosen instead, so the file checks below
    // show which of the two was used.
    ui.find(entryRow::dateList)->setCurrentIndex(1); // 2007-04-15
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("PH"));
    ui.setLogSaved(false);
    const QString chosen = other.filePath(QStringLiteral("Eget namn.CBR"));
    dialogs.answerSave(chosen);
    ui.find(mainWindow::saveAsAction)->trigger();

    const auto shown = dialogs.shownOf(Kind::Save);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file.fileName, QStringLiteral("XX0ZZQ-3_MT0704_PH.log"));
    EXPECT_EQ(shown[0].file.title, QStringLiteral("Spara logg"));
    EXPECT_TRUE(shown[0].file.overwritePrompt);
    EXPECT_TRUE(fileBytes(chosen).endsWith("JO89\r\nEND-OF-LOG:"));
    EXPECT_TRUE(ui.logSaved());
    // Unlike "&Spara", this command leaves the end line in the log view after a successful save.
    // QSOs logged later therefore have to go in before it.
    EXPECT_EQ(logText(), sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
    EXPECT_EQ(currentFolder(), canonical(other.path()));
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
}

TEST_F(FilesWindow, SparaSomCancelledOrRefusedKeepsTheEndLine) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::saveAsAction)->trigger();
    EXPECT_FALSE(ui.logSaved());
    // The end line is put into the view although the dialog was cancelled, but the saved flag and
    // the current folder stay as they were.
    EXPECT_EQ(logText(), sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
    EXPECT_EQ(currentFolder(), canonical(work.path()));

    // No name can be made of the own call: the dialog proposes none.
    dialogs.clearShown();
    prepareLog(sampleLog(), QStringLiteral("Mycallsign"));
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::saveAsAction)->trigger();
    ASSERT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
    EXPECT_TRUE(dialogs.shownOf(Kind::Save)[0].file.fileName.isEmpty());
    EXPECT_EQ(logText(), sampleLog() + QStringLiteral("\nEND-OF-LOG:"));
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FilesWindow, QsosLoggedAfterASaveGoBeforeTheOneEndLine) {
    // "Spara som...", two QSOs typed, a cancelled "Spara som...", one more
    // QSO, "Spara som..." and "&Spara": every file ends in its only end line.
    prepareRow();
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("CW"));
    loadLog(sampleLog());
    ui.setLogSaved(false);
    // Logs through the entry row and not by changing the text, because the row's own choice of
    // where to insert the line is what is tested here.
    auto logOne = [this](const char* call) {
        typeQso(QLatin1String(call), QStringLiteral("8"), QStringLiteral("JO77QQ"));
    };
    // Counts whole lines equal to the end line, so the same words inside a longer line would not
    // count.
    auto endLines = [](const QString& text) {
        return text.split(QLatin1Char('\n')).count(QStringLiteral("END-OF-LOG:"));
    };
    const QString path = other.filePath(generated);

    dialogs.answerSave(path);
    ui.find(mainWindow::saveAsAction)->trigger();
    logOne("SM5ABC");
    logOne("SM6DEF");
    dialogs.answerSave(std::nullopt); // cancelled: the end line stays in the view
    ui.find(mainWindow::saveAsAction)->trigger();
    logOne("SM7GHI");
    EXPECT_EQ(endLines(logText()), 1);
    EXPECT_TRUE(logText().endsWith(QStringLiteral("JO77QQ\nEND-OF-LOG:")))
        << logText().toStdString();
    // The sample log has 15 line breaks and so 16 lines; three QSOs and one end line make 20.
    EXPECT_EQ(ui.lines().count(), sampleLog().count(QLatin1Char('\n')) + 1 + 3 + 1);

    dialogs.answerSave(path);
    ui.find(mainWindow::saveAsAction)->trigger();
    // fromLatin1 gives each byte the character of the same value, the reverse of cp1252() above,
    // so the file can be compared with the log view once CR LF is turned back into a line feed.
    const QString saved =
        QString::fromLatin1(fileBytes(path)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(saved, logText());
    EXPECT_EQ(endLines(saved), 1);
    EXPECT_TRUE(saved.endsWith(QStringLiteral("\nEND-OF-LOG:")));
    for (const char* call : {"SM5ABC", "SM6DEF", "SM7GHI"})
        EXPECT_TRUE(saved.contains(QLatin1String(call))) << call;

    // "Backup.log" is written from the view as well: its end line is last.
    // (in the folder of the file saved last).
    const QByteArray backup = fileBytes(QDir::current().filePath(QStringLiteral("Backup.log")));
    EXPECT_TRUE(backup.endsWith("JO77QQ\r\nEND-OF-LOG:"));

    logOne("SM0JKL");
    ui.find(mainWindow::saveAction)->trigger(); // the file exists: written at once
    const QString again =
        QString::fromLatin1(fileBytes(path)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "&Spara" found an end line in the view left by "Spara som..." and a QSO placed before it.
    // The file must still hold just one end line, after the new QSO.
    EXPECT_EQ(endLines(again), 1);
    EXPECT_TRUE(again.endsWith(QStringLiteral("SM0JKL        599    8 JO77QQ\nEND-OF-LOG:")))
        << again.toStdString();
}

TEST_F(FilesWindow, AnEndLineInsideTheLogIsNotSavedThere) {
    // A log saved twice by an earlier version: an end line after the first
    // two QSOs. Opened, it loses only its last end line; saving it again
    // writes one end line, the last.
    const QString twice =
        sampleLog() + QStringLiteral("\nEND-OF-LOG:\n") + kQso1 + QStringLiteral("\nEND-OF-LOG:");
    // QString::replace changes the string it is called on, so a copy is made of the constant text
    // first.
    openFile(inWork(QStringLiteral("twice.log")),
             cp1252(QString(twice).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    dialogs.answerSave(other.filePath(generated));
    ui.find(mainWindow::saveAsAction)->trigger();
    // The expected file has the third QSO directly after the first two: the end line between them
    // is left out of the file, and the only one stands last.
    EXPECT_EQ(
        fileBytes(other.filePath(generated)),
        cp1252(QString(sampleLog() + QLatin1Char('\n') + kQso1 + QStringLiteral("\nEND-OF-LOG:"))
                   .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}

// ----- "Öppna..."

TEST_F(FilesWindow, OpeningALogContinuesTheEntryRow) {
    // Filled in before opening so that the checks further down can show that a worked call and a
    // received number already typed survive the opening of a log.
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("SM0ABC"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("5"));
    const QString title = ui.mainWindow().windowTitle();
    const QString path = other.filePath(QStringLiteral("xz9k_mt0703_cw.log"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_TEST_DATA "/xz9k_mt0703_cw.log"), path));
    dialogs.answerOpen(path);
    ui.find(mainWindow::openAction)->trigger();

    const auto shown = dialogs.shownOf(Kind::Open);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file.title, QStringLiteral("Öppna Log"));
    EXPECT_EQ(shown[0].file.filter, QStringLiteral("*.log|*.log|*.*|*.*"));
    EXPECT_EQ(shown[0].file.defaultSuffix, QStringLiteral("log"));

    EXPECT_EQ(ui.lines().count(), 17);
    // The view ends in a QSO line, which is where the entry row takes its next number, time, date
    // and band from.
    EXPECT_EQ(ui.lines().lastLine().substr(0, 4), u"QSO:");
    EXPECT_EQ(toQ(ui.lines().line(8)), QStringLiteral("NAME: Åke Öberg"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("CW"));
    EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QStringLiteral("599"));
    EXPECT_EQ(ui.find(entryRow::receivedReportField)->text(), QStringLiteral("599"));
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QStringLiteral("KO18RR"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("11"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1412"));
    EXPECT_EQ(ui.find(entryRow::dateList)->currentText(), QStringLiteral("2007-03-18"));
    EXPECT_EQ(ui.find(entryRow::bandList)->currentText(), QStringLiteral("7000"));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=17"));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QDir::toNativeSeparators(path));
    EXPECT_EQ(QApplication::focusWidget(), ui.find(entryRow::workedCallField));
    EXPECT_EQ(currentFolder(), canonical(other.path()));
    // The title bar names the log's station, as after "Ny Logg".
    EXPECT_EQ(ui.mainWindow().windowTitle(), title + QStringLiteral(" XZ9K"));
    // Not touched.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM0ABC"));
    EXPECT_EQ(ui.find(entryRow::receivedNumberField)->text(), QStringLiteral("5"));
    EXPECT_TRUE(ui.logSaved());

    // A QSO typed then counts the lines in the same words.
    ui.find(entryRow::workedCallField)->clear();
    ui.find(entryRow::receivedNumberField)->clear();
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("12"), QStringLiteral("JO89"));
    // Seventeen lines were loaded and one QSO was added.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=18"));
}

TEST_F(FilesWindow, OpenCancelledChangesNothing) {
    prepareLog(sampleLog());
    dialogs.answerOpen(std::nullopt);
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_EQ(logText(), sampleLog());
    EXPECT_EQ(currentFolder(), canonical(work.path()));
    // The first status panel stays empty because the line count is written there only when a file
    // has been loaded.
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(0).isEmpty());
}

TEST_F(FilesWindow, AFileThatIsNoLogIsLoadedButNothingIsTakenFromIt) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // The number of lines expected after loading; -1 means it is not checked, since the line
        // breaks in the binary case are incidental.
        int lines;
    };
    // 37 is odd, so (i * 37 + 11) % 256 passes through all 256 byte values before it repeats,
    // sixteen times in 4096 bytes. Zero bytes, CR and LF are therefore among them, in the same
    // order on each run.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 37 + 11) % 256));
    // The first line begins as a log does but runs on for 300000 characters, so it is not the
    // exact start line. The break after the end line does not count as a further line, which makes
    // two.
    const QByteArray longLine =
        "START-OF-LOG: 2.0" + QByteArray(300000, 'Q') + "\r\nEND-OF-LOG:\r\n";
    const std::vector<Case> cases = {
        {"other version",
         "START-OF-LOG: 3.0\r\nCALLSIGN: SM0X\r\n" + cp1252(kQso1) + "\r\nEND-OF-LOG:", 4},
        {"leading blank",
         " START-OF-LOG: 2.0\r\nCALLSIGN: SM0X\r\n" + cp1252(kQso1) + "\r\nEND-OF-LOG:", 4},
        {"binary bytes", binary, -1},
        {"one very long line", longLine, 2},
        {"empty file", QByteArray(), 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        // Everything the loading could change is given a known value first. prepareLog() also
        // marks the log as saved, so no question comes before the open dialog of the next case.
        prepareLog(QStringLiteral("START-OF-LOG: 2.0"), QStringLiteral("XZ9K"));
        ui.find(entryRow::modeLabel)->setText(QStringLiteral("CW"));
        ui.find(entryRow::sentNumberField)->setText(QStringLiteral("4"));
        ui.find(entryRow::timeField)->setText(QStringLiteral("1400"));
        ui.find(entryRow::bandList)->setCurrentIndex(-1);
        // The focus is taken off the worked call so that the check below shows that the opening
        // put it there.
        ui.find(entryRow::workedCallField)->clearFocus();
        const QString path = other.filePath(QStringLiteral("file%1.txt").arg(++n));
        openFile(path, c.bytes);

        EXPECT_TRUE(dialogs.messages().isEmpty());
        if (c.lines >= 0) {
            EXPECT_EQ(ui.lines().count(), c.lines);
        }
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0),
                  QStringLiteral("Rader=%1").arg(ui.lines().count()));
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QDir::toNativeSeparators(path));
        EXPECT_EQ(QApplication::focusWidget(), ui.find(entryRow::workedCallField));
        EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
        EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("4"));
        EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1400"));
        EXPECT_EQ(ui.find(entryRow::bandList)->currentIndex(), -1);
        // The end line stays when the first line is not the exact start line; a file recognised as
        // a log loses it on opening. Both endings are tested because the file may or may not have
        // a line break after it.
        if (c.bytes.endsWith("END-OF-LOG:") || c.bytes.endsWith("END-OF-LOG:\r\n")) {
            EXPECT_EQ(ui.lines().lastLine(), u"END-OF-LOG:"); // kept
        }
    }
}

TEST_F(FilesWindow, HeaderValuesAreTakenFromLinesTwoToFifteenOnly) {
    ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("SM0OLD"));
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("PH"));
    QString text = QStringLiteral("START-OF-LOG: 2.0\n");
    for (int i = 0; i < 14; ++i)
        text += QStringLiteral("SOAPBOX: \n");
    text += QStringLiteral("CALLSIGN: XZ9K\nCONTEST: ZRF-MT-CW\n") + kQso1;
    openFile(other.filePath(QStringLiteral("late.log")), cp1252(text));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM0OLD"));
    // The QSO line says CW, but the mode stays PH: it comes from the CONTEST line of the header
    // and not from the QSOs.
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("PH"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(),
              QStringLiteral("11")); // the QSO line is read
}

TEST_F(FilesWindow, CallSignAlwaysStartsAtTheEleventhCharacter) {
    openFile(other.filePath(QStringLiteral("a.log")),
             "START-OF-LOG: 2.0\r\nCALLSIGN:XX0ZZQ\r\nEND-OF-LOG:\r\n");
    // "CALLSIGN:" has nine characters and the tenth is skipped as if it were the usual blank. Here
    // the tenth is the first X, so only "X0ZZQ" is taken.
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("X0ZZQ"));
    EXPECT_EQ(ui.lines().lastLine(), u"CALLSIGN:XX0ZZQ");
    // The file's three lines are counted as two because the end line is dropped before the count.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=2"));
}

TEST_F(FilesWindow, ContestNameDecidesModeAndReports) {
    struct Case {
        const char* contest;
        const char* mode;
        const char* report;
    };
    int n = 0;
    // Only the exact text "ZRF-MT-CW" gives CW and 599. The SSB name, an empty name, one with a
    // blank after it and one in small letters all give PH and 59.
    for (const Case& c :
         {Case{"ZRF-MT-CW", "CW", "599"}, Case{"ZRF-MT-SSB", "PH", "59"}, Case{"", "PH", "59"},
          Case{"ZRF-MT-CW ", "PH", "59"}, Case{"zrf-mt-cw", "PH", "59"}}) {
        SCOPED_TRACE(c.contest);
        // Start from the other mode so that a change shows.
        const bool cw = QLatin1String(c.mode) == QLatin1String("CW");
        ui.find(entryRow::modeLabel)->setText(cw ? QStringLiteral("PH") : QStringLiteral("CW"));
        ui.find(entryRow::sentReportField)
            ->setText(cw ? QStringLiteral("59") : QStringLiteral("599"));
        ui.find(entryRow::receivedReportField)->setText(ui.find(entryRow::sentReportField)->text());
        openFile(other.filePath(QStringLiteral("c%1.log").arg(++n)),
                 QByteArray("START-OF-LOG: 2.0\r\nCONTEST: ") + c.contest + "\r\n");
        EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QLatin1String(c.mode));
        EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QLatin1String(c.report));
        EXPECT_EQ(ui.find(entryRow::receivedReportField)->text(), QLatin1String(c.report));
    }
}

TEST_F(FilesWindow, HeaderWithoutQsoLinesLeavesTheEntryRow) {
    prepareRow();
    // Band and date are set to entries that a log without QSOs has no reason to choose. Together
    // with the values from prepareRow() they must come through unchanged, while call and mode are
    // still taken from the header.
    ui.find(entryRow::bandList)->setCurrentIndex(0);
    ui.find(entryRow::dateList)->setCurrentIndex(3);
    openFile(other.filePath(QStringLiteral("h.log")),
             cp1252(headerText(QStringLiteral("SM5ÅÄÖ"), QStringLiteral("ZRF-MT-SSB")) +
                    QStringLiteral("\nEND-OF-LOG:\n")));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM5ÅÄÖ"));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("PH"));
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QStringLiteral("KO18RR"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("10"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1408"));
    EXPECT_EQ(ui.find(entryRow::bandList)->currentIndex(), 0);
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), 3);
    // The file has fifteen lines; the end line is dropped and the fourteen of the header remain.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=14"));
}

TEST_F(FilesWindow, SentSerialAndDateFromTheLastQsoLine) {
    struct Case {
        const char* name;
        // Columns count from 1 here, while the calls to replace() below count from 0, so columns
        // 50-52 are offset 49 with length 3.
        QString sent; // columns 50-52
        QString date; // columns 15-24
        QString nextNr;
        QString band; // columns 7-10
    };
    const std::vector<Case> cases = {
        {"nine", QStringLiteral("  9"), QStringLiteral("2007-04-15"), QStringLiteral("10"),
         QStringLiteral("3500")},
        {"three digits", QStringLiteral("999"), QStringLiteral("2008-11-16"),
         QStringLiteral("1000"), QStringLiteral("7000")},
        {"leading zero", QStringLiteral("007"), QStringLiteral("2007-03-18"), QStringLiteral("8"),
         QStringLiteral("3500")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString qso = kQso1;
        // Each new value is as wide as the one it replaces, so the later offsets still fit. A
        // number with fewer than three characters would shift the locator and the rest of the
        // line.
        qso.replace(6, 4, c.band).replace(14, 10, c.date).replace(49, 3, c.sent);
        openFile(other.filePath(QStringLiteral("s%1.log").arg(++n)),
                 cp1252(headerText() + QLatin1Char('\n') + qso));
        // The next number is the last one sent plus one, without padding: "  9" gives 10, "007"
        // gives 8, and "999" gives 1000, which is wider than the three columns it was read from.
        EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), c.nextNr);
        EXPECT_EQ(ui.find(entryRow::dateList)->currentText(), c.date);
        EXPECT_EQ(ui.find(entryRow::bandList)->currentText(), c.band);
    }
}

TEST_F(FilesWindow, ADateNotInTheListSelectsTheLastEntry) {
    QString qso = kQso1;
    qso.replace(14, 10, QStringLiteral("1999-01-01"));
    openFile(other.filePath(QStringLiteral("d.log")),
             cp1252(headerText() + QLatin1Char('\n') + qso));
    ASSERT_GT(ui.find(entryRow::dateList)->count(), 0);
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(),
              ui.find(entryRow::dateList)->count() - 1);
    // The unknown date does not stop the reading of the line: the sent number 10 still gives 11.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("11"));
}

TEST_F(FilesWindow, BackupCopyOpensLikeAnyLog) {
    QString qso = kQso1;
    // Time and number get values that occur nowhere else in this test, so 1930 and 43 in the row
    // can only come from the last line of this file.
    qso.replace(25, 4, QStringLiteral("1930")).replace(49, 3, QStringLiteral(" 42"));
    ASSERT_TRUE(writeBytes(inWork(QStringLiteral("Backup.log")),
                           cp1252(headerText() + QLatin1Char('\n') + qso)));
    dialogs.answerOpen(inWork(QStringLiteral("Backup.log")));
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("43"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1930"));
    EXPECT_EQ(ui.lines().lastLine(), fromQ(qso));
}

TEST_F(FilesWindow, BadSentSerialStopsAfterTheOwnLocator) {
    // The row gets values that differ from those in the file wherever a check below has to tell
    // "left alone" from "read". The focus goes to the time field for the same reason.
    prepareRow(QStringLiteral("SM0OLD"));
    ui.find(entryRow::bandList)->setCurrentIndex(0);
    ui.find(entryRow::dateList)->setCurrentIndex(5);
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("PH"));
    ui.find(mainWindow::statusBar)->setPanelText(0, QStringLiteral("Rader=3"));
    ui.find(entryRow::timeField)->setFocus();
    QString qso = kQso1;
    // The sent number cannot be read as a number, while the locator after it is valid and differs
    // from the usual KO18RR. That way the test can tell whether the locator was taken before the
    // number failed.
    qso.replace(49, 3, QStringLiteral(" AB")).replace(53, 6, QStringLiteral("JO99ZZ"));
    const QString text = headerText() + QLatin1Char('\n') + qso;
    openFile(other.filePath(QStringLiteral("bad.log")),
             cp1252(text + QStringLiteral("\nEND-OF-LOG:")));

    ASSERT_EQ(dialogs.messages().size(), 1);
    // The field holds " AB", but the message quotes it without the blank.
    EXPECT_EQ(dialogs.messages()[0], QStringLiteral("'AB' is not a valid integer value"));
    // The text is loaded and the end line already dropped when the number fails, so the log view
    // holds the new file although the row is only partly filled in.
    EXPECT_EQ(logText(), text);
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("CW"));
    EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QStringLiteral("599"));
    // The locator stands after the number in the line but is taken before it. Number, time, band,
    // date, both status panels and the focus come later and are therefore left alone.
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QStringLiteral("JO99ZZ"));
    // Left as they were.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("10"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1408"));
    EXPECT_EQ(ui.find(entryRow::bandList)->currentIndex(), 0);
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), 5);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=3"));
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
    EXPECT_NE(QApplication::focusWidget(), ui.find(entryRow::workedCallField));
}

// A power cut while the backup's last QSO was written on leaves that line cut
// off, perhaps with zero bytes after it. Opened, the line stays as far as it
// was written and is named in a warning, and the row goes on from the QSO
// before it, so that the QSO can be typed again with its own number.
TEST_F(FilesWindow, ATornLastLineOfTheBackupIsToldAndTheRowGoesOnFromTheLineBefore) {
    struct Case {
        const char* name;
        QByteArray lastLine; // as the file holds it
        QString shown;       // as the log shows it
    };
    // Converted before it is cut, so that left(n) gives the same place in bytes as in characters;
    // each character takes one byte here, even the Å, Ä and Ö of the call.
    const QByteArray qso2 = cp1252(kQso2);
    // Of the cuts in the second QSO, 66 ends with the worked call, 30 ends before the own call,
    // and 40 ends in the blanks after it. The zero bytes do not reach the log view, but the blanks
    // before them stay. The last case is a torn end line, which must not be taken for a QSO or a
    // whole end line.
    const Case cases[] = {
        {"cut in the call", qso2.left(66), kQso2.left(66)},
        {"cut before the sent number", qso2.left(30), kQso2.left(30)},
        {"zero bytes after the cut", qso2.left(40) + QByteArray(48, '\0'), kQso2.left(40)},
        {"the end line cut", "END-OF", QStringLiteral("END-OF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        prepareRow(QStringLiteral("SM0OLD"));
        openFile(inWork(QStringLiteral("Backup.log")),
                 cp1252(headerText() + QLatin1Char('\n') + kQso1) + "\r\n" + c.lastLine);
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
        EXPECT_EQ(dialogs.shownOf(Kind::Message)[0].icon, MsgIcon::Warning);
        const QString m = dialogs.messages()[0];
        EXPECT_TRUE(m.startsWith(QStringLiteral("Loggens sista rad (rad 16) är avbruten")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(c.shown)) << m.toStdString();
        EXPECT_EQ(logText(),
                  headerText() + QLatin1Char('\n') + kQso1 + QLatin1Char('\n') + c.shown);
        // From the whole QSO before it: number 10 was sent there.
        EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("11"));
        // The torn QSO had band 7000 and the whole one before it has 3500, so this shows which
        // line the row was filled from.
        EXPECT_EQ(ui.find(entryRow::bandList)->currentText(), QStringLiteral("3500"));
        EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=16"));
        EXPECT_TRUE(ui.logSaved());
    }
    // A QSO line too short to be whole, with no QSO before it: the row keeps
    // what it has.
    dialogs.clearShown();
    openFile(other.filePath(QStringLiteral("short.log")),
             cp1252(headerText() + QStringLiteral("\nQSO:  7000 CW 2007-03-18 1408")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Loggens sista rad (rad 15)")));
    // Left over from the last round above: with no whole QSO in the file there is no number to go
    // on from, and the torn line is not used.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("11"));
}

TEST_F(FilesWindow, MissingFileLeavesEverything) {
    prepareLog(sampleLog());
    // A marker text: a failed opening must not put the new path, or nothing, in this panel.
    ui.find(mainWindow::statusBar)->setPanelText(1, QStringLiteral("before"));
    const QString missing = other.filePath(QStringLiteral("gone.log"));
    dialogs.answerOpen(missing);
    ui.find(mainWindow::openAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.messages()[0].startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(logText(), sampleLog());
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QStringLiteral("before"));
}

TEST_F(FilesWindow, SavingAndOpeningAgainGivesTheSameTextByteForByte) {
    prepareLog(sampleLog());
    const QString before = logText();
    const QString path = other.filePath(QStringLiteral("rund.log"));
    dialogs.answerSave(path);
    ui.find(mainWindow::saveAsAction)->trigger();
    const QByteArray saved = fileBytes(path);
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow, and
    // the "be" of "berg" would be read as part of \xD6.
    EXPECT_TRUE(saved.contains("NAME: \xC5ke \xD6"
                               "berg\r\n"));
    EXPECT_TRUE(saved.contains("SM5\xC5\xC4\xD6"));

    // The view is emptied so that the text compared below can only have come from the file.
    loadLog(QString());
    dialogs.answerOpen(path);
    ui.find(mainWindow::openAction)->trigger();
    // "Spara som..." left an end line in the view and the file has one too. The text equals the
    // one from before the save because opening drops that line again.
    EXPECT_EQ(logText(), before);

    dialogs.answerSave(path);
    ui.find(mainWindow::saveAsAction)->trigger();
    EXPECT_EQ(fileBytes(path), saved);
}

TEST_F(FilesWindow, AnOpenedLogIsSavedWhateverTheAnswerBefore) {
    // "Nej" gives the old log up; the one opened is as its file holds it.
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::No);
    openFile(other.filePath(QStringLiteral("f.log")), cp1252(sampleLog()));
    ASSERT_EQ(dialogs.shownOf(Kind::Question).size(), 1u);
    // The text recorded for a question is its title, which names the command that asked.
    EXPECT_EQ(dialogs.shownOf(Kind::Question)[0].text, QStringLiteral("Öppna"));
    EXPECT_TRUE(ui.logSaved());
    EXPECT_TRUE(ui.mainWindow().close()) << "no question about the log just opened";
}

// ----- the question before the log is given up

TEST_F(FilesWindow, CloseWithoutUnsavedQsosAsksNothing) {
    // Closing only hides the window, so the test can show it again and close it a second time.
    EXPECT_TRUE(ui.mainWindow().close()); // right after start-up
    ui.mainWindow().show();
    prepareLog(sampleLog(), QStringLiteral("xz9k")); // as opened
    EXPECT_TRUE(ui.mainWindow().close());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(FilesWindow, AvslutaAsksAndNoEndsWithoutWriting) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::No);
    ui.find(mainWindow::exitAction)->trigger();
    EXPECT_FALSE(ui.mainWindow().isVisible());
    ASSERT_EQ(dialogs.shownOf(Kind::Question).size(), 1u);
    EXPECT_EQ(dialogs.shownOf(Kind::Question)[0].text, QStringLiteral("Avsluta"));
    // "Nej" lets the program end without leaving a file behind, not even under the generated name.
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(logText(), sampleLog());
}

TEST_F(FilesWindow, CancelKeepsTheProgramOpen) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::Cancel);
    // QWidget::close() returns false when the window refuses the close event, which is how the
    // answer Cancel shows here.
    EXPECT_FALSE(ui.mainWindow().close());
    EXPECT_TRUE(ui.mainWindow().isVisible());
    EXPECT_EQ(logText(), sampleLog());
    EXPECT_FALSE(ui.logSaved());
}

TEST_F(FilesWindow, YesSavesThroughTheDialogAndCloses) {
    prepareLog(sampleLog(), QStringLiteral("XX0ZZQ/3"));
    ui.setLogSaved(false);
    const QString chosen = other.filePath(QStringLiteral("slut.log"));
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(chosen);
    EXPECT_TRUE(ui.mainWindow().close());
    const auto shown = dialogs.shownOf(Kind::Save);
    ASSERT_EQ(shown.size(), 1u);
    // The name is proposed as in "Spara som...", but the file goes to the name the user chose, and
    // close() returns true only because that file was written.
    EXPECT_EQ(shown[0].file.fileName, QStringLiteral("XX0ZZQ-3_MT0703_CW.log"));
    EXPECT_EQ(shown[0].file.title, QStringLiteral("Spara logg"));
    EXPECT_TRUE(shown[0].file.overwritePrompt);
    EXPECT_TRUE(fileBytes(chosen).endsWith("JO89\r\nEND-OF-LOG:"));
    EXPECT_TRUE(ui.logSaved());
}

TEST_F(FilesWindow, YesWithAShortLowerCaseCallProposesCapitals) {
    prepareLog(sampleLog(), QStringLiteral("ö/"));
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(std::nullopt);
    EXPECT_FALSE(ui.mainWindow().close());
    ASSERT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
    // "ö/" becomes "Ö-": the letter is made a capital and the slash a hyphen. The log stays
    // unsaved and the window open, as the dialog itself is cancelled.
    EXPECT_EQ(dialogs.shownOf(Kind::Save)[0].file.fileName, QStringLiteral("Ö-_MT0703_CW.log"));
}

TEST_F(FilesWindow, YesThenCancelledSaveDialogRefusesTheClose) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(std::nullopt);
    EXPECT_FALSE(ui.mainWindow().close());
    EXPECT_TRUE(ui.mainWindow().isVisible());
    EXPECT_EQ(logText(), sampleLog()) << "the log goes on as it was, no end line in it";
    EXPECT_FALSE(ui.logSaved());
}

TEST_F(FilesWindow, YesThenFailedWriteRefusesTheClose) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(unwritableFolder(other) + QStringLiteral("/x.log"));
    // The failed write counts like a cancelled dialog: the close is refused so that the unsaved
    // QSOs are not lost with the window.
    EXPECT_FALSE(ui.mainWindow().close());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_FALSE(ui.logSaved());
    EXPECT_EQ(logText(), sampleLog()) << "the log goes on as it was, no end line in it";
}

TEST_F(FilesWindow, ASaveThatWroteSparesTheQuestionOneThatDidNotDoesNot) {
    // "Spara" cancelled in its dialog: the question still comes.
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::saveAction)->trigger();
    dialogs.answerQuestion(SaveAnswer::Cancel);
    EXPECT_FALSE(ui.mainWindow().close());
    // The cancelled save left the flag unset, so this first question is expected. The count is
    // compared again at the end.
    EXPECT_EQ(dialogs.shownOf(Kind::Question).size(), 1u);

    // "Spara" that wrote, with and without its dialog, and "Spara som...".
    dialogs.answerSave(other.filePath(generated));
    // The dialog comes here because the current folder has no file with the generated name. The
    // save then makes `other` the current folder, so the next "Spara" finds the file and needs no
    // answer queued.
    ui.find(mainWindow::saveAction)->trigger();
    EXPECT_TRUE(ui.logSaved());
    ui.setLogSaved(false);
    ui.find(mainWindow::saveAction)->trigger(); // the file is there now
    EXPECT_TRUE(ui.logSaved());
    ui.setLogSaved(false);
    dialogs.answerSave(other.filePath(generated));
    ui.find(mainWindow::saveAsAction)->trigger();
    EXPECT_TRUE(ui.mainWindow().close());
    // Still the one question from the start of the test: the close just above asked nothing
    // because the save before it had set the flag.
    EXPECT_EQ(dialogs.shownOf(Kind::Question).size(), 1u);
}

TEST_F(FilesWindow, QuestionBeforeOpening) {
    // The file has its own call, SM0NEW, so the own call label tells whether it was opened or the
    // old log, with XZ9K, is still there.
    const QString file = other.filePath(QStringLiteral("next.log"));
    ASSERT_TRUE(writeBytes(file, cp1252(headerText(QStringLiteral("SM0NEW")))));

    // "Avbryt": no open dialog, the log stays.
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::Cancel);
    ui.find(mainWindow::openAction)->trigger();
    // The question comes before the open dialog, so a refusal means the user is not asked for a
    // file at all. No open answer is queued, as it would be left over.
    EXPECT_TRUE(dialogs.shownOf(Kind::Open).empty());
    EXPECT_EQ(logText(), sampleLog());

    // "&Ja" and a cancelled save dialog: the command stops as well.
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(std::nullopt);
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_TRUE(dialogs.shownOf(Kind::Open).empty());
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));

    // "&Nej": opened without saving.
    dialogs.answerQuestion(SaveAnswer::No);
    dialogs.answerOpen(file);
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_EQ(dialogs.shownOf(Kind::Open).size(), 1u);
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM0NEW"));
    EXPECT_TRUE(ui.logSaved()); // the opened log is as its file holds it
    for (const auto& shown : dialogs.shownOf(Kind::Question))
        EXPECT_EQ(shown.text, QStringLiteral("Öppna"));

    // "&Ja" saves first, then the open dialog comes.
    dialogs.clearShown();
    // Sets the call back to XZ9K, since the part above opened SM0NEW. Otherwise the last check of
    // the call would hold even if nothing were opened.
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(other.filePath(QStringLiteral("kept.log")));
    dialogs.answerOpen(file);
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_TRUE(fileBytes(other.filePath(QStringLiteral("kept.log"))).endsWith("END-OF-LOG:"));
    EXPECT_TRUE(ui.logSaved());
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM0NEW"));
    // The order is part of the rule: the old log has to be written before a new one is chosen and
    // takes its place.
    const auto kinds = dialogs.shown();
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0].kind, Kind::Question);
    EXPECT_EQ(kinds[1].kind, Kind::Save);
    EXPECT_EQ(kinds[2].kind, Kind::Open);
}

TEST_F(FilesWindow, QuestionBeforeANewLogEmptiesTheText) {
    // What the new-log dialog asks before it empties the log.
    prepareLog(sampleLog());
    // confirmDiscard() returns true when the command may go on and give up the log, and false when
    // it has to stop.
    EXPECT_TRUE(ui.confirmDiscard()); // saved: no question
    EXPECT_TRUE(dialogs.shown().empty());

    ui.setLogSaved(false);
    dialogs.answerQuestion(SaveAnswer::No);
    // "Nej" lets the command go on but does not mark the log as saved, so the next call asks
    // again.
    EXPECT_TRUE(ui.confirmDiscard());
    dialogs.answerQuestion(SaveAnswer::Cancel);
    EXPECT_FALSE(ui.confirmDiscard());
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(std::nullopt);
    EXPECT_FALSE(ui.confirmDiscard());
    EXPECT_FALSE(ui.logSaved());

    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(other.filePath(generated));
    EXPECT_TRUE(ui.confirmDiscard());
    EXPECT_TRUE(ui.logSaved());
    EXPECT_TRUE(QFile::exists(other.filePath(generated)));
    // One question each for No, Cancel, Yes with a cancelled dialog and Yes with a written file.
    // The first call, on a saved log, asked none.
    EXPECT_EQ(dialogs.shownOf(Kind::Question).size(), 4u);
}

// A question that takes the focus while it is up, as the real one does:
// once it has closed, no window of the program is active.
class FocusTakingQuestion : public ScriptedDialogs {
  public:
    // The active window is cleared before the scripted answer is given. Code that looks for the
    // active window only after the question, to find a parent for the save dialog, then finds
    // none, as happens when a real window has just closed.
    SaveAnswer askSave(QWidget* parent, const QString& title) override {
        QApplication::setActiveWindow(nullptr);
        return ScriptedDialogs::askSave(parent, title);
    }
};

// Fixture whose main window gets its answers from FocusTakingQuestion, to test which window the
// dialogs open over. Answers have to be queued on `question` and not on `dialogs`.
class FilesWithARealQuestion : public FilesWindow {
  protected:
    void SetUp() override {
        FilesWindow::SetUp();
        // Replaces the window the base fixture made, because the dialogs object is handed over in
        // the constructor. The new window has to be shown and active again before a test starts.
        window = std::make_unique<MainWindow>(question, clock, paths);
        ui.mainWindow().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    }
    void TearDown() override {
        // Checks this dialogs object for itself: a dialog without a queued answer, or an answer
        // that was not used, fails the test.
        EXPECT_EQ(question.unexpectedCount(), 0);
        EXPECT_EQ(question.unusedAnswers(), 0);
        FilesWindow::TearDown();
    }
    FocusTakingQuestion question;
};

TEST_F(FilesWithARealQuestion, TheQuestionFromTheNewLogDialogAndItsSaveDialogOpenOverIt) {
    // The new-log dialog stays on top of the main window: a question or a
    // save dialog over the main window would open behind it.
    prepareLog(sampleLog());
    ui.setLogSaved(false);
    QWidget* newLog = &ui.newLog().window();
    newLog->show();
    newLog->activateWindow();
    // The new-log window must really be active before the question, as the program has to choose
    // its parent from the state at that moment.
    ASSERT_TRUE(QTest::qWaitForWindowActive(newLog));
    question.answerQuestion(SaveAnswer::Yes);
    question.answerSave(std::nullopt);
    EXPECT_FALSE(ui.confirmDiscard());
    ASSERT_EQ(question.shown().size(), 2u);
    EXPECT_EQ(question.shown()[0].parent, newLog);
    // The parent has to be settled before the question is shown; by now no window is active and it
    // could not be found from the focus.
    EXPECT_EQ(question.shown()[1].parent, newLog) << "the save dialog after the question";
    EXPECT_EQ(question.shown()[0].text, QStringLiteral("Ny logg"));
}

// The program's own question window, answered with real keys; the file
// dialogs after it stay scripted.
class RealQuestionWindow : public ScriptedDialogs {
  public:
    // A function set from outside, because the question window is reached only after the main
    // window has been made, and that needs this object first. It has to be set before the first
    // question: calling an empty std::function throws.
    std::function<SaveAnswer(const QString&)> ask;
    SaveAnswer askSave(QWidget*, const QString& title) override { return ask(title); }
};

// Fixture that shows the real question window, so that keys reach the program's own buttons and
// focus, while the file dialogs are still answered from the script. Used where the point is what
// Enter or Esc does at the moment the question comes up.
class FilesWithTheQuestionWindow : public FilesWindow {
  protected:
    void SetUp() override {
        FilesWindow::SetUp();
        window = std::make_unique<MainWindow>(question, clock, paths);
        // Set once the main window exists and before any command runs; from here each question
        // goes to the real window and blocks until a key closes it.
        question.ask = [this](const QString& title) { return ui.saveQuestion().ask(title); };
        ui.mainWindow().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    }
    void TearDown() override {
        EXPECT_EQ(question.unexpectedCount(), 0) << "a dialog the keys should not have led to";
        EXPECT_EQ(question.unusedAnswers(), 0);
        FilesWindow::TearDown();
    }
    // Types `key` into the question once it is up.
    void answerWithKey(Qt::Key key) {
        // Has to be called before the command, which blocks while the question is up; the timer
        // then fires inside the question's event loop. The key is captured by value because this
        // function has returned by that time.
        QTimer::singleShot(0, &ui.saveQuestion().window(), [this, key] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.saveQuestion().window()));
            QTest::keyClick(QApplication::focusWidget(), key);
        });
    }
    RealQuestionWindow question;
};

TEST_F(FilesWithTheQuestionWindow, AReflexKeyNeverThrowsTheLogAway) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);

    // Esc before opening: nothing is opened, the log stays unsaved.
    answerWithKey(Qt::Key_Escape);
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_EQ(logText(), sampleLog());
    EXPECT_FALSE(ui.logSaved());

    // Enter before a new log: "&Ja", the save dialog comes; cancelled, the
    // log stays.
    answerWithKey(Qt::Key_Return);
    question.answerSave(std::nullopt);
    // With "&Ja" and a cancelled save dialog the result is false, so the new log is not begun.
    EXPECT_FALSE(ui.confirmDiscard(QStringLiteral("Ny logg")));
    EXPECT_EQ(question.shownOf(Kind::Save).size(), 1u);
    EXPECT_EQ(logText(), sampleLog());

    // Enter before opening: saved, then the open dialog.
    answerWithKey(Qt::Key_Return);
    question.answerSave(other.filePath(generated));
    // Queued after the save answer because the open dialog comes only once the log is written.
    // Cancelling it keeps the test to the save itself.
    question.answerOpen(std::nullopt);
    ui.find(mainWindow::openAction)->trigger();
    EXPECT_TRUE(QFile::exists(other.filePath(generated)));
    EXPECT_TRUE(ui.logSaved());

    // At the end Esc keeps the program open, and Enter saves too: with the
    // save dialog cancelled the program stays.
    ui.setLogSaved(false);
    answerWithKey(Qt::Key_Escape);
    EXPECT_FALSE(ui.mainWindow().close());
    answerWithKey(Qt::Key_Return);
    question.answerSave(std::nullopt);
    EXPECT_FALSE(ui.mainWindow().close());
    // The three are the cancelled one before a new log, the one that wrote before opening, and the
    // cancelled one at the end. The Esc answers led to none.
    EXPECT_EQ(question.shownOf(Kind::Save).size(), 3u);
    EXPECT_FALSE(ui.logSaved());
}

TEST_F(FilesWithTheQuestionWindow, WorkAfterASaveIsSavedByAReflexEnterAtTheEnd) {
    // "Spara" writes the file: "Avsluta" then asks nothing.
    prepareRow();
    loadLog(sampleLog());
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("CW"));
    ui.setLogSaved(false);
    // The file does not exist yet, so this first "Spara" goes through its dialog and needs an
    // answer.
    question.answerSave(inWork(generated));
    ui.find(mainWindow::saveAction)->trigger();
    ASSERT_TRUE(QFile::exists(inWork(generated)));
    EXPECT_TRUE(ui.logSaved());
    EXPECT_TRUE(ui.confirmDiscard(QStringLiteral("Avsluta"))) << "nothing to ask after the save";

    // Three QSOs and a call mended by hand in the log text.
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("3"), QStringLiteral("JO89"));
    typeQso(QStringLiteral("SG3RPT"), QStringLiteral("4"), QStringLiteral("JP92"));
    typeQso(QStringLiteral("OH2AB"), QStringLiteral("5"), QStringLiteral("KP20"));
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    ui.setLogSaved(true); // only the hand edit counts from here
    view->setFocus(Qt::OtherFocusReason);
    // QPlainTextEdit::find() searches forward from the cursor, so the cursor goes to the start of
    // the log first.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(view->find(QStringLiteral("SG3RPT")));
    // find() leaves the match selected, so typing replaces the call instead of adding to it.
    type(view, QStringLiteral("SG3RPX"));
    EXPECT_FALSE(ui.logSaved()) << "an edit by hand is unsaved work";

    // "Avsluta", and Enter at once: "&Ja", the save dialog, the file.
    answerWithKey(Qt::Key_Return);
    question.answerSave(inWork(generated));
    ui.find(entryRow::workedCallField)->setFocus(Qt::OtherFocusReason);
    ui.find(mainWindow::exitAction)->trigger();
    EXPECT_FALSE(ui.mainWindow().isVisible()) << "the program ends once saved";
    const QByteArray saved = fileBytes(inWork(generated));
    EXPECT_TRUE(saved.contains("SM5ABC") && saved.contains("OH2AB"));
    // The corrected call is in the file and the old one is gone, so the file was written from the
    // text as the view holds it and not from the QSOs as they were logged.
    EXPECT_TRUE(saved.contains("SG3RPX"));
    EXPECT_FALSE(saved.contains("SG3RPT"));
    EXPECT_TRUE(saved.endsWith("END-OF-LOG:"));
    EXPECT_EQ(ui.saveQuestion().window().windowTitle(), QStringLiteral("Avsluta"));
}

TEST_F(FilesWindow, QsosTypedBeforeAnyHeaderBringTheQuestionAndASaveDialogWithoutAName) {
    // Before "Ny Logg" the own call is still "Mycallsign": the entry row
    // logs nothing, so the operator types two QSOs into the log view.
    prepareRow(QStringLiteral("Mycallsign"));
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX0ZZQ"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("8"));
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77QQ"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    ASSERT_EQ(ui.lines().count(), 1) << "no QSO line without an own call";
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    view->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the end of the text; each Return below then begins a new line, so the two
    // QSOs stand on lines of their own.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    for (const char* call : {"XX0ZZQ", "SM5ABC"}) {
        key(view, Qt::Key_Return);
        type(view, QStringLiteral("QSO:  3500 CW 2007-03-18 1408 Mycallsign    599   10 KO18RR "
                                  "%1        599    8 JO77QQ")
                       .arg(QLatin1String(call)));
    }
    const QString logged = logText();
    ASSERT_FALSE(ui.logSaved());

    // "Avbryt" keeps them, whatever command asked.
    dialogs.answerQuestion(SaveAnswer::Cancel);
    ui.find(mainWindow::openAction)->trigger();
    dialogs.answerQuestion(SaveAnswer::Cancel);
    EXPECT_FALSE(ui.mainWindow().close());
    EXPECT_EQ(logText(), logged);
    const auto questions = dialogs.shownOf(Kind::Question);
    // One question for each command, each with that command's title, although the log and the
    // answer were the same.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, QStringLiteral("Öppna"));
    EXPECT_EQ(questions[1].text, QStringLiteral("Avsluta"));

    // "&Ja": the save dialog proposes no name, the user gives one.
    const QString chosen = other.filePath(QStringLiteral("innan-header.log"));
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(chosen);
    EXPECT_TRUE(ui.mainWindow().close());
    ASSERT_EQ(dialogs.shownOf(Kind::Save).size(), 1u);
    // The own call is still the placeholder, from which no name can be made, so the user's choice
    // is the only name there is.
    EXPECT_TRUE(dialogs.shownOf(Kind::Save)[0].file.fileName.isEmpty());
    const QByteArray saved = fileBytes(chosen);
    EXPECT_TRUE(saved.contains("XX0ZZQ") && saved.contains("SM5ABC"));
    EXPECT_TRUE(saved.endsWith("END-OF-LOG:"));
}

TEST_F(FilesWindow, SparaNeverReplacesTheSavedLogWithAnotherFilesText) {
    prepareLog(sampleLog());
    dialogs.answerSave(inWork(generated));
    ui.find(mainWindow::saveAsAction)->trigger();
    // Kept as the reference: the file must have exactly these bytes after another log has been
    // opened and "Spara" chosen.
    const QByteArray ours = fileBytes(inWork(generated));
    ASSERT_FALSE(ours.isEmpty());

    // Another program's log is opened; the own call stays ours.
    openFile(other.filePath(QStringLiteral("v3.log")),
             "START-OF-LOG: 3.0\r\nCALLSIGN: SM0X\r\nQSO: 3500 CW\r\nEND-OF-LOG:\r\n");
    ASSERT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
    // "Spara" goes through the dialog, which asks before anything is replaced.
    dialogs.answerSave(std::nullopt);
    // The generated name is still that of our saved file, since version 3.0 is not read for a
    // call, and that file lies in the current folder. Going by the name alone, "Spara" would
    // replace it without a word; here it has to show the dialog.
    ui.find(mainWindow::saveAction)->trigger();
    // The first is from "Spara som..." at the start and the second from this "Spara".
    ASSERT_EQ(dialogs.shownOf(Kind::Save).size(), 2u);
    EXPECT_EQ(dialogs.shownOf(Kind::Save)[1].file.fileName, generated);
    EXPECT_TRUE(dialogs.shownOf(Kind::Save)[1].file.overwritePrompt);
    EXPECT_EQ(fileBytes(inWork(generated)), ours);
}

TEST_F(FilesWindow, AnEditOfTheLogTextMakesItUnsavedAndClosingAsks) {
    prepareLog(sampleLog());
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    view->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // One typed character is enough: the flag follows the text of the view, not just QSOs logged
    // through the row.
    type(view, QStringLiteral("x"));
    EXPECT_FALSE(ui.logSaved());
    dialogs.answerQuestion(SaveAnswer::Cancel);
    EXPECT_FALSE(ui.mainWindow().close());
    EXPECT_EQ(dialogs.shownOf(Kind::Question).size(), 1u);
}

TEST_F(FilesWindow, AFailedSaveLeavesTheCurrentFolderAndTheBackupWhereTheyWere) {
    const QString folder = unwritableFolder(other);
    prepareRow();
    loadLog(sampleLog());
    ui.setLogSaved(false);
    dialogs.answerSave(folder + QStringLiteral("/") + generated);
    ui.find(mainWindow::saveAsAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file")));
    // The folder changes only when the file has been written. Had it moved to the folder that
    // cannot be written, the next "Backup.log" would fail there too.
    EXPECT_EQ(currentFolder(), canonical(work.path()));

    // The next QSO is logged and backed up without a word.
    dialogs.clearShown();
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("SM5ABC"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("12"));
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO89"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    // Nothing at all was shown since the list was cleared, so the backup did not have to go
    // elsewhere.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(fileBytes(inWork(QStringLiteral("Backup.log"))).contains("SM5ABC"));
}

TEST_F(FilesWindow, SessionEndAsksOnceAndCanBeRefused) {
    prepareLog(sampleLog());
    ui.setLogSaved(false);

    dialogs.answerQuestion(SaveAnswer::Cancel);
    // With true the question may be shown, and its answer decides: Cancel refuses the end of the
    // session and leaves the window open.
    EXPECT_FALSE(ui.mayEndSession(true));
    EXPECT_TRUE(ui.mainWindow().isVisible());

    // Agreed: the close that ends the session does not ask again.
    dialogs.answerQuestion(SaveAnswer::No);
    EXPECT_TRUE(ui.mayEndSession(true));
    EXPECT_TRUE(ui.mainWindow().close());
    // Two questions, one for each call with true. The close asked none although the log was not
    // saved, as "Nej" had already been given for it.
    EXPECT_EQ(dialogs.shownOf(Kind::Question).size(), 2u);

    // When the session goes on and the log changes, the question is back.
    ui.mainWindow().show();
    EXPECT_TRUE(ui.mayEndSession(false)); // no question possible
    // A change of the log ends the earlier consent, since that was given for the text as it was
    // before. Without this line the close below would not ask.
    ui.lines().append(fromQ(kQso1));
    dialogs.answerQuestion(SaveAnswer::Cancel);
    EXPECT_FALSE(ui.mainWindow().close());
    // The third question is from the last close, so mayEndSession(false) agreed without asking.
    EXPECT_EQ(dialogs.shownOf(Kind::Question).size(), 3u);
}

} // namespace
} // namespace kvist::testing
