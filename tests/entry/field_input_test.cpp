// Every way into a field obeys the field's rules, the mouse wheel changes no
// list behind the user's back, and numbers fit their fields.
#include "support/app_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

namespace kvist::testing {
namespace {

using FieldInput = AppFixture;

// The ways text comes in besides typing.
enum class Way { PasteKey, PasteMenu, Drop, DeadKey };

const char* wayName(Way w) {
    switch (w) {
    case Way::PasteKey:
        return "Ctrl+V";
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
    struct Case {
        const char* field;
        ControlName<FieldEdit> edit;
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"worked call", entryRow::workedCallField, QStringLiteral("sm5-lc+"),
         QStringLiteral("SM5LC")},
        {"time", entryRow::timeField, QStringLiteral("1´4\u00A80x8"), QStringLiteral("1408")},
        {"sent number", entryRow::sentNumberField, QStringLiteral("1ä23456"),
         QStringLiteral("1234")},
        {"received number", entryRow::receivedNumberField, QStringLiteral("ä1\t2"),
         QStringLiteral("12")},
        {"received locator", entryRow::receivedLocatorField, QStringLiteral("jo77qq\r\n"),
         QStringLiteral("JO77QQ")},
    };
    for (const Way way : {Way::PasteKey, Way::PasteMenu, Way::Drop, Way::DeadKey}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + ", " + wayName(way));
            FieldEdit* field = ui.find(c.edit);
            bringIn(field, way, c.in);
            EXPECT_EQ(field->text(), c.out);
        }
        // The new-log dialog's call sign is written in capitals as well.
        SCOPED_TRACE(std::string("new-log call, ") + wayName(way));
        ui.find(mainWindow::newLogAction)->trigger();
        bringIn(ui.newLog().find(newLogDialog::callField), way, QStringLiteral("sm5lc"));
        EXPECT_EQ(ui.newLog().find(newLogDialog::callField)->text(), QStringLiteral("SM5LC"));
        ui.newLog().window().hide();
    }
}

TEST_F(FieldInput, CharactersTheLogFileCannotHoldNeverEnterAField) {
    // "Ω" and "⁺" are not in Windows-1252, "€" and "é" are; an emoji is two
    // UTF-16 units, neither of them a character of the code page.
    const QString in = QStringLiteral("SMΩ5€⁺é\U0001F600");
    struct Case {
        const char* field;
        FieldEdit* field_;
        QString out;
    };
    ui.find(mainWindow::newLogAction)->trigger();
    const Case cases[] = {
        {"worked call", ui.find(entryRow::workedCallField), QStringLiteral("SM5€é")},
        {"received locator", ui.find(entryRow::receivedLocatorField), QStringLiteral("SM5€É")},
        {"new-log call", ui.newLog().find(newLogDialog::callField), QStringLiteral("SM5€É")},
        {"new-log name", ui.newLog().find(newLogDialog::nameField), QStringLiteral("SM5€é")},
        {"new-log address", ui.newLog().find(newLogDialog::addressLine1), QStringLiteral("SM5€é")},
    };
    for (const Way way : {Way::PasteKey, Way::PasteMenu, Way::Drop, Way::DeadKey}) {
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

    // The SOAPBOX lines: typed, pasted, composed.
    QPlainTextEdit* soapbox = ui.newLog().find(newLogDialog::soapboxEdit);
    soapbox->setFocus(Qt::OtherFocusReason);
    type(soapbox, in);
    QGuiApplication::clipboard()->setText(in);
    QTest::keyClick(soapbox, Qt::Key_V, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("⁺x"));
    QApplication::sendEvent(soapbox, &composed);
    EXPECT_EQ(soapbox->toPlainText(), QStringLiteral("SM5€éSM5€éx"));

    // The club, typed over the list's text and pasted.
    QLineEdit* club = ui.newLog().find(newLogDialog::clubBox)->lineEdit();
    club->setFocus(Qt::OtherFocusReason);
    club->selectAll();
    type(club, QStringLiteral("SKΩ7"));
    QTest::keyClick(club, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(club->text(), QStringLiteral("SK7SM5€é"));
    ui.newLog().window().hide();
}

TEST_F(FieldInput, TheWheelChangesAClosedListOnlyWhileItHasTheFocus) {
    for (QComboBox* list : {ui.find(entryRow::bandList), ui.find(entryRow::dateList)}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setCurrentIndex(1);
        ui.find(entryRow::workedCallField)->setFocus(Qt::OtherFocusReason);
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
    EXPECT_TRUE(
        logText().endsWith(QStringLiteral("599  9999 KO18RR XX0ZZQ        599    8 JO77QQ")));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("10000"));

    // The user types no more than four digits; a selection makes room.
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("123"));
    ui.find(entryRow::sentNumberField)->setFocus(Qt::MouseFocusReason);
    ui.find(entryRow::sentNumberField)->end(false);
    type(ui.find(entryRow::sentNumberField), QStringLiteral("45"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1234"));
    ui.find(entryRow::sentNumberField)->selectAll();
    type(ui.find(entryRow::sentNumberField), QStringLiteral("77"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("77"));
}

TEST_F(FieldInput, FourDigitsShowWholeInTheNumberFields) {
    for (FieldEdit* field :
         {ui.find(entryRow::sentNumberField), ui.find(entryRow::receivedNumberField)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QSize size = field->size();
        field->setText(QStringLiteral("1234"));
        // Where the caret is drawn, as painted: a text that scrolls to show
        // its end puts the caret after the last digit less far from the one
        // before the first than the digits' width.
        auto caretX = [field](int position) {
            field->setCursorPosition(position);
            field->grab();
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        };
        const int start = caretX(0);
        EXPECT_EQ(caretX(4) - start,
                  field->fontMetrics().horizontalAdvance(QStringLiteral("1234")));
        EXPECT_EQ(field->size(), size);
    }
}

} // namespace
} // namespace kvist::testing
