#include "platform/widgets.h"

#include "core/text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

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

QString FieldEdit::admitted(const QString& text) const {
    QString in;
    in.reserve(text.size());
    for (QChar c : text) {
        // Control characters, also the C1 range (a pasted line break, a tab).
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            continue;
        if (upperCase_)
            c = c.toUpper();
        if (charRule_) {
            const char16_t r = charRule_(c.unicode());
            if (r == 0)
                continue;
            c = QChar(r);
        }
        // What the log and profile files cannot hold never shows as if it
        // were there.
        if (!fitsCp1252(c.unicode()))
            continue;
        in.append(c);
    }
    if (inputLimit_ >= 0) {
        // The selection gives way to what is entered.
        const qsizetype staying = this->text().size() - selectedText().size();
        in.truncate(std::max<qsizetype>(0, inputLimit_ - staying));
    }
    return in;
}

void FieldEdit::enter(const QString& text) {
    if (isReadOnly())
        return;
    const QString in = admitted(text);
    if (!in.isEmpty() || hasSelectedText())
        insert(in);
}

void FieldEdit::pasteFrom(QClipboard::Mode mode) {
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        enter(clipboard->text(mode));
}

void FieldEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        e->accept();
        return;
    }
    if (!e->text().isEmpty() && (e->text().at(0).isPrint() || e->text().at(0).isSurrogate())) {
        const QString in = admitted(e->text());
        if (in != e->text()) {
            if (!isReadOnly() && !in.isEmpty())
                insert(in);
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* e) {
    if (e->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent admittedEvent(e->preeditString(), e->attributes());
    admittedEvent.setCommitString(admitted(e->commitString()), e->replacementStart(),
                                  e->replacementLength());
    QLineEdit::inputMethodEvent(&admittedEvent);
    e->accept();
}

void FieldEdit::dropEvent(QDropEvent* e) {
    // Text moved within the field has been through the rules already.
    if (e->source() == this || isReadOnly() || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    enter(e->mimeData()->text());
    e->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection where the system has one.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(e->position().toPoint()));
            pasteFrom(QClipboard::Selection);
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste goes through the field's rules as well: the item
    // whose connection to the plain paste can be undone is the paste item.
    for (QAction* a : menu->actions())
        if (disconnect(a, SIGNAL(triggered()), this, SLOT(paste())))
            connect(a, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    menu->popup(e->globalPos());
}

QString withinCp1252(const QString& text) {
    QString in;
    in.reserve(text.size());
    for (QChar c : text)
        if (fitsCp1252(c.unicode()))
            in.append(c);
    return in;
}

TextBoxEdit::TextBoxEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void TextBoxEdit::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate()) &&
        withinCp1252(text) != text) {
        if (!isReadOnly())
            insertPlainText(withinCp1252(text));
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBoxEdit::inputMethodEvent(QInputMethodEvent* e) {
    if (e->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent admittedEvent(e->preeditString(), e->attributes());
    admittedEvent.setCommitString(withinCp1252(e->commitString()), e->replacementStart(),
                                  e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&admittedEvent);
    e->accept();
}

void TextBoxEdit::insertFromMimeData(const QMimeData* source) {
    // As plain text, as the box holds it (pasted, dropped, the middle button).
    if (source && source->hasText())
        insertPlainText(withinCp1252(source->text()));
}

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    const QString before = input.left(pos);
    const QString kept = withinCp1252(input);
    if (kept.size() != input.size()) {
        pos = static_cast<int>(withinCp1252(before).size());
        input = kept;
    }
    return Acceptable;
}

void FieldEdit::makeRoomFor(const QString& sample) {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The line edit keeps 2 pixels on either side of its text and wants one
    // more for the caret after it.
    constexpr int kLineEditMargins = 2 * 2;
    const int needed = fontMetrics().horizontalAdvance(sample) + 1;
    const int deficit = needed - (contents.width() - kLineEditMargins);
    if (deficit <= 0)
        return;
    const int left = (deficit + 1) / 2;
    setTextMargins(-left, 0, -(deficit - left), 0);
}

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
