/*
 * Drives the find and replace dialogs through the running program and checks what they do to the
 * log view. Most tests load a text with setLog, open a dialog from its menu action, fill its edits
 * and click its buttons. They then compare the log's selection, its text and the recorded message
 * boxes. The two dialogs share the log's selection as their place in the text: a hit becomes the
 * selection, and the next search goes on from it. Opening a dialog also reads the selection, so
 * the order of selecting, opening and filling in matters.
 */
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "search/find_replace.h"
#include "search/find_replace_dialog.h"
#include "support/app_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace kvist::testing {
namespace {

// XX0ZZQ stands in the first and third QSO lines, while XX0Q in the second must not match it. The
// date, XZ9K and JO77QQ occur once in each of the three. The two header lines take 18 and 19
// characters with their line breaks, so the first QSO line starts at offset 37; fixed offsets in
// the tests rest on that. The last line has no line break after it.
const QString kLog = QStringLiteral(
    "START-OF-LOG: 2.0\n"
    "CONTEST: ZRF-MT-CW\n"
    "QSO:  3500 CW 2007-03-18 1401 XZ9K          599   1  KO18RR XX0ZZQ        599   8  JO77QQ\n"
    "QSO:  3500 CW 2007-03-18 1403 XZ9K          599   2  KO18RR XX0Q          599  12  JO77QQ\n"
    "QSO:  7000 CW 2007-03-18 1431 XZ9K          599   3  KO18RR XX0ZZQ        599  21  JO77QQ");

class SearchWindow : public AppFixture {
  protected:
    // Puts the caret at the top with nothing selected, so that no earlier selection seeds the
    // dialog or moves the start of a search.
    void setLog(const QString& text) {
        loadLog(text);
        ui.lines().select(0, 0);
    }
    FindReplaceDialog* findDialog() { return ui.find(findReplaceDialog::findDialog); }
    FindReplaceDialog* replaceDialog() { return ui.find(findReplaceDialog::replaceDialog); }
    // The text is set after the action is triggered, because opening the dialog with a selection
    // in the log overwrites the edit with the selected text. The other order could lose `what`.
    void openFind(const QString& what) {
        ui.find(mainWindow::findAction)->trigger();
        find(findDialog(), findReplaceDialog::findEdit)->setText(what);
    }
    void openReplace(const QString& what, const QString& with) {
        ui.find(mainWindow::replaceAction)->trigger();
        find(replaceDialog(), findReplaceDialog::findEdit)->setText(what);
        find(replaceDialog(), findReplaceDialog::replaceEdit)->setText(with);
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Offsets count a line break as one character, so they compare directly with what
    // QString::indexOf gives.
    int selStart() { return ui.lines().selStart(); }
    int selLength() { return ui.lines().selLength(); }
    // QTextCursor gives a line break in the selection as U+2029 and not '\n', so compare this only
    // for selections within one line.
    QString selected() { return ui.find(mainWindow::logView)->textCursor().selectedText(); }
};

TEST_F(SearchWindow, MenuItemsAreUsableAndOpenModelessDialogs) {
    ASSERT_TRUE(ui.find(mainWindow::findAction)->isEnabled());
    ASSERT_TRUE(ui.find(mainWindow::replaceAction)->isEnabled());
    ui.find(mainWindow::findAction)->trigger();
    ASSERT_NE(findDialog(), nullptr);
    EXPECT_TRUE(findDialog()->isVisible());
    EXPECT_FALSE(findDialog()->isModal());
    ui.find(mainWindow::replaceAction)->trigger();
    EXPECT_TRUE(replaceDialog()->isVisible());
    EXPECT_FALSE(replaceDialog()->isModal());
    // The find dialog shows the direction (down) but no case or word boxes;
    // the replace dialog shows the two boxes.
    EXPECT_TRUE(find(findDialog(), findReplaceDialog::downButton)->isChecked());
    // A child widget counts as visible only while its dialog is shown. This check therefore also
    // proves that the find dialog is still open, without which the two checks for hidden boxes
    // below would pass for the wrong reason.
    EXPECT_TRUE(find(findDialog(), findReplaceDialog::upButton)->isVisible());
    EXPECT_FALSE(find(findDialog(), findReplaceDialog::matchCaseBox)->isVisible());
    EXPECT_FALSE(find(findDialog(), findReplaceDialog::wholeWordBox)->isVisible());
    EXPECT_TRUE(find(replaceDialog(), findReplaceDialog::matchCaseBox)->isVisible());
    EXPECT_TRUE(find(replaceDialog(), findReplaceDialog::wholeWordBox)->isVisible());
}

TEST_F(SearchWindow, SelectionBecomesTheSearchText) {
    setLog(kLog);
    // The line starts at 37 and the call lies 60 characters into it: 37 + 60 = 97. The date used
    // further down lies 14 characters in: 37 + 14 = 51.
    ui.lines().select(97, 6); // "XX0ZZQ" of the first QSO line
    ASSERT_EQ(selected(), QStringLiteral("XX0ZZQ"));
    ui.find(mainWindow::findAction)->trigger();
    EXPECT_EQ(findDialog()->findText(), QStringLiteral("XX0ZZQ"));
    ui.lines().select(51, 10);
    ui.find(mainWindow::replaceAction)->trigger();
    EXPECT_EQ(replaceDialog()->findText(), QStringLiteral("2007-03-18"));
    // Without a selection the dialog keeps what it had.
    ui.lines().select(3, 0);
    ui.find(mainWindow::findAction)->trigger();
    EXPECT_EQ(findDialog()->findText(), QStringLiteral("XX0ZZQ"));
}

// Matching is by exact case in both dialogs, also while the find dialog hides its case box. The
// log has "QSO:" three times, yet "qso:" is not found.
TEST_F(SearchWindow, LowerCaseDoesNotFindUpperCaseWhateverTheOptions) {
    setLog(kLog);
    openFind(QStringLiteral("qso:"));
    find(findDialog(), findReplaceDialog::upButton)->setChecked(true);
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Could not find \"qso:\" in Log.")});
    EXPECT_EQ(dialogs.shown().back().icon, MsgIcon::Error);
    EXPECT_EQ(selLength(), 0);

    // Forgets the find dialog's message, so that the list compared below holds only what the
    // replace dialog caused.
    dialogs.clearShown();
    openReplace(QStringLiteral("qso:"), QStringLiteral("X"));
    find(replaceDialog(), findReplaceDialog::matchCaseBox)->setChecked(true);
    click(find(replaceDialog(), findReplaceDialog::replaceButton));
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    // Two clicks but one message: Replace reports a text it can't find, Replace All stays silent.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Could not find \"qso:\" in Log.")});
    EXPECT_EQ(logText(), kLog);
}

