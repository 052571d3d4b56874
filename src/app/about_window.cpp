#include "app/about_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kvist {

TForm5::TForm5(TForm1&)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Om Kvistlogg"));
    setFixedSize(270, 129);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    // Pixel sizes: the window is not scaled with the system's text size.
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setStyleHint(QFont::SansSerif);
    base.setPixelSize(11);
    setFont(base);

    auto label = [this](const char* name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->move(40, top);
        l->adjustSize();
        // Clicks on a label are the label's: they do not reach the window.
        l->installEventFilter(this);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Kvistlogg för ZRF Månadstest"), 8);
    Label2 = label("Label2", QStringLiteral("Version 2.06"), 32);
    Label4 = label("Label4", QStringLiteral("2007-03-13"), 48);
    Label5 = label("Label5", QStringLiteral("Programmet är skrivet av"), 72);
    Label6 = label("Label6", QStringLiteral("N. N."), 88);
    {
        QFont bold = base;
        bold.setBold(true);
        bold.setPixelSize(13);
        Label6->setFont(bold);
        Label6->adjustSize();
    }
    Label3 = label("Label3", QStringLiteral("XX0ZZQ"), 112);
}

void TForm5::FormClick() {
    hide();
}

void TForm5::Label3Click() {
    Label3->setText(Label3->text() == QStringLiteral("XX0ZZQ") ? QStringLiteral("XX0Q")
                                                               : QStringLiteral("XX0ZZQ"));
    Label3->adjustSize();
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
        t == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == Label3 && t == QEvent::MouseButtonRelease &&
            me->button() == Qt::LeftButton && Label3->rect().contains(me->position().toPoint()))
            Label3Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm5::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        FormClick();
    else
        QWidget::mouseReleaseEvent(e);
}

} // namespace kvist
