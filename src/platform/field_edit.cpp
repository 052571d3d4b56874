/*
 * Filters what the user brings into the text fields before it reaches the Qt widget. In the
 * one-line field, the keys, the middle button, a drop and the menu's paste are sorted out by their
 * event handlers and end in an insert of the admitted text. Text that needs no change mostly goes
 * on to the base class, which keeps Qt's own editing. The box of several lines and the validator
 * use the same filter step but count no room.
 */
#include "platform/field_edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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
    // Both halves are needed: the focus was lent when it left, and it comes back for such a
    // reason. If a popup took it but Tab brings it back, that is a new entry and the text is
    // selected.
    const bool returning = focusLent_ && lendsFocus(e->reason());
    focusLent_ = false;
    if (autoSelect_ && e->reason() != Qt::MouseFocusReason && !returning)
        selectAll();
}

void FieldEdit::focusOutEvent(QFocusEvent* e) {
    focusLent_ = lendsFocus(e->reason());
    QLineEdit::focusOutEvent(e);
}

// The room is the smaller of the two limits less the text that stays. With an input limit of 6,
// four characters in the field and two of them selected, 2 stay and 4 may enter. The program may
// have set a longer text than the limit, so the room is kept from going below 0.
QString FieldEdit::admitted(const QString& text) const {
    // The selection gives way to what is entered.
    const qsizetype staying = this->text().size() - selectedText().size();
    qsizetype limit = maxLength();
    if (inputLimit_ >= 0)
        limit = std::min<qsizetype>(limit, inputLimit_);
    return admittedText(text, rule_, std::max<qsizetype>(0, limit - staying));
}

// Must run before admitted(): the blanks, once selected, no longer count as staying text, and the
// insert replaces them.
void FieldEdit::makeWayForInput() {
    if (blanksGiveWay_ && !text().isEmpty() && text().trimmed().isEmpty())
        selectAll();
}

void FieldEdit::enter(const QString& text) {
    if (isReadOnly())
        return;
    makeWayForInput();
    const QString in = admitted(text);
    // With nothing admitted, the insert still removes the selection, as a paste over it would.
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
    // Keys such as Backspace carry a control character or no text and go on to the base class.
    // Half of a surrogate pair is not printable by itself, so it is tested for separately to reach
    // the filter.
    if (!e->text().isEmpty() && (e->text().at(0).isPrint() || e->text().at(0).isSurrogate())) {
        makeWayForInput();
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
    // Only committed text is filtered; a composition still under way has passed to the base class
    // above.
    makeWayForInput();
    deliverAdmitted(
        *e, [this](const QString& text) { return admitted(text); },
        [this](QInputMethodEvent* in) { QLineEdit::inputMethodEvent(in); });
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
    // The mouse reason keeps focusInEvent from selecting the whole text after the drop.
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
        // Accepted for a read-only field too, so that the base class never adds its own unfiltered
        // paste.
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

TextBoxEdit::TextBoxEdit(QWidget* parent) : QPlainTextEdit(parent) {
    rule_.lineBreaks = true;
}

void TextBoxEdit::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate())) {
        const QString in = admittedText(text, rule_);
        if (in != text) {
            if (!isReadOnly())
                insertPlainText(in);
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBoxEdit::inputMethodEvent(QInputMethodEvent* e) {
    if (e->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    deliverAdmitted(
        *e, [this](const QString& text) { return admittedText(text, rule_); },
        [this](QInputMethodEvent* in) { QPlainTextEdit::inputMethodEvent(in); });
    e->accept();
}

void TextBoxEdit::insertFromMimeData(const QMimeData* source) {
    // As plain text, as the box holds it (pasted, dropped, the middle button).
    if (source && source->hasText())
        insertPlainText(admittedText(source->text(), rule_));
}

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    const InputRule any;
    // The caret moves back by what was dropped before it: a Tab between two letters with the caret
    // at 3 leaves it at 2.
    const QString kept = admittedText(input, any);
    if (kept.size() != input.size()) {
        pos = static_cast<int>(admittedText(input.left(pos), any).size());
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
    // Measured with the present font and width, so both must be set before the call. A sample 42
    // wide needs 43; contents 40 wide offer 36, so 7 are lacking and the margins become -4 and -3.
    const int deficit = needed - (contents.width() - kLineEditMargins);
    if (deficit <= 0)
        return;
    const int left = (deficit + 1) / 2;
    setTextMargins(-left, 0, -(deficit - left), 0);
}

} // namespace kvist
