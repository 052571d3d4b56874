#include "files/log_files.h"

#include "core/errors.h"
#include "core/log_format.h"
#include "entry/entry_row.h"
#include "files/file_names.h"
#include "files/open_log.h"
#include "header/header_lines.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "platform/widgets.h"
#include "platform/window_focus.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>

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

// The generated name is proposed when there is one; without it (an own
// call that cannot be part of a file name) the user types a name.
FileDialogSetup saveDialogSetup(const std::optional<Text>& proposedName) {
    FileDialogSetup s;
    s.title = QStringLiteral("Spara logg");
    s.filter = QStringLiteral("*.log|*.log|*.CBR|*.CBR");
    s.defaultSuffix = QStringLiteral("log");
    if (proposedName)
        s.fileName = toQ(*proposedName);
    s.overwritePrompt = true;
    return s;
}

const QString kExitTitle = QStringLiteral("Avsluta");
const QString kOpenTitle = QStringLiteral("Öppna");

} // namespace

LogFiles::LogFiles(LogDocument& log, EntryRow& entry, PanelStatusBar& status, Dialogs& dialogs,
                   QWidget& window)
    : QObject(&window), log_(log), entry_(entry), status_(status), dialogs_(dialogs),
      window_(window) {
    setObjectName(QStringLiteral("logFiles"));
    // Any change of the log text withdraws a "go on without saving" that was
    // given for the end of the session.
    connect(&log_, &LogDocument::changed, this, [this] { sessionCloseAgreed_ = false; });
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
    if (!confirmDiscard(kOpenTitle))
        return;
    const std::optional<QString> chosen = dialogs_.openFile(&window_, openDialogSetup());
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const Text text = readLogFile(path); // a failed read changes nothing
    QDir::setCurrent(QFileInfo(path).absolutePath());

    EditorLines& lines = log_.lines();
    lines.setText(text);
    std::optional<LastQso> last;
    int torn = -1;
    if (isCabrilloLog(lines)) {
        const LogHeaderScan header = scanLogHeader(lines);
        if (header.callSign)
            entry_.setOwnCall(toQ(*header.callSign));
        if (header.contest)
            entry_.setMode(modeForContest(*header.contest));
        removeEndOfLog(lines);
        const int n = lines.count();
        if (n > 1 && isTornLine(lines.line(n - 1))) {
            // The line stays as far as it was written, without the zero
            // bytes; the row goes on from the line before it.
            torn = n - 1;
            Text cut = lines.line(torn);
            std::erase(cut, u'\0');
            if (cut != lines.line(torn))
                lines.replace(torn, cut);
            last = readQso(lines.line(torn - 1));
        } else {
            last = readLastQso(lines);
        }
    }
    // The file holds all of it: giving the log up again loses nothing.
    log_.markSaved();
    if (last)
        entry_.continueFrom(*last); // may stop the command
    status_.setPanelText(1, QDir::toNativeSeparators(path));
    status_.showLineCount(lines.count());
    entry_.focusWorkedCall();
    if (torn >= 0)
        dialogs_.message(
            &window_, MsgIcon::Warning,
            QStringLiteral("Loggens sista rad (rad %1) är avbruten, som när datorn stängs av "
                           "medan ett QSO skrivs i \"Backup.log\":\n\n%2\n\n"
                           "Raden står kvar så långt den skrevs. Rätta den, eller ta bort "
                           "den och skriv QSO:t igen; inmatningsraden fortsätter från raden "
                           "före den.")
                .arg(torn + 1)
                .arg(toQ(lines.line(torn))));
}

// ----- saving

void LogFiles::writeTo(const QString& path) {
    writeLogFile(path, log_.lines().text()); // a failed write stops here
    // Relative names (the generated log name, "Backup.log") follow the
    // folder of the last file written through a dialog.
    QDir::setCurrent(QFileInfo(path).absolutePath());
}

bool LogFiles::logNamesCall(const QString& ownCall) {
    const std::optional<Text> named = scanLogHeader(log_.lines()).callSign;
    return named && *named == fromQ(ownCall);
}

