#include "platform/side_window.h"

#include "platform/window_focus.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace kvist {

namespace {

// Between a side window and the windows beside it.
constexpr int kGap = 8;
// A window manager gives a clicked window the keyboard this soon at most.
constexpr qint64 kClickActivatesMs = 500;

const QString kOpenKey = QStringLiteral("windowOpen");
const QString kGeometryKey = QStringLiteral("windowGeometry");
const QString kMainGroup = QStringLiteral("mainWindow");
const QString kMainGeometryKey = QStringLiteral("geometry");

// Where a free place lies from the main window, in the order they are
// preferred.
enum class Side { Right, Left, Below, Above, Elsewhere };

Side sideOf(const QRect& free, const QRect& main) {
    if (free.left() > main.right())
        return Side::Right;
    if (free.right() < main.left())
        return Side::Left;
    if (free.top() > main.bottom())
        return Side::Below;
    if (free.bottom() < main.top())
        return Side::Above;
    return Side::Elsewhere;
}

// How far apart two rectangles are, along both axes.
int distance(const QRect& a, const QRect& b) {
    const int dx = std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1});
    const int dy = std::max({0, a.top() - b.bottom() - 1, b.top() - a.bottom() - 1});
    return dx + dy;
}

int clampTo(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

// A frame of `size` in `free`, as near to `main` as `free` allows.
QRect nearest(const QRect& free, const QRect& main, QSize size) {
    const Side side = sideOf(free, main);
    int x = clampTo(main.left(), free.left(), free.right() - size.width() + 1);
    int y = clampTo(main.top(), free.top(), free.bottom() - size.height() + 1);
    if (side == Side::Right)
        x = free.left();
    else if (side == Side::Left)
        x = free.right() - size.width() + 1;
    else if (side == Side::Below)
        y = free.top();
    else if (side == Side::Above)
        y = free.bottom() - size.height() + 1;
    return QRect(QPoint(x, y), size);
}

long long area(QSize s) {
    return static_cast<long long>(std::max(0, s.width())) * std::max(0, s.height());
}

// The frame margins the window manager puts around a window, as the main
// window has them (none before it is shown, or on a platform without them).
QMargins frameMargins(const QWidget& w) {
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QSize grown(QSize s, const QMargins& m) {
    return {s.width() + m.left() + m.right(), s.height() + m.top() + m.bottom()};
}

} // namespace

QList<QRect> freeAreas(const QRect& area, const QList<QRect>& taken, int gap) {
    QList<QRect> free{area};
    for (const QRect& t : taken) {
        const QRect blocked = t.adjusted(-gap, -gap, gap, gap);
        QList<QRect> next;
        for (const QRect& f : free) {
            if (!f.intersects(blocked)) {
                next << f;
                continue;
            }
            if (blocked.left() > f.left())
                next << QRect(f.topLeft(), QPoint(blocked.left() - 1, f.bottom()));
            if (blocked.right() < f.right())
                next << QRect(QPoint(blocked.right() + 1, f.top()), f.bottomRight());
            if (blocked.top() > f.top())
                next << QRect(f.topLeft(), QPoint(f.right(), blocked.top() - 1));
            if (blocked.bottom() < f.bottom())
                next << QRect(QPoint(f.left(), blocked.bottom() + 1), f.bottomRight());
        }
        // Only the largest: a part inside another says nothing more.
        free.clear();
        for (int i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (int j = 0; j < next.size() && !inside; ++j)
                inside = j != i && next[j].contains(next[i]) && (next[j] != next[i] || j < i);
            if (!inside)
                free << next[i];
        }
    }
    return free;
}

QRect placeBeside(const QRect& main, const QList<QRect>& taken, const QList<QRect>& screens,
                  QSize wanted, QSize least, int gap) {
    struct Candidate {
        QRect frame;
        bool whole;
        bool roomy; // at least `least`
        int distance;
        Side side;
    };
    std::optional<Candidate> best;
    // Whole first, the nearest of them, by the preferred side; then the one
    // with the most room of those that hold the least size, then any.
    auto better = [](const Candidate& a, const Candidate& b) {
        if (a.whole != b.whole)
            return a.whole;
        if (a.whole)
            return a.distance != b.distance ? a.distance < b.distance : a.side < b.side;
        if (a.roomy != b.roomy)
            return a.roomy;
        if (area(a.frame.size()) != area(b.frame.size()))
            return area(a.frame.size()) > area(b.frame.size());
        return a.distance < b.distance;
    };
    QList<QRect> obstacles = taken;
    obstacles.prepend(main);
    for (const QRect& screen : screens) {
        for (const QRect& free : freeAreas(screen, obstacles, gap)) {
            const QSize size = wanted.boundedTo(free.size());
            if (size.isEmpty())
                continue;
            const QRect frame = nearest(free, main, size);
            const Candidate c{frame, size == wanted,
                              size.width() >= least.width() && size.height() >= least.height(),
                              distance(frame, main), sideOf(free, main)};
            if (!best || better(c, *best))
                best = c;
        }
    }
    return best ? best->frame : QRect();
}

QRect ontoScreens(const QRect& frame, const QList<QRect>& screens, QSize least) {
    if (screens.isEmpty())
        return frame;
    const QRect* target = &screens.front();
    long long most = -1;
    for (const QRect& s : screens) {
        if (s.contains(frame))
            return frame;
        const long long shared = area(s.intersected(frame).size());
        if (shared > most) {
            most = shared;
            target = &s;
        }
    }
    const QSize size =
        frame.size().boundedTo(target->size()).expandedTo(least.boundedTo(target->size()));
    const int x = clampTo(frame.left(), target->left(), target->right() - size.width() + 1);
    const int y = clampTo(frame.top(), target->top(), target->bottom() - size.height() + 1);
    return QRect(QPoint(x, y), size);
}

QList<QRect> screenAreas() {
    QList<QRect> out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        out << primary->availableGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary)
            out << s->availableGeometry();
    return out;
}

