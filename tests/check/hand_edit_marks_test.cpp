// A QSO line edited by hand in the log view is judged at once, by the same
// judgement as "Kolla Loggen": its faulty field underlined, the reason as a
// tooltip and in the status bar while the caret stands on it; and only the
// lines that changed (and those on screen) are judged, also in a long log.
#include "check/log_check.h"
#include "core/log_lines.h"
#include "platform/qt_text.h"
#include "support/app_fixture.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace kvist::testing {
namespace {

class HandEditMarks : public AppFixture {
  protected:
    // A header and `qsos` QSO lines, each faultless, as a log of XZ9K.
    static QString log(int qsos) {
        QStringList lines{
            QStringLiteral("START-OF-LOG: 2.0"),   QStringLiteral("CALLSIGN: XZ9K"),
            QStringLiteral("CATEGORY: SINGLE-OP"), QStringLiteral("CONTEST: ZRF-MT-CW"),
            QStringLiteral("NAME: Anna Ek"),       QStringLiteral("ADDRESS: Storgatan 1")};
        for (int i = 0; i < qsos; ++i)
            lines << QStringLiteral("QSO:  7000 CW 2007-03-18 1402 XZ9K          599 %1 KO18RR "
                                    "XZ%2AB         599    1 JO77QQ")
                         .arg(i % 9999 + 1, 4)
                         .arg(i % 10);
        return lines.join(QLatin1Char('\n'));
    }
    QPlainTextEdit* view() { return ui.find(mainWindow::logView); }
    // The caret to 0-based `line` and `column`, as a click there would.
    void caretTo(int line, int column) {
        QTextCursor c(view()->document()->findBlockByNumber(line));
        c.setPosition(c.position() + column);
        view()->setTextCursor(c);
        view()->setFocus(Qt::OtherFocusReason);
    }
    void showWindow() {
        ui.mainWindow().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui.mainWindow()));
    }
    // The tooltip over 0-based `column` of the line the caret is in.
    QString tooltipAt(int column) {
        QTextCursor c = view()->textCursor();
        c.setPosition(c.block().position() + column);
        const QPoint at = view()->cursorRect(c).center() + QPoint(2, 0);
        QHelpEvent help(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(HandEditMarks, AnEditInTheMiddleOfALongLogIsMarkedAndOnlyItsLinesAreJudged) {
    ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("XZ9K"));
    loadLog(log(10'000 - 6));
    ASSERT_EQ(ui.lines().count(), 10'000);
    showWindow();
    const int middle = 5'000;
    caretTo(middle, 83 + 4); // in the received locator, after "JO77"
    QApplication::processEvents();
    EXPECT_FALSE(ui.lineMark(middle)) << "a clean line is not marked";
    const long long before = ui.linesJudged();

    // The locator's subsquare typed over with a letter no locator has.
    QTest::keyClick(view(), Qt::Key_Delete);
    QTest::keyClicks(view(), QStringLiteral("Z"));
    QApplication::processEvents();
    const Text line = ui.lines().line(middle);
    ASSERT_EQ(line.substr(83), u"JO77ZQ");
    const std::optional<LineMark> mark = ui.lineMark(middle);
    ASSERT_TRUE(mark);
    // The check's own message for the line, and its received locator's columns.
    const std::optional<QsoLineJudgement> judged = judgeQsoLine(line, middle, u"CW", u"XZ9K");
    ASSERT_TRUE(judged);
    EXPECT_EQ(mark->reason, toQ(judged->message));
    EXPECT_EQ(mark->reason, QStringLiteral("Fel i mottagen FG:, \"JO77ZQ\" "));
    EXPECT_EQ(mark->column, 83);
    EXPECT_EQ(mark->length, 6);
    // Two keys and a paint judged a screenful of lines at most, not the log.
    const long long judged2 = ui.linesJudged() - before;
    RecordProperty("lines_judged_for_the_edit", static_cast<int>(judged2));
    EXPECT_GT(judged2, 0);
    EXPECT_LT(judged2, 100) << "the whole log was judged for a key";

    // The caret stands on the field: the reason in the status bar, and as
    // the tooltip over the field; none over the line's call.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), mark->reason);
    EXPECT_EQ(tooltipAt(85), mark->reason);
    QToolTip::hideText();
    EXPECT_NE(tooltipAt(62), mark->reason);
    QToolTip::hideText();
    // Off the field, the note goes; back on it, it comes again.
    caretTo(middle, 10);
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
    caretTo(middle, 86);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), mark->reason);

    // Nothing is changed automatically; Undo takes the edit back and the
    // mark with it.
    EXPECT_EQ(ui.lines().line(middle).substr(83), u"JO77ZQ");
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui.lines().line(middle).substr(83), u"JO77QQ");
    EXPECT_FALSE(ui.lineMark(middle));
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
}

TEST_F(HandEditMarks, TheMarkIsTheChecksJudgementOfTheLine) {
    ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("XZ9K"));
    loadLog(log(3));
    const int qso = 6;
    const Text clean = ui.lines().line(qso);
    struct Case {
        const char* name;
        int column; // 0-based
        const char16_t* with;
        int markColumn;
        int markLength;
    };
    const Case cases[] = {
        {"40 m reaches 7200 kHz", 6, u"7150", -1, 0},
        {"beyond 7200 kHz", 6, u"7201", 5, 5},
        {"a call without a digit", 60, u"XZXAB", 59, 14},
        {"a call typed into the received locator", 83, u"SE4JGW", 83, 6},
        {"a phone report in a CW log", 44, u"59 ", 44, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text line = clean;
        line.replace(static_cast<std::size_t>(c.column), TextView(c.with).size(), c.with);
        ui.lines().replace(qso, line);
        const std::optional<LineMark> mark = ui.lineMark(qso);
        const auto expected = judgeQsoLine(line, qso, u"CW", u"XZ9K");
        ASSERT_EQ(mark.has_value(), expected.has_value());
        if (c.markColumn < 0)
            continue;
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->reason, toQ(expected->message));
        EXPECT_EQ(mark->column, c.markColumn);
        EXPECT_EQ(mark->length, c.markLength);
    }
    // A header line is no QSO line: never marked.
    EXPECT_FALSE(ui.lineMark(1));
}

