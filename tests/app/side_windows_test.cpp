// The windows beside the main window, "Kontroll" and "Översikt", and the
// main window's own place: they stand clear of each other on the screen,
// never take the keyboard's controls, are remembered as the program left
// them, and the status bar never widens the main window. Whether a real
// window manager leaves the keyboard in the main window is checked by
// blackbox.dialog_stacking.
#include "support/app_fixture.h"

#include "history/partial_call_window.h"
#include "keying/cwdaemon_harness.h"
#include "keying/keying_link.h"
#include "keying/keying_settings.h"
#include "overview/overview_link.h"
#include "overview/overview_window.h"
#include "rig/rig_link.h"
#include "rig/rig_settings.h"

#include <QApplication>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace kvist::testing {
namespace {

class SideWindowsTest : public AppFixture {
  protected:
    QWidget& control() { return ui.partialCallWindow(); }
    QWidget& overview() { return window->overviewLink().window(); }
    QRect screenArea() { return ui.mainWindow().screen()->availableGeometry(); }
    void openBoth() {
        ui.find(mainWindow::partialWindowAction)->trigger();
        ui.find(mainWindow::overviewAction)->trigger();
        ASSERT_TRUE(control().isVisible());
        ASSERT_TRUE(overview().isVisible());
    }
};

TEST_F(SideWindowsTest, StandClearOfTheMainWindowAndEachOtherWhollyOnTheScreen) {
    // The test platform's screen is small: the main window at its top left
    // leaves only a strip below it, and the windows are made smaller.
    ui.mainWindow().move(screenArea().topLeft());
    const QSize wanted = overview().size();
    openBoth();
    const QRect main = ui.mainWindow().frameGeometry();
    const QRect a = control().frameGeometry();
    const QRect b = overview().frameGeometry();
    for (const QRect& r : {a, b}) {
        EXPECT_TRUE(screenArea().contains(r)) << ::testing::PrintToString(r);
        EXPECT_FALSE(r.intersects(main)) << ::testing::PrintToString(r);
    }
    EXPECT_FALSE(a.intersects(b));
    EXPECT_LT(b.height(), wanted.height()) << "smaller on a small screen";

    // Shown without taking the keyboard.
    for (QWidget* w : {&control(), &overview()})
        EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating))
            << w->windowTitle().toStdString();
}

