/*
 * Builds a fixed-size window of six labels and decides what a mouse click or Esc in it does. The
 * constructor makes the window the event filter of each label, so eventFilter sees a label's mouse
 * events first and consumes them. Only clicks on bare background reach mouseReleaseEvent, which
 * hides the window. Hiding keeps the object and its label texts, so a toggled call is still there
 * at the next show.
 */
#include "app/about_window.h"

#include "app/help_about_controls.h"
#include "core/contest_rules.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/style.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kvist {

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(QStringLiteral("Om Kvistlogg"));
    // The last label starts at 112, which leaves it 17 of the 129 pixels; a further row needs a
    // taller window.
    setFixedSize(270, 129);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    // Pixel sizes: the window is not scaled with the system's text size.
    setFont(sansFont());

    using namespace controls::aboutWindow;
    FormBuilder form(this);
    auto label = [this, &form](ControlName<QLabel> name, const QString& text, int top) {
        QLabel* l = form.label(name, text, QPoint(40, top));
        // Clicks on a label are the label's: they do not reach the window.
        l->installEventFilter(this);
        return l;
    };
    programNameLabel_ =
        label(programNameLabel, QStringLiteral("Kvistlogg för ") + toQ(contestRules().fullName), 8);
    versionLabel_ = label(versionLabel, QStringLiteral("Version " KVIST_VERSION), 32);
    dateLabel_ = label(dateLabel, QStringLiteral("2007-03-13"), 48);
    writtenByLabel_ = label(writtenByLabel, QStringLiteral("Programmet är skrivet av"), 72);
    makerNameLabel_ = label(makerNameLabel, QStringLiteral("N. N."), 88);
    {
        makerNameLabel_->setFont(sansFont(13, true));
        // No layout manages the labels, so a new font needs an explicit resize or the text may be
        // cut off.
        makerNameLabel_->adjustSize();
    }
    makerCallLabel_ = label(makerCallLabel, QStringLiteral("XX0ZZQ"), 112);
}

// Any text other than the long form turns into the long form. The resize also matters to
// eventFilter, which tests clicks against the label's rectangle.
void AboutWindow::toggleMakerCall() {
    makerCallLabel_->setText(makerCallLabel_->text() == QStringLiteral("XX0ZZQ")
                                 ? QStringLiteral("XX0Q")
                                 : QStringLiteral("XX0ZZQ"));
    makerCallLabel_->adjustSize();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
        t == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the label that was pressed, even if the pointer has left it,
        // hence the rectangle test. A double click brings two releases and so toggles twice, back
        // to the first text.
        if (watched == makerCallLabel_ && t == QEvent::MouseButtonRelease &&
            me->button() == Qt::LeftButton &&
            makerCallLabel_->rect().contains(me->position().toPoint()))
            toggleMakerCall();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        hide();
    else
        QWidget::keyPressEvent(e);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* e) {
    // A press on the background that is dragged out of the window before release does not hide it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        hide(); // a click on the window's background closes it
    else
        QWidget::mouseReleaseEvent(e);
}

} // namespace kvist
