// Where the keyboard goes with the dialogs: every dialog opens over the
// window the command came from (the new-log dialog too, which stays on top
// of the main window) and gives the keyboard back to it when it closes.
// Which window lies on top under a real window manager is checked by
// blackbox.dialog_stacking.
#include "support/app_fixture.h"

#include "files/save_question_dialog.h"
#include "header/new_log_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

// Scripted dialogs, but the save question is the program's own window.
class OwnQuestion : public ScriptedDialogs {
  public:
    std::function<SaveAnswer(QWidget*, const QString&)> ask;
    SaveAnswer askSave(QWidget* over, const QString& title) override { return ask(over, title); }
};

class DialogFocus : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        window = std::make_unique<MainWindow>(own, clock, paths);
        own.ask = [this](QWidget* over, const QString& title) {
            return ui.saveQuestion().window().isVisible() ? SaveAnswer::Cancel
                                                          : window->saveQuestion().ask(over, title);
        };
        ui.mainWindow().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    }
    void TearDown() override {
        EXPECT_EQ(own.unexpectedCount(), 0);
        EXPECT_EQ(own.unusedAnswers(), 0);
        AppFixture::TearDown();
    }
    QWidget& newLog() { return ui.newLog().window(); }
    // "Ny Logg", and the user in it.
    void openNewLog() {
        ui.find(mainWindow::newLogAction)->trigger();
        ASSERT_TRUE(newLog().isVisible());
        activate(newLog());
    }
    static void activate(QWidget& w) {
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            QApplication::setActiveWindow(&w);
        ASSERT_EQ(QApplication::activeWindow(), &w);
    }
    // Types `key` into whatever has the keyboard once the modal window that
    // comes next is up and active.
    static void keyIntoNextWindow(Qt::Key key) {
        QTimer::singleShot(0, [key] {
            QWidget* up = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                up = QApplication::activeModalWidget();
                return up && QApplication::activeWindow() == up;
            }));
            if (!up)
                return;
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at && at->window() == up ? at : up, key);
        });
    }
    // The dialog a command has just opened, once it is active.
    static QDialog* openedDialog() {
        QDialog* d = nullptr;
        const bool up = QTest::qWaitFor([&] {
            d = qobject_cast<QDialog*>(QApplication::activeWindow());
            return d != nullptr;
        });
        return up ? d : nullptr;
    }
    OwnQuestion own;
};

TEST_F(DialogFocus, TheQuestionAskedFromNyLoggGivesTheKeyboardBackToIt) {
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nQSO:  unsaved"));
    ui.setLogSaved(false);
    openNewLog();
    QWidget* call = ui.newLog().find(newLogDialog::callField);
    call->setFocus(Qt::OtherFocusReason);

    // Esc: "Avbryt", and the user is back in "Ny logg", in the call field.
    keyIntoNextWindow(Qt::Key_Escape);
    EXPECT_FALSE(ui.confirmDiscard(QStringLiteral("Ny logg")));
    EXPECT_EQ(ui.saveQuestion().window().parentWidget(), nullptr) << "on its own again";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&newLog()));
    EXPECT_EQ(QApplication::focusWidget(), call);

    // Enter: "&Ja", the save dialog over "Ny logg" too; cancelled, the
    // keyboard is back there as well.
    own.answerSave(std::nullopt);
    keyIntoNextWindow(Qt::Key_Return);
    EXPECT_FALSE(ui.confirmDiscard(QStringLiteral("Ny logg")));
    ASSERT_EQ(own.shownOf(Kind::Save).size(), 1u);
    EXPECT_EQ(own.shownOf(Kind::Save)[0].parent, &newLog());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&newLog()));
    newLog().hide();
}

TEST_F(DialogFocus, TheSettingsDialogsOpenOverTheWindowTheUserIsInAndGoBackToIt) {
    struct Case {
        const char* name;
        ControlName<QAction> action;
    };
    const Case cases[] = {
        {"Rigg...", mainWindow::rigAction},
        {"Anropshistorik...", mainWindow::historyAction},
        {"Nyckling...", mainWindow::keyingAction},
    };
    QWidget* call = ui.find(entryRow::workedCallField);
    openNewLog();
    for (const Case& c : cases) {
        // From the main window's menu while "Ny logg" stays open, and from
        // "Ny logg" itself.
        for (QWidget* from : {static_cast<QWidget*>(&ui.mainWindow()), &newLog()}) {
            SCOPED_TRACE(std::string(c.name) + " from " + from->objectName().toStdString());
            activate(*from);
            if (from == &ui.mainWindow())
                call->setFocus(Qt::OtherFocusReason);
            ui.find(c.action)->trigger();
            QDialog* dialog = openedDialog();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->parentWidget(), from);
            EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint)
                << "above \"Ny logg\", which stays on top";
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                            Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(from));
            if (from == &ui.mainWindow()) {
                EXPECT_EQ(QApplication::focusWidget(), call);
            }
        }
    }
    newLog().hide();
}

TEST_F(DialogFocus, MessagesAndTheFontDialogBelongToTheWindowTheUserIsIn) {
    // "Teckensnitt..." chosen while the user is in "Ny logg": over it.
    openNewLog();
    own.answerFont(std::nullopt);
    ui.find(mainWindow::fontAction)->trigger();
    ASSERT_EQ(own.shownOf(Kind::Font).size(), 1u);
    EXPECT_EQ(own.shownOf(Kind::Font)[0].parent, &newLog());
    // From the main window: over it.
    activate(ui.mainWindow());
    own.answerFont(std::nullopt);
    ui.find(mainWindow::fontAction)->trigger();
    EXPECT_EQ(own.shownOf(Kind::Font)[1].parent, &ui.mainWindow());
    newLog().hide();
}

} // namespace
} // namespace kvist::testing
