#include "review/review_link.h"

#include "entry/entry_row.h"
#include "history/history_link.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "review/review_window.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

namespace kvist {

namespace {
const QString kGroup = QStringLiteral("review");
const QString kOpenKey = QStringLiteral("windowOpen");
const QString kGeometryKey = QStringLiteral("windowGeometry");
// Between a window and the next.
constexpr int kGap = 8;
// At start the window waits for the main window's first activation, or
// this long at most.
constexpr int kMainWindowWaitMs = 2000;
// The window is made no smaller than this to fit beside the main window.
constexpr QSize kSmallest(360, 200);
} // namespace

ReviewLink::ReviewLink(LogDocument& log, EntryRow& row, HistoryLink& history, QString settingsFile,
                       QWidget* mainWindow)
    : QObject(mainWindow), log_(log), row_(row), history_(history),
      settingsFile_(std::move(settingsFile)), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("reviewLink"));
    window_ = new ReviewWindow(mainWindow);
    clock_ = new ClockWatch(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &ReviewLink::startReview);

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
    connect(window_, &ReviewWindow::closedByUser, this, [this] {
        // Closed with the keyboard in it: the keyboard goes back to the
        // entry row, not to whatever window the window manager picks.
        if (QApplication::activeWindow() == window_)
            keyboardBack();
        open_ = false;
        remember();
        emit openChanged(false);
    });
}

ReviewLink::~ReviewLink() {
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
    if (placed_)
        remember();
}

void ReviewLink::start() {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(kGroup);
    const QByteArray geometry = s.value(kGeometryKey).toByteArray();
    const bool open = s.value(kOpenKey, false).toBool();
    s.endGroup();
    if (!geometry.isEmpty())
        placed_ = window_->restoreGeometry(geometry);
    // Shown once the main window stands framed on the screen, so that it
    // is placed beside it; the keyboard stays in the entry row.
    if (open) {
        waitingForMain_ = true;
        mainWindow_->installEventFilter(this);
        QTimer::singleShot(kMainWindowWaitMs, this, [this] { showAtStart(); });
        if (mainWindow_->isActiveWindow())
            QTimer::singleShot(0, this, [this] { showAtStart(); });
    }
}

void ReviewLink::showAtStart() {
    if (!waitingForMain_)
        return;
    waitingForMain_ = false;
    mainWindow_->removeEventFilter(this);
    if (!open_)
        showWindow();
}

bool ReviewLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_ && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { showAtStart(); });
    return QObject::eventFilter(watched, event);
}

bool ReviewLink::isOpen() const {
    return open_;
}

void ReviewLink::showWindow() {
    placeWindow();
    reviewNow();
    showClock();
    window_->show();
    open_ = true;
    remember();
    emit openChanged(true);
}

void ReviewLink::open() {
    if (!open_ || !window_->isVisible())
        showWindow();
    else
        reviewNow();
    window_->raise();
    window_->activateWindow();
    window_->focusFindings();
}

void ReviewLink::schedule() {
    if (open_)
        settle_->start();
}

void ReviewLink::startReview() {
    // One review at a time; a change meanwhile starts the next when it ends.
    if (worker_ || !open_)
        return;
    const quint64 generation = generation_;
    const Text text = log_.lines().text();
    const std::shared_ptr<const CallHistory> history = history_.sharedHistory();
    worker_ = QThread::create([this, text, history, generation] {
        auto result = std::make_shared<review::Review>(review::reviewLog(text, history.get()));
        QMetaObject::invokeMethod(
            this, [this, result, generation] { show(std::move(*result), generation); },
            Qt::QueuedConnection);
    });
    connect(worker_, &QThread::finished, this, [this, generation] {
        worker_->deleteLater();
        worker_ = nullptr;
        if (generation != generation_)
            schedule();
    });
    worker_->start(QThread::LowPriority);
}

void ReviewLink::reviewNow() {
    settle_->stop();
    show(review::reviewLog(log_.lines().text(), history_.sharedHistory().get()), generation_);
}

void ReviewLink::show(review::Review review, quint64 generation) {
    // A review of an older text than the one shown is of no use.
    if (shown_ != 0 && generation < shown_)
        return;
    shown_ = generation;
    review_ = std::move(review);
    window_->showReview(review_, historyNote());
    emit reviewed();
}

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

void ReviewLink::showClock() {
    const review::ClockNotice& n = clock_->notice();
    window_->showClock(toQ(n.text), n.warn);
    emit clockNotice(n.warn ? toQ(n.shortText) : QString(), toQ(n.text));
}

void ReviewLink::placeWindow() {
    if (placed_)
        return;
    placed_ = true;
    // Beside the main window, clear of it and of the other windows beside
    // it: at its right from its top down, then at its left, then below it;
    // within the screen, made smaller where the screen has less room.
    const QRect main = mainWindow_->frameGeometry();
    // A window not yet shown has no frame: the main window's tells how
    // large it will be.
    const QSize margins = window_->testAttribute(Qt::WA_WState_Created)
                              ? window_->frameGeometry().size() - window_->size()
                              : mainWindow_->frameGeometry().size() - mainWindow_->size();
    const QSize frame = window_->size() + margins;
    const QScreen* screen = mainWindow_->screen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    std::vector<QRect> taken{main};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_ && w != mainWindow_ && w->isVisible())
            taken.push_back(w->frameGeometry());
    // The window's frame at `p`, as large as it wants or as the screen
    // leaves, when that is enough and overlaps nothing.
    auto placeAt = [&](QPoint p) -> std::optional<QRect> {
        QRect r(p, frame);
        if (free.isValid()) {
            if (!free.contains(p))
                return std::nullopt;
            r = r.intersected(free);
        }
        if (r.width() < kSmallest.width() || r.height() < kSmallest.height())
            return std::nullopt;
        for (const QRect& t : taken)
            if (t.intersects(r))
                return std::nullopt;
        return r;
    };
    std::vector<QPoint> candidates;
    for (int x : {main.right() + 1 + kGap, main.left() - kGap - frame.width()}) {
        candidates.emplace_back(x, main.top());
        for (const QRect& t : taken)
            candidates.emplace_back(x, t.bottom() + 1 + kGap);
    }
    candidates.emplace_back(main.left(), main.bottom() + 1 + kGap);
    for (const QRect& t : taken)
        candidates.emplace_back(t.right() + 1 + kGap, main.bottom() + 1 + kGap);
    for (const QPoint& p : candidates)
        if (const std::optional<QRect> r = placeAt(p)) {
            window_->resize(r->size() - margins);
            window_->move(r->topLeft());
            return;
        }
    // No free place: at the main window's right, within the screen.
    QPoint p(main.right() + 1 + kGap, main.top());
    if (free.isValid()) {
        p.setX(std::max(free.left(), std::min(p.x(), free.right() + 1 - frame.width())));
        p.setY(std::max(free.top(), std::min(p.y(), free.bottom() + 1 - frame.height())));
    }
    window_->move(p);
}

void ReviewLink::remember() const {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(kOpenKey, open_);
    s.setValue(kGeometryKey, window_->saveGeometry());
    s.endGroup();
}

} // namespace kvist
