#include "support/app_fixture.h"

#include "core/clock.h"
#include "entry/contest_dates.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <optional>

namespace kvist::testing {
namespace {

class EntryKeys : public AppFixture {
  protected:
    // Puts the focus in a field as the keyboard does (its text selected).
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    // Caret at the end, nothing selected.
    static void caretToEnd(QLineEdit* e) {
        e->deselect();
        e->setCursorPosition(static_cast<int>(e->text().size()));
    }
    QString band() {
        return form().BandEdit->currentIndex() < 0 ? QString() : form().BandEdit->currentText();
    }
};

TEST_F(EntryKeys, TimeStepsByTheArrowKeysAndRefusesWhatIsNoTime) {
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
    TForm1& f = form();
    focus(f.TimeEdit);
    f.DateEdit->setCurrentIndex(3);
    for (const Case& c : cases) {
        for (const bool up : {true, false}) {
            SCOPED_TRACE(std::string(c.time) + (up ? " up" : " down"));
            dialogs.clearShown();
            f.TimeEdit->setText(QString::fromLatin1(c.time));
            key(f.TimeEdit, up ? Qt::Key_Up : Qt::Key_Down);
            const std::optional<QString>& expected = up ? c.up : c.down;
            if (expected) {
                EXPECT_EQ(f.TimeEdit->text(), *expected);
                EXPECT_TRUE(dialogs.messages().isEmpty());
            } else {
                EXPECT_EQ(f.TimeEdit->text(), QString::fromLatin1(c.time));
                EXPECT_EQ(dialogs.messages(),
                          QStringList{QStringLiteral("'%1' is not a valid integer value")
                                          .arg(QString::fromLatin1(c.refused))});
            }
            // Stepping never touches the date.
            EXPECT_EQ(f.DateEdit->currentIndex(), 3);
        }
    }
}

TEST_F(EntryKeys, KeypadPlusAndMinusStepTheTimeTheMainKeyboardsDoNot) {
    TForm1& f = form();
    f.CallEdit->setText(QStringLiteral("SM5"));
    f.RecNrEdit->setText(QStringLiteral("12"));
    f.MyNrEdit->setText(QStringLiteral("7"));
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(f.TimeEdit), static_cast<QLineEdit*>(f.MyNrEdit),
          static_cast<QLineEdit*>(f.CallEdit), static_cast<QLineEdit*>(f.RecNrEdit)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        f.TimeEdit->setText(QStringLiteral("1400"));
        focus(field);
        caretToEnd(field);
        const QString text = field == f.TimeEdit ? QStringLiteral("1401") : field->text();
        key(field, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1401"));
        EXPECT_EQ(field->text(), text) << "the keypad's + was typed";
        key(field, Qt::Key_Minus, Qt::KeypadModifier);
        key(field, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1359"));

        // The main keyboard's + and - are characters, dropped by every one of
        // these fields.
        const QString before = field->text();
        type(field, QStringLiteral("+-"));
        EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1359"));
        EXPECT_EQ(field->text(), before);
    }
    // The received locator has no time keys: the keypad's + is a character.
    f.TimeEdit->setText(QStringLiteral("1400"));
    f.RFGEdit->clear();
    focus(f.RFGEdit);
    key(f.RFGEdit, Qt::Key_Plus, Qt::KeypadModifier);
    key(f.RFGEdit, Qt::Key_Up);
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1400"));
    EXPECT_EQ(f.RFGEdit->text(), QStringLiteral("+"));
}

TEST_F(EntryKeys, BackspaceDoesNothingInTheTimeFieldDeleteAndOvertypingStillEdit) {
    TForm1& f = form();
    focus(f.TimeEdit);
    f.TimeEdit->setText(QStringLiteral("1400"));
    caretToEnd(f.TimeEdit);
    key(f.TimeEdit, Qt::Key_Backspace);
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1400"));
    type(f.TimeEdit, QStringLiteral("a: "));
    key(f.TimeEdit, Qt::Key_Return);
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1400"));
    EXPECT_EQ(focused(), f.TimeEdit);

    f.TimeEdit->setCursorPosition(0);
    key(f.TimeEdit, Qt::Key_Delete);
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("400"));
    f.TimeEdit->selectAll();
    type(f.TimeEdit, QStringLiteral("0915"));
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("0915"));
}

TEST_F(EntryKeys, F1AndF2StepTheBandFromTheFieldsThatHaveThem) {
    TForm1& f = form();
    f.CallEdit->setText(QStringLiteral("SM5"));
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(f.TimeEdit), static_cast<QLineEdit*>(f.CallEdit),
          static_cast<QLineEdit*>(f.RecNrEdit)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        f.BandEdit->setCurrentIndex(-1);
        focus(field);
        caretToEnd(field);
        const QString text = field->text();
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
        f.BandEdit->setCurrentIndex(-1);
        key(field, Qt::Key_F2);
        EXPECT_EQ(band(), QStringLiteral("3500"));
        EXPECT_EQ(field->text(), text);
        EXPECT_EQ(focused(), field);
    }

