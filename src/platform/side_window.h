// The windows that stand beside the main window ("Kontroll", "Översikt"):
// the operator types into the main window while they show what goes on, so
// they never take the keyboard when they open, change or are clicked, cover
// neither the main window nor each other, and lie wholly on a screen. Where they stood and whether
// they were open is remembered for the next start, and so is the main window's own place.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace kvist {

// --- where a window goes: plain geometry, each rectangle a window's frame
// (title bar and borders included) in the desktop's coordinates.

// The free parts of `area` around `taken`, each grown by `gap`: the largest
// rectangles that touch none of them (so they may overlap each other).
QList<QRect> freeAreas(const QRect& area, const QList<QRect>& taken, int gap);

// A frame for a window beside `main`, on one of `screens` (their available
// areas), clear of `main` and of `taken` by `gap`: `wanted` big where a free
// place holds it whole, nearest to `main` (at its right first, then its left,
// below and above), else as big as the free place that gives it most room,
// though never smaller than `least` where any place holds that. An empty
// rectangle when no screen has a free place at all.
QRect placeBeside(const QRect& main, const QList<QRect>& taken, const QList<QRect>& screens,
                  QSize wanted, QSize least, int gap);

// `frame` as it is when it lies wholly on one of `screens`; otherwise moved
// onto the screen it overlaps most (the first when it overlaps none), and
// made smaller, down to `least`, where that screen is smaller than it.
QRect ontoScreens(const QRect& frame, const QList<QRect>& screens, QSize least);

// The available areas of the computer's screens, the primary one first.
QList<QRect> screenAreas();

// The main window's place and size: remembered in `settingsFile` at the end
// of the program and given back at the next start. Remembered or designed,
// the place is moved onto the screens there are.
void rememberMainWindow(const QWidget& window, const QString& settingsFile);
void placeMainWindow(QWidget& window, const QString& settingsFile);

// --- one window beside the main window

class SideWindow : public QObject {
    Q_OBJECT
  public:
    // Makes `window` one that never takes the keyboard when opened, updated
    // or clicked, standing beside `mainWindow`; its state is kept in
    // `settingsFile` under `group` ("windowOpen", "windowGeometry").
    SideWindow(QWidget* window, QWidget* mainWindow, QString settingsFile, QString group,
               QObject* parent);

    // Whether it was open at the last end of the program; its remembered
    // place is taken back.
    bool restore();
    // Shows it where it belongs, without taking the keyboard: where it stood
    // before (moved onto the screens), or beside the main window when it has
    // no place yet or the main window or the other side window stands there.
    void open();
    // Calls `opened` once the main window is on the screen with its frame
    // (at once when it is), so that a window opened at the start is placed
    // beside the main window as it really stands.
    void whenMainWindowShown(std::function<void()> opened);
    void close();
    bool isOpen() const;
    // The user closed it with its close box: remembered closed.
    void closedByUser();
    // The program is ending: what is open now opens again at the next start,
    // whatever closes the windows on the way out.
    void programEnding();

    // The least size it still reads well at (by default its least size): a
    // smaller place is taken only where no free place holds this.
    void setReadableSize(std::function<QSize()> size) { readable_ = std::move(size); }

    // The other side windows, which this one must not cover.
    void setNeighbours(const QList<QWidget*>& neighbours);

    // A window the operator works in when he turns to it (the check before
    // sending): a click in it gives it the keyboard as in any window. It
    // still takes none when it opens or changes.
    void keepKeyboardOnClick() { keyboardOnClick_ = true; }

  private:
    void place();
    void remember(bool open) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> window_;
    QPointer<QWidget> main_;
    QString settingsFile_;
    QString group_;
    QList<QPointer<QWidget>> neighbours_;
    // Its place was remembered or it has been placed once: it keeps that.
    bool placed_ = false;
    bool ending_ = false;
    std::function<void()> onMainShown_;
    // Since the last mouse press in the window.
    QElapsedTimer clicked_;
    std::function<QSize()> readable_;
    bool keyboardOnClick_ = false;
};

} // namespace kvist
