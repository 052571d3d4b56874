#include "support/app_fixture.h"

#include "core/log_format.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "platform/system_clock.h"
#include "support/sample_qso.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimerEvent>

#include <ctime>

namespace kvist::testing {
namespace {

class RealTime : public AppFixture {
  protected:
    // One tick of the timer, delivered as the event loop delivers it.
    void tick() {
        // QTimer acts only on events that carry its own id, so the event is made with the running
        // timer's id. sendEvent() delivers at once, and the time field can be read on the next
        // line.
        QTimerEvent tick(ui.find(entryRow::clockTimer)->timerId());
        QCoreApplication::sendEvent(ui.find(entryRow::clockTimer), &tick);
    }
    void setRealTime(bool on) {
        // trigger() flips the action, so it is called only when the state differs. A failed ASSERT
        // in a helper leaves the helper, not the test that called it.
        if (ui.find(mainWindow::realTimeAction)->isChecked() != on)
            ui.find(mainWindow::realTimeAction)->trigger();
        ASSERT_EQ(ui.find(mainWindow::realTimeAction)->isChecked(), on);
    }
    void focusCall() {
        ui.find(entryRow::workedCallField)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), ui.find(entryRow::workedCallField));
    }
    QColor callColor() { return fieldColor(ui.find(entryRow::workedCallField)); }

    // A log with the shortest header (own call XZ9K) and these QSOs.
    void setLog(std::initializer_list<std::pair<const char16_t*, const char16_t*>> qsos) {
        // The own call stands in two header lines, which lets a test tell the header from the QSO
        // lines. The text ends without a line break, since each QSO brings its own in front.
        Text log = u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\n"
                   u"CATEGORY-OVERLAY: \nCLAIMED-SCORE: \nCLUB: \nCONTEST: ZRF-MT-CW\n"
                   u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06\nNAME: Åsa\n"
                   u"ADDRESS: \nADDRESS: \nOPERATORS: XZ9K\nSOAPBOX: \nSOAPBOX: ";
        int nr = 1;
        for (const auto& [band, call] : qsos) {
            Qso q = sampleQso();
            q.band = band;
            q.date = u"2026-12-13";
            q.sentNumber = serialText(toText(nr++));
            q.call = call;
            q.receivedNumber = serialText(u"5");
            log += u"\n" + cwLine(q);
        }
        loadLog(log);
    }
};

TEST_F(RealTime, IsOffAtStartUpAndTheTimerTicksEverySecond) {
    EXPECT_EQ(ui.find(mainWindow::realTimeAction)->text(), QStringLiteral("Realtid"));
    EXPECT_TRUE(ui.find(mainWindow::realTimeAction)->isEnabled());
    EXPECT_TRUE(ui.find(mainWindow::realTimeAction)->isCheckable());
    EXPECT_FALSE(ui.find(mainWindow::realTimeAction)->isChecked());
    EXPECT_TRUE(ui.find(entryRow::clockTimer)->isActive());
    EXPECT_EQ(ui.find(entryRow::clockTimer)->interval(), 1000);
    EXPECT_FALSE(ui.find(entryRow::clockTimer)->isSingleShot());
}