    // The sent number has F1 only.
    f.BandEdit->setCurrentIndex(-1);
    focus(f.MyNrEdit);
    key(f.MyNrEdit, Qt::Key_F1);
    EXPECT_EQ(band(), QStringLiteral("7000"));
    key(f.MyNrEdit, Qt::Key_F2);
    EXPECT_EQ(band(), QStringLiteral("7000"));
    // The received locator has neither.
    focus(f.RFGEdit);
    key(f.RFGEdit, Qt::Key_F1);
    key(f.RFGEdit, Qt::Key_F2);
    EXPECT_EQ(band(), QStringLiteral("7000"));
}

TEST_F(EntryKeys, EscRestartsTheSentNumberAndEmptiesOnlyTheCall) {
    TForm1& f = form();
    f.MyNrEdit->setText(QStringLiteral("42"));
    focus(f.MyNrEdit);
    key(f.MyNrEdit, Qt::Key_Escape);
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("1"));

    f.MyNrEdit->setText(QStringLiteral("43"));
    f.CallEdit->setText(QStringLiteral("SM5XYZ"));
    f.RecNrEdit->setText(QStringLiteral("12"));
    f.RFGEdit->setText(QStringLiteral("JO77"));
    focus(f.CallEdit);
    key(f.CallEdit, Qt::Key_Escape);
    EXPECT_TRUE(f.CallEdit->text().isEmpty());
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("43"));
    EXPECT_EQ(f.RecNrEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(f.RFGEdit->text(), QStringLiteral("JO77"));
    EXPECT_EQ(focused(), f.CallEdit);
}

TEST_F(EntryKeys, TheSentNumberTakesDigitsOnlyAndEnterStaysThere) {
    TForm1& f = form();
    focus(f.MyNrEdit);
    type(f.MyNrEdit, QStringLiteral("1a2 3"));
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("123"));
    key(f.MyNrEdit, Qt::Key_Backspace);
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("12"));
    key(f.MyNrEdit, Qt::Key_Return);
    EXPECT_EQ(focused(), f.MyNrEdit);
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("12"));
}

TEST_F(EntryKeys, CallLettersAToZBecomeCapitalsOtherLettersStay) {
    TForm1& f = form();
    focus(f.CallEdit);
    type(f.CallEdit, QStringLiteral("sm5"));
    // Letters beyond ASCII, as the keyboard sends them.
    for (const auto& [k, text] :
         {std::pair{Qt::Key_Aring, u"å"}, std::pair{Qt::Key_Adiaeresis, u"ä"},
          std::pair{Qt::Key_Odiaeresis, u"ö"}}) {
        QTest::sendKeyEvent(QTest::Press, f.CallEdit, k, QString::fromUtf16(text), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, f.CallEdit, k, QString::fromUtf16(text),
                            Qt::NoModifier);
    }
    type(f.CallEdit, QStringLiteral("/p"));
    EXPECT_EQ(f.CallEdit->text(), QStringLiteral("SM5åäö/P"));
}

