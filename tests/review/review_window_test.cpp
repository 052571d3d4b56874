// "Granska loggen" driven as the operator would: the menu item, the keys and
// the mouse in the window, from a finding to its line and the line mended,
// the window following the log, and the clock's notice in real-time mode.
#include "support/app_fixture.h"

#include "history/history_link.h"
#include "platform/accessibility.h"
#include "platform/qt_text.h"
#include "review/review_controls.h"
#include "review/review_link.h"
#include "review/review_window.h"
#include "review_fixtures.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace kvist::testing {
namespace {

using review::FindingKind;

const QString kHistory = QStringLiteral(KVIST_TEST_DATA "/review/anropshistorik.txt");

class ReviewTest : public AppFixture {
  protected:
    void chooseHistory() {
        QSignalSpy loaded(&ui.historyLink(), &HistoryLink::historyLoaded);
        ui.historyLink().apply({kHistory});
        ASSERT_TRUE(loaded.wait(5000));
    }
    // The planted log in the log view, as opened; the history chosen.
    void openPlanted() {
        chooseHistory();
        loadLog(review::testing::fixtureLog("planted.log"));
    }
    ReviewWindow& w() { return ui.reviewWindow(); }
    QTreeWidget* list() { return find(w(), reviewWindow::findings); }
    // Waits for the review that a change of the log starts.
    void waitForReview() {
        QSignalSpy reviewed(&ui.reviewLink(), &ReviewLink::reviewed);
        ASSERT_TRUE(reviewed.wait(5000));
    }
    // The row of the finding of `kind` on 1-based `line`, or -1.
    int rowOf(int line, FindingKind kind) {
        const std::vector<review::Finding>& f = ui.reviewLink().review().findings;
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].line + 1 == line && f[i].kind == kind)
                return static_cast<int>(i);
        return -1;
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    // Whether `window` has become the active one (a tool window counts as
    // active with its parent, so isActiveWindow() does not tell).
    static bool becomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    QString selectedText() { return ui.find(mainWindow::logView)->textCursor().selectedText(); }
};

TEST_F(ReviewTest, TheMenuItemOpensTheWindowBesideTheMainWindowWithTheKeyboard) {
    openPlanted();
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(w().isVisible());
    // The test's screen is small: the window fits only below the main
    // window, and made smaller.
    ui.mainWindow().move(0, 0);

    ui.find(mainWindow::reviewAction)->trigger();
    ASSERT_TRUE(w().isVisible());
    EXPECT_FALSE(w().frameGeometry().intersects(ui.mainWindow().frameGeometry()));
    ASSERT_TRUE(becomesActive(&w()));
    EXPECT_EQ(focused(), list());
    EXPECT_EQ(w().currentRow(), 0);

    // Every finding with its line, its call and its reason.
    const QStringList rows = w().rows();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0], QStringLiteral("15\tSM5ACE\tFel anrop?\tSM5ACE finns inte i historiken, men "
                                      "SM5ACD gör det med samma lokator JO89CD: troligen fel "
                                      "anrop."));
    EXPECT_TRUE(rows[9].startsWith(QStringLiteral("33\tSK5OYX\tUtanför testet\t")));
    EXPECT_EQ(find(w(), reviewWindow::summary)->text(),
              QStringLiteral("Uppgiven poäng 504 (18 QSO, 14 multiplar). I riskzonen: 8 QSO och 5 "
                             "multiplar. Om alla fynd är fel: 180 poäng."));
    EXPECT_EQ(find(w(), reviewWindow::history)->text(),
              QStringLiteral("Anrop och lokatorer jämförda med anropshistoriken (11 anrop)."));

    // Esc gives the keyboard back to the entry row; the window stays.
    key(list(), Qt::Key_Escape);
    ASSERT_TRUE(becomesActive(&ui.mainWindow()));
    EXPECT_EQ(focused(), ui.find(entryRow::workedCallField));
    EXPECT_TRUE(w().isVisible());

    // A click in it gives it the keyboard, as the window manager does, and
    // it keeps it (the other windows beside the main window hand it back):
    // the operator clicked a finding to go on from there with the keys.
    w().activateWindow();
    ASSERT_TRUE(becomesActive(&w()));
    // Through the window, as the window system delivers a click.
    QTreeWidgetItem* third = list()->topLevelItem(2);
    const QPoint at = list()->viewport()->mapTo(&w(), list()->visualItemRect(third).center());
    ASSERT_NE(w().windowHandle(), nullptr);
    QTest::mouseClick(w().windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &w());
    EXPECT_EQ(w().currentRow(), 2);
    key(list(), Qt::Key_Return);
    ASSERT_TRUE(becomesActive(&ui.mainWindow()));
    EXPECT_EQ(selectedText(), toQ(ui.lines().line(w().lineOfRow(2))));
}

