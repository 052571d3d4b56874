/*
 * Tests the result window through the running user interface: a log is loaded into the editor, the
 * result action computes its score, and the report appears in a read-only view while the total is
 * written to the log's CLAIMED-SCORE line. The tests then read the report, the log text and the
 * log's saved state, which all change in that one step. Copying and saving start from the view's
 * text, and file dialogs are answered by a script that must be given its answer before the action
 * is triggered.
 */
#include "check/result_window.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

// Adds the steps shared by the tests. load must come before score, since the score is taken from
// the lines then in the editor.
class ResultWindowTest : public AppFixture {
  protected:
    void load(const char* name) {
        loadLog(readLogFile(QStringLiteral(KVIST_TEST_DATA "/") + name));
    }
    ResultDriver result() { return ui.result(); }
    QString report() { return result().find(resultWindow::reportView)->toPlainText(); }
    // The expected report. The file ends with a line break that the view's text does not have, so
    // one character is cut before comparing.
    static QString golden() {
        QString t = toQ(readLogFile(QStringLiteral(KVIST_TEST_DATA "/score_example_report.txt")));
        t.chop(1); // the final line break
        return t;
    }
    // Triggers the main window's own action, so the whole path from the command to the window is
    // run.
    void score() { ui.find(mainWindow::resultAction)->trigger(); }
};

TEST_F(ResultWindowTest, TheExampleReportIsShownAndTheTotalClaimed) {
    load("score_example.log");
    const QString before = logText();
    // The first time the claimed score changes the log; the second time it
    // reads the same already, and the log stays as saved.
    for (bool changed : {true, false}) {
        // Set anew in each round, so that an unsaved log afterwards can only come from score().
        ui.setLogSaved(true);
        score();
        EXPECT_TRUE(result().window().isVisible());
        EXPECT_EQ(report(), golden());
        EXPECT_EQ(toQ(ui.lines().line(4)), QStringLiteral("CLAIMED-SCORE: 378"));
        EXPECT_EQ(ui.logSaved(), !changed);
    }
    // Only the claimed score changed in the log.
    QStringList expected = before.split(QLatin1Char('\n'));
    // The comparison of the whole text shows that no other line was touched, not even by a blank.
    expected[4] = QStringLiteral("CLAIMED-SCORE: 378");
    EXPECT_EQ(logText(), expected.join(QLatin1Char('\n')));
    EXPECT_TRUE(dialogs.shown().empty());
}

// Looks at the result window at the moment the log's document reports a change, which cannot be
// seen after score() has returned.
TEST_F(ResultWindowTest, TheWindowShowsTheTotalBeforeTheLogIsChanged) {
    load("score_example.log");
    bool visible = false;
    int reportLines = 0;
    QObject::connect(ui.find(mainWindow::logView)->document(), &QTextDocument::contentsChanged,
                     &ui.mainWindow(), [&] {
                         visible = result().window().isVisible();
                         reportLines =
                             result().find(resultWindow::reportView)->document()->blockCount();
                     });
    score();
    EXPECT_TRUE(visible);
    // Eight lines of the report stand when the log is changed; the remaining three follow
    // afterwards, making eleven.
    EXPECT_EQ(reportLines, 8);
    EXPECT_EQ(result().find(resultWindow::reportView)->document()->blockCount(), 11);
}

TEST_F(ResultWindowTest, ANewRunReplacesTheWholeReport) {
    load("score_example.log");
    score();
    // Foreign text in the view shows whether the next run replaces the report or adds to it.
    result().find(resultWindow::reportView)->appendPlainText(QStringLiteral("anteckning"));
    // Without the last 80 m QSO: 20 QSOs, 40 points, still 9 multipliers.
    ui.lines().remove(ui.lines().count() - 2);
    score();
    EXPECT_EQ(toQ(ui.lines().line(4)), QStringLiteral("CLAIMED-SCORE: 360"));
    EXPECT_EQ(report().split(QLatin1Char('\n')).size(), 11);
    EXPECT_FALSE(report().contains(QStringLiteral("anteckning")));
    // 40 points times 9 multipliers is 360. The line breaks on both sides make sure that it is the
    // whole line.
    EXPECT_TRUE(report().contains(QStringLiteral("\nTotalt: 360\n")));
}

