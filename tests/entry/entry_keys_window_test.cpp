/*
 * Sends keys to the running main window and checks what the entry row shows afterwards: texts,
 * focus, chosen band, field colour and the messages raised. A test fills widgets directly, gives
 * one of them the focus as Tab would, sends keys and reads the widgets back. Loops reuse the same
 * window, so each round first resets what the round before it changed. Together the tests show
 * that the decisions about keys and characters really reach the widgets.
 */
#include "support/app_fixture.h"

#include "core/clock.h"
#include "core/contest_dates.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <optional>

namespace kvist::testing {
namespace {

// Adds helpers for focus, caret and band to the shared fixture, from which the window, the
// dialogs, the clock and the key helpers come.
class EntryKeys : public AppFixture {
  protected:
    // Puts the focus in a field as the keyboard does (its text selected).
    void focus(QWidget* w) {
        // With this reason a QLineEdit selects its whole text, so a character typed next replaces
        // it. Tests that want to add to the text call caretToEnd afterwards.
        w->setFocus(Qt::TabFocusReason);
        // ASSERT returns from this helper only; the test that called it runs on with the failure
        // recorded.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // Null when no widget of the application has the focus.
    QWidget* focused() { return QApplication::focusWidget(); }
    // Caret at the end, nothing selected.
    static void caretToEnd(QLineEdit* e) {
        e->deselect();
        e->setCursorPosition(static_cast<int>(e->text().size()));
    }
    // An empty string means that no band is selected, which matches none of the band names the
    // tests expect.
    QString band() {
        return ui.find(entryRow::bandList)->currentIndex() < 0
                   ? QString()
                   : ui.find(entryRow::bandList)->currentText();
    }
};

TEST_F(EntryKeys, TimeStepsByTheArrowKeysAndRefusesWhatIsNoTime) {
    // As in the table of the step rules, a missing result means the step must fail, and refused is
    // the part its message has to quote.
    struct Case {
        const char* time;
        std::optional<QString> up;
        std::optional<QString> down;
        const char* refused = "";
    };
    const Case cases[] = {
        {"1459", "1500", "1458"},
        {"2359", "0000", "2358"},
        {"0000", "0001", "2359"},
        {"1400", "1401", "1359"},
        {"140", "1401", "1359"},
        {"14", std::nullopt, std::nullopt, ""},
        {"", std::nullopt, std::nullopt, ""},
        {"123456", "1235", "1233"},
        {"1275", "1216", "1274"},
        {"1a30", std::nullopt, std::nullopt, "1a"},
    };
    focus(ui.find(entryRow::timeField));
    // A date has to be selected for the check at the end of the loop to tell anything. 2359 up
    // gives 0000 and 0000 down gives 2359, yet the date must not follow the time past midnight.
    ui.find(entryRow::dateList)->setCurrentIndex(3);
    for (const Case& c : cases) {
        for (const bool up : {true, false}) {
            SCOPED_TRACE(std::string(c.time) + (up ? " up" : " down"));
            // Messages pile up in dialogs, so they are cleared before each step; the checks below
            // can then compare the whole list.
            dialogs.clearShown();
            // Set anew for each direction, because a step up that worked has already changed the
            // text.
            ui.find(entryRow::timeField)->setText(QString::fromLatin1(c.time));
            key(ui.find(entryRow::timeField), up ? Qt::Key_Up : Qt::Key_Down);
            const std::optional<QString>& expected = up ? c.up : c.down;
            if (expected) {
                EXPECT_EQ(ui.find(entryRow::timeField)->text(), *expected);
                EXPECT_TRUE(dialogs.messages().isEmpty());
            } else {
                // A failing step leaves the field as it was, so the operator can correct the text.
                EXPECT_EQ(ui.find(entryRow::timeField)->text(), QString::fromLatin1(c.time));
                // Comparing the whole list also proves that one key raises one message and not
                // several.
                EXPECT_EQ(dialogs.messages(),
                          QStringList{QStringLiteral("'%1' is not a valid integer value")
                                          .arg(QString::fromLatin1(c.refused))});
            }
            // Stepping never touches the date.
            EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), 3);
        }
    }
}

TEST_F(EntryKeys, KeypadPlusAndMinusStepTheTimeTheMainKeyboardsDoNot) {
    // The fields hold text so that a + or - that slipped through would show as a change. The
    // values also differ from each other.
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("SM5"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("12"));
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("7"));
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui.find(entryRow::timeField)),
                             static_cast<QLineEdit*>(ui.find(entryRow::sentNumberField)),
                             static_cast<QLineEdit*>(ui.find(entryRow::workedCallField)),
                             static_cast<QLineEdit*>(ui.find(entryRow::receivedNumberField))}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Each round ends at 1359, so the time is set back before the next field.
        ui.find(entryRow::timeField)->setText(QStringLiteral("1400"));
        focus(field);
        caretToEnd(field);
        // The time field is the one field whose own text the key changes; the others must keep
        // what they had.
        const QString text =
            field == ui.find(entryRow::timeField) ? QStringLiteral("1401") : field->text();
        key(field, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1401"));
        EXPECT_EQ(field->text(), text) << "the keypad's + was typed";
        // Two steps down from 1401 pass 1400 and end at 1359, so the hour changes too.
        key(field, Qt::Key_Minus, Qt::KeypadModifier);
        key(field, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1359"));

        // The main keyboard's + and - are characters, dropped by every one of
        // these fields.
        const QString before = field->text();
        // type sends these without the keypad modifier, and that modifier is what separates a time
        // step from a character.
        type(field, QStringLiteral("+-"));
        EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1359"));
        EXPECT_EQ(field->text(), before);
    }
    // The received locator has no time keys: the keypad's + is a character,
    // which no locator holds.
    ui.find(entryRow::timeField)->setText(QStringLiteral("1400"));
    ui.find(entryRow::receivedLocatorField)->clear();
    focus(ui.find(entryRow::receivedLocatorField));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Plus, Qt::KeypadModifier);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Up);
    // Typing a letter shows that the field still takes input after the two keys. A result of J
    // alone proves that the + left nothing behind, and that letters are entered as capitals.
    type(ui.find(entryRow::receivedLocatorField), QStringLiteral("j"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1400"));
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral("J"));
}

