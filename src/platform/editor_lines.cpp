#include "platform/editor_lines.h"

#include "platform/qt_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kvist {

int EditorLines::count() const {
    const QTextDocument* doc = editor_->document();
    const int blocks = doc->blockCount();
    if (doc->lastBlock().length() <= 1) // only the block's end: an empty last line
        return blocks - 1;
    return blocks;
}

Text EditorLines::line(int i) const {
    if (i < 0 || i >= count())
        return {};
    return fromQ(editor_->document()->findBlockByNumber(i).text());
}

void EditorLines::replace(int i, const Text& text) {
    if (i < 0 || i >= count())
        return;
    QTextBlock b = editor_->document()->findBlockByNumber(i);
    QTextCursor c(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(toQ(text));
}

void EditorLines::remove(int i) {
    const int n = count();
    if (i < 0 || i >= n)
        return;
    QTextDocument* doc = editor_->document();
    QTextBlock b = doc->findBlockByNumber(i);
    QTextCursor c(b);
    c.beginEditBlock();
    if (b.next().isValid()) {
        // The line and the break after it.
        c.setPosition(b.position() + b.length(), QTextCursor::KeepAnchor);
    } else if (b.previous().isValid()) {
        // The last block: the break before it and the line.
        c.setPosition(b.position() - 1);
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
    c.endEditBlock();
}

void EditorLines::insert(int i, const Text& text) {
    if (i < 0 || i >= count())
        return;
    QTextCursor c(editor_->document()->findBlockByNumber(i));
    c.beginEditBlock();
    c.insertText(toQ(text));
    c.insertBlock();
    c.endEditBlock();
}

void EditorLines::append(const Text& text) {
    QTextDocument* doc = editor_->document();
    QTextCursor c(doc);
    // Moved inside the edit block: outside one, the cursor lays out the last
    // line only to remember where it stands across.
    c.beginEditBlock();
    c.movePosition(QTextCursor::End);
    // After a final line break the empty last block takes the new line;
    // otherwise the new line starts a block of its own. (So an empty line
    // appended last reads as a final line break until something follows it;
    // nothing in the program appends an empty line to the log.)
    if (doc->lastBlock().length() > 1)
        c.insertBlock();
    c.insertText(toQ(text));
    c.endEditBlock();
}

void EditorLines::clear() {
    editor_->clear();
}

Text EditorLines::text() const {
    // The document's raw text separates blocks with the paragraph separator;
    // it keeps every other character as typed (non-breaking spaces included),
    // and is far quicker than joining the blocks one by one.
    Text out = fromQ(editor_->document()->toRawText());
    for (char16_t& c : out)
        if (c == u'\u2029')
            c = u'\n';
    return out;
}

void EditorLines::setText(const Text& text) {
    // Straight into the document: the editor's own setPlainText afterwards
    // sets one character format over the whole text again, which on a log of
    // tens of megabytes is a third of the time the window waits. The log
    // view has no formats of its own, and the caret goes to the start as
    // setPlainText leaves it.
    QTextDocument* doc = editor_->document();
    doc->setPlainText(toQ(text));
    editor_->setTextCursor(QTextCursor(doc));
}

int EditorLines::selStart() const {
    return editor_->textCursor().selectionStart();
}

int EditorLines::selLength() const {
    const QTextCursor c = editor_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void EditorLines::select(int start, int length) {
    QTextCursor c = editor_->textCursor();
    const int end = editor_->document()->characterCount() - 1;
    c.setPosition(std::clamp(start, 0, end));
    c.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

} // namespace kvist
