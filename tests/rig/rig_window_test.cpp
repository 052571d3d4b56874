// The radio in the main window: its menu item, its status bar panel, and the
// band of a logged QSO taken from the radio.
#include "platform/accessibility.h"
#include "rig/rig_link.h"
#include "rig/rig_test_support.h"
#include "support/app_fixture.h"

#include <QSignalSpy>

namespace kvist::testing {
namespace {

using RigWindow = AppFixture;

TEST_F(RigWindow, WithoutARadioThePanelStaysHidden) {
    EXPECT_FALSE(ui.rigLink().active());
    // A widget counts as visible only when its parents are too, so the check of panel 2 below
    // shows that the status bar itself is on screen and panel 3 alone is hidden.
    EXPECT_FALSE(ui.find(mainWindow::statusBar)->panel(3)->isVisible());
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panel(2)->isVisible());
}

TEST_F(RigWindow, AQsoIsLoggedOnTheBandTheRadioIsOn) {
    RigSettings dummy;
    dummy.connection = RigConnection::Hamlib;
    dummy.model = 1; // Hamlib's dummy rig
    RigLink& rig = ui.rigLink();
    rig.apply(dummy, &ui.mainWindow());
    // The radio connects while events are processed, so the test waits here before tuning. The
    // dummy starts on 145 MHz, outside both bands, and gives no band until it is tuned.
    ASSERT_TRUE(waitFor([&] { return rig.control().state() == RigControl::State::Connected; }));
    rig.control().tune(3'525'000);
    // The tuning shows only once a later poll has read it back: 3 525 000 Hz becomes "3525,0 kHz"
    // and falls within 3500 to 3800 kHz, which gives band 3500.
    ASSERT_TRUE(waitFor([&] { return rig.panelText() == QStringLiteral("3525,0 kHz"); }));
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panel(3)->isVisible());
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(3), QStringLiteral("3525,0 kHz"));

    // The row as the operator leaves it, the band list untouched.
    ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("XZ9K"));
    ui.find(entryRow::dateList)->setCurrentIndex(0);
    ui.find(entryRow::ownLocatorField)->setText(QStringLiteral("KO18RR"));
    typeQso(QStringLiteral("XX0ZZQ"), QStringLiteral("8"), QStringLiteral("JO77QQ"));
    // The test never sets the band itself, so 3500 here can only have come from the radio's
    // reading.
    EXPECT_TRUE(ui.lines().lastLine().starts_with(u"QSO:  3500 CW"))
        << toUtf8(ui.lines().lastLine());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(RigWindow, TheRadioComingAndGoingIsSaidButNotEveryReading) {
    // Listens before the first apply, so that the notice of the failed contact is counted.
    QSignalSpy said(ui.find(mainWindow::spokenNotice), &SpokenNotice::said);
    RigLink& rig = ui.rigLink();
    // A rigctld that is not there.
    rig.apply(rigctldAt(freeLoopbackPort()), &ui.mainWindow());
    ASSERT_TRUE(waitFor([&] { return rig.control().state() == RigControl::State::NoContact; }));
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0][0].toString(), QStringLiteral("Ingen kontakt med riggen"));

    // Drops the lost-contact notice; the loop at the end then sees just what is said from the
    // dummy rig onwards.
    said.clear();
    rig.apply(dummyRig(), &ui.mainWindow());
    ASSERT_TRUE(waitFor([&] { return rig.control().state() == RigControl::State::Connected; }));
    rig.control().tune(3'525'000);
    ASSERT_TRUE(waitFor([&] { return rig.panelText() == QStringLiteral("3525,0 kHz"); }));
    // A second frequency within the same band changes the panel but not the band.
    rig.control().tune(3'530'000);
    ASSERT_TRUE(waitFor([&] { return rig.panelText() == QStringLiteral("3530,0 kHz"); }));
    for (const QList<QVariant>& s : said)
        EXPECT_FALSE(s[0].toString().contains(QStringLiteral("kHz"))) << "a reading was said";
}

} // namespace
} // namespace kvist::testing