// The limit of four applies to typing and to entered text alike, while Backspace and Delete must
// still work in a full field.
TEST_F(EntryKeys, TheTimeFieldHoldsFourDigitsAndBackspaceAndDeleteEditIt) {
    focus(ui.find(entryRow::timeField));
    ui.find(entryRow::timeField)->setText(QStringLiteral("1400"));
    // The text that focus() relies on for selecting was set after it, so the caret is placed by
    // hand for the test of typing at the end.
    caretToEnd(ui.find(entryRow::timeField));
    // Typing on at the end of a full field adds nothing.
    type(ui.find(entryRow::timeField), QStringLiteral("1415"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1400"));
    key(ui.find(entryRow::timeField), Qt::Key_Backspace);
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("140"));
    // Only the 5 of this text is a digit, so 140 becomes 1405; the letter, the colon and the space
    // are dropped.
    type(ui.find(entryRow::timeField), QStringLiteral("a: 5"));
    // Enter has no action in the time field: neither the text nor the focus may change.
    key(ui.find(entryRow::timeField), Qt::Key_Return);
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1405"));
    EXPECT_EQ(focused(), ui.find(entryRow::timeField));

    // With the caret in front, Delete takes the leading 1, and 1405 becomes 405.
    ui.find(entryRow::timeField)->setCursorPosition(0);
    key(ui.find(entryRow::timeField), Qt::Key_Delete);
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("405"));
    ui.find(entryRow::timeField)->selectAll();
    // The first digit replaces the selection, the next three fill the field, and the last two find
    // no room.
    type(ui.find(entryRow::timeField), QStringLiteral("091530"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("0915"));
    // Pasted, the digits are cut at four as well.
    ui.find(entryRow::timeField)->selectAll();
    // The colons must go before the text is cut. Cut first, 12:34:56 would leave 12:3 and so only
    // 123; filtered first, it is 123456 and leaves 1234.
    ui.find(entryRow::timeField)->enter(QStringLiteral("12:34:56"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1234"));
}

TEST_F(EntryKeys, F1AndF2StepTheBandFromTheFieldsThatHaveThem) {
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("SM5"));
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui.find(entryRow::timeField)),
                             static_cast<QLineEdit*>(ui.find(entryRow::workedCallField)),
                             static_cast<QLineEdit*>(ui.find(entryRow::receivedNumberField))}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Each field starts with no band, since where the first key lands from there is part of
        // the check.
        ui.find(entryRow::bandList)->setCurrentIndex(-1);
        focus(field);
        caretToEnd(field);
        const QString text = field->text();
        // With nothing selected F1 takes the first band, 7000. The list has two bands, so the
        // third press wraps round to 7000 again.
        key(field, Qt::Key_F1);
        EXPECT_EQ(band(), QStringLiteral("7000"));
        key(field, Qt::Key_F1);
        EXPECT_EQ(band(), QStringLiteral("3500"));
        key(field, Qt::Key_F1);
        EXPECT_EQ(band(), QStringLiteral("7000"));
        key(field, Qt::Key_F2);
        EXPECT_EQ(band(), QStringLiteral("3500"));
        key(field, Qt::Key_F2);
        EXPECT_EQ(band(), QStringLiteral("7000"));
        // Between two bands F2 lands where F1 would, so only a start with nothing selected tells
        // the keys apart: F2 takes the last band, 3500.
        ui.find(entryRow::bandList)->setCurrentIndex(-1);
        key(field, Qt::Key_F2);
        EXPECT_EQ(band(), QStringLiteral("3500"));
        // The band changes behind the operator's back, so to speak: the text being typed and the
        // focus stay as they were.
        EXPECT_EQ(field->text(), text);
        EXPECT_EQ(focused(), field);
    }

    // The sent number has F1 only.
    ui.find(entryRow::bandList)->setCurrentIndex(-1);
    focus(ui.find(entryRow::sentNumberField));
    key(ui.find(entryRow::sentNumberField), Qt::Key_F1);
    EXPECT_EQ(band(), QStringLiteral("7000"));
    // A working F2 would have moved from 7000 to 3500, so an unchanged band shows that the key has
    // no effect here.
    key(ui.find(entryRow::sentNumberField), Qt::Key_F2);
    EXPECT_EQ(band(), QStringLiteral("7000"));
    // The received locator has neither.
    focus(ui.find(entryRow::receivedLocatorField));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_F1);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_F2);
    EXPECT_EQ(band(), QStringLiteral("7000"));
}