TEST_F(ResultWindowTest, WithoutQsoLinesNothingHappens) {
    load("score_example.log");
    // Leaves the 14 header lines and removes every QSO line.
    while (ui.lines().count() > 14)
        ui.lines().remove(ui.lines().count() - 1);
    const QString before = logText();
    score();
    EXPECT_FALSE(result().window().isVisible());
    EXPECT_EQ(logText(), before);
    EXPECT_EQ(report(), QString());
}

// The tag is moved from index 4 to index 10, the eleventh line, which is outside the first ten.
// The report is shown all the same; only the writing to the log is left out.
TEST_F(ResultWindowTest, AClaimedScoreLineBelowLineTenIsLeftAlone) {
    load("score_example.log");
    ui.lines().replace(4, u"SOAPBOX: ");
    ui.lines().replace(10, u"CLAIMED-SCORE: 5");
    const QString before = logText();
    score();
    EXPECT_TRUE(result().window().isVisible());
    EXPECT_EQ(logText(), before);
    EXPECT_TRUE(report().contains(QStringLiteral("Totalt: 378")));
}

TEST_F(ResultWindowTest, TheViewIsAReadOnlyFixedPitchTextWithItsCopyAndSaveItems) {
    const QFont f = result().find(resultWindow::reportView)->font();
    EXPECT_EQ(f.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_TRUE(QFontInfo(f).fixedPitch());
    EXPECT_TRUE(result().find(resultWindow::reportView)->isReadOnly());
    EXPECT_EQ(result().window().windowTitle(), QStringLiteral("Resultat"));
    QStringList items;
    // Separators are written as "-", so one comparison covers the texts, their order and the
    // division.
    for (const QAction* a : result().find(resultWindow::contextMenu)->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Kopiera"), QStringLiteral("-"),
                                  QStringLiteral("Spara som textfil...")}));

    // A right click in the view offers the window's menu.
    result().window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&result().window()));
    // Emits the view's signal directly in place of a real right click, so the test does not depend
    // on the mouse.
    emit result().find(resultWindow::reportView)->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(result().find(resultWindow::contextMenu)->isVisible());
    // An open popup menu takes keyboard and mouse input, so it is closed before the test ends.
    result().find(resultWindow::contextMenu)->hide();
}

TEST_F(ResultWindowTest, KeysLeaveTheReportAloneItCopiesAndEscGoesBackToTheRow) {
    load("score_example.log");
    QWidget* call = ui.find(entryRow::workedCallField);
    // Gives the focus a known place before the window opens, which Esc must return to.
    call->setFocus(Qt::OtherFocusReason);
    score();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&result().window()));
    QPlainTextEdit* view = result().find(resultWindow::reportView);
    ASSERT_EQ(QApplication::focusWidget(), view);

    // A call and Enter meant for the entry row change nothing here.
    type(view, QStringLiteral("SA\r"));
    key(view, Qt::Key_Delete);
    EXPECT_EQ(report(), golden());

    // Selected and copied from the keyboard; "Kopiera" with nothing
    // selected takes the whole report.
    QGuiApplication::clipboard()->clear();
    key(view, Qt::Key_Home, Qt::ControlModifier);
    // Shift+End extends the selection from the start of the text to the end of the first line.
    key(view, Qt::Key_End, Qt::ShiftModifier);
    key(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Preliminärt Resultat "));
    // Moves the cursor without keeping the selection, so the copy action below finds nothing
    // selected.
    view->moveCursor(QTextCursor::Start);
    result().find(resultWindow::copyAction)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), golden());

    // Esc closes it, and the keyboard is back where it was.
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(result().window().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    EXPECT_EQ(QApplication::focusWidget(), call);
}