// Each click goes on from the current selection, so the second one leaves the first hit behind.
// When nothing more is found the selection is left alone, which is why every further click fails
// in the same way and adds one more message.
TEST_F(SearchWindow, FindNextStepsForwardToTheEndThenReports) {
    setLog(kLog);
    openFind(QStringLiteral("XX0ZZQ"));
    // The direction shown plays no part.
    find(findDialog(), findReplaceDialog::upButton)->setChecked(true);
    const int first = kLog.indexOf(QStringLiteral("XX0ZZQ"));
    // Starting at first + 1 skips the hit at `first` itself; the same search gives the second
    // occurrence in the other tests.
    const int second = kLog.indexOf(QStringLiteral("XX0ZZQ"), first + 1);
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(selStart(), first);
    EXPECT_EQ(selLength(), 6);
    EXPECT_FALSE(ui.find(mainWindow::logView)->hasFocus()) << "the dialog keeps the keyboard";
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(selStart(), second);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Could not find \"XX0ZZQ\" in Log.")});
    // No wrap to the top: the last hit stays selected, and so on.
    EXPECT_EQ(selStart(), second);
    EXPECT_EQ(selLength(), 6);
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(selStart(), second);
}

TEST_F(SearchWindow, EnterInTheDialogsFindsTheNextAndNeverTypesIntoTheLog) {
    // A log longer than the view: the hits far down are scrolled into view.
    QString log = kLog;
    // The 200 lines push the last QSO line far below the visible part, so reaching it has to
    // scroll the view.
    for (int i = 0; i < 200; ++i)
        log += QStringLiteral("\nSOAPBOX: rad %1").arg(i);
    log += QStringLiteral("\nQSO:  7000 CW 2007-03-18 1501 XZ9K          599   4  KO18RR SM7ZZZ  "
                          "      599  30  JO65");
    setLog(log);
    ui.mainWindow().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui.mainWindow()));
    // The call stands only in the last line. indexOf gives -1 for a text that is missing, which
    // the check below rules out before the offset is used.
    const int hits[] = {static_cast<int>(log.indexOf(QStringLiteral("SM7ZZZ")))};
    ASSERT_GT(hits[0], 0);

    // Both dialogs are fetched before their actions are triggered, so they must already exist,
    // hidden, once the program is up.
    for (FindReplaceDialog* dialog : {findDialog(), replaceDialog()}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        // The first round ends with SM7ZZZ selected and the view scrolled down. Left so, the
        // selection would become the second dialog's search text and the search would start below
        // the hits. Scrolling back to the top is what lets the scroll bar check prove anything in
        // the second round.
        ui.lines().select(0, 0);
        ui.find(mainWindow::logView)->verticalScrollBar()->setValue(0);
        (dialog == findDialog() ? ui.find(mainWindow::findAction)
                                : ui.find(mainWindow::replaceAction))
            ->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QWidget* edit = find(dialog, findReplaceDialog::findEdit);
        // A tool window counts as active with its main window; the keyboard
        // comes to it once the platform has activated it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }))
            << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClicks(edit, QStringLiteral("XX0ZZQ"));
        const int first = log.indexOf(QStringLiteral("XX0ZZQ"));
        const int second = log.indexOf(QStringLiteral("XX0ZZQ"), first + 1);
        // The key goes to whatever widget has the keyboard, not straight to the edit. Had a search
        // moved the keyboard to the log, the next Return would break a line there and the
        // comparison of the log's text would show it.
        key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(selStart(), first);
        EXPECT_EQ(selLength(), 6);
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // The operator's reflex: Enter again finds the next.
        key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(selStart(), second);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(logText(), log) << "nothing typed into the log";

        // A hit at the bottom of the log comes into view.
        find(dialog, findReplaceDialog::findEdit)->setText(QStringLiteral("SM7ZZZ"));
        // This search goes on from the second XX0ZZQ, which is still selected, down to the last
        // line.
        key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(selStart(), hits[0]);
        EXPECT_GT(ui.find(mainWindow::logView)->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(ui.find(mainWindow::logView)
                        ->viewport()
                        ->rect()
                        .contains(ui.find(mainWindow::logView)->cursorRect().center()));
        EXPECT_EQ(logText(), log);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        dialog->hide();
    }
}