TEST_F(EntryKeys, EscRestartsTheSentNumberAndEmptiesOnlyTheCall) {
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("42"));
    focus(ui.find(entryRow::sentNumberField));
    // Esc sets the count back to 1 instead of emptying the field.
    key(ui.find(entryRow::sentNumberField), Qt::Key_Escape);
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1"));

    // Every field gets a value of its own, so that emptying one too many, or restarting the number
    // from the call field, would show.
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("43"));
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("SM5XYZ"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("12"));
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77"));
    focus(ui.find(entryRow::workedCallField));
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("43"));
    EXPECT_EQ(ui.find(entryRow::receivedNumberField)->text(), QStringLiteral("12"));
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral("JO77"));
    EXPECT_EQ(focused(), ui.find(entryRow::workedCallField));
}

TEST_F(EntryKeys, TheSentNumberTakesDigitsOnlyAndEnterStaysThere) {
    focus(ui.find(entryRow::sentNumberField));
    // The letter and the space are dropped one by one and the digits around them close up to 123.
    type(ui.find(entryRow::sentNumberField), QStringLiteral("1a2 3"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("123"));
    key(ui.find(entryRow::sentNumberField), Qt::Key_Backspace);
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("12"));
    // The rule passes Enter through with no action, so it must add nothing to the text and leave
    // the focus here.
    key(ui.find(entryRow::sentNumberField), Qt::Key_Return);
    EXPECT_EQ(focused(), ui.find(entryRow::sentNumberField));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("12"));
}

