// The file commands of the main window: starting a new log from the new-log
// dialog's header, opening a log, "&Spara", "Spara som..." and the save
// question before the log is given up (a new log, an opened one, the end of
// the program or of the desktop session).
#pragma once

#include "core/text.h"
#include "header/new_log_starter.h"

#include <QObject>

class QWidget;

namespace kvist {

class Dialogs;
class EntryRow;
class LogDocument;
class PanelStatusBar;

class LogFiles : public QObject, public NewLogStarter {
    Q_OBJECT
  public:
    // `window` is the main window: the dialogs open over it.
    LogFiles(LogDocument& log, EntryRow& entry, PanelStatusBar& status, Dialogs& dialogs,
             QWidget& window);

    // OK in "Ny logg": the log replaced by the new header, the entry row set
    // up for the new own call, locator and mode.
    void startNewLog(const NewLog& log) override;
    // "Öppna...": a log file into the log view, the entry row set up to go on
    // from its header and last QSO.
    void open();
    // "&Spara": under the generated name; the dialog only picks a folder for
    // a name that does not exist yet. A file written marks the log saved.
    void save();
    // "Spara som...": through the dialog, the generated name proposed.
    void saveAs();

    // Before a command gives up the log text: asks the save question, titled
    // with the command's name, while the log is not saved. False when the
    // user chose to keep the log (the command then stops).
    bool confirmDiscard(const QString& commandTitle) override;
    // Whether the main window may close now (the same question).
    bool mayClose();
    // The desktop session is ending: the question, asked only when the
    // session manager lets the program talk to the user. False stops the end.
    bool mayEndSession(bool mayAsk);

  private:
    // The save after the question, its dialog over `over`: false when the
    // dialog was cancelled.
    bool saveAfterQuestion(QWidget* over);
    // Writes the log to `path`; the current folder moves there once the
    // file is written.
    void writeTo(const QString& path);
    // Whether the log's own CALLSIGN line names `ownCall`.
    bool logNamesCall(const QString& ownCall);

    LogDocument& log_;
    EntryRow& entry_;
    PanelStatusBar& status_;
    Dialogs& dialogs_;
    QWidget& window_;
    // Set when the session's end was agreed to, so that the close following
    // it does not ask again; any change of the log text clears it.
    bool sessionCloseAgreed_ = false;
};

} // namespace kvist
