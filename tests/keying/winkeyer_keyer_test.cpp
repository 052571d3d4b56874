// The Winkeyer keyer against a pseudo-terminal standing in for the keyer:
// what goes on the wire, when, and what happens when the keyer is silent or
// goes away.
#include "fake_winkeyer.h"
#include "keying/winkeyer_keyer.h"
#include "rig/rig_test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace kvist::testing {
namespace {

using namespace std::string_literals;

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}

const QByteArray kHostOpen = bytes({0x00, 0x02});
const QByteArray kIdle = bytes({0xC0});
const QByteArray kBusy = bytes({0xC4});
const QByteArray kBusyXoff = bytes({0xC5});

WinkeyerKeyer::Timing quick() {
    WinkeyerKeyer::Timing t;
    t.answerMs = 300;
    t.firstRetryMs = 100;
    t.maxRetryMs = 400;
    return t;
}

// A keyer that has opened the fake and heard its version.
struct OpenKeyer {
    explicit OpenKeyer(int speed = 0) {
        EXPECT_TRUE(fake.ok());
        keyer = std::make_unique<WinkeyerKeyer>(fake.device(), quick(), nullptr);
        if (speed)
            keyer->setSpeed(speed);
        contact = std::make_unique<QSignalSpy>(keyer.get(), &Keyer::contactChanged);
        sendingSpy = std::make_unique<QSignalSpy>(keyer.get(), &Keyer::sendingChanged);
        opened = waitFor([&] { return keyer->answers(); });
    }
    // Waits until the fake has received `tail` as the end of everything.
    bool arrives(const QByteArray& tail) {
        return waitFor([&] { return fake.received().endsWith(tail); });
    }

    FakeWinkeyer fake;
    std::unique_ptr<WinkeyerKeyer> keyer;
    std::unique_ptr<QSignalSpy> contact;
    std::unique_ptr<QSignalSpy> sendingSpy;
    bool opened = false;
};

TEST(WinkeyerKeyer, OpensTheHostModeSetsTheSpeedAndKeysTheText) {
    OpenKeyer k(28);
    ASSERT_TRUE(k.opened);
    EXPECT_EQ(k.keyer->version(), FakeWinkeyer::kVersion);
    ASSERT_EQ(k.contact->count(), 1);
    EXPECT_TRUE(k.contact->at(0).at(0).toBool());
    EXPECT_TRUE(k.contact->at(0).at(1).toString().contains(k.fake.device()));

    k.keyer->send(QStringLiteral("cq test sm5abc\t5nn"));
    EXPECT_TRUE(k.keyer->sending());
    ASSERT_TRUE(k.arrives("CQ TEST SM5ABC 5NN"));
    // Host open, the speed (28 = 0x1C), the text in capitals and nothing else.
    EXPECT_EQ(k.fake.received(), kHostOpen + bytes({0x02, 0x1C}) + "CQ TEST SM5ABC 5NN");

    // The keyer's busy flag carries sending() until it says idle.
    k.fake.reply(kBusy);
    k.fake.reply("CQ"); // echoes of what it keyed
    ASSERT_TRUE(waitFor([&] { return k.sendingSpy->count() == 1; }));
    EXPECT_TRUE(k.keyer->sending());
    k.fake.reply(kIdle);
    ASSERT_TRUE(waitFor([&] { return !k.keyer->sending(); }));
    ASSERT_EQ(k.sendingSpy->count(), 2);
    EXPECT_TRUE(k.sendingSpy->at(0).at(0).toBool());
    EXPECT_FALSE(k.sendingSpy->at(1).at(0).toBool());

    // A new speed goes out as the command; beyond the keyer's range it is clamped.
    k.keyer->setSpeed(120);
    ASSERT_TRUE(k.arrives(bytes({0x02, 99})));
    EXPECT_EQ(k.contact->count(), 1);
}

TEST(WinkeyerKeyer, AbortPutsClearBufferOnTheWireWithinTheCall) {
    OpenKeyer k;
    ASSERT_TRUE(k.opened);
    k.keyer->send(QStringLiteral("CQ CQ CQ DE SM5ABC SM5ABC K"));
    ASSERT_TRUE(k.arrives("K"));
    k.fake.reply(kBusy);
    ASSERT_TRUE(waitFor([&] { return k.sendingSpy->count() >= 1; }));

    k.keyer->abort();
    EXPECT_FALSE(k.keyer->sending());
    // Read straight from the terminal, with no turn of the event loop: the
    // byte was written by abort() itself.
    k.fake.readNow(2000);
    EXPECT_TRUE(k.fake.received().endsWith(bytes({0x0A})));
    EXPECT_FALSE(k.sendingSpy->constLast().at(0).toBool());
}

TEST(WinkeyerKeyer, TextWaitsWhileTheKeyerSaysXoff) {
    OpenKeyer k;
    ASSERT_TRUE(k.opened);
    k.fake.reply(kBusyXoff);
    ASSERT_TRUE(waitFor([&] { return k.keyer->sending(); }));

    k.keyer->send(QStringLiteral("TU"));
    // Commands are not buffered by the keyer and go out at once: the speed
    // after the held text shows that the text was not written.
    k.keyer->setSpeed(30);
    ASSERT_TRUE(k.arrives(bytes({0x02, 30})));
    EXPECT_EQ(k.fake.sinceOpen(), bytes({0x02, 30}));
    EXPECT_TRUE(k.keyer->sending());

    // XOFF clears: the text follows.
    k.fake.reply(kBusy);
    ASSERT_TRUE(k.arrives("TU"));
    EXPECT_EQ(k.fake.sinceOpen(), bytes({0x02, 30}) + "TU");
}