void rememberMainWindow(const QWidget& window, const QString& settingsFile) {
    QSettings s(settingsFile, QSettings::IniFormat);
    s.beginGroup(kMainGroup);
    s.setValue(kMainGeometryKey, window.saveGeometry());
    s.endGroup();
}

void placeMainWindow(QWidget& window, const QString& settingsFile) {
    QSettings s(settingsFile, QSettings::IniFormat);
    s.beginGroup(kMainGroup);
    const QByteArray geometry = s.value(kMainGeometryKey).toByteArray();
    s.endGroup();
    if (!geometry.isEmpty())
        window.restoreGeometry(geometry);
    // A place on a screen that is gone, or larger than the screen is now.
    const QRect fitted = ontoScreens(window.geometry(), screenAreas(), window.minimumSize());
    if (fitted != window.geometry())
        window.setGeometry(fitted);
}

// ----- one side window

SideWindow::SideWindow(QWidget* window, QWidget* mainWindow, QString settingsFile, QString group,
                       QObject* parent)
    : QObject(parent), window_(window), main_(mainWindow), settingsFile_(std::move(settingsFile)),
      group_(std::move(group)) {
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Shown or brought up to date, it leaves the keyboard where the operator
    // types; a click in it gives the keyboard straight back (see
    // eventFilter). Only a deliberate switch to it from the keyboard, as a
    // screen reader's user makes, leaves the keyboard there.
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->installEventFilter(this);
    clicked_.invalidate();
}

bool SideWindow::restore() {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(group_);
    const QByteArray geometry = s.value(kGeometryKey).toByteArray();
    const bool open = s.value(kOpenKey, false).toBool();
    s.endGroup();
    if (!geometry.isEmpty() && window_)
        placed_ = window_->restoreGeometry(geometry);
    return open;
}

void SideWindow::setNeighbours(const QList<QWidget*>& neighbours) {
    neighbours_.clear();
    for (QWidget* w : neighbours)
        neighbours_ << w;
}

bool SideWindow::isOpen() const {
    return window_ && window_->isVisible();
}

void SideWindow::open() {
    if (!window_)
        return;
    if (!window_->isVisible()) {
        place();
        window_->show();
        // Mouse presses reach the window's own window first, whichever
        // control they are for.
        if (QWindow* handle = window_->windowHandle())
            handle->installEventFilter(this);
    }
    window_->raise();
    if (!ending_)
        remember(true);
}

