// What ties the overview window to the rest of the program: the menu item
// "Översikt" opens and closes it, every change of the log text and of the
// QSO being typed updates it, and "Spara bild..." saves its picture. The
// window's open state, place and size are kept in the settings file.
//
// The work is done after the event that asked for it, once per turn of the
// event loop however many changes came in, and only while the window is
// open: typing never waits for it.
#pragma once

#include "overview/contest_overview.h"

#include <QList>
#include <QObject>
#include <QString>

#include <climits>

class QTimer;
class QWidget;

namespace kvist {

class Dialogs;
class EntryRow;
class LogDocument;
class OverviewWindow;
class SideWindow;

class OverviewLink : public QObject {
    Q_OBJECT
  public:
    OverviewLink(LogDocument& log, EntryRow& entry, Dialogs& dialogs, QString settingsFile,
                 QObject* parent = nullptr);
    ~OverviewLink() override;

    // Opens the window when it was open at the last end of the program.
    void start();
    bool isOpen() const;
    void setOpen(bool open);
    // The window stands beside the main window and beside `windows`, the
    // others there.
    void setNeighbours(const QList<QWidget*>& windows);
    // The program is ending: the window opens again at the next start if it
    // is open now.
    void programEnding();
    OverviewWindow& window() { return *window_; }
    const ContestOverview& overview() const { return builder_.overview(); }
    // Runs an update that is waiting now (tests; the event loop does it
    // otherwise).
    void updateNow();

    // "Spara bild...": the map and the chart as a PNG file.
    void saveImage();

  signals:
    void openChanged(bool open);

  private:
    void schedule(bool logChanged);
    // Where the keyboard goes after the window's dialogs: the main window.
    QWidget* keyboardHome() const;

    LogDocument& log_;
    EntryRow& entry_;
    Dialogs& dialogs_;
    QString settingsFile_;
    OverviewWindow* window_ = nullptr;
    SideWindow* side_ = nullptr;
    QTimer* timer_ = nullptr;
    // The overview of the lines read so far. After lines were only added
    // after the last QSO line, it reads just those; any other change reads
    // the log again.
    OverviewBuilder builder_;
    // The first line a change of the log text touched since the last update.
    int firstChangedLine_ = 0;
    bool logChanged_ = true;
};

} // namespace kvist