TEST_F(EntryKeys, CallLettersAToZBecomeCapitalsOtherLettersAreDropped) {
    focus(ui.find(entryRow::workedCallField));
    type(ui.find(entryRow::workedCallField), QStringLiteral("sm5"));
    // Letters beyond ASCII, as the keyboard sends them.
    for (const auto& [k, text] :
         {std::pair{Qt::Key_Aring, u"å"}, std::pair{Qt::Key_Adiaeresis, u"ä"},
          std::pair{Qt::Key_Odiaeresis, u"ö"}}) {
        // sendKeyEvent lets the test give the event its text, here the small letter, together with
        // the key code.
        QTest::sendKeyEvent(QTest::Press, ui.find(entryRow::workedCallField), k,
                            QString::fromUtf16(text), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, ui.find(entryRow::workedCallField), k,
                            QString::fromUtf16(text), Qt::NoModifier);
    }
    // Typing goes on after the dropped letters, so the result also shows that they left no gap
    // between SM5 and /P.
    type(ui.find(entryRow::workedCallField), QStringLiteral("/p"));
    // No call holds them.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5/P"));
}

TEST_F(EntryKeys, EnterAndTheArrowsCarryTheFocusThroughOneQso) {
    prepareRow();
    // Enter in the call chooses its target by whether a received number is there, so the number is
    // emptied to get the first of the two paths.
    ui.find(entryRow::receivedNumberField)->clear();
    ui.find(entryRow::receivedLocatorField)->clear();
    focus(ui.find(entryRow::workedCallField));
    type(ui.find(entryRow::workedCallField), QStringLiteral("sm5xyz"));
    key(ui.find(entryRow::workedCallField), Qt::Key_Return);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedNumberField)) << "no received number yet";
    // Enter there, even with nothing typed, goes on.
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Return);
    // The received number may stay empty for now: Enter moves on without raising any demand for
    // it.
    EXPECT_EQ(focused(), ui.find(entryRow::receivedLocatorField));

    // The arrows walk back and forth; they move the focus, nothing else.
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Left);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedNumberField));
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Left);
    EXPECT_EQ(focused(), ui.find(entryRow::workedCallField));
    key(ui.find(entryRow::workedCallField), Qt::Key_Left);
    EXPECT_EQ(focused(), ui.find(entryRow::timeField));
    // Right from the time goes straight to the call, while Tab would stop at the sent report and
    // the sent number on the way.
    key(ui.find(entryRow::timeField), Qt::Key_Right);
    EXPECT_EQ(focused(), ui.find(entryRow::workedCallField));
    key(ui.find(entryRow::workedCallField), Qt::Key_Right);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedNumberField));
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("12"));
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Right);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedLocatorField));
    // The locator is the last field of the chain, so Right leaves the focus where it is.
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Right);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedLocatorField));
    // Checked after the whole walk: arrows that also stepped the time or edited the call would
    // show up here.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5XYZ"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1408"));

    // With a received number, Enter in the call goes straight to the locator.
    focus(ui.find(entryRow::workedCallField));
    key(ui.find(entryRow::workedCallField), Qt::Key_Return);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedLocatorField));
    type(ui.find(entryRow::receivedLocatorField), QStringLiteral("jo77qq"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    // The end of the log line is compared with its spacing, so the columns are checked along with
    // the values. The call and the locator were typed in small letters and must be logged in
    // capitals.
    EXPECT_TRUE(logText().endsWith(QStringLiteral("SM5XYZ        599   12 JO77QQ")))
        << logText().toStdString();
    EXPECT_EQ(focused(), ui.find(entryRow::workedCallField))
        << "logging puts the focus back in the call";
    // The call is emptied by logging, which leaves the row ready for the next QSO.
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
}

TEST_F(EntryKeys, ReceivedNumberTurnsRedAtTheKeyThatWouldMakeItsFourthCharacter) {
    focus(ui.find(entryRow::receivedNumberField));
    // text and red are what the field must show once the key has been handled, though the colour
    // comes from the length before it.
    struct Step {
        int key;
        const char* text;
        bool red;
    };
    // Colour lags one key behind the text. The fourth digit finds 3 characters and paints red; a
    // fifth is refused. Backspace at 1234 and again at 123 still finds 3 or more, so 12 is shown
    // in red. The letter A is dropped, but it finds only 2 characters and turns the field white.
    const Step steps[] = {
        {Qt::Key_1, "1", false},         {Qt::Key_2, "12", false},
        {Qt::Key_3, "123", false},       {Qt::Key_4, "1234", true},
        {Qt::Key_5, "1234", true},       {Qt::Key_Backspace, "123", true},
        {Qt::Key_Backspace, "12", true}, {Qt::Key_A, "12", false},
        {Qt::Key_Backspace, "1", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        key(ui.find(entryRow::receivedNumberField), s.key);
        EXPECT_EQ(ui.find(entryRow::receivedNumberField)->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(fieldColor(ui.find(entryRow::receivedNumberField)), s.red ? kRed : kWhite);
    }
    // Enter with three characters paints it red too, and the colour stays
    // when the field is emptied until a key is typed there again.
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("123"));
    // Enter goes through the same rule as a digit: it finds three characters, paints the field red
    // and then moves the focus on.
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Return);
    EXPECT_EQ(fieldColor(ui.find(entryRow::receivedNumberField)), kRed);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedLocatorField));
    ui.find(entryRow::receivedNumberField)->clear();
    // The colour is set while a key is handled and not when the text changes, so clear() alone
    // leaves it red.
    EXPECT_EQ(fieldColor(ui.find(entryRow::receivedNumberField)), kRed);
    focus(ui.find(entryRow::receivedNumberField));
    // The 7 finds an empty field, and a length of 0 gives white.
    key(ui.find(entryRow::receivedNumberField), Qt::Key_7);
    EXPECT_EQ(fieldColor(ui.find(entryRow::receivedNumberField)), kWhite);
    EXPECT_EQ(ui.find(entryRow::receivedNumberField)->text(), QStringLiteral("7"));
}

