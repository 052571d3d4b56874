// The radio's own keyer through Hamlib: the dummy rig inside the program and
// a real rigctld with its dummy rig, and no radio at all.
#include "keying/morse_timing.h"
#include "keying/rig_morse_keyer.h"
#include "rig/hamlib_rig.h"
#include "rig/rig_test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kvist::testing {
namespace {

// The reports of one kind of call, in order: (ok, detail).
struct Reports {
    explicit Reports(RigControl& rig) : spy(&rig, &RigControl::commandDone) {}
    int count(RigControl::Command c) const {
        int n = 0;
        for (const QList<QVariant>& r : spy)
            n += r.at(0).value<RigControl::Command>() == c;
        return n;
    }
    // The last report of `c`; waits for the `n`th one first.
    QList<QVariant> nth(RigControl::Command c, int n) {
        if (!waitFor([&] { return count(c) >= n; }))
            return {};
        int seen = 0;
        for (const QList<QVariant>& r : spy)
            if (r.at(0).value<RigControl::Command>() == c && ++seen == n)
                return r;
        return {};
    }
    QSignalSpy spy;
};

bool ok(const QList<QVariant>& report) {
    return !report.isEmpty() && report.at(1).toBool();
}

TEST(RigMorseKeyer, WithNoRadioChosenItSaysSoAndSendsNothing) {
    RigControl rig(fastRigTiming(), nullptr);
    RigMorseKeyer keyer(rig);
    QSignalSpy contact(&keyer, &Keyer::contactChanged);
    Reports reports(rig);
    ASSERT_TRUE(waitFor([&] { return !contact.isEmpty(); }));
    EXPECT_FALSE(contact.at(0).at(0).toBool());
    EXPECT_EQ(contact.at(0).at(1).toString(), QStringLiteral("Ingen rigg vald"));

    keyer.send(QStringLiteral("CQ"));
    EXPECT_FALSE(keyer.sending());
    EXPECT_EQ(contact.count(), 2);
    EXPECT_FALSE(contact.at(1).at(0).toBool());

    // Asked directly, the control answers every call with the same reason.
    rig.setPtt(true);
    const QList<QVariant> ptt = reports.nth(RigControl::Command::Ptt, 1);
    ASSERT_FALSE(ptt.isEmpty());
    EXPECT_FALSE(ok(ptt));
    EXPECT_EQ(ptt.at(2).toString(), QStringLiteral("Ingen rigg vald"));
}

TEST(RigMorseKeyer, SendsThroughTheDummyRigAndCountsTheTimeItTakes) {
    RigControl rig(fastRigTiming(), nullptr);
    rig.configure(dummyRig());
    RigMorseKeyer keyer(rig);
    QSignalSpy contact(&keyer, &Keyer::contactChanged);
    QSignalSpy sendingSpy(&keyer, &Keyer::sendingChanged);
    Reports reports(rig);
    ASSERT_TRUE(waitFor([&] { return !contact.isEmpty() && contact.constLast().at(0).toBool(); }));

    keyer.setSpeed(12);
    EXPECT_TRUE(ok(reports.nth(RigControl::Command::KeySpeed, 1)));

    // PARIS at 12 wpm is five seconds; a second one queues behind it.
    keyer.send(QStringLiteral("paris"));
    EXPECT_TRUE(keyer.sending());
    EXPECT_GT(keyer.remainingMs(), 4900);
    EXPECT_LE(keyer.remainingMs(), 5000);
    keyer.send(QStringLiteral("PARIS"));
    EXPECT_GT(keyer.remainingMs(), 9800);
    EXPECT_LE(keyer.remainingMs(), 10000);
    EXPECT_TRUE(ok(reports.nth(RigControl::Command::SendMorse, 2)));

    // The dummy has no stop in this Hamlib (4.5: "Feature not available").
    // Sending ends all the same, and a refusal does not lose the radio.
    keyer.abort();
    EXPECT_FALSE(keyer.sending());
    EXPECT_EQ(keyer.remainingMs(), 0);
    const QList<QVariant> stop = reports.nth(RigControl::Command::StopMorse, 1);
    ASSERT_FALSE(stop.isEmpty());
    EXPECT_EQ(rig.state(), RigControl::State::Connected);
    ASSERT_EQ(sendingSpy.count(), 2);

    // A short text ends on its own, when its time is up.
    keyer.setSpeed(60);
    keyer.send(QStringLiteral("E"));
    ASSERT_TRUE(waitFor([&] { return sendingSpy.count() == 4; }));
    EXPECT_FALSE(keyer.sending());
}

TEST(RigMorseKeyer, TheDummyRigsTransmitterSwitches) {
    // Straight through the wrapper, as the worker uses it.
    prepareHamlib();
    auto rig = HamlibRig::create(kHamlibDummyModel);
    ASSERT_TRUE(rig);
    ASSERT_EQ(rig->setConf("ptt_type", "RIG"), 0);
    ASSERT_EQ(rig->open(), 0);
    for (const bool on : {true, false, true}) {
        ASSERT_EQ(rig->setPtt(on), 0);
        bool read = !on;
        ASSERT_EQ(rig->ptt(read), 0);
        EXPECT_EQ(read, on);
    }
    EXPECT_EQ(rig->setKeySpeed(33), 0);
    EXPECT_EQ(rig->sendMorse("TEST"), 0);

    // And through the control: the program's dummy rig has a transmitter.
    RigControl control(fastRigTiming(), nullptr);
    Reports reports(control);
    control.configure(dummyRig());
    control.setPtt(true);
    EXPECT_TRUE(ok(reports.nth(RigControl::Command::Ptt, 1)));
}

TEST(RigMorseKeyer, ReportsOfAnEarlierRadioAreDropped) {
    RigControl rig(fastRigTiming(), nullptr);
    Reports reports(rig);
    rig.configure(dummyRig());
    rig.sendMorse(QStringLiteral("CQ"));
    rig.configure(RigSettings{});
    rig.sendMorse(QStringLiteral("TEST"));
    ASSERT_TRUE(waitFor([&] { return reports.count(RigControl::Command::SendMorse) >= 1; }));
    // Give a late report of the first radio every chance to arrive.
    rig.setPtt(false);
    ASSERT_TRUE(waitFor([&] { return reports.count(RigControl::Command::Ptt) == 1; }));
    ASSERT_EQ(reports.count(RigControl::Command::SendMorse), 1);
    const QList<QVariant> r = reports.nth(RigControl::Command::SendMorse, 1);
    EXPECT_FALSE(ok(r));
    EXPECT_EQ(r.at(2).toString(), QStringLiteral("Ingen rigg vald"));
}

TEST(RigMorseKeyer, TextSpeedAndTransmitterReachRigctld) {
    Rigctld daemon;
    // -P RIG: the dummy's transmitter switched by CAT; -vvvvv: the daemon
    // writes out the commands it gets, the text with them.
    ASSERT_TRUE(
        daemon.start({QStringLiteral("-P"), QStringLiteral("RIG"), QStringLiteral("-vvvvv")}));
    RigControl rig(fastRigTiming(), nullptr);
    Reports reports(rig);
    rig.configure(rigctldAt(daemon.port()));
    RigMorseKeyer keyer(rig);
    ASSERT_TRUE(waitFor([&] { return rig.state() == RigControl::State::Connected; }));

    keyer.setSpeed(31);
    ASSERT_TRUE(ok(reports.nth(RigControl::Command::KeySpeed, 1)));
    EXPECT_EQ(daemon.ask({QStringLiteral("l"), QStringLiteral("KEYSPD")}), QStringLiteral("31"));

    keyer.send(QStringLiteral("cq test sm5abc"));
    ASSERT_TRUE(ok(reports.nth(RigControl::Command::SendMorse, 1)));
    EXPECT_TRUE(waitFor([&] { return daemon.output().contains("CQ TEST SM5ABC"); }));

    keyer.abort();
    const QList<QVariant> stop = reports.nth(RigControl::Command::StopMorse, 1);
    ASSERT_FALSE(stop.isEmpty());
    // The daemon's dummy refuses the stop; the daemon was asked all the same
    // and the connection stands.
    EXPECT_TRUE(waitFor([&] { return daemon.output().contains("stop_morse"); }));
    EXPECT_EQ(rig.state(), RigControl::State::Connected);

    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const int before = reports.count(RigControl::Command::Ptt);
        rig.setPtt(on);
        ASSERT_TRUE(ok(reports.nth(RigControl::Command::Ptt, before + 1)));
        EXPECT_EQ(daemon.ask({QStringLiteral("t")}),
                  on ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // The daemon goes: the keyer hears of it.
    QSignalSpy contact(&keyer, &Keyer::contactChanged);
    daemon.kill();
    keyer.send(QStringLiteral("TEST"));
    ASSERT_TRUE(waitFor([&] { return !contact.isEmpty() && !contact.constLast().at(0).toBool(); }));
    EXPECT_FALSE(keyer.sending());

    // A new daemon on the port (its dummy rig at speed 0): picked up again,
    // and given the keyer's speed.
    ASSERT_TRUE(daemon.start({QStringLiteral("-P"), QStringLiteral("RIG")}));
    ASSERT_TRUE(waitFor([&] { return contact.constLast().at(0).toBool(); }));
    EXPECT_TRUE(waitFor([&] {
        return daemon.ask({QStringLiteral("l"), QStringLiteral("KEYSPD")}) == QStringLiteral("31");
    }));
    const int sent = reports.count(RigControl::Command::SendMorse);
    keyer.send(QStringLiteral("TEST"));
    EXPECT_TRUE(ok(reports.nth(RigControl::Command::SendMorse, sent + 1)));
    EXPECT_TRUE(keyer.sending());
}

} // namespace
} // namespace kvist::testing