TEST_F(SideWindowsTest, AClickGivesTheKeyboardBackAndASwitchFromTheKeyboardLeavesIt) {
    openBoth();
    QWidget* call = ui.find(entryRow::workedCallField);
    call->setFocus(Qt::OtherFocusReason);
    // A window manager gives a clicked window the keyboard: the click in
    // "Översikt" then hands it straight back to the entry row.
    overview().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overview()));
    QWindow* handle = overview().windowHandle();
    ASSERT_TRUE(handle);
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    EXPECT_EQ(QApplication::focusWidget(), call);

    // Switched to with the keyboard (a screen reader's user reading it), it
    // keeps the keyboard.
    overview().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overview()));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &overview());
    // "Kontroll" is never given the keyboard by the window manager.
    EXPECT_TRUE(control().windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

TEST_F(SideWindowsTest, WhatWasOpenWhenTheProgramQuitOpensAgainWhereItStood) {
    ui.mainWindow().move(screenArea().topLeft() + QPoint(20, 30));
    ui.mainWindow().resize(ui.mainWindow().width(), ui.mainWindow().height() + 40);
    const QRect mainPlace = ui.mainWindow().geometry();
    openBoth();
    const QRect controlPlace = control().geometry();

    // "Avsluta": the main window closes, then the others are closed on the
    // way out, as the end of the program closes every window.
    ASSERT_TRUE(ui.mainWindow().close());
    control().close();
    overview().close();
    restart();
    QApplication::processEvents();
    EXPECT_TRUE(control().isVisible());
    EXPECT_TRUE(overview().isVisible());
    EXPECT_TRUE(ui.find(mainWindow::partialWindowAction)->isChecked());
    EXPECT_TRUE(ui.find(mainWindow::overviewAction)->isChecked());
    EXPECT_EQ(control().geometry(), controlPlace);
    EXPECT_EQ(ui.mainWindow().geometry(), mainPlace) << "the main window's place and size too";

    // Closed by the user before quitting: closed at the next start.
    control().close();
    ASSERT_TRUE(ui.mainWindow().close());
    restart();
    QApplication::processEvents();
    EXPECT_FALSE(control().isVisible());
    EXPECT_TRUE(overview().isVisible());
}

TEST_F(SideWindowsTest, ARememberedPlaceOffTheScreensIsMovedOntoThem) {
    openBoth();
    const QRect screen = screenArea();
    // Left at the right of a larger screen, and below this one, both where
    // nothing else stands once on this screen.
    const int belowMain = ui.mainWindow().frameGeometry().bottom() + 10;
    overview().setGeometry(screen.right() + 400, belowMain, 400, 300);
    control().setGeometry(screen.left() + 10, screen.bottom() + 300, 200, 150);
    restart();
    QApplication::processEvents();
    ASSERT_TRUE(overview().isVisible());
    EXPECT_TRUE(screen.contains(overview().frameGeometry()))
        << ::testing::PrintToString(overview().frameGeometry());
    EXPECT_TRUE(screen.contains(control().frameGeometry()))
        << ::testing::PrintToString(control().frameGeometry());
    EXPECT_EQ(control().size(), QSize(200, 150)) << "its size kept where it fits";
    for (QWidget* w : {&control(), &overview()})
        EXPECT_FALSE(w->frameGeometry().intersects(ui.mainWindow().frameGeometry()));
}

TEST_F(SideWindowsTest, ARememberedPlaceTheMainWindowNowCoversIsGivenUp) {
    // The main window was moved where "Kontroll" stood: it is placed beside
    // it again, no larger than it was.
    ui.mainWindow().move(screenArea().topLeft());
    openBoth();
    const QSize size = control().size();
    const QPoint at = control().pos();
    ASSERT_TRUE(ui.mainWindow().close());
    restart();
    QApplication::processEvents();
    ui.find(mainWindow::partialWindowAction)->trigger(); // closed
    ui.mainWindow().move(at - QPoint(100, 0));
    ui.find(mainWindow::partialWindowAction)->trigger(); // opened again
    ASSERT_TRUE(control().isVisible());
    EXPECT_FALSE(control().frameGeometry().intersects(ui.mainWindow().frameGeometry()));
    EXPECT_FALSE(control().frameGeometry().intersects(overview().frameGeometry()));
    EXPECT_TRUE(screenArea().contains(control().frameGeometry()));
    EXPECT_LE(control().width(), size.width());
}

TEST_F(SideWindowsTest, TheStatusBarNeverWidensTheMainWindow) {
    const int designed = ui.mainWindow().width();
    // A radio and a keyer chosen: their panels and the speed join the bar.
    RigSettings rig;
    rig.connection = RigConnection::Hamlib;
    rig.model = 1; // Hamlib's dummy rig
    ui.rigLink().apply(rig, &ui.mainWindow());
    StandInDaemon keyer;
    KeyingSettings keying;
    keying.keyer = KeyerKind::Cwdaemon;
    keying.host = QStringLiteral("127.0.0.1");
    keying.udpPort = keyer.port();
    ui.keyingLink().apply(keying);
    ui.find(mainWindow::statusBar)
        ->setPanelText(1, QStringLiteral("/home/operator/loggar/") + QString(60, QLatin1Char('x')) +
                              QStringLiteral("/XZ9K_MT0703_CW.log"));
    QApplication::processEvents();
    EXPECT_TRUE(ui.find(keyingStatus::speedField)->isVisible());
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panel(3)->isVisible());
    EXPECT_EQ(ui.mainWindow().width(), designed);
    EXPECT_LE(ui.mainWindow().minimumSizeHint().width(), designed);
    EXPECT_LE(ui.mainWindow().minimumWidth(), designed);
    // What shows of the file's name is its end, the whole in the hint.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panel(1)->toolTip(),
              ui.find(mainWindow::statusBar)->panelText(1));
}

} // namespace
} // namespace kvist::testing
