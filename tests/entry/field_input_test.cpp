// Every way into a field obeys the field's rules (the same step as typing:
// a character the field does not take is dropped, a pasted Tab or line break
// never moves the keyboard, nothing longer than the field holds enters it),
// the mouse wheel changes no list behind the user's back, and numbers fit
// their fields.
#include "support/app_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

namespace kvist::testing {
namespace {

using FieldInput = AppFixture;

// The ways text comes in besides typing. The middle button pastes the
// selection, which Qt's offscreen platform does not have: the black-box
// test pastes it under X (tests/blackbox/paste_rules_test.sh).
enum class Way { PasteKey, PasteShiftInsert, PasteMenu, Drop, DeadKey };
constexpr Way kWays[] = {Way::PasteKey, Way::PasteShiftInsert, Way::PasteMenu, Way::Drop,
                         Way::DeadKey};

const char* wayName(Way w) {
    switch (w) {
    case Way::PasteKey:
        return "Ctrl+V";
    case Way::PasteShiftInsert:
        return "Shift+Insert";
    case Way::PasteMenu:
        return "the menu's paste";
    case Way::Drop:
        return "drag and drop";
    case Way::DeadKey:
        return "composed with a dead key";
    }
    return "";
}

// Brings `text` into the empty field `field` the way `way` does.
void bringIn(FieldEdit* field, Way way, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->clear();
    switch (way) {
    case Way::PasteKey:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::PasteShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::PasteMenu: {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The paste item is the one with the paste keys' shortcut text.
        const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().endsWith(keys))
                paste = a;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    case Way::DeadKey: {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(field, &composed);
        break;
    }
    }
}

TEST_F(FieldInput, PastedDroppedAndComposedTextObeysTheFieldsRules) {
    ui.find(mainWindow::newLogAction)->trigger();
    struct Case {
        const char* field;
        FieldEdit* edit;
        QString in;
        QString out;
    };
    const Case cases[] = {
        // A whole exchange pasted into the call: the blanks and the Tab go,
        // and what a call cannot hold after its 13th character.
        {"worked call", ui.find(entryRow::workedCallField),
         QStringLiteral("sm5abc/p 599 12\tJO89xx"), QStringLiteral("SM5ABC/P59912")},
        {"worked call", ui.find(entryRow::workedCallField), QStringLiteral("sm5-lc+å"),
         QStringLiteral("SM5LC")},
        {"time", ui.find(entryRow::timeField), QStringLiteral("1´4\u00A80x8"),
         QStringLiteral("1408")},
        {"sent report", ui.find(entryRow::sentReportField), QStringLiteral("5 9-9x9"),
         QStringLiteral("599")},
        {"sent number", ui.find(entryRow::sentNumberField), QStringLiteral("1ä23456"),
         QStringLiteral("1234")},
        {"received report", ui.find(entryRow::receivedReportField), QStringLiteral("057\n9"),
         QStringLiteral("579")},
        {"received number", ui.find(entryRow::receivedNumberField), QStringLiteral("ä1\t2"),
         QStringLiteral("12")},
        {"received number", ui.find(entryRow::receivedNumberField), QStringLiteral("123456"),
         QStringLiteral("1234")},
        // The received locator holds six: a call pasted there stays in view
        // to be refused at Enter, the rest of the line goes.
        {"received locator", ui.find(entryRow::receivedLocatorField), QStringLiteral("jo89xq\r\n"),
         QStringLiteral("JO89XQ")},
        {"received locator", ui.find(entryRow::receivedLocatorField), QStringLiteral("se4jgw 599"),
         QStringLiteral("SE4JGW")},
        {"received locator", ui.find(entryRow::receivedLocatorField), QStringLiteral("JO89XQ12"),
         QStringLiteral("JO89XQ")},
        {"new-log call", ui.newLog().find(newLogDialog::callField), QStringLiteral("sm5abc/p 599"),
         QStringLiteral("SM5ABC/P599")},
        {"new-log locator", ui.newLog().find(newLogDialog::locatorField),
         QStringLiteral("ko18 rr\tx"), QStringLiteral("KO18RR")},
        {"new-log operators", ui.newLog().find(newLogDialog::operatorsField),
         QStringLiteral("sm5abc, sm5-xyz"), QStringLiteral("SM5ABC SM5XYZ")},
        {"new-log claimed score", ui.newLog().find(newLogDialog::claimedScoreField),
         QStringLiteral("1 234p"), QStringLiteral("1234")},
        {"new-log name", ui.newLog().find(newLogDialog::nameField), QStringLiteral("Åke\tÖ\r\n"),
         QStringLiteral("ÅkeÖ")},
    };
    for (const Way way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " \"" + c.in.toStdString() + "\", " + wayName(way));
            bringIn(c.edit, way, c.in);
            EXPECT_EQ(c.edit->text(), c.out);
            EXPECT_EQ(c.edit->window()->focusWidget(), c.edit)
                << "a pasted Tab or line break moved the keyboard";
        }
    }
    // Typed, the same: the Tab moves on, as a typed Tab does.
    for (const Case& c : cases) {
        if (c.in.contains(QLatin1Char('\t')) || c.in.contains(QLatin1Char('\n')))
            continue;
        SCOPED_TRACE(std::string(c.field) + " \"" + c.in.toStdString() + "\", typed");
        c.edit->setFocus(Qt::OtherFocusReason);
        c.edit->clear();
        type(c.edit, c.in);
        EXPECT_EQ(c.edit->text(), c.out);
    }
    ui.newLog().window().hide();
}

