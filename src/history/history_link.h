// The program's link to the call history: the remembered files, their
// reading off the window's thread, the partial-call window "Kontroll" and
// the entry row's hooks (the locator offered, Ctrl+Space for a suggestion,
// Ctrl+Page Down and Up to step through them).
// The main window creates one, opens its dialog and window from the menu and
// shows its status texts; nothing else of the window knows about it. With no
// file chosen the entry row gets nothing from it.
#pragma once

#include "history/history_loader.h"
#include "history/partial_lists.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kvist {

class Dialogs;
class EntryRow;
class HistoryDialog;
class PartialCallWindow;
class SideWindow;

class HistoryLink : public QObject {
    Q_OBJECT
  public:
    // At most this many calls in each list of the window.
    static constexpr std::size_t kListLimit = 30;

    // The choice is kept in `settingsFile`; the window stands beside
    // `mainWindow`.
    HistoryLink(Dialogs& dialogs, QString settingsFile, EntryRow& row, QWidget* mainWindow,
                QObject* parent);
    // Remembers the window's place and whether it is open.
    ~HistoryLink() override;

    // Reads the remembered files (off the window's thread) and, once the
    // event loop runs, opens the window when it was open last time. Call it
    // once.
    void start();

    // "Inställningar - Anropshistorik...": the dialog, window-modal over
    // `parent`; OK remembers the files and reads them.
    HistoryDialog* showDialog(QWidget* parent);
    // Remembers `files` and reads them. Problems go to the status text and,
    // when `parent` is given, to a message over it.
    void apply(const QStringList& files, QWidget* parent = nullptr);

    // The "Kontroll" window, which stands beside the main window and beside
    // `windows`, the others there.
    void setWindowOpen(bool open);
    void setNeighbours(const QList<QWidget*>& windows);
    // The program is ending: the window opens again at the next start if it
    // is open now.
    void programEnding();
    bool windowOpen() const { return windowOpen_; }
    PartialCallWindow& window();

    const QStringList& files() const { return files_; }
    const CallHistory& history() const { return *history_; }
    // The same history, for a reader on another thread: it stays whole for
    // as long as the reader holds it, whatever is chosen meanwhile.
    std::shared_ptr<const CallHistory> sharedHistory() const { return history_; }
    bool loading() const { return loader_.busy(); }
    // The lists for the worked-call field's text now.
    PartialLists currentLists() const;

  signals:
    // A text for the status bar about the files.
    void statusText(const QString& text);
    void windowOpenChanged(bool open);
    // The files are read (or could not be).
    void historyLoaded();

  private:
    void loaded();
    void refresh();
    QString locatorFor(const QString& call) const;
    void hookRow();
    // The call stepped to when it is still among the suggestions, or the
    // first one.
    QString suggestion() const;
    // Steps through the suggestions and says the one stepped to.
    void stepSuggestion(int step);

    Dialogs& dialogs_;
    QString settingsFile_;
    EntryRow& row_;
    QWidget* mainWindow_;
    HistoryLoader loader_;
    std::shared_ptr<const CallHistory> history_;
    QStringList files_;
    QPointer<QWidget> messageParent_;
    QPointer<PartialCallWindow> window_;
    SideWindow* side_ = nullptr;
    bool windowOpen_ = false;
    // The place among the suggestions stepped to from the entry row; -1 for
    // none. The lists hold a call once per list, so a call alone is no place.
    int stepped_ = -1;
    QPointer<HistoryDialog> dialog_;
};

} // namespace kvist