TEST_F(ReviewTest, FromAFindingToItsLineWithTheKeyboardAndTheLineMended) {
    openPlanted();
    const QString before = logText();
    ui.find(mainWindow::reviewAction)->trigger();
    ASSERT_TRUE(becomesActive(&w()));

    // Down to the second busted call, Enter: its line is selected in the log
    // view, and the keyboard is there.
    const int row = rowOf(21, FindingKind::BustedCall);
    ASSERT_GT(row, 0);
    for (int i = 0; i < row; ++i)
        key(list(), Qt::Key_Down);
    EXPECT_EQ(w().currentRow(), row);
    EXPECT_EQ(find(w(), reviewWindow::reason)->text(),
              QStringLiteral("Rad 21: LA1ABD finns inte i historiken, men LA1ABC gör det med samma "
                             "lokator JO59DD: troligen fel anrop."));
    key(list(), Qt::Key_Return);
    ASSERT_TRUE(becomesActive(&ui.mainWindow()));
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    EXPECT_EQ(focused(), view);
    EXPECT_EQ(selectedText(), toQ(ui.lines().line(20)));
    EXPECT_EQ(logText(), before) << "nothing changed by the preview";
    EXPECT_TRUE(ui.logSaved());

    // Mended by hand: to the call's last letter, which is typed over.
    key(view, Qt::Key_Home);
    for (int i = 0; i < 65; ++i)
        key(view, Qt::Key_Right);
    key(view, Qt::Key_Right, Qt::ShiftModifier);
    type(view, QStringLiteral("C"));
    EXPECT_EQ(ui.lines().line(20).substr(60, 13), u"LA1ABC       ");
    EXPECT_EQ(focused(), view) << "the preview leaves the keyboard where it is";

    // The preview follows: the finding is gone, the others stay.
    waitForReview();
    EXPECT_EQ(rowOf(21, FindingKind::BustedCall), -1);
    EXPECT_EQ(w().rows().size(), 9);
    EXPECT_EQ(focused(), view);

    // A double-click goes to a line too.
    const int unreadable = rowOf(30, FindingKind::Unreadable);
    ASSERT_GE(unreadable, 0);
    QTreeWidgetItem* item = list()->topLevelItem(unreadable);
    list()->scrollToItem(item);
    const QRect r = list()->visualItemRect(item);
    ASSERT_TRUE(list()->viewport()->rect().contains(r.center()));
    QSignalSpy chosen(&w(), &ReviewWindow::lineChosen);
    // The first click of the two, then the second as a double-click.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(focused(), view);
    EXPECT_EQ(selectedText(), toQ(ui.lines().line(29)));
}

TEST_F(ReviewTest, ShownOrUpdatedTheWindowLeavesTheKeyboardInTheEntryRow) {
    openPlanted();
    prepareRow();
    ui.find(mainWindow::reviewAction)->trigger();
    ASSERT_TRUE(becomesActive(&w()));
    key(list(), Qt::Key_Escape);
    ASSERT_TRUE(becomesActive(&ui.mainWindow()));

    // A QSO logged from the entry row: the preview follows it after the
    // key, and the keyboard stays in the row.
    QWidget* call = ui.find(entryRow::workedCallField);
    ASSERT_EQ(focused(), call);
    const int rows = w().rows().size();
    ui.find(entryRow::timeField)->setText(QStringLiteral("0758"));
    ui.find(entryRow::bandList)->setCurrentIndex(0);
    typeQso(QStringLiteral("SM2TUX"), QStringLiteral("21"), QStringLiteral("KP05CC"));
    EXPECT_EQ(focused(), call);
    waitForReview();
    EXPECT_EQ(focused(), call);
    EXPECT_EQ(QApplication::activeWindow(), &ui.mainWindow());
    EXPECT_GT(w().rows().size(), rows);
    EXPECT_NE(w().rows().join(QLatin1Char('\n')).indexOf(QStringLiteral("SM2TUX")), -1);

    // Opened again at the next start, where it stood. (That the keyboard
    // stays in the entry row then is a matter of the window manager:
    // blackbox.review checks it under one.)
    const QPoint at = w().pos();
    restart();
    QApplication::processEvents();
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().pos(), at);
}

TEST_F(ReviewTest, TheClockNoticeInRealTimeModeNeverStopsTyping) {
    int kernelAsked = 0;
    review::KernelClockReading reading{5, 0, 0x40, 16'000'000,
                                       16'000'000}; // TIME_ERROR, STA_UNSYNC
    ui.reviewLink().clockWatch().setSources(
        [&] {
            ++kernelAsked;
            return reading;
        },
        [](const ClockWatch::ServerAnswer& answer) {
            answer(review::ServerOffset{u"chrony", -75.0});
        });
    prepareRow();
    ui.find(mainWindow::reviewAction)->trigger();
    key(list(), Qt::Key_Escape);
    ASSERT_EQ(focused(), ui.find(entryRow::workedCallField));
    QLabel* panel = ui.find(mainWindow::statusBar)->panel(2);
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_FALSE(find(w(), reviewWindow::clock)->isVisible()) << "not in real-time mode";

    QSignalSpy said(ui.find(mainWindow::spokenNotice), &SpokenNotice::said);
    ui.toggleRealTime();
    EXPECT_GE(kernelAsked, 1);
    EXPECT_EQ(panel->text(), QStringLiteral("Klockan?"));
    const QString notice = QStringLiteral(
        "Datorns klocka är inte synkroniserad (felet är okänt). Ställ den mot en tidsserver: "
        "kommittén godtar bara några minuters skillnad mot motstationens logg. Enligt chrony går "
        "klockan 1 min 15 s efter.");
    EXPECT_EQ(panel->toolTip(), notice);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), notice);
    // A screen reader is told once, when it begins.
    ASSERT_GE(said.size(), 1);
    EXPECT_TRUE(
        said[0][0].toString().startsWith(QStringLiteral("Datorns klocka är inte synkroniserad")));
    QLabel* clock = find(w(), reviewWindow::clock);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->text(), notice);
    // A notice, not a box: the keyboard is where it was, and typing goes on.
    EXPECT_EQ(focused(), ui.find(entryRow::workedCallField));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5ABC"));

    // Synchronised again: the warning goes.
    reading = review::KernelClockReading{0, 0, 0, 3'000, 9'000};
    ui.reviewLink().clockWatch().setSources(
        [&] { return reading; }, [](const ClockWatch::ServerAnswer& answer) { answer({}); });
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_EQ(clock->text(),
              QStringLiteral("Datorns klocka är synkroniserad (beräknat fel ±3 ms)."));

    ui.toggleRealTime();
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_FALSE(clock->isVisible());
}

} // namespace
} // namespace kvist::testing