TEST(WinkeyerKeyer, NeverMoreTextOnItsWayThanTheKeyerCanHold) {
    OpenKeyer k;
    ASSERT_TRUE(k.opened);
    const QByteArray text(100, 'E');
    k.keyer->send(QString::fromLatin1(text));
    ASSERT_TRUE(k.arrives(text.left(40)));
    // Nothing more without word from the keyer: a speed command marks the point.
    k.keyer->setSpeed(20);
    ASSERT_TRUE(k.arrives(bytes({0x02, 20})));
    EXPECT_EQ(k.fake.sinceOpen(), text.left(40) + bytes({0x02, 20}));

    // Five characters keyed (their echoes): five more go out.
    k.fake.reply("EEEEE");
    ASSERT_TRUE(k.arrives(text.left(5)));
    k.keyer->setSpeed(21);
    ASSERT_TRUE(k.arrives(bytes({0x02, 21})));
    EXPECT_EQ(k.fake.sinceOpen(),
              text.left(40) + bytes({0x02, 20}) + text.left(5) + bytes({0x02, 21}));

    // A status with XOFF clear gives the whole window back: the rest goes.
    k.fake.reply(kBusy);
    ASSERT_TRUE(waitFor([&] { return k.fake.sinceOpen().count('E') == 85; }));
    k.fake.reply(kIdle);
    k.fake.reply(kBusy);
    ASSERT_TRUE(waitFor([&] { return k.fake.sinceOpen().count('E') == 100; }));
}

TEST(WinkeyerKeyer, AKeyerThatSendsNoStatusIsDoneWhenItsTextHasHadItsTime) {
    // It answers host open and keys, but never reports busy or idle: without
    // an end of its own, sending() would stay on and Esc would never again
    // reach the fields.
    FakeWinkeyer fake;
    ASSERT_TRUE(fake.ok());
    WinkeyerKeyer::Timing timing = quick();
    timing.statusGraceMs = 1000;
    WinkeyerKeyer keyer(fake.device(), timing, nullptr);
    keyer.setSpeed(60);
    ASSERT_TRUE(waitFor([&] { return keyer.answers(); }));

    keyer.send(QStringLiteral("E E"));
    ASSERT_TRUE(waitFor([&] { return fake.received().endsWith("E E"); }));
    EXPECT_TRUE(keyer.sending());
    ASSERT_TRUE(waitFor([&] { return !keyer.sending(); }));
}

TEST(WinkeyerKeyer, ASilentKeyerIsReportedOnceAndOpenedAgainQuietly) {
    FakeWinkeyer fake(false);
    ASSERT_TRUE(fake.ok());
    WinkeyerKeyer keyer(fake.device(), quick(), nullptr);
    QSignalSpy contact(&keyer, &Keyer::contactChanged);

    keyer.send(QStringLiteral("CQ"));
    // The call came back before the keyer said anything.
    EXPECT_TRUE(contact.isEmpty());
    EXPECT_TRUE(keyer.sending());

    ASSERT_TRUE(waitFor([&] { return !contact.isEmpty(); }));
    EXPECT_FALSE(contact.at(0).at(0).toBool());
    EXPECT_TRUE(contact.at(0).at(1).toString().contains(fake.device()));
    // Text for a keyer that does not answer is dropped, not kept for later.
    EXPECT_FALSE(keyer.sending());
    EXPECT_FALSE(fake.received().contains("CQ"));

    // It keeps trying, without saying so again.
    ASSERT_TRUE(waitFor([&] { return fake.hostOpens() >= 3; }));
    EXPECT_EQ(contact.count(), 1);

    // The keyer wakes up: the next host open is answered.
    fake.setAnswers(true);
    ASSERT_TRUE(waitFor([&] { return keyer.answers(); }));
    ASSERT_EQ(contact.count(), 2);
    EXPECT_TRUE(contact.at(1).at(0).toBool());
    keyer.send(QStringLiteral("TEST"));
    ASSERT_TRUE(waitFor([&] { return fake.received().endsWith("TEST"); }));
}

TEST(WinkeyerKeyer, AKeyerThatGoesAwayIsReported) {
    OpenKeyer k;
    ASSERT_TRUE(k.opened);
    const QString device = k.fake.device();
    k.keyer->send(QStringLiteral("CQ"));
    ASSERT_TRUE(k.arrives("CQ"));
    k.fake.reply(kBusy);
    ASSERT_TRUE(waitFor([&] { return k.keyer->sending(); }));

    k.fake.vanish();
    ASSERT_TRUE(waitFor([&] { return k.contact->count() == 2; }));
    EXPECT_FALSE(k.contact->at(1).at(0).toBool());
    EXPECT_TRUE(k.contact->at(1).at(1).toString().contains(device));
    EXPECT_FALSE(k.keyer->sending());
    EXPECT_FALSE(k.keyer->answers());
}

TEST(WinkeyerKeyer, APortThatCannotBeOpenedIsReported) {
    struct Case {
        const char* name;
        QString device;
    };
    const Case cases[] = {
        {"missing", QStringLiteral("/dev/kvist-no-such-port")},
        {"not a terminal", QStringLiteral("/dev/null")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinkeyerKeyer keyer(c.device, quick(), nullptr);
        QSignalSpy contact(&keyer, &Keyer::contactChanged);
        ASSERT_TRUE(waitFor([&] { return !contact.isEmpty(); }));
        EXPECT_FALSE(contact.at(0).at(0).toBool());
        EXPECT_TRUE(contact.at(0).at(1).toString().contains(c.device));
    }
}

TEST(WinkeyerKeyer, ClosingTheProgramEndsTheHostMode) {
    OpenKeyer k;
    ASSERT_TRUE(k.opened);
    k.keyer.reset();
    ASSERT_TRUE(k.arrives(bytes({0x00, 0x03})));
}

} // namespace
} // namespace kvist::testing