void LogFiles::save() {
    EditorLines& lines = log_.lines();
    log_.editKeepingSavedState([&] { appendEndOfLog(lines); });
    const QString ownCall = entry_.ownCall();
    const SaveRoute route = saveRoute(
        fromQ(ownCall), fromQ(entry_.dateText()), fromQ(entry_.mode()),
        [](TextView name) { return QFileInfo::exists(toQ(name)); }, logNamesCall(ownCall));
    const QString name = toQ(route.name);
    // A file written holds the log as it is: leaving it loses nothing.
    bool written = false;
    switch (route.step) {
    case SaveStep::ChooseAnyName:
        if (const std::optional<QString> chosen =
                dialogs_.saveFile(&window_, saveDialogSetup(std::nullopt))) {
            writeTo(*chosen);
            written = true;
        }
        break;
    case SaveStep::WriteOwnFile:
        writeLogFile(name, lines.text());
        written = true;
        break;
    case SaveStep::ChooseReplacing:
        if (const std::optional<QString> chosen =
                dialogs_.saveFile(&window_, saveDialogSetup(route.name))) {
            writeTo(*chosen);
            written = true;
        }
        break;
    case SaveStep::ChooseFolder:
        if (const std::optional<QString> chosen =
                dialogs_.saveFile(&window_, saveDialogSetup(route.name))) {
            // Only the folder counts; a name typed in the dialog is not used.
            // The path is spelled out so that a folder that cannot become the
            // current one fails the write instead of saving somewhere else.
            writeTo(QDir(QFileInfo(*chosen).absolutePath()).filePath(name));
            written = true;
        }
        break;
    }
    if (written)
        log_.markSaved();
    log_.editKeepingSavedState([&] { removeEndOfLog(lines); });
}

void LogFiles::saveAs() {
    EditorLines& lines = log_.lines();
    log_.editKeepingSavedState([&] { appendEndOfLog(lines); });
    Text call = fromQ(entry_.ownCall());
    std::optional<Text> name;
    if (callSignFitsFileName(call))
        name = logFileName(call, fromQ(entry_.dateText()), fromQ(entry_.mode()));
    const std::optional<QString> chosen = dialogs_.saveFile(&window_, saveDialogSetup(name));
    if (!chosen)
        return;
    writeTo(*chosen);
    log_.markSaved();
}

// ----- leaving

bool LogFiles::saveAfterQuestion(QWidget* over) {
    EditorLines& lines = log_.lines();
    const bool ended = lines.lastLine() == kEndOfLog;
    log_.editKeepingSavedState([&] { appendEndOfLog(lines); });
    // When the save does not happen, the log stays as it was: the command
    // that asked goes on with it.
    auto takeBackEndLine = [&] {
        if (!ended)
            log_.editKeepingSavedState([&] { removeEndOfLog(lines); });
    };
    Text call = fromQ(entry_.ownCall());
    std::optional<Text> name;
    if (callSignFitsFileName(call))
        name = logFileName(exitSaveCallSign(call), fromQ(entry_.dateText()), fromQ(entry_.mode()));
    const std::optional<QString> chosen = dialogs_.saveFile(over, saveDialogSetup(name));
    if (!chosen) {
        takeBackEndLine();
        return false;
    }
    try {
        writeTo(*chosen);
    } catch (...) {
        takeBackEndLine();
        throw; // the error box, and the command stops
    }
    log_.markSaved();
    return true;
}

bool LogFiles::mayClose() {
    // The same question as before a command that gives up the log text.
    return sessionCloseAgreed_ || confirmDiscard(kExitTitle);
}

void LogFiles::startNewLog(const NewLog& log) {
    log_.lines().setText(joinLines(headerLines(log.header)));
    // A header alone loses nothing when it is given up.
    log_.markSaved();
    entry_.setOwnLocator(toQ(log.ownLocator));
    entry_.setMode(modeForContest(log.header.contest));
    entry_.setOwnCall(toQ(log.header.callsign));
}

bool LogFiles::confirmDiscard(const QString& commandTitle) {
    if (log_.isSaved())
        return true;
    // Chosen before the question: once it has closed, no window is active.
    QWidget* over = askingWindow(&window_);
    switch (dialogs_.askSave(over, commandTitle)) {
    case SaveAnswer::Yes:
        return saveAfterQuestion(over);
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
