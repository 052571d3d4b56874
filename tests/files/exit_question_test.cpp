#include "files/exit_question.h"
#include "support/app_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kvist::testing {
namespace {

class ExitQuestionWindow : public AppFixture {
  protected:
    TForm3& q() { return *forms.Form3; }

    // Opens the window without blocking and waits until it has the focus.
    void openQuestion() {
        q().open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&q()));
    }
};

TEST_F(ExitQuestionWindow, TextFontButtonsAndOrderAsDesigned) {
    EXPECT_EQ(q().windowTitle(), QStringLiteral("Avsluta"));
    EXPECT_TRUE(q().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(q().Label1->text(), QStringLiteral("Vill Du spara loggen?"));
    const QFont f = q().Label1->font();
    EXPECT_EQ(f.family(), QStringLiteral("Arial Narrow"));
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.pixelSize(), 19);

    EXPECT_EQ(q().BitBtn2->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(q().BitBtn1->text(), QStringLiteral("&Nej"));
    EXPECT_EQ(q().BitBtn3->text(), QStringLiteral("Avbryt"));
    EXPECT_TRUE(q().BitBtn2->isDefault());
    EXPECT_FALSE(q().BitBtn2->icon().isNull());
    // One row, left to right, each 75 x 25, under the text.
    EXPECT_LT(q().BitBtn2->x(), q().BitBtn1->x());
    EXPECT_LT(q().BitBtn1->x(), q().BitBtn3->x());
    for (QPushButton* b : {q().BitBtn2, q().BitBtn1, q().BitBtn3}) {
        EXPECT_EQ(b->size(), QSize(75, 25));
        EXPECT_EQ(b->y(), q().BitBtn2->y());
        EXPECT_GE(b->y(), q().Label1->geometry().bottom());
    }

    openQuestion();
    // "&Nej" has the focus, then Tab goes to "&Ja" and on to "Avbryt".
    EXPECT_EQ(QApplication::focusWidget(), q().BitBtn1);
    key(q().BitBtn1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), q().BitBtn2);
    key(q().BitBtn2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), q().BitBtn3);
    q().reject();
}

TEST_F(ExitQuestionWindow, EachButtonGivesItsAnswer) {
    struct Case {
        const char* name;
        QPushButton* TForm3::*button;
        SaveAnswer answer;
    };
    for (const Case& c : {Case{"Ja", &TForm3::BitBtn2, SaveAnswer::Yes},
                          Case{"Nej", &TForm3::BitBtn1, SaveAnswer::No},
                          Case{"Avbryt", &TForm3::BitBtn3, SaveAnswer::Cancel}}) {
        SCOPED_TRACE(c.name);
        openQuestion();
        QTest::mouseClick(q().*c.button, Qt::LeftButton);
        EXPECT_FALSE(q().isVisible());
        EXPECT_EQ(q().answer(), c.answer);
    }
}

TEST_F(ExitQuestionWindow, EnterAndEscAnswerNo) {
    for (int k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(k);
        openQuestion();
        key(QApplication::focusWidget(), k);
        EXPECT_FALSE(q().isVisible());
        EXPECT_EQ(q().answer(), SaveAnswer::No);
    }
}

TEST_F(ExitQuestionWindow, EnterOnAnotherButtonAndTheCloseBox) {
    openQuestion();
    // Enter on "&Ja" after Tab gives yes: Enter answers the focused button.
    key(q().BitBtn1, Qt::Key_Tab);
    key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(q().answer(), SaveAnswer::Yes);

    openQuestion();
    q().close(); // the title bar's close box
    EXPECT_FALSE(q().isVisible());
    EXPECT_EQ(q().answer(), SaveAnswer::Cancel);
}

TEST_F(ExitQuestionWindow, AskIsModalAndReturnsTheAnswer) {
    // A key sent once the modal window is up; ask() returns with its answer.
    QTimer::singleShot(0, &q(), [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&q()));
        QWidget* focused = QApplication::focusWidget();
        if (focused)
            QTest::keyClick(focused, Qt::Key_Return);
        else
            q().reject();
    });
    EXPECT_EQ(q().ask(), SaveAnswer::No);
    EXPECT_FALSE(q().isVisible());

    QTimer::singleShot(0, &q(), [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&q()));
        QTest::mouseClick(q().BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(q().ask(), SaveAnswer::Yes);
}

} // namespace
} // namespace kvist::testing
