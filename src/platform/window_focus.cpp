#include "platform/window_focus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace kvist {

namespace {

// Watches a window for its hiding and hands the keyboard on then.
class KeyboardReturn : public QObject {
  public:
    KeyboardReturn(QWidget* window, QWidget* home) : QObject(window), home_(home) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            // Only a window that had the keyboard gives it on (by now it may
            // have lost it to nothing): one closed while the user is in
            // another window leaves the keyboard there.
            QWidget* active = QApplication::activeWindow();
            if (!active || active == window)
                giveKeyboardBack(home_);
        }
        return false;
    }

  private:
    QPointer<QWidget> home_;
};

} // namespace

QWidget* askingWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : fallback;
}

void closeWithEscape(QWidget* window, QWidget* home) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    new KeyboardReturn(window, home);
}

void openOver(QDialog* dialog, QWidget* home) {
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> to(home);
    QObject::connect(dialog, &QDialog::finished, dialog, [to] { giveKeyboardBack(to); });
    dialog->open();
}

void giveKeyboardBack(QWidget* home) {
    if (!home)
        return;
    QWidget* window = home->window();
    if (!window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}

} // namespace kvist