TEST_F(EntryKeys, TheWindowsOwnCharacterHandlerSeesOnlyKeysThatReachTheWindow) {
    // The call serves as the marker: an Esc that got through to the window would empty it.
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("SM5XYZ"));
    // Keys a control had stay with it, even when it has no use for them.
    for (QWidget* w : {static_cast<QWidget*>(ui.find(entryRow::sentReportField)),
                       static_cast<QWidget*>(ui.find(entryRow::receivedReportField)),
                       static_cast<QWidget*>(ui.find(entryRow::bandList)),
                       static_cast<QWidget*>(ui.find(entryRow::dateList)),
                       static_cast<QWidget*>(ui.find(entryRow::sentNumberField)),
                       static_cast<QWidget*>(ui.find(mainWindow::logView))}) {
        SCOPED_TRACE(w->objectName().toStdString());
        focus(w);
        // The sent number has its own use for Esc, the other widgets here need not; in either case
        // the key must not travel on to the call.
        key(w, Qt::Key_Escape);
        EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5XYZ"));
        // Enter is checked on the entry row widgets only. Had the window handled it, the focus
        // would have jumped to a received field.
        if (w != ui.find(mainWindow::logView)) {
            key(w, Qt::Key_Return);
            EXPECT_EQ(focused(), w);
        }
    }
    // A key that reaches the window itself goes through the call's rules.
    key(&ui.mainWindow(), Qt::Key_Escape);
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
    // With no received number Enter at the window goes to that field, and with the 5 set below it
    // goes to the locator: the same choice as in the call field itself.
    key(&ui.mainWindow(), Qt::Key_Return);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedNumberField));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("5"));
    key(&ui.mainWindow(), Qt::Key_Return);
    EXPECT_EQ(focused(), ui.find(entryRow::receivedLocatorField));
}

