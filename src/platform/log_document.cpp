/*
 * Stands between the program and the log view, with two ways to change the text. Changes through
 * `lines()` run the `EditorLines` operation and then wipe the undo history, while
 * `replaceSelection`, `applyEdits` and `replaceLine` work with a text cursor and stay undoable.
 * Either way the document's own signal clears `saved_`, so the edit methods need not touch the
 * flag, and `markSaved` must come after the last change a save makes.
 */
#include "platform/log_document.h"

#include "platform/log_view.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kvist {

void ProgramLines::forgetUndo() {
    editor()->document()->clearUndoRedoStacks();
}

// The history is cleared after the change, here and in the other overrides, because the change may
// itself leave an undo step; clearing first would keep that one.
void ProgramLines::replace(int i, const Text& text) {
    EditorLines::replace(i, text);
    forgetUndo();
}

void ProgramLines::remove(int i) {
    EditorLines::remove(i);
    forgetUndo();
}

void ProgramLines::insert(int i, const Text& text) {
    EditorLines::insert(i, text);
    forgetUndo();
}

void ProgramLines::append(const Text& text) {
    EditorLines::append(text);
    forgetUndo();
}

void ProgramLines::clear() {
    EditorLines::clear();
    forgetUndo();
}

void ProgramLines::setText(const Text& text) {
    EditorLines::setText(text);
    forgetUndo();
}

LogDocument::LogDocument(LogView* view, QObject* parent)
    : QObject(parent), view_(view), lines_(view) {
    // The flag falls before `changed` goes out, so a listener that asks `isSaved` already gets
    // false.
    connect(view_->document(), &QTextDocument::contentsChanged, this, [this] {
        saved_ = false;
        emit changed();
    });
    connect(view_->document(), &QTextDocument::contentsChange, this, &LogDocument::changedAt);
    connect(view_, &LogView::caretMarkChanged, this, &LogDocument::caretMarkChanged);
}

int LogDocument::blockCount() const {
    return view_->document()->blockCount();
}

int LogDocument::blockAt(int position) const {
    const QTextBlock b = view_->document()->findBlock(position);
    return b.isValid() ? b.blockNumber() : -1;
}

QString LogDocument::blockText(int n) const {
    return view_->document()->findBlockByNumber(n).text();
}

int LogDocument::blockPosition(int n) const {
    return view_->document()->findBlockByNumber(n).position();
}

void LogDocument::forEachBlock(const std::function<void(int position, const QString& text)>& f,
                               int first, int end) const {
    // `end` is exclusive: `first` 2 and `end` 4 visit blocks 2 and 3. With -1 the count never
    // meets `end`, and the walk stops at the invalid block after the last.
    int n = first;
    for (QTextBlock b = view_->document()->findBlockByNumber(first); b.isValid() && n != end;
         b = b.next(), ++n)
        f(b.position(), b.text());
}

QString LogDocument::viewText() const {
    return view_->document()->toRawText();
}

void LogDocument::setLineJudge(LineJudge judge) {
    view_->setLineJudge(std::move(judge));
}

void LogDocument::rejudgeLines() {
    view_->rejudgeLines();
}

std::optional<LineMark> LogDocument::markOfLine(int line) {
    return view_->markOfLine(line);
}

long long LogDocument::linesJudged() const {
    return view_->marks().judged();
}

void LogDocument::setLineCommand(LineCommand command) {
    view_->setLineCommand(std::move(command));
}

void LogDocument::replaceLine(int n, const QString& text) {
    const QTextBlock b = view_->document()->findBlockByNumber(n);
    if (!b.isValid())
        return;
    // A block's length counts its separator, so one is taken off to keep the line break: "ABC" at
    // position 10 has length 4, and characters 10 to 12 are replaced.
    applyEdits({TextEdit{static_cast<std::size_t>(b.position()),
                         static_cast<std::size_t>(b.length() - 1)}},
               text);
    // `applyEdits` leaves the caret behind the new text; this takes it back to the line's start.
    QTextCursor c = view_->textCursor();
    c.setPosition(b.position());
    view_->setTextCursor(c);
}

QString LogDocument::selection() const {
    QString s = view_->textCursor().selectedText();
    // Qt gives line breaks in a selection as U+2029, which the log text does not use.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

void LogDocument::showSelection(std::size_t start, std::size_t length) {
    lines_.select(static_cast<int>(start), static_cast<int>(length));
    view_->ensureCursorVisible();
}

void LogDocument::showEnd() {
    view_->setFocus(Qt::OtherFocusReason);
    // The character count includes the final separator, so the last caret position is one less: 0
    // in an empty document.
    lines_.select(view_->document()->characterCount() - 1, 0);
    view_->ensureCursorVisible();
    view_->update();
}

void LogDocument::focus() {
    view_->setFocus();
}

void LogDocument::showLine(int n) {
    const QTextBlock b = view_->document()->findBlockByNumber(n);
    QTextCursor c(view_->document());
    if (b.isValid()) {
        c.setPosition(b.position());
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::End);
    }
    view_->setTextCursor(c);
    view_->centerCursor();
    view_->setFocus(Qt::OtherFocusReason);
}

void LogDocument::replaceSelection(const QString& with) {
    QTextCursor c = view_->textCursor();
    c.insertText(with);
    view_->setTextCursor(c);
    view_->ensureCursorVisible();
}

// Each position is used as the text stands after the edits before it; nothing is shifted here. If
// one character at 2 gives way to two, what was at 10 is now at 11. Callers whose replacement
// differs in length should therefore pass the edits from the last to the first.
void LogDocument::applyEdits(const std::vector<TextEdit>& edits, const QString& with) {
    if (edits.empty())
        return;
    QTextCursor c(view_->document());
    c.beginEditBlock();
    for (const TextEdit& e : edits) {
        c.setPosition(static_cast<int>(e.pos));
        c.setPosition(static_cast<int>(e.pos + e.length), QTextCursor::KeepAnchor);
        c.insertText(with);
    }
    c.endEditBlock();
    view_->setTextCursor(c);
    view_->ensureCursorVisible();
}

void LogDocument::showBusy(bool busy) {
    QWidget* area = view_->viewport();
    if (busy) {
        // Calls must come in pairs: a second `true` in a row would store the wait cursor as the
        // one to put back.
        cursorBeforeBusy_ = area->cursor();
        area->setCursor(Qt::WaitCursor);
    } else {
        area->setCursor(cursorBeforeBusy_);
    }
}

void LogDocument::editKeepingSavedState(const std::function<void()>& edit) {
    // Only the flag is put back. `changed` still goes out while `edit` runs, and its listeners see
    // the log as unsaved; a `markSaved` inside `edit` is overwritten.
    const bool saved = saved_;
    edit();
    saved_ = saved;
}

} // namespace kvist