TEST_F(ResultWindowTest, EveryLineOfTheReportShowsWhole) {
    // 40 m with few squares, then with more than a line can hold on the
    // screen: the window widens for the first, the second goes on under
    // itself; no part of a line lies beyond the right edge.
    for (int squares : {10, 60}) {
        SCOPED_TRACE(squares);
        QString log = QStringLiteral("START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCONTEST: ZRF-MT-CW");
        for (int i = 0; i < squares; ++i) {
            // Builds a square that differs for every QSO, as the number 10 + i does not repeat
            // before i reaches 90. For i = 23 the letters are C (23 / 10 = 2) and Q (23 % 8 = 7)
            // and the number is 33, giving CQ33.
            const QString square = QStringLiteral("%1%2%3")
                                       .arg(QChar(u'A' + i / 10 % 18))
                                       .arg(QChar(u'J' + i % 8))
                                       .arg(10 + i % 90);
            log += QStringLiteral("\nQSO:  7000 CW 2007-03-18 1401 XZ9K          599  %1 KO18RR "
                                  "XZ1A%2         599    4 %3AA")
                       .arg(i + 1, 3)
                       .arg(QChar(u'A' + i % 26))
                       .arg(square);
        }
        loadLog(log);
        score();
        QPlainTextEdit* view = result().find(resultWindow::reportView);
        ASSERT_TRUE(report().contains(QStringLiteral("Multisar körda på 40m:")));
        // Lets the pending resize and layout events run, since the widths below are read from the
        // finished layout.
        QApplication::processEvents();
        // A maximum of zero means there is nothing to scroll to sideways.
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
        // Goes through the blocks and, within each, the lines it is wrapped into, as one line of
        // the report may take several on the screen.
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                EXPECT_LE(layout->lineAt(i).naturalTextWidth(), view->viewport()->width())
                    << b.text().toStdString();
        }
        const int longest =
            QFontMetrics(view->font()).horizontalAdvance(report().split(QLatin1Char('\n')).at(9));
        if (squares == 10)
            EXPECT_EQ(view->document()->findBlockByNumber(9).layout()->lineCount(), 1)
                << "a line the screen has room for stays one line; " << longest;
        else
            EXPECT_GT(view->document()->findBlockByNumber(9).layout()->lineCount(), 1);
        EXPECT_LE(result().window().frameGeometry().width(),
                  result().window().screen()->availableGeometry().width());
        // Closes the window, so the next round opens it again for its own report.
        result().window().hide();
    }
}

TEST_F(ResultWindowTest, TheReportSavesAsWindows1252WithCrLfAfterEveryLine) {
    load("score_example.log");
    score();
    QDir(work.path()).mkdir(QStringLiteral("rapporter"));
    // The file goes into a folder below the work folder, so that the move of the current folder
    // can be seen.
    const QString path = inWork(QStringLiteral("rapporter/resultat.txt"));
    dialogs.answerSave(path);
    result().find(resultWindow::saveAsTextAction)->trigger();
    EXPECT_EQ(fileBytes(path),
              fileBytes(QStringLiteral(KVIST_TEST_DATA "/score_example_report.txt")));
    const auto saves = dialogs.shownOf(Kind::Save);
    // Must hold before saves[0] is read.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].file.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(saves[0].file.filter, QStringLiteral("text fil *.txt|*.txt"));
    // A confirmed file dialog moves the current folder.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(inWork(QStringLiteral("rapporter"))).canonicalFilePath());
}

TEST_F(ResultWindowTest, TheViewIsSavedAsItStands) {
    load("score_example.log");
    score();
    result()
        .find(resultWindow::reportView)
        ->setPlainText(QStringLiteral("Resultat för XZ9K\n\nTotalt: 378\n"));
    const QString path = inWork(QStringLiteral("a.txt"));
    dialogs.answerSave(path);
    result().find(resultWindow::saveAsTextAction)->trigger();
    // F6 is ö in Windows-1252. The view's text already ends with a line break and gets no second
    // one, while the text without one below does get its CR LF.
    EXPECT_EQ(fileBytes(path), QByteArray("Resultat f\xF6r XZ9K\r\n\r\nTotalt: 378\r\n"));

    // An existing file is replaced.
    result().find(resultWindow::reportView)->setPlainText(QStringLiteral("Totalt: 0"));
    dialogs.answerSave(path);
    result().find(resultWindow::saveAsTextAction)->trigger();
    EXPECT_EQ(fileBytes(path), QByteArray("Totalt: 0\r\n"));
}

TEST_F(ResultWindowTest, ACancelledDialogWritesNothing) {
    load("score_example.log");
    score();
    // An empty answer stands for a cancelled dialog.
    dialogs.answerSave(std::nullopt);
    result().find(resultWindow::saveAsTextAction)->trigger();
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ResultWindowTest, AnUnwritableFileIsReportedAndTheReportKept) {
    load("score_example.log");
    score();
    // The folder saknas is not created, so the file cannot be created in it.
    const QString path = inWork(QStringLiteral("saknas/resultat.txt"));
    dialogs.answerSave(path);
    result().find(resultWindow::saveAsTextAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_EQ(dialogs.shownOf(Kind::Message)[0].icon, MsgIcon::Error);
    EXPECT_EQ(report(), golden());
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace kvist::testing
