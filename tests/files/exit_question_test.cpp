/*
 * Drives the save question window with synthesised clicks and keys and checks the answer it
 * records. There are two ways in: open() shows the window without blocking, so a test can act on
 * it step by step, while ask() blocks until the window has closed, so the acting has to be queued
 * on a timer beforehand. Both use the fixture's one window again and again, so an answer must be
 * set afresh each time. Enter has to give the answer of the focused button, and Esc or the close
 * box has to give Cancel.
 */
#include "files/save_question_dialog.h"
#include "support/app_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace kvist::testing {
namespace {

class ExitQuestionWindow : public AppFixture {
  protected:
    SaveQuestionDriver q() { return ui.saveQuestion(); }

    // Opens the window without blocking and waits until it has the focus.
    void openQuestion() {
        // open() returns at once, so the test goes on while the window is up. The wait is needed
        // because QApplication::focusWidget() gives null until the window is active, and the tests
        // send keys to that widget. A failed ASSERT here leaves only this helper, not the test
        // that called it.
        q().window().open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&q().window()));
    }
};

TEST_F(ExitQuestionWindow, TextFontButtonsAndOrderAsDesigned) {
    EXPECT_EQ(q().window().windowTitle(), QStringLiteral("Avsluta"));
    EXPECT_TRUE(q().window().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(q().find(saveQuestion::questionLabel)->text(),
              QStringLiteral("Vill Du spara loggen?"));
    const QFont f = q().find(saveQuestion::questionLabel)->font();
    EXPECT_EQ(f.family(), QStringLiteral("Arial Narrow"));
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.pixelSize(), 19);

    EXPECT_EQ(q().find(saveQuestion::yesButton)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(q().find(saveQuestion::noButton)->text(), QStringLiteral("&Nej"));
    EXPECT_EQ(q().find(saveQuestion::cancelButton)->text(), QStringLiteral("Avbryt"));
    EXPECT_TRUE(q().find(saveQuestion::yesButton)->isDefault());
    EXPECT_FALSE(q().find(saveQuestion::yesButton)->icon().isNull());
    // One row, left to right, each 75 x 25, under the text.
    EXPECT_LT(q().find(saveQuestion::yesButton)->x(), q().find(saveQuestion::noButton)->x());
    EXPECT_LT(q().find(saveQuestion::noButton)->x(), q().find(saveQuestion::cancelButton)->x());
    for (QPushButton* b : {q().find(saveQuestion::yesButton), q().find(saveQuestion::noButton),
                           q().find(saveQuestion::cancelButton)}) {
        EXPECT_EQ(b->size(), QSize(75, 25));
        EXPECT_EQ(b->y(), q().find(saveQuestion::yesButton)->y());
        // QRect::bottom() is the last pixel row inside the label, y + height - 1: a label at y 10
        // that is 20 high gives 29.
        EXPECT_GE(b->y(), q().find(saveQuestion::questionLabel)->geometry().bottom());
    }

    openQuestion();
    // "&Ja" has the focus, then Tab goes to "&Nej" and on to "Avbryt".
    EXPECT_EQ(QApplication::focusWidget(), q().find(saveQuestion::yesButton));
    key(q().find(saveQuestion::yesButton), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), q().find(saveQuestion::noButton));
    key(q().find(saveQuestion::noButton), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), q().find(saveQuestion::cancelButton));
    q().window().reject();
}

TEST_F(ExitQuestionWindow, EachButtonGivesItsAnswer) {
    struct Case {
        const char* name;
        ControlName<QPushButton> button;
        SaveAnswer answer;
    };
    for (const Case& c : {Case{"Ja", saveQuestion::yesButton, SaveAnswer::Yes},
                          Case{"Nej", saveQuestion::noButton, SaveAnswer::No},
                          Case{"Avbryt", saveQuestion::cancelButton, SaveAnswer::Cancel}}) {
        SCOPED_TRACE(c.name);
        // The same window is opened in each round, so an answer left over would show: the Yes from
        // "Ja" must have become No after "Nej".
        openQuestion();
        QTest::mouseClick(q().find(c.button), Qt::LeftButton);
        EXPECT_FALSE(q().window().isVisible());
        EXPECT_EQ(q().answer(), c.answer);
    }
}