TEST_F(FieldInput, AReportFieldTakesAsManyDigitsAsTheModesReport) {
    FieldEdit* report = ui.find(entryRow::receivedReportField);
    for (const auto& [contest, out] :
         {std::pair{"ZRF-MT-SSB", "57"}, std::pair{"ZRF-MT-CW", "579"}}) {
        SCOPED_TRACE(contest);
        // A log of the contest opened: the row takes its mode.
        const QString path = inWork(QStringLiteral("mode.log"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("START-OF-LOG: 2.0\r\nCALLSIGN: XZ9K\r\nCONTEST: ") + contest +
                   "\r\n");
        file.close();
        dialogs.answerOpen(path);
        ui.find(mainWindow::openAction)->trigger();
        bringIn(report, Way::PasteKey, QStringLiteral("5799"));
        EXPECT_EQ(report->text(), QString::fromLatin1(out));
        report->clear();
        report->setFocus(Qt::OtherFocusReason);
        type(report, QStringLiteral("5799"));
        EXPECT_EQ(report->text(), QString::fromLatin1(out));
    }
}

TEST_F(FieldInput, CharactersTheLogFileCannotHoldNeverEnterAField) {
    // "Ω" and "⁺" are not in Windows-1252, "€" and "é" are; an emoji is two
    // UTF-16 units, neither of them a character of the code page. A call and
    // a locator take none of them.
    const QString in = QStringLiteral("SMΩ5€⁺é\U0001F600");
    struct Case {
        const char* field;
        FieldEdit* field_;
        QString out;
    };
    ui.find(mainWindow::newLogAction)->trigger();
    const Case cases[] = {
        {"worked call", ui.find(entryRow::workedCallField), QStringLiteral("SM5")},
        {"received locator", ui.find(entryRow::receivedLocatorField), QStringLiteral("SM5")},
        {"new-log call", ui.newLog().find(newLogDialog::callField), QStringLiteral("SM5")},
        {"new-log name", ui.newLog().find(newLogDialog::nameField), QStringLiteral("SM5€é")},
        {"new-log address", ui.newLog().find(newLogDialog::addressLine1), QStringLiteral("SM5€é")},
    };
    for (const Way way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + ", " + wayName(way));
            bringIn(c.field_, way, in);
            EXPECT_EQ(c.field_->text(), c.out);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + ", typed");
        c.field_->setFocus(Qt::OtherFocusReason);
        c.field_->clear();
        type(c.field_, in);
        EXPECT_EQ(c.field_->text(), c.out);
    }

    // The SOAPBOX lines: typed, pasted, composed; a pasted line break is a
    // line of its own, a pasted Tab goes.
    QPlainTextEdit* soapbox = ui.newLog().find(newLogDialog::soapboxEdit);
    soapbox->setFocus(Qt::OtherFocusReason);
    type(soapbox, in);
    QGuiApplication::clipboard()->setText(in + QStringLiteral("\r\nA\tB"));
    QTest::keyClick(soapbox, Qt::Key_V, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("⁺x"));
    QApplication::sendEvent(soapbox, &composed);
    EXPECT_EQ(soapbox->toPlainText(), QStringLiteral("SM5€éSM5€é\nABx"));
    EXPECT_EQ(soapbox->window()->focusWidget(), soapbox);

    // The club, typed over the list's text and pasted.
    QLineEdit* club = ui.newLog().find(newLogDialog::clubBox)->lineEdit();
    club->setFocus(Qt::OtherFocusReason);
    club->selectAll();
    type(club, QStringLiteral("SKΩ7"));
    QGuiApplication::clipboard()->setText(in);
    QTest::keyClick(club, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(club->text(), QStringLiteral("SK7SM5€é"));
    ui.newLog().window().hide();
}

