// What ties the "Granska loggen" window to the rest of the program: the
// menu item opens it and gives it the keyboard, every change of the log text
// and a newly read call history review the log again (off the window's
// thread, while the window is open), a finding chosen shows its line in the
// log view with the keyboard there, and in real-time mode the clock's notice
// goes to the window and to the main window's status bar. The window stands
// beside the main window as the others there do (SideWindow: its place, its
// open state kept in the settings file, clear of the main window and of
// them), but a click in it gives it the keyboard. Nothing here changes the
// log.
#pragma once

#include "review/clock_watch.h"
#include "review/log_review.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QThread;
class QTimer;
class QWidget;

namespace kvist {

class CallHistory;
class EntryRow;
class HistoryLink;
class LogDocument;
class ReviewWindow;
class SideWindow;

class ReviewLink : public QObject {
    Q_OBJECT
  public:
    // A change of the log is reviewed once this long has passed without
    // another.
    static constexpr int kSettleMs = 150;

    ReviewLink(LogDocument& log, EntryRow& row, HistoryLink& history, QString settingsFile,
               QWidget* mainWindow);
    // Remembers the window's place and whether it is open; waits for a
    // review still running.
    ~ReviewLink() override;

    // Opens the window when it was open at the last end of the program,
    // without giving it the keyboard. Call it once.
    void start();
    // The other windows beside the main window, which this one keeps clear
    // of.
    void setNeighbours(const QList<QWidget*>& windows);
    // The program is ending: what is open now opens again at the next start.
    void programEnding();

    // "Verktyg - Granska loggen...": the window opens (or comes to the
    // front) with the log reviewed now, and its list gets the keyboard.
    void open();
    bool isOpen() const;
    ReviewWindow& window() { return *window_; }
    ClockWatch& clockWatch() { return *clock_; }

    // The last review shown.
    const review::Review& review() const { return review_; }
    // Reviews the log now, on this thread (tests; a change waits kSettleMs
    // and runs off this thread otherwise).
    void reviewNow();

  signals:
    // A review has been shown in the window.
    void reviewed();
    // The clock's notice for the status bar: a short text for its panel
    // (empty: nothing to warn of), the whole notice for the panel's hint.
    void clockNotice(const QString& shortText, const QString& text);

  private:
    void showWindow();
    void schedule();
    void startReview();
    void show(review::Review review, quint64 generation);
    QString historyNote() const;
    void showLine(int line);
    void keyboardBack();
    void showClock();

    LogDocument& log_;
    EntryRow& row_;
    HistoryLink& history_;
    QString settingsFile_;
    QWidget* mainWindow_;
    ReviewWindow* window_ = nullptr;
    SideWindow* side_ = nullptr;
    ClockWatch* clock_ = nullptr;
    QTimer* settle_ = nullptr;
    review::Review review_;
    // Every change of the log or the history makes a new generation; only
    // a review of the newest is shown.
    quint64 generation_ = 0;
    quint64 shown_ = 0;
    QThread* worker_ = nullptr;
};

} // namespace kvist