TEST_F(EntryKeys, EnterAndTheArrowsCarryTheFocusThroughOneQso) {
    TForm1& f = form();
    prepareRow();
    f.RecNrEdit->clear();
    f.RFGEdit->clear();
    focus(f.CallEdit);
    type(f.CallEdit, QStringLiteral("sm5xyz"));
    key(f.CallEdit, Qt::Key_Return);
    EXPECT_EQ(focused(), f.RecNrEdit) << "no received number yet";
    // Enter there, even with nothing typed, goes on.
    key(f.RecNrEdit, Qt::Key_Return);
    EXPECT_EQ(focused(), f.RFGEdit);

    // The arrows walk back and forth; they move the focus, nothing else.
    key(f.RFGEdit, Qt::Key_Left);
    EXPECT_EQ(focused(), f.RecNrEdit);
    key(f.RecNrEdit, Qt::Key_Left);
    EXPECT_EQ(focused(), f.CallEdit);
    key(f.CallEdit, Qt::Key_Left);
    EXPECT_EQ(focused(), f.TimeEdit);
    key(f.TimeEdit, Qt::Key_Right);
    EXPECT_EQ(focused(), f.CallEdit);
    key(f.CallEdit, Qt::Key_Right);
    EXPECT_EQ(focused(), f.RecNrEdit);
    type(f.RecNrEdit, QStringLiteral("12"));
    key(f.RecNrEdit, Qt::Key_Right);
    EXPECT_EQ(focused(), f.RFGEdit);
    key(f.RFGEdit, Qt::Key_Right);
    EXPECT_EQ(focused(), f.RFGEdit);
    EXPECT_EQ(f.CallEdit->text(), QStringLiteral("SM5XYZ"));
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1408"));

    // With a received number, Enter in the call goes straight to the locator.
    focus(f.CallEdit);
    key(f.CallEdit, Qt::Key_Return);
    EXPECT_EQ(focused(), f.RFGEdit);
    type(f.RFGEdit, QStringLiteral("jo77qq"));
    key(f.RFGEdit, Qt::Key_Return);
    EXPECT_TRUE(logText().endsWith(QStringLiteral("SM5XYZ        599   12 JO77QQ")))
        << logText().toStdString();
    EXPECT_EQ(focused(), f.CallEdit) << "logging puts the focus back in the call";
    EXPECT_TRUE(f.CallEdit->text().isEmpty());
}

