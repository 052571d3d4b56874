#include "support/app_fixture.h"

#include "core/log_format.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "support/sample_qso.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimerEvent>

namespace kvist::testing {
namespace {

class RealTime : public AppFixture {
  protected:
    // One tick of the timer, delivered as the event loop delivers it.
    void tick() {
        QTimerEvent tick(form().Timer1->timerId());
        QCoreApplication::sendEvent(form().Timer1, &tick);
    }
    void setRealTime(bool on) {
        if (form().Realtid1->isChecked() != on)
            form().Realtid1->trigger();
        ASSERT_EQ(form().Realtid1->isChecked(), on);
    }
    void focusCall() {
        form().CallEdit->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), form().CallEdit);
    }
    QColor callColor() { return fieldColor(form().CallEdit); }

    // A log with the shortest header (own call XZ9K) and these QSOs.
    void setLog(std::initializer_list<std::pair<const char16_t*, const char16_t*>> qsos) {
        Text log = u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\n"
                   u"CATEGORY-OVERLAY: \nCLAIMED-SCORE: \nCLUB: \nCONTEST: ZRF-MT-CW\n"
                   u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06\nNAME: Åsa\n"
                   u"ADDRESS: \nADDRESS: \nOPERATORS: XZ9K\nSOAPBOX: \nSOAPBOX: ";
        int nr = 1;
        for (const auto& [band, call] : qsos) {
            QsoFields q = sampleQso();
            q.band = band;
            q.date = u"2026-12-13";
            q.sentNr = serialText(toText(nr++));
            q.call = call;
            q.recNr = serialText(u"5");
            log += u"\n" + cwLine(q);
        }
        form().lines().setText(log);
    }
};

TEST_F(RealTime, IsOffAtStartUpAndTheTimerTicksEverySecond) {
    TForm1& f = form();
    EXPECT_EQ(f.Realtid1->text(), QStringLiteral("Realtid"));
    EXPECT_TRUE(f.Realtid1->isEnabled());
    EXPECT_TRUE(f.Realtid1->isCheckable());
    EXPECT_FALSE(f.Realtid1->isChecked());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
    EXPECT_FALSE(f.Timer1->isSingleShot());
}

TEST_F(RealTime, TheTimeFollowsTheClockOnlyWhileTheModeIsOn) {
    TForm1& f = form();
    f.DateEdit->setCurrentIndex(5);
    clock.set({2026, 12, 13, 9, 5, 30});
    tick();
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1400")) << "off: the time is the user's";

    f.Realtid1->trigger();
    EXPECT_TRUE(f.Realtid1->isChecked());
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1400")) << "nothing happens at the switch";
    tick();
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("0905"));

    // A time stepped by hand holds until the next tick.
    f.TimeEdit->setFocus(Qt::TabFocusReason);
    key(f.TimeEdit, Qt::Key_Up);
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("0906"));
    clock.set({2026, 12, 14, 0, 0, 1});
    tick();
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("0000"));
    clock.set({2026, 12, 14, 23, 59, 59});
    tick();
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("2359"));
    EXPECT_EQ(f.DateEdit->currentIndex(), 5) << "the date is never touched";

    f.Realtid1->trigger();
    EXPECT_FALSE(f.Realtid1->isChecked());
    clock.set({2026, 12, 15, 10, 11, 0});
    tick();
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("2359")) << "off leaves the last time";
    EXPECT_EQ(f.DateEdit->currentIndex(), 5);
}

TEST_F(RealTime, TheClickHandlerInvertsTheCheckMark) {
    TForm1& f = form();
    f.Realtid1Click();
    EXPECT_TRUE(f.Realtid1->isChecked());
    f.Realtid1->trigger();
    EXPECT_FALSE(f.Realtid1->isChecked());
    f.Realtid1->trigger();
    EXPECT_TRUE(f.Realtid1->isChecked());
    f.Realtid1Click();
    EXPECT_FALSE(f.Realtid1->isChecked());
}

TEST_F(RealTime, ATickLeavesTheCaretAloneWhenTheMinuteIsTheSame) {
    TForm1& f = form();
    setRealTime(true);
    clock.set({2026, 12, 13, 9, 5, 0});
    tick();
    f.TimeEdit->setCursorPosition(1);
    clock.set({2026, 12, 13, 9, 5, 59});
    tick();
    EXPECT_EQ(f.TimeEdit->cursorPosition(), 1);
}

