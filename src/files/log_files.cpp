#include "files/log_files.h"

#include "core/errors.h"
#include "entry/entry_row.h"
#include "files/file_names.h"
#include "files/open_log.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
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

// The window the user is in: the question and its save dialog belong over it,
// also when that is the new-log dialog, which stays on top of the main window.
QWidget* askingWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : fallback;
}

} // namespace

LogFiles::LogFiles(LogDocument& log, EntryRow& entry, PanelStatusBar& status, Dialogs& dialogs,
                   QWidget& window)
    : QObject(&window), log_(log), entry_(entry), status_(status), dialogs_(dialogs),
      window_(window) {
    setObjectName(QStringLiteral("logFiles"));
    // Any change of the log text withdraws a "go on without saving" that was
    // given for the end of the session.
    connect(log_.view()->document(), &QTextDocument::contentsChanged, this,
            [this] { sessionCloseAgreed_ = false; });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            const bool mayAsk = manager.allowsInteraction();
            if (!mayEndSession(mayAsk))
                manager.cancel();
            else if (mayAsk)
                manager.release();
        });
    }
}

// ----- opening

void LogFiles::open() {
    if (!confirmDiscard())
        return;
    const std::optional<QString> chosen = dialogs_.openFile(&window_, openDialogSetup());
    if (!chosen)
        return;
    moveCurrentFolderTo(*chosen);
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const Text text = readLogFile(path); // a failed read changes nothing

    EditorLines& lines = log_.lines();
    lines.setText(text);
    if (IsCabrilloLog(lines)) {
        const LogHeaderScan header = ScanLogHeader(lines);
        if (header.callSign)
            entry_.setOwnCall(toQ(*header.callSign));
        if (header.contest)
            entry_.setMode(modeForContest(*header.contest));
        RemoveEndOfLog(lines);
        if (const std::optional<LastQso> qso = ReadLastQso(lines))
            entry_.continueFrom(*qso); // may stop the command
    }
    status_.setPanelText(1, QDir::toNativeSeparators(path));
    status_.setPanelText(0, QStringLiteral("Rader=%1").arg(lines.count()));
    entry_.focusWorkedCall();
}

// ----- saving

void LogFiles::save() {
    EditorLines& lines = log_.lines();
    AppendEndOfLog(lines);
    Text call = fromQ(entry_.ownCall());
    if (CallSignFitsFileName(call)) {
        const QString name =
            toQ(LogFileName(call, fromQ(entry_.dateText()), fromQ(entry_.mode())));
        if (QFileInfo::exists(name)) {
            writeLogFile(name, lines.text());
        } else if (const std::optional<QString> chosen =
                       dialogs_.saveFile(&window_, saveDialogSetup(fromQ(name)))) {
            // Only the folder counts; a name typed in the dialog is not used.
            // The path is spelled out so that a folder that cannot become the
            // current one fails the write instead of saving somewhere else.
            moveCurrentFolderTo(*chosen);
            writeLogFile(QDir(QFileInfo(*chosen).absolutePath()).filePath(name), lines.text());
        }
    }
    RemoveEndOfLog(lines);
}

void LogFiles::saveAs() {
    EditorLines& lines = log_.lines();
    AppendEndOfLog(lines);
    Text call = fromQ(entry_.ownCall());
    if (!CallSignFitsFileName(call))
        return;
    const Text name = LogFileName(call, fromQ(entry_.dateText()), fromQ(entry_.mode()));
    const std::optional<QString> chosen = dialogs_.saveFile(&window_, saveDialogSetup(name));
    if (!chosen)
        return;
    moveCurrentFolderTo(*chosen);
    writeLogFile(*chosen, lines.text());
    log_.markSaved();
}

// ----- leaving

bool LogFiles::saveAfterQuestion(Text checkedCall) {
    EditorLines& lines = log_.lines();
    AppendEndOfLog(lines);
    const Text name = LogFileName(exitSaveCallSign(checkedCall), fromQ(entry_.dateText()),
                                  fromQ(entry_.mode()));
    const std::optional<QString> chosen =
        dialogs_.saveFile(askingWindow(&window_), saveDialogSetup(name));
    if (!chosen)
        return false;
    moveCurrentFolderTo(*chosen);
    writeLogFile(*chosen, lines.text()); // a failed write stops here, still not saved
    log_.markSaved();
    return true;
}

bool LogFiles::mayClose() {
    // The same question as before a command that gives up the log text.
    return sessionCloseAgreed_ || confirmDiscard();
}

bool LogFiles::confirmDiscard() {
    Text call = fromQ(entry_.ownCall());
    if (log_.isSaved() || !CallSignFitsFileName(call))
        return true;
    switch (dialogs_.askSave(askingWindow(&window_))) {
    case SaveAnswer::Yes:
        return saveAfterQuestion(call);
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool LogFiles::mayEndSession(bool mayAsk) {
    bool mayEnd = false;
    if (mayAsk) {
        guarded(dialogs_, &window_, [&] { mayEnd = mayClose(); });
    } else {
        // No question is possible now; every logged QSO is in "Backup.log".
        mayEnd = true;
    }
    // The close that ends the session must not ask a second time.
    sessionCloseAgreed_ = mayEnd;
    return mayEnd;
}

} // namespace kvist
