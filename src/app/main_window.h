// The main window: the log view, the entry row under it, the status bar and
// the menu. The window builds them and the program's other windows, and
// connects the menu to the parts that do the work; each part keeps its own
// controls and state.
#pragma once

#include "platform/app_paths.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace kvist {

class AboutWindow;
class AdifExport;
class BackupWriter;
class CheckCommands;
class Clock;
class Dialogs;
class EntryRow;
class HelpWindow;
class HistoryLink;
class KeyingLink;
class LogDocument;
class LogFiles;
class LogView;
class NewLogDialog;
class OverviewLink;
class PanelStatusBar;
class QsoEditCommand;
class ResultWindow;
class ReviewLink;
class RigLink;
class SaveQuestionDialog;
class SearchCommands;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The window first, then the program's other windows in their fixed
    // order: the new-log dialog, the save question, help, about and the
    // result window. Only the main window is shown.
    MainWindow(Dialogs& dialogs, const Clock& clock, const AppPaths& paths);
    ~MainWindow() override;

    EntryRow& entryRow() { return *entryRow_; }
    LogDocument& logDocument() { return *log_; }
    LogFiles& logFiles() { return *files_; }
    BackupWriter& backupWriter() { return *backup_; }
    NewLogDialog& newLogDialog() { return *newLog_; }
    SaveQuestionDialog& saveQuestion() { return *saveQuestion_; }
    HelpWindow& helpWindow() { return *help_; }
    AboutWindow& aboutWindow() { return *about_; }
    ResultWindow& resultWindow() { return *result_; }
    RigLink& rigLink() { return *rig_; }
    OverviewLink& overviewLink() { return *overview_; }
    HistoryLink& historyLink() { return *history_; }
    KeyingLink& keyingLink() { return *keying_; }
    QsoEditCommand& editQso() { return *editQso_; }
    ReviewLink& reviewLink() { return *review_; }

    // Whether `w` shows its hint now: all do while the window's hints are
    // on; a few keep theirs when they are off.
    bool hintShownFor(const QWidget* w) const;
    bool hintsOn() const { return hintsOn_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void createControls();
    void createMenus();
    void createWindows();
    void connectActions();
    // Sends `handler` through the default error handler when `action` runs.
    void onTriggered(QAction* action, std::function<void()> handler);

    // A note in the status bar's second panel; an empty one takes back the
    // note `shown` last, unless another note has replaced it.
    void showNote(const QString& note, QString& shown);
    void showNewLogDialog();
    // The new log's header is written: back to the entry row.
    void startLog(const QString& call);
    void chooseFont();
    void turnOffHints() { hintsOn_ = false; }
    void showHelp();
    void showAbout();
    // The clock's notice in the status bar: `shortText` in the narrow
    // panel (empty: nothing to warn of), `text` as its hint.
    void showClockNotice(const QString& shortText, const QString& text);

    Dialogs& dialogs_;
    const Clock& clock_;
    AppPaths paths_;

    QWidget* client_ = nullptr;
    LogView* logView_ = nullptr;
    PanelStatusBar* statusPanels_ = nullptr;
    LogDocument* log_ = nullptr;
    EntryRow* entryRow_ = nullptr;
    LogFiles* files_ = nullptr;
    BackupWriter* backup_ = nullptr;
    CheckCommands* check_ = nullptr;
    SearchCommands* search_ = nullptr;
    RigLink* rig_ = nullptr;
    AdifExport* adifExport_ = nullptr;
    OverviewLink* overview_ = nullptr;
    HistoryLink* history_ = nullptr;
    KeyingLink* keying_ = nullptr;
    QsoEditCommand* editQso_ = nullptr;
    ReviewLink* review_ = nullptr;

    // The other windows: top-level windows of their own, gone before the
    // parts above they use.
    std::unique_ptr<NewLogDialog> newLog_;
    std::unique_ptr<SaveQuestionDialog> saveQuestion_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<AboutWindow> about_;
    std::unique_ptr<ResultWindow> result_;

    QMenu* fileMenu_ = nullptr;
    QMenu* searchMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* settingsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* newLogAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* exportAdifAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* replaceAction_ = nullptr;
    QAction* checkLogAction_ = nullptr;
    QAction* resultAction_ = nullptr;
    QAction* overviewAction_ = nullptr;
    QAction* reviewAction_ = nullptr;
    QAction* fontAction_ = nullptr;
    QAction* hintsOffAction_ = nullptr;
    QAction* realTimeAction_ = nullptr;
    QAction* rigAction_ = nullptr;
    QAction* historyAction_ = nullptr;
    QAction* partialWindowAction_ = nullptr;
    QAction* keyingAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;

    // The window's pop-up hints.
    bool hintsOn_ = true;
    // The clock's warning as the status bar's notes last showed it.
    QString clockNote_;
    // Remembered between uses of the font dialog.
    QFont fontDialogFont_;
    QColor fontDialogColor_;
};

} // namespace kvist