// The caret alone does not set the starting point, only a selection does. Here it stands three
// characters into the final JO77QQ, so a search from the caret would find nothing, yet the first
// one in the log is selected.
TEST_F(SearchWindow, WithNothingSelectedFindNextStartsAtTheTop) {
    setLog(kLog);
    // The caret after the last occurrence, nothing selected.
    ui.lines().select(kLog.size() - 3, 0);
    openFind(QStringLiteral("JO77QQ"));
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(selStart(), kLog.indexOf(QStringLiteral("JO77QQ")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Only the second QSO line is followed by one on 7000, so the first JO77QQ is passed over. The hit
// is 6 characters, one line break and 10 characters: 17.
TEST_F(SearchWindow, FindNextFindsAcrossLineBreaks) {
    setLog(kLog);
    openFind(QStringLiteral("JO77QQ\nQSO:  7000"));
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(selStart(), kLog.indexOf(QStringLiteral("JO77QQ\nQSO:  7000")));
    EXPECT_EQ(selLength(), 17);
}

// The same button in the find dialog shows a message here. The selection made before opening must
// survive the failed search.
TEST_F(SearchWindow, ReplaceDialogFindNextIsSilentWhenNothingIsFound) {
    setLog(kLog);
    ui.lines().select(5, 3);
    openReplace(QStringLiteral("ZZ9ZZ"), QString());
    click(find(replaceDialog(), findReplaceDialog::findNextButton));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(selStart(), 5);
    EXPECT_EQ(selLength(), 3);
}

// Replace searches from the top and pays no heed to the selection, although Find Next in the same
// dialog has just moved that to the second occurrence.
TEST_F(SearchWindow, ReplaceTakesTheFirstOccurrenceNotTheSelectedOne) {
    setLog(kLog);
    openReplace(QStringLiteral("XX0ZZQ"), QStringLiteral("XX0ZZQ/3"));
    click(find(replaceDialog(), findReplaceDialog::findNextButton));
    click(find(replaceDialog(), findReplaceDialog::findNextButton));
    const int first = kLog.indexOf(QStringLiteral("XX0ZZQ"));
    const int second = kLog.indexOf(QStringLiteral("XX0ZZQ"), first + 1);
    ASSERT_EQ(selStart(), second);
    click(find(replaceDialog(), findReplaceDialog::replaceButton));
    QString expected = kLog;
    expected.replace(first, 6, QStringLiteral("XX0ZZQ/3"));
    EXPECT_EQ(logText(), expected);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // A second Replace finds the first occurrence again: the one just made.
    click(find(replaceDialog(), findReplaceDialog::replaceButton));
    // The new text still begins with the search text at the same offset, so the same six
    // characters are replaced once more and the line now reads XX0ZZQ/3/3.
    expected.replace(first, 6, QStringLiteral("XX0ZZQ/3"));
    EXPECT_EQ(logText(), expected);
}

// One click removes one occurrence, so one of the two " hej" stays. An empty replacement is valid
// and means removal.
TEST_F(SearchWindow, ReplaceWithAnEmptyReplacementRemovesTheText) {
    setLog(QStringLiteral("START-OF-LOG: 2.0\nSOAPBOX: hej hej"));
    openReplace(QStringLiteral(" hej"), QString());
    click(find(replaceDialog(), findReplaceDialog::replaceButton));
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nSOAPBOX: hej"));
}

TEST_F(SearchWindow, ReplaceAllChangesTheDateOfEveryQsoLineAndOneUndoRestoresIt) {
    setLog(kLog);
    // Loading marks the log as saved; here it starts unsaved, and replacing must leave it so.
    ui.setLogSaved(false);
    openReplace(QStringLiteral("2007-03-18"), QStringLiteral("2007-04-15"));
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    QString expected = kLog;
    expected.replace(QStringLiteral("2007-03-18"), QStringLiteral("2007-04-15"));
    EXPECT_EQ(logText(), expected);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(ui.logSaved());
    ASSERT_TRUE(ui.find(mainWindow::logView)->document()->isUndoAvailable());
    // All three dates come back with a single undo, so Replace All has to make its changes as one
    // step of the document's history.
    ui.find(mainWindow::logView)->undo();
    EXPECT_EQ(logText(), kLog);
}

TEST_F(SearchWindow, ReplacingChangesTheLogSoItIsNoLongerSaved) {
    setLog(kLog);
    openReplace(QStringLiteral("XZ9K"), QStringLiteral("XZ9K/M"));
    click(find(replaceDialog(), findReplaceDialog::replaceButton));
    EXPECT_FALSE(ui.logSaved());
    // Marked as saved again, so that the last check depends on Replace All alone and not on the
    // Replace before it.
    ui.setLogSaved(true);
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    EXPECT_FALSE(ui.logSaved());
}

// The result is searched again: aaaa becomes aaa, then aa, then a. A single pass over the text
// would stop at aa. The whole chain is still one undo step.
TEST_F(SearchWindow, ReplaceAllGoesOnWhileNewOccurrencesForm) {
    setLog(QStringLiteral("aaaa"));
    openReplace(QStringLiteral("aa"), QStringLiteral("a"));
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    EXPECT_EQ(logText(), QStringLiteral("a"));
    ui.find(mainWindow::logView)->undo();
    EXPECT_EQ(logText(), QStringLiteral("aaaa"));
}

// The log view's Replace All, read line by line, gives the text the whole
// replacement gives, on lines where new occurrences keep forming, on lines
// with several occurrences, at the ends of lines and over line breaks.
TEST_F(SearchWindow, ReplaceAllLineByLineGivesTheTextOfTheWholeReplacement) {
    struct Case {
        const char* name;
        QString text, what, with;
    };
    const Case cases[] = {
        {"cascades in two lines", QStringLiteral("xaaaay\naaab\n\naa"), QStringLiteral("aa"),
         QStringLiteral("a")},
        {"growing, several in a line", QStringLiteral("a.b.c\n.\n..x"), QStringLiteral("."),
         QStringLiteral("::")},
        {"shrinking to nothing at the ends", QStringLiteral("-a-\n--\nb-"), QStringLiteral("-"),
         QString()},
        {"the text holding the replacement", kLog, QStringLiteral("XZ9K"),
         QStringLiteral("XZ9K/P")},
        {"over a line break", QStringLiteral("a\nb a\nb"), QStringLiteral("a\nb"),
         QStringLiteral("ab")},
    };
    // replaceAllEdits, run on the whole text, gives the expected result. For the first case that
    // is "xay\nab\n\na", and for the last one "ab ab", where the lines joined by the replacement
    // end up as one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLog(c.text);
        openReplace(c.what, c.with);
        click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
        const ReplaceAllResult whole = replaceAllEdits(fromQ(c.text), fromQ(c.what), fromQ(c.with));
        EXPECT_EQ(logText(), toQ(whole.text));
        // Guards against a case in which nothing matches, since unchanged text would agree with
        // the whole replacement without testing it.
        EXPECT_NE(logText(), c.text);
    }
}

// The replacement holds the search text, so searching the result again would never finish. Each
// occurrence is changed once, as QString::replace does it, and "QSO:" becomes "QSO::".
TEST_F(SearchWindow, ReplaceAllWithTheSearchTextInTheReplacementEnds) {
    setLog(kLog);
    openReplace(QStringLiteral("QSO"), QStringLiteral("QSO:"));
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    QString expected = kLog;
    expected.replace(QStringLiteral("QSO"), QStringLiteral("QSO:"));
    EXPECT_EQ(logText(), expected);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// An empty text counts as not found and never as a match at every position. Replace and Find Next
// report it with empty quotes, Replace All is silent, and the log stays as it was.
TEST_F(SearchWindow, EmptySearchText) {
    setLog(kLog);
    openReplace(QString(), QStringLiteral("X"));
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    click(find(replaceDialog(), findReplaceDialog::replaceButton));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Could not find \"\" in Log.")});
    openFind(QString());
    click(find(findDialog(), findReplaceDialog::findNextButton));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().back(), QStringLiteral("Could not find \"\" in Log."));
    EXPECT_EQ(logText(), kLog);
}

TEST_F(SearchWindow, ReplaceAllOfNothingFoundIsSilent) {
    setLog(kLog);
    openReplace(QStringLiteral("2009-01-18"), QStringLiteral("2009-02-15"));
    click(find(replaceDialog(), findReplaceDialog::replaceAllButton));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(logText(), kLog);
    // A Replace All without a hit must leave no empty undo step. The check also relies on loading
    // the log leaving nothing to undo.
    EXPECT_FALSE(ui.find(mainWindow::logView)->document()->isUndoAvailable());
}

// The dialog is hidden and not destroyed, so it can still be looked up afterwards and opened
// again.
TEST_F(SearchWindow, TheCloseButtonHidesTheDialog) {
    ui.find(mainWindow::replaceAction)->trigger();
    ASSERT_TRUE(replaceDialog()->isVisible());
    click(find(replaceDialog(), findReplaceDialog::closeButton));
    EXPECT_FALSE(replaceDialog()->isVisible());
}

} // namespace
} // namespace kvist::testing
