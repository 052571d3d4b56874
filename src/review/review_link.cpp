/*
 * Decides when the log is reviewed and on which thread, and hands the result to the window. A
 * change of the log or the history raises generation_ and restarts settle_; when that runs out,
 * startReview() works on a copy of the text in a worker thread and queues show() back to this one.
 * reviewNow() does the same work at once on the calling thread. Both ways end in show(), where the
 * generation tells whether a result is older than what the window already shows.
 */
#include "review/review_link.h"

#include "entry/entry_row.h"
#include "history/history_link.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/side_window.h"
#include "review/review_window.h"

#include <QApplication>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace kvist {

ReviewLink::ReviewLink(LogDocument& log, EntryRow& row, HistoryLink& history, QString settingsFile,
                       QWidget* mainWindow)
    : QObject(mainWindow), log_(log), row_(row), history_(history),
      settingsFile_(std::move(settingsFile)), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("reviewLink"));
    window_ = new ReviewWindow(mainWindow);
    side_ = new SideWindow(window_, mainWindow, settingsFile_, QStringLiteral("review"), this);
    side_->keepKeyboardOnClick();
    clock_ = new ClockWatch(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &ReviewLink::startReview);

    // Counted even while the window is closed and schedule() does nothing, so that a review still
    // running is known to have an old text.
    connect(&log_, &LogDocument::changed, this, [this] {
        ++generation_;
        schedule();
    });
    connect(&history_, &HistoryLink::historyLoaded, this, [this] {
        ++generation_;
        schedule();
    });
    connect(&row_, &EntryRow::realTimeChanged, clock_, &ClockWatch::setActive);
    connect(clock_, &ClockWatch::noticeChanged, this, &ReviewLink::showClock);

    connect(window_, &ReviewWindow::lineChosen, this, &ReviewLink::showLine);
    connect(window_, &ReviewWindow::keyboardBack, this, &ReviewLink::keyboardBack);
    // The signal comes from within closeEvent(), before Qt hides the window, so activeWindow() can
    // still name it here.
    connect(window_, &ReviewWindow::closedByUser, this, [this] {
        // Closed with the keyboard in it: the keyboard goes back to the
        // entry row, not to whatever window the window manager picks.
        if (QApplication::activeWindow() == window_)
            keyboardBack();
        side_->closedByUser();
    });
}

// The worker has no parent and calls back into this object, so it must have ended before the
// members go. Calls it queued that have not run yet are dropped by QObject's destructor.
ReviewLink::~ReviewLink() {
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
    side_->programEnding();
}

void ReviewLink::start() {
    // Shown once the main window stands framed on the screen, beside it; the
    // keyboard stays in the entry row.
    if (side_->restore())
        side_->whenMainWindowShown([this] {
            // open() may have shown the window while this call was waiting.
            if (!isOpen())
                showWindow();
        });
}

void ReviewLink::setNeighbours(const QList<QWidget*>& windows) {
    side_->setNeighbours(windows);
}

void ReviewLink::programEnding() {
    side_->programEnding();
}

bool ReviewLink::isOpen() const {
    return side_->isOpen();
}

void ReviewLink::showWindow() {
    reviewNow();
    showClock();
    side_->open();
}

void ReviewLink::open() {
    if (!isOpen())
        showWindow();
    else
        reviewNow();
    window_->raise();
    window_->activateWindow();
    window_->focusFindings();
}

// Starting a running timer begins the wait anew: changes at 0, 100 and 200 ms give one review, at
// 350 ms.
void ReviewLink::schedule() {
    if (isOpen())
        settle_->start();
}

void ReviewLink::startReview() {
    // One review at a time; a change meanwhile starts the next when it ends.
    if (worker_ || !isOpen())
        return;
    // All three are taken on this thread, so the worker reads neither log_ nor history_ while they
    // may change. The shared pointer keeps this history alive until the review is done.
    const quint64 generation = generation_;
    const Text text = log_.lines().text();
    const std::shared_ptr<const CallHistory> history = history_.sharedHistory();
    worker_ = QThread::create([this, text, history, generation] {
        auto result = std::make_shared<review::Review>(review::reviewLog(text, history.get()));
        QMetaObject::invokeMethod(
            this, [this, result, generation] { show(std::move(*result), generation); },
            Qt::QueuedConnection);
    });
    // Queued after the show() above, so the result is handled before worker_ is cleared. If the
    // generation has moved on, the timer may have run out while worker_ was set and startReview()
    // turned it away; this schedules that review again.
    connect(worker_, &QThread::finished, this, [this, generation] {
        worker_->deleteLater();
        worker_ = nullptr;
        if (generation != generation_)
            schedule();
    });
    worker_->start(QThread::LowPriority);
}

// A worker already running is not stopped. If its text is older than the one reviewed here, show()
// drops its result when it arrives.
void ReviewLink::reviewNow() {
    settle_->stop();
    show(review::reviewLog(log_.lines().text(), history_.sharedHistory().get()), generation_);
}

// Example: with 5 shown, a late result of generation 4 is dropped, while another of 5 is shown
// again. With 3 shown and generation_ at 5, a result of 4 is still shown, and the worker's end
// schedules the next review.
void ReviewLink::show(review::Review review, quint64 generation) {
    // A review of an older text than the one shown is of no use.
    if (shown_ != 0 && generation < shown_)
        return;
    shown_ = generation;
    review_ = std::move(review);
    window_->showReview(review_, historyNote());
    emit reviewed();
}

// The order of the tests matters: a history still loading must be reported as such before a count
// of zero is taken to mean that it could not be read.
QString ReviewLink::historyNote() const {
    static const QString kNotChecked =
        QStringLiteral(": fel anrop och lokatorer kontrolleras inte.");
    if (history_.files().isEmpty())
        return QStringLiteral("Ingen anropshistorik vald (Inställningar - Anropshistorik...)") +
               kNotChecked;
    if (history_.loading())
        return QStringLiteral("Läser anropshistoriken...");
    const std::size_t calls = history_.history().size();
    if (calls == 0)
        return QStringLiteral("Anropshistoriken kunde inte läsas") + kNotChecked;
    return QStringLiteral("Anrop och lokatorer jämförda med anropshistoriken (%1 anrop).")
        .arg(QLocale(QLocale::Swedish).toString(static_cast<qlonglong>(calls)));
}

void ReviewLink::showLine(int line) {
    mainWindow_->raise();
    mainWindow_->activateWindow();
    log_.showLine(line);
}

void ReviewLink::keyboardBack() {
    mainWindow_->activateWindow();
    row_.focusWorkedCall();
}

// The window gets the notice whether or not it warns; the short text goes out empty when there is
// no warning, which clears the status bar's panel.
void ReviewLink::showClock() {
    const review::ClockNotice& n = clock_->notice();
    window_->showClock(toQ(n.text), n.warn);
    emit clockNotice(n.warn ? toQ(n.shortText) : QString(), toQ(n.text));
}

} // namespace kvist