TEST_F(FieldInput, TheReceivedLocatorsBlankGivesWayWhereverTheCaretStands) {
    // The field starts with one blank; a click puts the caret after it
    // without selecting it. Pasted or typed, a whole locator still fits.
    FieldEdit* locator = ui.find(entryRow::receivedLocatorField);
    for (const Way way : kWays) {
        SCOPED_TRACE(wayName(way));
        locator->setText(QStringLiteral(" "));
        QGuiApplication::clipboard()->setText(QStringLiteral("jo89xq"));
        locator->setFocus(Qt::MouseFocusReason);
        locator->setCursorPosition(1);
        switch (way) {
        case Way::PasteKey:
            QTest::keyClick(locator, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::PasteShiftInsert:
            QTest::keyClick(locator, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::DeadKey: {
            QInputMethodEvent composed;
            composed.setCommitString(QStringLiteral("jo89xq"));
            QApplication::sendEvent(locator, &composed);
            break;
        }
        case Way::PasteMenu:
        case Way::Drop:
            type(locator, QStringLiteral("jo89xq"));
            break;
        }
        EXPECT_EQ(locator->text(), QStringLiteral("JO89XQ"));
    }
}

TEST_F(FieldInput, AnInputMethodShowsWhatItComposesAndCommitsOnlyWhatTheFieldTakes) {
    FieldEdit* locator = ui.find(entryRow::receivedLocatorField);
    locator->setFocus(Qt::OtherFocusReason);
    locator->clear();
    QInputMethodEvent composing(QStringLiteral("jo"), {});
    QApplication::sendEvent(locator, &composing);
    EXPECT_EQ(locator->text(), QString()) << "nothing is in the field while it is composed";
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("jo89 xq+12"));
    QApplication::sendEvent(locator, &committed);
    EXPECT_EQ(locator->text(), QStringLiteral("JO89XQ"));
    // Full: a further commit enters nothing.
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral("A"));
    QApplication::sendEvent(locator, &more);
    EXPECT_EQ(locator->text(), QStringLiteral("JO89XQ"));
}

TEST_F(FieldInput, TheWheelChangesAClosedListOnlyWhileItHasTheFocus) {
    for (QComboBox* list : {ui.find(entryRow::bandList), ui.find(entryRow::dateList)}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Starts at the second entry so that a turn upwards has somewhere to go; at index 0 an
        // ignored wheel would look the same as a list already at its top.
        list->setCurrentIndex(1);
        ui.find(entryRow::workedCallField)->setFocus(Qt::OtherFocusReason);
        // An angle of 120 is one notch of a common wheel, turned away from the user, which moves a
        // list one entry up.
        auto turn = [list] {
            QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(list, &wheel);
        };
        turn();
        EXPECT_EQ(list->currentIndex(), 1) << "the list changed under the pointer";
        EXPECT_TRUE(ui.find(entryRow::workedCallField)->hasFocus()) << "the wheel took the focus";
        list->setFocus(Qt::OtherFocusReason);
        turn();
        EXPECT_EQ(list->currentIndex(), 0) << "a list with the focus follows the wheel";
    }
}

TEST_F(FieldInput, TheNumberAfter9999Is10000AndTypingStopsAtFourDigits) {
    prepareRow();
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("9999"));
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX0ZZQ"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("8"));
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77QQ"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    // The log text ends with the new line itself, with no line break after it. The 8 is padded to
    // the width of three digits, while 9999 takes a fourth column.
    EXPECT_TRUE(
        logText().endsWith(QStringLiteral("599  9999 KO18RR XX0ZZQ        599    8 JO77QQ")));
    // The five digits come from the program, so the limit of four may apply only to what the user
    // brings in; a maximum length set on the line edit would cut this to 1000.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("10000"));

    // The user types no more than four digits; a selection makes room.
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("123"));
    // Focus by Tab would select the whole text in a line edit, and typing would then replace it.
    // With the caret at the end, "4" fills the fourth place and "5" is refused.
    ui.find(entryRow::sentNumberField)->setFocus(Qt::MouseFocusReason);
    ui.find(entryRow::sentNumberField)->end(false);
    type(ui.find(entryRow::sentNumberField), QStringLiteral("45"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1234"));
    // The first "7" replaces all four selected digits, so the full field takes new input and the
    // second "7" follows it.
    ui.find(entryRow::sentNumberField)->selectAll();
    type(ui.find(entryRow::sentNumberField), QStringLiteral("77"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("77"));
}

TEST_F(FieldInput, FourDigitsShowWholeInTheNumberFields) {
    for (FieldEdit* field :
         {ui.find(entryRow::sentNumberField), ui.find(entryRow::receivedNumberField)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Kept to show at the end that the field did not gain its room by growing with the text.
        const QSize size = field->size();
        field->setText(QStringLiteral("1234"));
        // Where the caret is drawn, as painted: a text that scrolls to show
        // its end puts the caret after the last digit less far from the one
        // before the first than the digits' width.
        auto caretX = [field](int position) {
            field->setCursorPosition(position);
            // A line edit works out its scroll offset while painting, so without the grab the
            // rectangle could still belong to the previous caret position.
            field->grab();
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        };
        // The start is measured first, with the text scrolled fully back. If showing the end then
        // shifted the text by 5 pixels, the difference would come out 5 less than the width of
        // "1234".
        const int start = caretX(0);
        EXPECT_EQ(caretX(4) - start,
                  field->fontMetrics().horizontalAdvance(QStringLiteral("1234")));
        EXPECT_EQ(field->size(), size);
    }
}

} // namespace
} // namespace kvist::testing