TEST_F(EntryKeys, ReceivedNumberTurnsRedAtTheKeyThatWouldMakeItsFourthCharacter) {
    TForm1& f = form();
    focus(f.RecNrEdit);
    struct Step {
        int key;
        const char* text;
        bool red;
    };
    const Step steps[] = {
        {Qt::Key_1, "1", false},         {Qt::Key_2, "12", false},
        {Qt::Key_3, "123", false},       {Qt::Key_4, "1234", true},
        {Qt::Key_5, "1234", true},       {Qt::Key_Backspace, "123", true},
        {Qt::Key_Backspace, "12", true}, {Qt::Key_A, "12", false},
        {Qt::Key_Backspace, "1", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        key(f.RecNrEdit, s.key);
        EXPECT_EQ(f.RecNrEdit->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(fieldColor(f.RecNrEdit), s.red ? kRed : kWhite);
    }
    // Enter with three characters paints it red too, and the colour stays
    // when the field is emptied until a key is typed there again.
    f.RecNrEdit->setText(QStringLiteral("123"));
    key(f.RecNrEdit, Qt::Key_Return);
    EXPECT_EQ(fieldColor(f.RecNrEdit), kRed);
    EXPECT_EQ(focused(), f.RFGEdit);
    f.RecNrEdit->clear();
    EXPECT_EQ(fieldColor(f.RecNrEdit), kRed);
    focus(f.RecNrEdit);
    key(f.RecNrEdit, Qt::Key_7);
    EXPECT_EQ(fieldColor(f.RecNrEdit), kWhite);
    EXPECT_EQ(f.RecNrEdit->text(), QStringLiteral("7"));
}

TEST_F(EntryKeys, TheWindowsOwnCharacterHandlerSeesOnlyKeysThatReachTheWindow) {
    TForm1& f = form();
    f.CallEdit->setText(QStringLiteral("SM5XYZ"));
    // Keys a control had stay with it, even when it has no use for them.
    for (QWidget* w : {static_cast<QWidget*>(f.MyRST), static_cast<QWidget*>(f.RST),
                       static_cast<QWidget*>(f.BandEdit), static_cast<QWidget*>(f.DateEdit),
                       static_cast<QWidget*>(f.MyNrEdit), static_cast<QWidget*>(f.Memo1)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        focus(w);
        key(w, Qt::Key_Escape);
        EXPECT_EQ(f.CallEdit->text(), QStringLiteral("SM5XYZ"));
        if (w != f.Memo1) {
            key(w, Qt::Key_Return);
            EXPECT_EQ(focused(), w);
        }
    }
    // A key that reaches the window itself goes through the call's rules.
    key(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.CallEdit->text().isEmpty());
    key(&f, Qt::Key_Return);
    EXPECT_EQ(focused(), f.RecNrEdit);
    f.RecNrEdit->setText(QStringLiteral("5"));
    key(&f, Qt::Key_Return);
    EXPECT_EQ(focused(), f.RFGEdit);
}

TEST_F(EntryKeys, TabAndShiftTabWalkTheEntryRowThenTheLog) {
    TForm1& f = form();
    const QList<QWidget*> order = {f.BandEdit, f.DateEdit, f.TimeEdit,  f.MyRST,   f.MyNrEdit,
                                   f.CallEdit, f.RST,      f.RecNrEdit, f.RFGEdit, f.Memo1};
    focus(f.BandEdit);
    for (qsizetype i = 1; i < order.size(); ++i) {
        key(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), order[i]) << "after " << order[i - 1]->objectName().toStdString();
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        key(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), order[i]) << "before " << order[i + 1]->objectName().toStdString();
    }
}

TEST_F(EntryKeys, TheDateListHoldsTheContestSundaysThroughNextYear) {
    TForm1& f = form();
    const std::vector<Text> dates = contestDates(2026);
    ASSERT_EQ(f.DateEdit->count(), static_cast<int>(dates.size()));
    for (int i = 0; i < f.DateEdit->count(); ++i)
        EXPECT_EQ(f.DateEdit->itemText(i), toQ(dates[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(f.DateEdit->itemText(0), QStringLiteral("2007-03-18"));
    EXPECT_EQ(f.DateEdit->itemText(35), QStringLiteral("2010-02-14"));
    EXPECT_EQ(f.DateEdit->itemText(36), QStringLiteral("2010-03-14"));
    EXPECT_EQ(f.DateEdit->itemText(f.DateEdit->count() - 1), QStringLiteral("2027-12-12"));
    EXPECT_EQ(f.DateEdit->currentIndex(), -1);
}

TEST_F(EntryKeys, OpeningTheDateListWithNothingSelectedShowsTheNextTest) {
    TForm1& f = form();
    QAbstractItemView* view = f.DateEdit->view();
    // 2026-12-16: this month's test is past, January's is next.
    f.DateEdit->showPopup();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("2027-01-17"));
    EXPECT_TRUE(view->visualRect(view->currentIndex()).intersects(view->viewport()->rect()));
    EXPECT_EQ(f.DateEdit->currentIndex(), -1) << "opening selects nothing";
    f.DateEdit->hidePopup();

    // The clock is read when the list opens; the test day itself is not past.
    clock.set({2026, 3, 15, 8, 0, 0});
    f.DateEdit->showPopup();
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("2026-03-15"));
    // Enter in the open list picks it.
    key(view, Qt::Key_Return);
    EXPECT_EQ(f.DateEdit->currentText(), QStringLiteral("2026-03-15"));

    // With a selection, the list shows the selection.
    f.DateEdit->setCurrentIndex(2);
    f.DateEdit->showPopup();
    EXPECT_EQ(view->currentIndex().row(), 2);
    f.DateEdit->hidePopup();
}

} // namespace
} // namespace kvist::testing