TEST_F(RealTime, ACallWorkedOnTheSelectedBandTurnsPinkWhileTyped) {
    TForm1& f = form();
    setLog({{u"3500", u"SM5XYZ"}, {u"7000", u"OH2AB"}, {u"3500", u"SM7ABC/P"}});
    setRealTime(true);
    f.BandEdit->setCurrentIndex(1); // 3500
    focusCall();

    // A prefix of a logged call stays white until the typed text is a whole
    // word of the log.
    type(f.CallEdit, QStringLiteral("sm5xy"));
    EXPECT_EQ(callColor(), kWhite);
    type(f.CallEdit, QStringLiteral("z"));
    EXPECT_EQ(callColor(), kPink);
    EXPECT_EQ(kPink, QColor(255, 208, 247));

    // Logged on 3500 only: white after F1 selects 7000, pink again on F2.
    key(f.CallEdit, Qt::Key_F1);
    EXPECT_EQ(f.BandEdit->currentText(), QStringLiteral("7000"));
    EXPECT_EQ(callColor(), kWhite);
    key(f.CallEdit, Qt::Key_F2);
    EXPECT_EQ(callColor(), kPink);

    // Esc empties the call; an empty call is never worked.
    key(f.CallEdit, Qt::Key_Escape);
    EXPECT_EQ(callColor(), kWhite);

    // Logged only with a portable suffix: the short form is no word of the log.
    type(f.CallEdit, QStringLiteral("SM7ABC"));
    EXPECT_EQ(callColor(), kWhite);
    type(f.CallEdit, QStringLiteral("/P"));
    EXPECT_EQ(callColor(), kPink);

    // The own call stands in every QSO line.
    f.CallEdit->clear();
    type(f.CallEdit, QStringLiteral("XZ9K"));
    EXPECT_EQ(callColor(), kPink);
    EXPECT_FALSE(f.IsWorked(QStringLiteral("OH2AB")));
    key(f.CallEdit, Qt::Key_F1);
    EXPECT_TRUE(f.IsWorked(QStringLiteral("OH2AB")));
}

TEST_F(RealTime, NothingIsMarkedWithoutABandOrBeforeTheFirstQso) {
    TForm1& f = form();
    setLog({});
    setRealTime(true);
    f.BandEdit->setCurrentIndex(1);
    focusCall();
    // Only the header holds the own call, at its top and in OPERATORS.
    type(f.CallEdit, QStringLiteral("XZ9K"));
    EXPECT_EQ(callColor(), kWhite);

    setLog({{u"3500", u"SM5XYZ"}});
    f.BandEdit->setCurrentIndex(-1);
    f.CallEdit->clear();
    type(f.CallEdit, QStringLiteral("SM5XYZ"));
    EXPECT_EQ(callColor(), kWhite);
    EXPECT_FALSE(f.IsWorked(QStringLiteral("SM5XYZ")));
    key(f.CallEdit, Qt::Key_F2); // 3500
    EXPECT_EQ(callColor(), kPink);
}

TEST_F(RealTime, WithTheModeOffTheColourStaysAsItWas) {
    TForm1& f = form();
    setLog({{u"3500", u"SM5XYZ"}});
    f.BandEdit->setCurrentIndex(1);
    focusCall();
    type(f.CallEdit, QStringLiteral("SM5XYZ"));
    EXPECT_EQ(callColor(), kWhite) << "off: no marking";

    setRealTime(true);
    EXPECT_EQ(callColor(), kWhite) << "nothing happens at the switch";
    key(f.CallEdit, Qt::Key_End);
    EXPECT_EQ(callColor(), kPink) << "any key release recolours";

    setRealTime(false);
    key(f.CallEdit, Qt::Key_Backspace);
    EXPECT_EQ(f.CallEdit->text(), QStringLiteral("SM5XY"));
    EXPECT_EQ(callColor(), kPink) << "off keeps the colour it had";
}

TEST_F(RealTime, TheReleaseOfEnterAfterLoggingTurnsTheEmptiedCallWhite) {
    TForm1& f = form();
    prepareRow();
    setLog({{u"3500", u"SM5XYZ"}});
    setRealTime(true);
    focusCall();
    type(f.CallEdit, QStringLiteral("SM5XYZ"));
    ASSERT_EQ(callColor(), kPink);
    key(f.CallEdit, Qt::Key_Return);
    type(f.RecNrEdit, QStringLiteral("3"));
    key(f.RecNrEdit, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.RFGEdit);
    type(f.RFGEdit, QStringLiteral("JO77QQ"));
    // Enter goes down in the locator; logging moves the focus to the call,
    // where the key comes up.
    QTest::keyPress(f.RFGEdit, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.CallEdit);
    EXPECT_TRUE(f.CallEdit->text().isEmpty());
    QTest::keyRelease(f.CallEdit, Qt::Key_Return);
    EXPECT_EQ(callColor(), kWhite);
}

} // namespace
} // namespace kvist::testing
