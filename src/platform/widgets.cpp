#include "platform/widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kvist {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {}

namespace {

// The focus leaves only for a while: a menu or a pick list's popup, or another
// window (a message box, another program).
bool lendsFocus(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

void FieldEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    const bool returning = focusLent_ && lendsFocus(e->reason());
    focusLent_ = false;
    if (autoSelect_ && e->reason() != Qt::MouseFocusReason && !returning)
        selectAll();
}

void FieldEdit::focusOutEvent(QFocusEvent* e) {
    focusLent_ = lendsFocus(e->reason());
    QLineEdit::focusOutEvent(e);
}

void FieldEdit::keyPressEvent(QKeyEvent* e) {
    if (upperCase_ && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        const QString up = e->text().toUpper();
        if (up != e->text()) {
            if (!isReadOnly())
                insert(up);
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void setFieldColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

QColor fieldColor(const QWidget* w) { return w->palette().color(QPalette::Base); }

PanelStatusBar::PanelStatusBar(const std::vector<int>& widths, QWidget* parent)
    : QStatusBar(parent) {
    setSizeGripEnabled(true);
    for (int w : widths) {
        auto* l = new QLabel(this);
        l->setFixedWidth(w);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(l);
        panels_.push_back(l);
    }
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
    panels_.at(static_cast<std::size_t>(panel))->setText(text);
}

QString PanelStatusBar::panelText(int panel) const {
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

} // namespace kvist

namespace kvist {

void keepOwnFont(QWidget* w) {
    // Every attribute set on its own, so that the font no longer follows the
    // parent's.
    const QFont f = w->font();
    QFont own(f.family());
    if (f.pixelSize() > 0)
        own.setPixelSize(f.pixelSize());
    else
        own.setPointSizeF(f.pointSizeF());
    own.setStyleHint(f.styleHint());
    own.setWeight(f.weight());
    own.setItalic(f.italic());
    own.setUnderline(f.underline());
    own.setStrikeOut(f.strikeOut());
    own.setFixedPitch(f.fixedPitch());
    w->setFont(own);
}

void keepOwnTextColor(QWidget* w) {
    setPaletteColor(w, QPalette::WindowText, w->palette().color(QPalette::WindowText));
}

void setPaletteColor(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

namespace {
constexpr char kShowsHintAlways[] = "showsHintAlways";
} // namespace

void deliverKeyOnlyTo(QObject* control, QKeyEvent* event) {
    control->event(event);
    event->accept();
}

void showHintAlways(QWidget* w) { w->setProperty(kShowsHintAlways, true); }

bool showsHintAlways(const QWidget* w) { return w->property(kShowsHintAlways).toBool(); }

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Courier")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Liberation Sans")});
}

} // namespace kvist