TEST_F(ExitQuestionWindow, OpenedOnItsOwnEnterAnswersJaAndEscAvbryt) {
    for (int k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(k);
        openQuestion();
        // The key goes to the focused widget and not to a named button, so this also depends on
        // "&Ja" having the focus again at each opening.
        key(QApplication::focusWidget(), k);
        EXPECT_FALSE(q().window().isVisible());
        EXPECT_EQ(q().answer(), k == Qt::Key_Escape ? SaveAnswer::Cancel : SaveAnswer::Yes);
    }
}

TEST_F(ExitQuestionWindow, EnterSavesAndEscIsAvbrytWhicheverCommandAsks) {
    // The key is typed into whatever has the focus once the modal window is
    // up, as a user's reflex key would be.
    struct Case {
        const char* title;
        int key;
        SaveAnswer answer;
    };
    const Case cases[] = {
        {"Avsluta", Qt::Key_Return, SaveAnswer::Yes},
        {"Avsluta", Qt::Key_Enter, SaveAnswer::Yes},
        {"Avsluta", Qt::Key_Escape, SaveAnswer::Cancel},
        {"Ny logg", Qt::Key_Return, SaveAnswer::Yes},
        {"Ny logg", Qt::Key_Enter, SaveAnswer::Yes},
        {"Ny logg", Qt::Key_Escape, SaveAnswer::Cancel},
        {"Öppna", Qt::Key_Return, SaveAnswer::Yes},
        {"Öppna", Qt::Key_Escape, SaveAnswer::Cancel},
        // Back at the end of the program, after the others, the same.
        {"Avsluta", Qt::Key_Return, SaveAnswer::Yes},
        {"Avsluta", Qt::Key_Escape, SaveAnswer::Cancel},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(title.toStdString() + " key " + std::to_string(c.key));
        QPushButton* focused = nullptr;
        // Queued before ask() because ask() does not return while the window is up; the timer
        // fires inside its event loop. Capturing by reference works since ask() returns before the
        // locals end. Without a focused button the window is rejected, as ask() would otherwise
        // wait for ever.
        QTimer::singleShot(0, &q().window(), [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&q().window()));
            focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (focused)
                QTest::keyClick(focused, static_cast<Qt::Key>(c.key));
            else
                q().window().reject();
        });
        EXPECT_EQ(q().ask(title), c.answer);
        EXPECT_EQ(q().window().windowTitle(), title);
        EXPECT_FALSE(q().window().isVisible());
        // Checked after the window has closed, through the pointer noted while it was up. If no
        // button had the focus the pointer is null and this fails too.
        EXPECT_EQ(focused, q().find(saveQuestion::yesButton))
            << "the focus shows what Enter answers";
    }
}

TEST_F(ExitQuestionWindow, EnterOnAnotherButtonAndTheCloseBox) {
    openQuestion();
    // Enter on "&Nej" after Tab gives no: Enter answers the focused button.
    key(q().find(saveQuestion::yesButton), Qt::Key_Tab);
    key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(q().answer(), SaveAnswer::No);

    openQuestion();
    // The answer from the part above was No, so Cancel here can only come from this closing.
    q().window().close(); // the title bar's close box
    EXPECT_FALSE(q().window().isVisible());
    EXPECT_EQ(q().answer(), SaveAnswer::Cancel);
}

TEST_F(ExitQuestionWindow, AskIsModalAndReturnsTheAnswer) {
    // A key sent once the modal window is up; ask() returns with its answer.
    QTimer::singleShot(0, &q().window(), [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&q().window()));
        QWidget* focused = QApplication::focusWidget();
        if (focused)
            QTest::keyClick(focused, Qt::Key_Return);
        else
            q().window().reject();
    });
    EXPECT_EQ(q().ask(), SaveAnswer::Yes);
    EXPECT_FALSE(q().window().isVisible());

    // Queued only now that the first ask() has returned, so that this click cannot land in the
    // first question.
    QTimer::singleShot(0, &q().window(), [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&q().window()));
        QTest::mouseClick(q().find(saveQuestion::noButton), Qt::LeftButton);
    });
    EXPECT_EQ(q().ask(), SaveAnswer::No);
}

} // namespace
} // namespace kvist::testing