void SideWindow::whenMainWindowShown(std::function<void()> opened) {
    onMainShown_ = std::move(opened);
    if (!main_) {
        QTimer::singleShot(0, this, std::exchange(onMainShown_, {}));
        return;
    }
    // The window manager frames the main window before it is exposed; its
    // window on the screen is made when it is shown.
    main_->installEventFilter(this);
    if (QWindow* handle = main_->windowHandle())
        handle->installEventFilter(this);
    if (main_->isVisible() && main_->windowHandle() && main_->windowHandle()->isExposed())
        QTimer::singleShot(0, this, std::exchange(onMainShown_, {}));
}

bool SideWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ || (window_ && watched == window_->windowHandle())) {
        // A click anywhere in it comes to its window first. The window
        // manager gives the clicked window the keyboard, before or after the
        // click reaches it: either way the keyboard goes back to the main
        // window.
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (press)
            clicked_.start();
        const bool activated =
            event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn;
        const bool justClicked = clicked_.isValid() && clicked_.elapsed() < kClickActivatesMs;
        if (!keyboardOnClick_ &&
            ((press && window_->isActiveWindow()) || (activated && justClicked))) {
            // Once for each click.
            clicked_.invalidate();
            QPointer<QWidget> main = main_;
            QTimer::singleShot(0, this, [main] {
                if (main)
                    giveKeyboardBack(main);
            });
        }
        return QObject::eventFilter(watched, event);
    }
    if (onMainShown_) {
        if (watched == main_ && event->type() == QEvent::Show && main_->windowHandle())
            main_->windowHandle()->installEventFilter(this);
        auto* handle = qobject_cast<QWindow*>(watched);
        if (handle && event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            main_->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(onMainShown_, {}));
        }
    }
    return QObject::eventFilter(watched, event);
}

void SideWindow::close() {
    if (!window_)
        return;
    window_->hide();
    if (!ending_)
        remember(false);
}

void SideWindow::closedByUser() {
    if (!ending_)
        remember(false);
}

void SideWindow::programEnding() {
    if (ending_)
        return;
    remember(isOpen());
    ending_ = true;
}

void SideWindow::place() {
    if (!main_)
        return;
    // The side window's frame is not known before it is shown: the main
    // window's stands in for it.
    const QMargins margins = frameMargins(*main_);
    const QList<QRect> screens = screenAreas();
    const QSize leastInside = window_->minimumSizeHint().expandedTo(window_->minimumSize());
    const QSize least = grown(leastInside, margins);
    QList<QRect> taken;
    for (const QPointer<QWidget>& n : neighbours_)
        if (n && n->isVisible())
            taken << n->frameGeometry();
    if (placed_) {
        // Where it stood, moved onto the screens when they have changed
        // under it; placed anew, as large as it was, when the main window
        // (or the other side window) stands there now.
        const QRect frame = window_->geometry().marginsAdded(margins);
        const QRect fitted = ontoScreens(frame, screens, least);
        bool covers = fitted.intersects(main_->frameGeometry());
        for (const QRect& t : taken)
            covers = covers || fitted.intersects(t);
        if (!covers) {
            if (fitted != frame)
                window_->setGeometry(fitted.marginsRemoved(margins));
            return;
        }
        window_->resize(fitted.marginsRemoved(margins).size());
    }
    const QSize size =
        window_->testAttribute(Qt::WA_Resized) ? window_->size() : window_->sizeHint();
    const QSize readable = readable_ ? readable_().expandedTo(leastInside) : leastInside;
    const QRect frame = placeBeside(main_->frameGeometry(), taken, screens, grown(size, margins),
                                    grown(readable, margins), kGap);
    if (!frame.isEmpty())
        window_->setGeometry(frame.marginsRemoved(margins));
    placed_ = true;
}

void SideWindow::remember(bool open) const {
    if (!window_)
        return;
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(group_);
    s.setValue(kOpenKey, open);
    s.setValue(kGeometryKey, window_->saveGeometry());
    s.endGroup();
}

} // namespace kvist
