#include "platform/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kvist {

namespace {

// Lets a wheel turn through only to a control that has the focus.
class WheelGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* control = static_cast<QWidget*>(watched);
            if (!control->hasFocus()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void wheelOnlyWhenFocused(QComboBox* list) {
    list->setFocusPolicy(Qt::StrongFocus);
    wheelOnlyWhenFocused(static_cast<QWidget*>(list));
}

void wheelOnlyWhenFocused(QWidget* control) {
    control->installEventFilter(new WheelGuard(control));
}

void setFieldColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // A pick list's colour marks the field only: its open list keeps the
    // ordinary colours, so that its dates stay readable on a red field.
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        // Set as the list's own colours, not left to follow the field's.
        QPalette plain = QApplication::palette(list->view());
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
            plain.setColor(role, plain.color(role));
        list->view()->setPalette(plain);
    }
}

QColor fieldColor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

namespace {

// A panel that is as wide as designed while there is room, and gives way
// down to a few characters when there is not, showing the end of its text.
class ShrinkingPanel : public QLabel {
  public:
    ShrinkingPanel(int width, Qt::TextElideMode cut, QWidget* parent)
        : QLabel(parent), width_(width), cut_(cut) {
        setMaximumWidth(width);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override {
        const int least = fontMetrics().horizontalAdvance(QStringLiteral("...MMM")) +
                          2 * frameWidth() + 2 * margin();
        return {std::min(width_, least), QLabel::minimumSizeHint().height()};
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        QPainter p(this);
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), cut_, room.width());
        style()->drawItemText(&p, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              shown, foregroundRole());
    }

  private:
    int width_;
    Qt::TextElideMode cut_;
};

} // namespace

PanelStatusBar::PanelStatusBar(const std::vector<int>& widths,
                               const std::vector<Shrinking>& shrinking, QWidget* parent)
    : QStatusBar(parent) {
    setSizeGripEnabled(true);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const auto given =
            std::find_if(shrinking.begin(), shrinking.end(),
                         [i](const Shrinking& s) { return s.panel == static_cast<int>(i); });
        const bool shrinks = given != shrinking.end();
        QLabel* l = shrinks ? new ShrinkingPanel(widths[i], given->cut, this) : new QLabel(this);
        if (!shrinks)
            l->setFixedWidth(widths[i]);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(l);
        panels_.push_back(l);
        shrinks_.push_back(shrinks);
    }
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
    const auto i = static_cast<std::size_t>(panel);
    panels_.at(i)->setText(text);
    if (shrinks_.at(i))
        panels_.at(i)->setToolTip(text);
}

QString PanelStatusBar::panelText(int panel) const {
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

void PanelStatusBar::showLineCount(int count) {
    setPanelText(0, QStringLiteral("Rader=%1").arg(count));
}

void PanelStatusBar::takeBack(int panel, const QString& text) {
    if (!text.isEmpty() && panelText(panel) == text)
        setPanelText(panel, QString());
}

} // namespace kvist

namespace kvist {

void keepOwnFont(QWidget* w) {
    // Every attribute set on its own, so that the font no longer follows the
    // parent's.
    const QFont f = w->font();
    QFont own(f.family());
    // A font has its size in pixels or in points, and pixelSize is -1 for the latter; only the one
    // in use is carried over.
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
    // Setting the colour it already has is not idle: a role set on the widget itself no longer
    // follows the parent's palette.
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

// Calls the control's handler directly, so event filters and the passing on to parents are
// skipped. Accepting afterwards marks the key as used even when the control ignored it.
void deliverKeyOnlyTo(QObject* control, QKeyEvent* event) {
    control->event(event);
    event->accept();
}

void showHintAlways(QWidget* w) {
    w->setProperty(kShowsHintAlways, true);
}

// A widget never given the property yields an invalid value, which reads as false.
bool showsHintAlways(const QWidget* w) {
    return w->property(kShowsHintAlways).toBool();
}

} // namespace kvist
