// The radio behind rigctld: lost, hung and back again, while the window's
// thread goes on with its work.
#include "rig_harness.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kvist::testing {
namespace {

const std::string kNoContact = "Ingen kontakt med riggen";

// Work of the window's thread: typing a call and running a timer.
void windowThreadWorks() {
    QLineEdit call;
    call.show();
    QTest::keyClicks(&call, QStringLiteral("SM5ABC"));
    EXPECT_EQ(call.text(), QStringLiteral("SM5ABC"));
    bool timerRan = false;
    QTimer::singleShot(0, &call, [&] { timerRan = true; });
    EXPECT_TRUE(waitFor([&] { return timerRan; }));
}

TEST(Rigctld, ALostDaemonIsReportedQuietlyAndPickedUpAgain) {
    Rigctld daemon;
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(daemon.setFrequency(3'525'000));

    // Hamlib waits a minute for an answer, so nothing but a closed
    // connection ends a call of the hung daemon below.
    RigControl::Timing timing = fastRigTiming();
    timing.networkTimeoutMs = 60'000;
    RigHarness h(timing);
    h.link.apply(rigctldAt(daemon.port()));
    ASSERT_TRUE(waitFor([&] { return h.panel() == "3525,0 kHz"; }));
    EXPECT_EQ(h.band(), "3500");

    // The daemon dies mid-run: the panel says so, the band stays.
    daemon.kill();
    ASSERT_TRUE(waitFor([&] { return h.panel() == kNoContact; }));
    EXPECT_EQ(h.band(), "3500");
    EXPECT_FALSE(h.rigPanel->toolTip().isEmpty());

    // A hung daemon takes its place. Once it has a request, Hamlib waits for
    // an answer that never comes; the window's thread goes on meanwhile.
    {
        HungDaemon hung(daemon.port());
        ASSERT_TRUE(hung.listening());
        ASSERT_TRUE(waitFor([&] { return !hung.received().isEmpty(); }));
        windowThreadWorks();
        EXPECT_EQ(h.panel(), kNoContact);
        // Hamlib still waits in that first call.
        EXPECT_EQ(hung.connections(), 1);
        EXPECT_TRUE(hung.clientsStillWaiting());
    }

    // The daemon is back, on another frequency: picked up again.
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(daemon.setFrequency(7'010'000));
    ASSERT_TRUE(waitFor([&] { return h.panel() == "7010,0 kHz"; }));
    EXPECT_EQ(h.band(), "7000");
    EXPECT_EQ(h.link.control().state(), RigControl::State::Connected);
    // Never a message box.
    EXPECT_TRUE(h.dialogs.shown().empty());
}

TEST(Rigctld, EndingDoesNotWaitForAHungDaemon) {
    HungDaemon hung(freeLoopbackPort());
    ASSERT_TRUE(hung.listening());
    RigControl::Timing timing = fastRigTiming();
    timing.networkTimeoutMs = 60'000;
    timing.shutdownWaitMs = 200;
    const int workersBefore = RigControl::runningWorkers();
    auto rig = std::make_unique<RigControl>(timing, nullptr);
    rig->configure(rigctldAt(hung.port()));
    ASSERT_TRUE(waitFor([&] { return !hung.received().isEmpty(); }));

    rig.reset();
    // The control is gone while its worker still waits in Hamlib's call.
    EXPECT_EQ(RigControl::runningWorkers(), workersBefore + 1);
    EXPECT_TRUE(hung.clientsStillWaiting());

    // Once the call ends, the worker left behind ends too.
    hung.close();
    EXPECT_TRUE(waitFor([&] { return RigControl::runningWorkers() == workersBefore; }));
}

} // namespace
} // namespace kvist::testing
