// The log view's lines as the core sees them.
#include "core/log_lines.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace kvist {
namespace {

TEST(EditorLines, AgreeWithTheInMemoryLinesOnEveryOperation) {
    QPlainTextEdit editor;
    EditorLines e(&editor);
    // The edges: no text, a last line with and without its newline, an empty line inside, a lone
    // newline, and U+00A0, which QPlainTextEdit::toPlainText() hands back as an ordinary space.
    const std::vector<Text> texts = {u"", u"A", u"A\n", u"A\nB", u"A\n\nB\n", u"\n", u"A\u00A0B\n"};
    for (const Text& t : texts) {
        VectorLines v = VectorLines::fromText(t);
        e.setText(t);
        ASSERT_EQ(e.text(), t) << toUtf8(t);
        EXPECT_EQ(e.count(), v.count()) << toUtf8(t);
        for (int i = 0; i < v.count(); ++i)
            EXPECT_EQ(e.line(i), v.line(i));
        e.append(u"QSO: x");
        v.append(u"QSO: x");
        EXPECT_EQ(e.text(), v.text()) << "append after " << toUtf8(t);
        e.replace(0, u"START");
        v.replace(0, u"START");
        EXPECT_EQ(e.text(), v.text()) << "replace after " << toUtf8(t);
        // The append left at least one line, so count() - 1 is a valid index even when the text
        // began empty. Each step works on the result of the one before.
        e.insert(e.count() - 1, u"QSO: y");
        v.insert(v.count() - 1, u"QSO: y");
        EXPECT_EQ(e.text(), v.text()) << "insert after " << toUtf8(t);
        e.remove(e.count() - 1);
        v.remove(v.count() - 1);
        EXPECT_EQ(e.text(), v.text()) << "remove after " << toUtf8(t);
        EXPECT_EQ(e.count(), v.count());
    }
}

TEST(EditorLines, OutOfRangeLinesReadEmptyAndChangeNothing) {
    QPlainTextEdit editor;
    EditorLines e(&editor);
    e.setText(u"A\nB");
    EXPECT_EQ(e.line(2), u"");
    EXPECT_EQ(e.line(-1), u"");
    e.replace(5, u"X");
    e.remove(5);
    // Index 2 equals the count and is refused too: insert goes before an existing line.
    e.insert(2, u"X");
    e.insert(-1, u"X");
    EXPECT_EQ(e.text(), u"A\nB");
    e.clear();
    // No lines at all, although a QTextDocument always keeps one empty block.
    EXPECT_EQ(e.count(), 0);
}

TEST(EditorLines, SelectionIsInPositionsOfTheText) {
    QPlainTextEdit editor;
    EditorLines e(&editor);
    e.setText(u"START\nQSO:  7000");
    // START and its newline take positions 0 to 5, "QSO:" and two spaces 6 to 11, so 7000 begins
    // at 12 and the text ends at 16.
    e.select(12, 4);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("7000"));
    EXPECT_EQ(e.selStart(), 12);
    EXPECT_EQ(e.selLength(), 4);
    e.select(-5, 100); // clamped to the text
    EXPECT_EQ(e.selStart(), 0);
    EXPECT_EQ(e.selLength(), 16);
}

} // namespace
} // namespace kvist