TEST_F(HandEditMarks, TheOwnCallAndTheContestAreWhatTheLinesAreJudgedBy) {
    ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("XZ9K"));
    loadLog(log(2));
    EXPECT_FALSE(ui.lineMark(6));
    // The contest line made the phone one: every CW line has the wrong mode.
    const int contest = 3;
    ui.lines().replace(contest, u"CONTEST: ZRF-MT-SSB");
    ASSERT_TRUE(ui.lineMark(6));
    EXPECT_EQ(ui.lineMark(7)->reason, QStringLiteral("Fel i Mode:, \"CW\" borde vara \"PH\"?"));
    // Back to CW, and another own call: the own call is the fault.
    ui.lines().replace(contest, u"CONTEST: ZRF-MT-CW");
    EXPECT_FALSE(ui.lineMark(6));
    ui.setOwnCall(QStringLiteral("SM5ABC"));
    ASSERT_TRUE(ui.lineMark(6));
    EXPECT_TRUE(ui.lineMark(6)->reason.startsWith(QStringLiteral("Felaktigt Call:")));
    // No contest line at all: the mode matches none, as in the check.
    ui.setOwnCall(QStringLiteral("XZ9K"));
    ui.lines().replace(contest, u"SOAPBOX: ");
    ASSERT_TRUE(ui.lineMark(6));
    EXPECT_EQ(ui.lineMark(6)->reason, QStringLiteral("Fel i Mode:, \"CW\" borde vara \"\"?"));
    // One typed in below the QSO lines still counts, as in the check.
    ui.lines().append(u"CONTEST: ZRF-MT-CW");
    EXPECT_FALSE(ui.lineMark(6));
}

} // namespace
} // namespace kvist::testing
