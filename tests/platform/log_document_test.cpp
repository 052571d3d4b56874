// The log view reached through the log's document: selection, edits as the
// user's, the change signal, and the view's own keys.
#include "platform/log_document.h"
#include "platform/log_view.h"
#include "platform/qt_text.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

namespace kvist {
namespace {

// The view inside a parent that records the keys that reach it.
class KeyCatcher : public QWidget {
  public:
    std::vector<int> keys;

  protected:
    // Qt passes a key that a child ignores on to its parent, so a key the view does not keep ends
    // up in this list.
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

// The view belongs to the window and is deleted with it. The log is declared last, so it goes
// before the view it refers to.
struct LogDocumentTest : ::testing::Test {
    KeyCatcher window;
    LogView* view = new LogView(&window);
    LogDocument log{view};

    void SetUp() override {
        // The first line has 17 characters, so the second starts at 18 and its "AAA" at 23; the
        // third starts at 27 and its "BAB" at 32.
        log.lines().setText(u"START-OF-LOG: 2.0\nQSO: AAA\nQSO: BAB\nEND-OF-LOG:");
    }
    QString text() const { return view->toPlainText(); }
};

TEST_F(LogDocumentTest, SelectionHasTheLogsLineBreaks) {
    log.showSelection(18, 14);
    // 14 characters from 18 cover "QSO: AAA", the break and "QSO: ". Qt's own selected text has a
    // paragraph separator at a break, where the log must give a line feed.
    EXPECT_EQ(log.selection(), QStringLiteral("QSO: AAA\nQSO: "));
    EXPECT_EQ(log.lines().selStart(), 18);
    EXPECT_EQ(log.lines().selLength(), 14);
}

TEST_F(LogDocumentTest, ReplacedSelectionIsUndoneAsTyped) {
    log.showSelection(23, 3);
    log.replaceSelection(QStringLiteral("XY"));
    EXPECT_EQ(text(), QStringLiteral("START-OF-LOG: 2.0\nQSO: XY\nQSO: BAB\nEND-OF-LOG:"));
    // 23 plus the two characters put in, although three were taken out.
    EXPECT_EQ(log.lines().selStart(), 25) << "the caret after the replacement";
    view->undo();
    EXPECT_EQ(text(), QStringLiteral("START-OF-LOG: 2.0\nQSO: AAA\nQSO: BAB\nEND-OF-LOG:"));
}

TEST_F(LogDocumentTest, EditsAreOneUndoStep) {
    // Positions as the earlier edits leave the text: "A" at 23, then at 24
    // in "QSO: bAA" after the first became "b".
    log.applyEdits({{23, 1}, {24, 1}, {32, 1}}, QStringLiteral("b"));
    EXPECT_EQ(text(), QStringLiteral("START-OF-LOG: 2.0\nQSO: bbA\nQSO: bAB\nEND-OF-LOG:"));
    view->undo();
    EXPECT_EQ(text(), QStringLiteral("START-OF-LOG: 2.0\nQSO: AAA\nQSO: BAB\nEND-OF-LOG:"));
    // One undo brought back all three edits and left nothing more to undo, so the text set in
    // SetUp() is not an undo step either.
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

TEST_F(LogDocumentTest, NoEditsChangeNothing) {
    QSignalSpy changed(&log, &LogDocument::changed);
    log.markSaved();
    log.applyEdits({}, QStringLiteral("b"));
    // The zero also covers markSaved(), which must not signal a change of its own.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(log.isSaved());
}

TEST_F(LogDocumentTest, EveryChangeIsSignalledAndUnsaves) {
    QSignalSpy changed(&log, &LogDocument::changed);
    log.markSaved();
    log.lines().append(u"QSO: CCC");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(log.isSaved());
    log.markSaved();
    // Typed straight into the view, past the log's own methods, and still noticed.
    view->insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(log.isSaved());
}

TEST_F(LogDocumentTest, ShowEndLeavesTheCaretAtTheEndUnselected) {
    // Starts from a selection, so that showEnd() has one to drop.
    log.showSelection(0, 5);
    log.showEnd();
    EXPECT_EQ(log.lines().selLength(), 0);
    EXPECT_EQ(log.lines().selStart(), text().size());
}

TEST_F(LogDocumentTest, BusyShowsTheHourglassThenTheCursorBefore) {
    // A cursor other than the usual one, so that going back to a fixed default would be noticed.
    view->viewport()->setCursor(Qt::CrossCursor);
    log.showBusy(true);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::WaitCursor);
    log.showBusy(false);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(LogDocumentTest, KeysStayInTheViewAndLineBreaksAreReal) {
    window.show();
    view->setFocus();
    // Position 17 lies just before the first break, so the new break leaves an empty second line.
    log.lines().select(17, 0); // after the first line
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(window.keys.empty()) << "no key reached the window";
    EXPECT_EQ(text(), QStringLiteral("START-OF-LOG: 2.0\n\nQSO: AAA\nQSO: BAB\nEND-OF-LOG:"));
}

} // namespace
} // namespace kvist
