#include "platform/widgets.h"

#include <QComboBox>
#include <QKeyEvent>

namespace kvist {

namespace {

// Lets a wheel turn through only to a list that has the focus.
class WheelGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* list = static_cast<QWidget*>(watched);
            if (!list->hasFocus()) {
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
    list->installEventFilter(new WheelGuard(list));
}

void setFieldColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

QColor fieldColor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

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

void showHintAlways(QWidget* w) {
    w->setProperty(kShowsHintAlways, true);
}

bool showsHintAlways(const QWidget* w) {
    return w->property(kShowsHintAlways).toBool();
}

} // namespace kvist