TEST_F(EntryKeys, TabAndShiftTabWalkTheEntryRowThenTheLog) {
    // The expected tab order, from the band list to the log. A widget added to the entry row needs
    // its place here too.
    const QList<QWidget*> order = {ui.find(entryRow::bandList),
                                   ui.find(entryRow::dateList),
                                   ui.find(entryRow::timeField),
                                   ui.find(entryRow::sentReportField),
                                   ui.find(entryRow::sentNumberField),
                                   ui.find(entryRow::workedCallField),
                                   ui.find(entryRow::receivedReportField),
                                   ui.find(entryRow::receivedNumberField),
                                   ui.find(entryRow::receivedLocatorField),
                                   ui.find(mainWindow::logView)};
    focus(ui.find(entryRow::bandList));
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Each Tab is sent to the widget that really has the focus, so one wrong stop also shifts
        // the stops after it; the first failure is the one to look at.
        key(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), order[i]) << "after " << order[i - 1]->objectName().toStdString();
    }
    // The log view, last in the list, has the focus after the first loop, so the way back begins
    // one place before it.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier, so that is what is
        // sent.
        key(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), order[i]) << "before " << order[i + 1]->objectName().toStdString();
    }
}

TEST_F(EntryKeys, TheDateListHoldsTheContestSundaysThroughNextYear) {
    const std::vector<Text> dates = contestDates(2026);
    // ASSERT, because the loop below uses the rows of the list as indexes into dates and would
    // read past its end if the list were longer.
    ASSERT_EQ(ui.find(entryRow::dateList)->count(), static_cast<int>(dates.size()));
    for (int i = 0; i < ui.find(entryRow::dateList)->count(); ++i)
        EXPECT_EQ(ui.find(entryRow::dateList)->itemText(i), toQ(dates[static_cast<std::size_t>(i)]))
            << i;
    EXPECT_EQ(ui.find(entryRow::dateList)->itemText(0), QStringLiteral("2007-03-18"));
    // The list has one date a month: row 0 is March 2007, so 35 rows later comes February 2010,
    // and row 36 is March of that year.
    EXPECT_EQ(ui.find(entryRow::dateList)->itemText(35), QStringLiteral("2010-02-14"));
    EXPECT_EQ(ui.find(entryRow::dateList)->itemText(36), QStringLiteral("2010-03-14"));
    // The argument 2026 gives dates up to December 2027, one year beyond it.
    EXPECT_EQ(ui.find(entryRow::dateList)->itemText(ui.find(entryRow::dateList)->count() - 1),
              QStringLiteral("2027-12-12"));
    // The program picks no date by itself; the list starts with nothing selected.
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), -1);
}

TEST_F(EntryKeys, OpeningTheDateListWithNothingSelectedShowsTheNearestTest) {
    QAbstractItemView* view = ui.find(entryRow::dateList)->view();
    // 2026-12-16: this month's test, three days past, is nearer than January's.
    ui.find(entryRow::dateList)->showPopup();
    // The view is the same object each time the list opens, so the pointer taken above stays
    // usable through the test.
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("2026-12-13"));
    // Being the current row is not enough: in a list this long the popup must also have scrolled
    // far enough for the row to be seen.
    EXPECT_TRUE(view->visualRect(view->currentIndex()).intersects(view->viewport()->rect()));
    // The highlight in the popup and the selection of the list are separate, and opening moves
    // only the highlight.
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), -1) << "opening selects nothing";
    ui.find(entryRow::dateList)->hidePopup();

    // The clock is read when the list opens; the test day itself is not past.
    clock.set({2026, 3, 15, 8, 0, 0});
    ui.find(entryRow::dateList)->showPopup();
    // On the day of a test the distance is zero, so that day wins over the tests a month before
    // and after.
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("2026-03-15"));
    // Enter in the open list picks it.
    key(view, Qt::Key_Return);
    // Picking turns the highlight into the selection, which the list then shows when closed.
    EXPECT_EQ(ui.find(entryRow::dateList)->currentText(), QStringLiteral("2026-03-15"));

    // With a selection, the list shows the selection.
    ui.find(entryRow::dateList)->setCurrentIndex(2);
    ui.find(entryRow::dateList)->showPopup();
    // The clock still stands in March 2026 while row 2 lies in 2007, so this highlight can come
    // only from the selection and not from the nearest date.
    EXPECT_EQ(view->currentIndex().row(), 2);
    ui.find(entryRow::dateList)->hidePopup();
}

} // namespace
} // namespace kvist::testing