TEST_F(RealTime, TheDateAndTimeFollowTheClockOnlyWhileTheModeIsOn) {
    QComboBox* dates = ui.find(entryRow::dateList);
    QLineEdit* time = ui.find(entryRow::timeField);
    dates->setCurrentIndex(5);
    clock.set({2026, 12, 13, 9, 5, 30}); // a contest Sunday, in UTC
    tick();
    EXPECT_EQ(time->text(), QStringLiteral("1400")) << "off: the time is the user's";
    EXPECT_EQ(dates->currentIndex(), 5) << "off: the date is the user's";

    // On: the row is ready at once, before the first tick.
    const int listed = dates->count();
    ui.find(mainWindow::realTimeAction)->trigger();
    EXPECT_TRUE(ui.find(mainWindow::realTimeAction)->isChecked());
    EXPECT_EQ(time->text(), QStringLiteral("0905"));
    EXPECT_EQ(dates->currentText(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(dates->count(), listed) << "a contest day is in the list already";

    // A time stepped by hand holds until the next tick.
    time->setFocus(Qt::TabFocusReason);
    key(time, Qt::Key_Up);
    EXPECT_EQ(time->text(), QStringLiteral("0906"));
    tick();
    EXPECT_EQ(time->text(), QStringLiteral("0905"));

    // Past midnight, on a day that is no contest day: that date, put in
    // among the others in order, and the time of the day.
    clock.set({2026, 12, 14, 0, 0, 1});
    tick();
    EXPECT_EQ(time->text(), QStringLiteral("0000"));
    EXPECT_EQ(dates->currentText(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(dates->count(), listed + 1);
    const int at = dates->currentIndex();
    ASSERT_GT(at, 0);
    EXPECT_EQ(dates->itemText(at - 1), QStringLiteral("2026-12-13"));
    EXPECT_GT(dates->itemText(at + 1), QStringLiteral("2026-12-14"));
    clock.set({2026, 12, 14, 23, 59, 59});
    tick();
    EXPECT_EQ(time->text(), QStringLiteral("2359"));
    EXPECT_EQ(dates->count(), listed + 1) << "each day once";

    // Off: the last date and time stay.
    ui.find(mainWindow::realTimeAction)->trigger();
    EXPECT_FALSE(ui.find(mainWindow::realTimeAction)->isChecked());
    clock.set({2026, 12, 15, 10, 11, 0});
    tick();
    EXPECT_EQ(time->text(), QStringLiteral("2359"));
    EXPECT_EQ(dates->currentText(), QStringLiteral("2026-12-14"));
}

TEST_F(RealTime, AQsoIsNeverRefusedForWantOfADate) {
    // Nothing chosen in the date list, and the first QSO right after
    // switching the mode on, on a weekday.
    prepareRow();
    ui.find(entryRow::dateList)->setCurrentIndex(-1);
    clock.set({2026, 12, 16, 22, 22, 10});
    setRealTime(true);
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("7"), QStringLiteral("JO89"));
    ASSERT_TRUE(ui.lines().lastLine().starts_with(u"QSO:")) << toUtf8(ui.lines().lastLine());
    EXPECT_EQ(fieldOf(ui.lines().lastLine(), QsoField::Date), u"2026-12-16");
    EXPECT_EQ(fieldOf(ui.lines().lastLine(), QsoField::Time), u"2222");
    EXPECT_EQ(fieldColor(ui.find(entryRow::dateList)), kWhite);

    // Midnight comes between two ticks: the QSO has the new day.
    clock.set({2026, 12, 17, 0, 0, 20});
    ui.find(entryRow::timeField)->setText(QStringLiteral("0000"));
    typeQso(QStringLiteral("OH2AB"), QStringLiteral("8"), QStringLiteral("KP20"));
    EXPECT_EQ(fieldOf(ui.lines().lastLine(), QsoField::Date), u"2026-12-17");
}

TEST_F(RealTime, TheSystemClockIsReadInUtcWhateverTheTimeZone) {
    // Swedish time is an hour or two ahead of UTC, winter and summer.
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    SystemClock system;
    ClockTime read;
    QDateTime utc;
    // Read within one minute of each other.
    for (int i = 0; i < 3; ++i) {
        utc = QDateTime::currentDateTimeUtc();
        read = system.now();
        if (QDateTime::currentDateTimeUtc().time().minute() == utc.time().minute())
            break;
    }
    const QDateTime local = QDateTime::currentDateTime();
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
    EXPECT_NE(local.time().hour(), utc.time().hour()) << "the zone took effect";
    EXPECT_EQ(read.year, utc.date().year());
    EXPECT_EQ(read.month, utc.date().month());
    EXPECT_EQ(read.day, utc.date().day());
    EXPECT_EQ(read.hour, utc.time().hour());
    EXPECT_EQ(read.minute, utc.time().minute());
}

TEST_F(RealTime, ARedDateListKeepsItsOpenListReadable) {
    // A refused Enter without a date marks the list red.
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    QComboBox* dates = ui.find(entryRow::dateList);
    ASSERT_EQ(fieldColor(dates), kRed);
    const QPalette open = dates->view()->palette();
    EXPECT_NE(open.color(QPalette::Base), kRed);
    EXPECT_EQ(open.color(QPalette::Base),
              QApplication::palette(dates->view()).color(QPalette::Base));
    EXPECT_EQ(open.color(QPalette::Text),
              QApplication::palette(dates->view()).color(QPalette::Text));
    dates->showPopup();
    EXPECT_TRUE(dates->view()->isVisible());
    EXPECT_NE(dates->view()->palette().color(QPalette::Base), kRed);
    dates->hidePopup();
}

TEST_F(RealTime, TheClickHandlerInvertsTheCheckMark) {
    // The handler is called directly and through the action in turn, and each way must flip the
    // mark once. A checkable QAction flips itself on trigger(), so a second flip by the handler
    // would cancel the first.
    ui.toggleRealTime();
    EXPECT_TRUE(ui.find(mainWindow::realTimeAction)->isChecked());
    ui.find(mainWindow::realTimeAction)->trigger();
    EXPECT_FALSE(ui.find(mainWindow::realTimeAction)->isChecked());
    ui.find(mainWindow::realTimeAction)->trigger();
    EXPECT_TRUE(ui.find(mainWindow::realTimeAction)->isChecked());
    ui.toggleRealTime();
    EXPECT_FALSE(ui.find(mainWindow::realTimeAction)->isChecked());
}

TEST_F(RealTime, ATickLeavesTheCaretAloneWhenTheMinuteIsTheSame) {
    setRealTime(true);
    clock.set({2026, 12, 13, 9, 5, 0});
    tick();
    ui.find(entryRow::timeField)->setCursorPosition(1);
    // Same minute, 59 seconds later. Setting a Qt line edit's text moves its caret to the end, so
    // writing an unchanged 0905 again would disturb a user who is editing the time.
    clock.set({2026, 12, 13, 9, 5, 59});
    tick();
    EXPECT_EQ(ui.find(entryRow::timeField)->cursorPosition(), 1);
}

TEST_F(RealTime, ACallWorkedOnTheSelectedBandTurnsPinkWhileTyped) {
    // One call on each band and one with a portable suffix, so the marking can be told apart by
    // band and by whole word.
    setLog({{u"3500", u"SM5XYZ"}, {u"7000", u"OH2AB"}, {u"3500", u"SM7ABC/P"}});
    setRealTime(true);
    ui.find(entryRow::bandList)->setCurrentIndex(1); // 3500
    focusCall();

    // A prefix of a logged call stays white until the typed text is a whole
    // word of the log.
    type(ui.find(entryRow::workedCallField), QStringLiteral("sm5xy"));
    EXPECT_EQ(callColor(), kWhite);
    type(ui.find(entryRow::workedCallField), QStringLiteral("z"));
    EXPECT_EQ(callColor(), kPink);
    EXPECT_EQ(kPink, QColor(255, 208, 247));

    // Logged on 3500 only: white after F1 selects 7000, pink again on F2.
    key(ui.find(entryRow::workedCallField), Qt::Key_F1);
    EXPECT_EQ(ui.find(entryRow::bandList)->currentText(), QStringLiteral("7000"));
    EXPECT_EQ(callColor(), kWhite);
    key(ui.find(entryRow::workedCallField), Qt::Key_F2);
    EXPECT_EQ(callColor(), kPink);

    // Esc empties the call; an empty call is never worked.
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_EQ(callColor(), kWhite);

    // Logged only with a portable suffix: the short form is no word of the log.
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM7ABC"));
    EXPECT_EQ(callColor(), kWhite);
    type(ui.find(entryRow::workedCallField), QStringLiteral("/P"));
    EXPECT_EQ(callColor(), kPink);

    // The own call stands in every QSO line.
    ui.find(entryRow::workedCallField)->clear();
    type(ui.find(entryRow::workedCallField), QStringLiteral("XZ9K"));
    EXPECT_EQ(callColor(), kPink);
    // isWorked() goes by the band selected at the moment: OH2AB is logged on 7000 only, so the
    // answer is false on 3500 and true once F1 has chosen 7000.
    EXPECT_FALSE(ui.isWorked(QStringLiteral("OH2AB")));
    key(ui.find(entryRow::workedCallField), Qt::Key_F1);
    EXPECT_TRUE(ui.isWorked(QStringLiteral("OH2AB")));
}

TEST_F(RealTime, NothingIsMarkedWithoutABandOrBeforeTheFirstQso) {
    setLog({});
    setRealTime(true);
    ui.find(entryRow::bandList)->setCurrentIndex(1);
    focusCall();
    // Only the header holds the own call, at its top and in OPERATORS.
    type(ui.find(entryRow::workedCallField), QStringLiteral("XZ9K"));
    // The search has to leave out the header, or the own call would be marked in a log without a
    // QSO.
    EXPECT_EQ(callColor(), kWhite);

    setLog({{u"3500", u"SM5XYZ"}});
    ui.find(entryRow::bandList)->setCurrentIndex(-1);
    ui.find(entryRow::workedCallField)->clear();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5XYZ"));
    EXPECT_EQ(callColor(), kWhite);
    EXPECT_FALSE(ui.isWorked(QStringLiteral("SM5XYZ")));
    // The text stays the same; the key that chooses the band also has the call checked again.
    key(ui.find(entryRow::workedCallField), Qt::Key_F2); // 3500
    EXPECT_EQ(callColor(), kPink);
}

TEST_F(RealTime, WithTheModeOffTheColourStaysAsItWas) {
    setLog({{u"3500", u"SM5XYZ"}});
    ui.find(entryRow::bandList)->setCurrentIndex(1);
    focusCall();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5XYZ"));
    EXPECT_EQ(callColor(), kWhite) << "off: no marking";

    setRealTime(true);
    EXPECT_EQ(callColor(), kWhite) << "nothing happens at the switch";
    // End changes no text, so the pink comes from the key alone.
    key(ui.find(entryRow::workedCallField), Qt::Key_End);
    EXPECT_EQ(callColor(), kPink) << "any key release recolours";

    setRealTime(false);
    // SM5XY is not in the log and would turn white if the mode were on.
    key(ui.find(entryRow::workedCallField), Qt::Key_Backspace);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5XY"));
    EXPECT_EQ(callColor(), kPink) << "off keeps the colour it had";
}

TEST_F(RealTime, TheReleaseOfEnterAfterLoggingTurnsTheEmptiedCallWhite) {
    prepareRow();
    setLog({{u"3500", u"SM5XYZ"}});
    setRealTime(true);
    focusCall();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5XYZ"));
    ASSERT_EQ(callColor(), kPink);
    key(ui.find(entryRow::workedCallField), Qt::Key_Return);
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("3"));
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), ui.find(entryRow::receivedLocatorField));
    type(ui.find(entryRow::receivedLocatorField), QStringLiteral("JO77QQ"));
    // Enter goes down in the locator; logging moves the focus to the call,
    // where the key comes up.
    QTest::keyPress(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), ui.find(entryRow::workedCallField));
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
    QTest::keyRelease(ui.find(entryRow::workedCallField), Qt::Key_Return);
    EXPECT_EQ(callColor(), kWhite);
}

} // namespace
} // namespace kvist::testing
