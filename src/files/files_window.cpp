// The main window's file commands: opening a log, the two save commands and
// the save question before the log is given up.
#include "app/main_window.h"
#include "core/errors.h"
#include "files/file_names.h"
#include "files/open_log.h"
#include "platform/dialogs.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTextDocument>

namespace kvist {

namespace {

FileDialogSetup openDialogSetup() {
    FileDialogSetup s;
    s.title = QStringLiteral("Öppna Log");
    s.filter = QStringLiteral("*.log|*.log|*.*|*.*");
    s.defaultSuffix = QStringLiteral("log");
    s.overwritePrompt = true; // set on this dialog too; it means nothing when opening
    return s;
}

FileDialogSetup saveDialogSetup(const Text& proposedName) {
    FileDialogSetup s;
    s.title = QStringLiteral("Save Log");
    s.filter = QStringLiteral("*.log|*.log|*.CBR|*.CBR");
    s.defaultSuffix = QStringLiteral("log");
    s.fileName = toQ(proposedName);
    s.overwritePrompt = true;
    return s;
}

// Relative names (the generated log name, "Backup.log") follow the folder of
// the last file the user confirmed in a dialog.
void moveCurrentFolderTo(const QString& chosenFile) {
    QDir::setCurrent(QFileInfo(chosenFile).absolutePath());
}

} // namespace

void TForm1::wireFiles() {
    bind(mnOpen, &TForm1::mnOpenClick);
    bind(mnSave, &TForm1::SaveAs1Click);
    bind(SaveAs1, &TForm1::mnSaveClick);
    bind(mnExit, &TForm1::mnExitClick);

    // Any change of the log text withdraws a "go on without saving" that was
    // given for the end of the session.
    connect(Memo1->document(), &QTextDocument::contentsChanged, this,
            [this] { sessionCloseAgreed_ = false; });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            const bool mayAsk = manager.allowsInteraction();
            if (!SessionEndQuery(mayAsk))
                manager.cancel();
            else if (mayAsk)
                manager.release();
        });
    }
}

// ----- opening

void TForm1::mnOpenClick() {
    if (!ConfirmDiscardLog())
        return;
    const std::optional<QString> chosen = dialogs().openFile(this, openDialogSetup());
    if (!chosen)
        return;
    moveCurrentFolderTo(*chosen);
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const Text text = readLogFile(path); // a failed read changes nothing

    lines().setText(text);
    if (IsCabrilloLog(lines())) {
        const LogHeaderScan header = ScanLogHeader(lines());
        if (header.callSign)
            Mycallsign->setText(toQ(*header.callSign));
        if (header.contest) {
            const ModeDefaults m = modeForContest(*header.contest);
            MyMod->setText(toQ(m.mode));
            MyRST->setText(toQ(m.report));
            RST->setText(toQ(m.report));
        }
        RemoveEndOfLog(lines());
        if (const std::optional<LastQso> qso = ReadLastQso(lines())) {
            EFGEdit->setText(toQ(qso->myLocator));
            MyNrEdit->setText(toQ(NextSentNumber(qso->sentNr))); // may stop the command
            TimeEdit->setText(toQ(qso->time));
            DateEdit->setCurrentIndex(DateEdit->count() > 0 ? 0 : -1);
            BandEdit->setCurrentIndex(qso->band40 ? 0 : 1);
            std::vector<Text> dates;
            dates.reserve(static_cast<std::size_t>(DateEdit->count()));
            for (int i = 0; i < DateEdit->count(); ++i)
                dates.push_back(fromQ(DateEdit->itemText(i)));
            DateEdit->setCurrentIndex(DateListIndex(dates, qso->date));
        }
    }
    StatusBar1->setPanelText(1, QDir::toNativeSeparators(path));
    StatusBar1->setPanelText(0, QStringLiteral("Rader=%1").arg(lines().count()));
    CallEdit->setFocus(Qt::OtherFocusReason);
}

// ----- saving

// "&Spara": under the generated name; the dialog only picks a folder for a
// name that does not exist yet. The end line is taken away again afterwards.
void TForm1::SaveAs1Click() {
    AppendEndOfLog(lines());
    Text call = fromQ(Mycallsign->text());
    if (CallSignFitsFileName(call)) {
        const QString name =
            toQ(LogFileName(call, fromQ(DateEdit->currentText()), fromQ(MyMod->text())));
        if (QFileInfo::exists(name)) {
            writeLogFile(name, lines().text());
        } else if (const std::optional<QString> chosen =
                       dialogs().saveFile(this, saveDialogSetup(fromQ(name)))) {
            // Only the folder counts; a name typed in the dialog is not used.
            // The path is spelled out so that a folder that cannot become the
            // current one fails the write instead of saving somewhere else.
            moveCurrentFolderTo(*chosen);
            writeLogFile(QDir(QFileInfo(*chosen).absolutePath()).filePath(name), lines().text());
        }
    }
    RemoveEndOfLog(lines());
}

// "Spara som...": through the dialog with the generated name proposed; the
// end line stays in the log view.
void TForm1::mnSaveClick() {
    AppendEndOfLog(lines());
    Text call = fromQ(Mycallsign->text());
    if (!CallSignFitsFileName(call))
        return;
    const Text name = LogFileName(call, fromQ(DateEdit->currentText()), fromQ(MyMod->text()));
    const std::optional<QString> chosen = dialogs().saveFile(this, saveDialogSetup(name));
    if (!chosen)
        return;
    moveCurrentFolderTo(*chosen);
    writeLogFile(*chosen, lines().text());
    LogSaved = true;
}

// ----- leaving

void TForm1::mnExitClick() {
    close();
}

// The window the user is in: the question and its save dialog belong over it,
// also when that is the new-log dialog, which stays on top of the main window.
static QWidget* askingWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : fallback;
}

bool TForm1::SaveAfterQuestion(Text checkedCall) {
    AppendEndOfLog(lines());
    const Text name = LogFileName(exitSaveCallSign(checkedCall), fromQ(DateEdit->currentText()),
                                  fromQ(MyMod->text()));
    const std::optional<QString> chosen =
        dialogs().saveFile(askingWindow(this), saveDialogSetup(name));
    if (!chosen)
        return false;
    moveCurrentFolderTo(*chosen);
    writeLogFile(*chosen, lines().text()); // a failed write stops here, LogSaved unset
    LogSaved = true;
    return true;
}

bool TForm1::FormCloseQuery() {
    // The same question as before a command that gives up the log text.
    return sessionCloseAgreed_ || ConfirmDiscardLog();
}

bool TForm1::ConfirmDiscardLog() {
    Text call = fromQ(Mycallsign->text());
    if (LogSaved || !CallSignFitsFileName(call))
        return true;
    switch (dialogs().askSave(askingWindow(this))) {
    case SaveAnswer::Yes:
        return SaveAfterQuestion(call);
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TForm1::SessionEndQuery(bool mayAsk) {
    bool mayEnd = false;
    if (mayAsk) {
        run([&] { mayEnd = FormCloseQuery(); });
    } else {
        // No question is possible now; every logged QSO is in "Backup.log".
        mayEnd = true;
    }
    // The close that ends the session must not ask a second time.
    sessionCloseAgreed_ = mayEnd;
    return mayEnd;
}

} // namespace kvist
