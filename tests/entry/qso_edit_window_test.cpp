// "Ändra QSO..." in the log view: the QSO line under the caret (Ctrl+E) or
// the pointer (the context menu) in a form of the entry row's fields and
// rules; OK writes the line anew in its columns as one step Undo takes back.
// Lines that are not QSO lines are not offered.
#include "entry/qso_edit_controls.h"
#include "platform/qt_text.h"
#include "platform/refusal.h"
#include "support/app_fixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

namespace kvist::testing {
namespace {

namespace qsoEdit = controls::qsoEdit;

const QString kHeader = QStringLiteral("START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCONTEST: ZRF-MT-CW");
const QString kLine = QStringLiteral("QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR "
                                     "XX0ZZQ        599    8 JO77QQ");

class QsoEdit : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("XZ9K"));
        loadLog(kHeader + QLatin1Char('\n') + kLine);
    }
    QPlainTextEdit* view() { return ui.find(mainWindow::logView); }
    void caretTo(int line) {
        QTextCursor c(view()->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
        view()->setTextCursor(c);
        view()->setFocus(Qt::OtherFocusReason);
    }
    // The texts of the log view's context menu over 0-based `line`.
    QStringList menuOver(int line, QAction** edit = nullptr) {
        QTextCursor c(view()->document()->findBlockByNumber(line));
        const QPoint at = view()->cursorRect(c).center() + QPoint(40, 0);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return {};
        }
        QStringList texts;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            if (edit && a->text() == QStringLiteral("Ändra QSO..."))
                *edit = a;
        }
        if (!edit)
            menu->close();
        return texts;
    }
};

TEST_F(QsoEdit, CtrlEOpensTheLineAndOkWritesItInItsColumnsAsOneUndoStep) {
    caretTo(3);
    QTest::keyClick(view(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(ui.qsoEdit().window(), nullptr);
    EXPECT_TRUE(ui.qsoEdit().window()->isModal());
    // Each field of the line in a field of the form.
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::bandList)->currentText(), QStringLiteral("3500"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::modeList)->currentText(), QStringLiteral("CW"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::dateList)->currentText(), QStringLiteral("2007-03-18"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::timeField)->text(), QStringLiteral("1408"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::ownCallField)->text(), QStringLiteral("XZ9K"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::sentNumberField)->text(), QStringLiteral("10"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::ownLocatorField)->text(), QStringLiteral("KO18RR"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::workedCallField)->text(), QStringLiteral("XX0ZZQ"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::receivedNumberField)->text(), QStringLiteral("8"));
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::receivedLocatorField)->text(), QStringLiteral("JO77QQ"));

    // The call typed anew with the keys, a number pasted with what does not
    // belong in it, the band changed.
    FieldEdit* call = ui.qsoEdit().find(qsoEdit::workedCallField);
    call->setFocus(Qt::OtherFocusReason);
    call->selectAll();
    QTest::keyClicks(call, QStringLiteral("sm5 abc/p"));
    FieldEdit* number = ui.qsoEdit().find(qsoEdit::receivedNumberField);
    number->setFocus(Qt::OtherFocusReason);
    number->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2 3x"));
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number->text(), QStringLiteral("123"));
    ui.qsoEdit().find(qsoEdit::bandList)->setCurrentIndex(0);
    ui.qsoEdit().find(qsoEdit::okButton)->click();
    EXPECT_EQ(ui.qsoEdit().window(), nullptr);
    EXPECT_EQ(ui.lines().line(3),
              u"QSO:  7000 CW 2007-03-18 1408 XZ9K          599   10 KO18RR SM5ABC/P      599  "
              u"123 JO77QQ");
    EXPECT_FALSE(ui.logSaved());
    EXPECT_FALSE(ui.lineMark(3)) << "the line the form wrote passes the check";

    // One Undo takes the whole change back.
    view()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui.lines().line(3), fromQ(kLine));
}

TEST_F(QsoEdit, OkWithAFieldAgainstTheRulesIsRefusedAndChangesNothing) {
    caretTo(3);
    QTest::keyClick(view(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(ui.qsoEdit().window(), nullptr);
    FieldEdit* locator = ui.qsoEdit().find(qsoEdit::receivedLocatorField);
    locator->setFocus(Qt::OtherFocusReason);
    locator->selectAll();
    QTest::keyClicks(locator, QStringLiteral("se4jgw"));
    ui.qsoEdit().find(qsoEdit::workedCallField)->setFocus(Qt::OtherFocusReason);
    const int beeps = dialogs.beeps();
    ui.qsoEdit().find(qsoEdit::okButton)->click();
    ASSERT_NE(ui.qsoEdit().window(), nullptr) << "the form stays";
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::reasonLabel)->text(),
              QStringLiteral("SE4JGW är ingen lokator"));
    EXPECT_EQ(refusalOf(locator), QStringLiteral("SE4JGW är ingen lokator"));
    EXPECT_EQ(fieldColor(locator), kRed);
    EXPECT_EQ(ui.qsoEdit().window()->focusWidget(), locator);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(ui.lines().line(3), fromQ(kLine));
    // Avbryt leaves the line as it was.
    ui.qsoEdit().find(qsoEdit::cancelButton)->click();
    EXPECT_EQ(ui.qsoEdit().window(), nullptr);
    EXPECT_EQ(ui.lines().line(3), fromQ(kLine));
    EXPECT_TRUE(ui.logSaved());
}

TEST_F(QsoEdit, OnlyQsoLinesAreOffered) {
    // The context menu over a QSO line has the item; over a header line not.
    QStringList texts = menuOver(3);
    EXPECT_TRUE(texts.contains(QStringLiteral("Ändra QSO..."))) << texts.join(',').toStdString();
    texts = menuOver(1);
    EXPECT_FALSE(texts.contains(QStringLiteral("Ändra QSO..."))) << texts.join(',').toStdString();
    // Ctrl+E on a header line opens nothing and beeps; the line stays.
    caretTo(1);
    const int beeps = dialogs.beeps();
    QTest::keyClick(view(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ui.qsoEdit().window(), nullptr);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(ui.lines().line(1), u"CALLSIGN: XZ9K");
    // The item opens the line the pointer was over.
    QAction* edit = nullptr;
    menuOver(3, &edit);
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    ASSERT_NE(ui.qsoEdit().window(), nullptr);
    EXPECT_EQ(ui.qsoEdit().find(qsoEdit::workedCallField)->text(), QStringLiteral("XX0ZZQ"));
    ui.qsoEdit().find(qsoEdit::cancelButton)->click();
}

} // namespace
} // namespace kvist::testing
