// The messages keyed through the real cwdaemon (its dummy device): sent from
// the entry row's keys, stopped by Esc, the exchange carrying the number the
// logged line gets, and a daemon that is not there or gone silent, which
// never holds a key.
#include "cwdaemon_harness.h"
#include "keying/cwdaemon_keyer.h"
#include "keying/keying_link.h"
#include "platform/qt_text.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <QTest>

namespace kvist::testing {
namespace {

const QString kNoContact = QStringLiteral("Ingen kontakt med nyckeln");

class KeyingWithCwdaemon : public AppFixture {
  protected:
    void use(quint16 port, int wpm, bool enterSends = false) {
        KeyingSettings s;
        s.keyer = KeyerKind::Cwdaemon;
        s.host = QStringLiteral("127.0.0.1");
        s.udpPort = port;
        s.wpm = wpm;
        s.enterSends = enterSends;
        ui.keyingLink().apply(s);
    }
    QString panel() { return ui.keyingLink().panelText(); }
    bool waitFor(const std::function<bool()>& done, int ms = 20'000) {
        return QTest::qWaitFor(done, ms);
    }
};

TEST_F(KeyingWithCwdaemon, F3SendsTheCqAndTheDaemonsAnswerEndsAMessage) {
    Cwdaemon daemon;
    ASSERT_TRUE(daemon.start());
    use(daemon.port(), 60);
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5"));

    // A short message: the daemon's answer ends it, well before the keyer
    // would give up waiting for one.
    key(ui.find(entryRow::workedCallField), Qt::Key_F9);
    EXPECT_EQ(panel(), QStringLiteral("Sänder: ?"));
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("?")));
    EXPECT_TRUE(daemon.output().contains("requested morse speed [wpm]: \"60\""));
    ASSERT_TRUE(waitFor([&] { return !ui.keyingLink().sending(); }, 2500));
    EXPECT_EQ(panel(), QStringLiteral("cwdaemon"));

    key(ui.find(entryRow::workedCallField), Qt::Key_F3);
    EXPECT_TRUE(ui.keyingLink().sending());
    EXPECT_EQ(panel(), QStringLiteral("Sänder: CQ TEST XZ9K XZ9K TEST"));
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("CQ TEST XZ9K XZ9K TEST")));
    // The keys typed nothing.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5"));

    // Page Down in the field: slower, at once on the daemon and in the
    // status bar.
    key(ui.find(entryRow::workedCallField), Qt::Key_PageDown);
    EXPECT_TRUE(daemon.waitForOutput("requested morse speed [wpm]: \"58\""));
    EXPECT_EQ(ui.find(keyingStatus::speedField)->value(), 58);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(KeyingWithCwdaemon, EscStopsALongMessageAndDoesNothingElse) {
    Cwdaemon daemon;
    ASSERT_TRUE(daemon.start());
    use(daemon.port(), 10); // the CQ takes some 12 s
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_F3);
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("CQ TEST XZ9K XZ9K TEST")));
    // Typing goes on while it is keyed.
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC"));
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("12"));
    ASSERT_TRUE(ui.keyingLink().sending());

    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_FALSE(ui.keyingLink().sending());
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::abortLine()));
    EXPECT_TRUE(daemon.waitForOutput("echo \"break\""));
    // The call stays: the key only stopped the sending.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5ABC"));
    EXPECT_EQ(panel(), QStringLiteral("cwdaemon"));

    // Nothing is being sent now: Esc is the field's again.
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QString());
    key(ui.find(entryRow::sentNumberField), Qt::Key_Escape);
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1"));
}

TEST_F(KeyingWithCwdaemon, TheExchangeSentIsTheOneTheLogGets) {
    Cwdaemon daemon;
    ASSERT_TRUE(daemon.start());
    use(daemon.port(), 60, true);
    prepareRow();
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("007"));
    ui.find(entryRow::workedCallField)->setFocus();

    // Enter after the call sends the exchange, then goes on as always.
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC\r"));
    EXPECT_TRUE(ui.find(entryRow::receivedNumberField)->hasFocus());
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("SM5ABC 599 7 KO18RR")));
    EXPECT_FALSE(daemon.output().contains("TU XZ9K"));

    type(ui.find(entryRow::receivedNumberField), QStringLiteral("23\r"));
    type(ui.find(entryRow::receivedLocatorField), QStringLiteral("JO77QQ\r"));
    const QStringList lines = logText().split(QLatin1Char('\n'));
    const QString logged = lines.last();
    ASSERT_TRUE(logged.startsWith(QStringLiteral("QSO:"))) << logged.toStdString();
    // The number and the locator the line carries are those that were sent.
    const Text line = fromQ(logged);
    const QByteArray sentNumber = toQ(trim(fieldOf(line, QsoField::SentNumber))).toLatin1();
    const QByteArray ownLocator = toQ(trim(fieldOf(line, QsoField::OwnLocator))).toLatin1();
    EXPECT_EQ(sentNumber, "7");
    EXPECT_TRUE(daemon.output().contains(
        Cwdaemon::messageLine("SM5ABC 599 " + sentNumber + " " + ownLocator)));
    // Logging sent the thanks.
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("TU XZ9K")));

    // The next one: its exchange has the next number. A row that is refused
    // (no locator) sends no thanks.
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM6XYZ\r"));
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("SM6XYZ 599 8 KO18RR")));
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("5\r"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    EXPECT_EQ(logText().split(QLatin1Char('\n')).size(), lines.size());
    // A message sent after it shows the daemon has had everything before.
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_F9);
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("?")));
    EXPECT_EQ(daemon.output().count(Cwdaemon::messageLine("TU XZ9K")), 1);
}

TEST_F(KeyingWithCwdaemon, ADaemonThatIsNotThereNeverHoldsAKey) {
    const quint16 port = freeUdpPort();
    use(port, 60); // nothing listens there
    ASSERT_TRUE(waitFor([&] { return panel() == kNoContact; }));
    EXPECT_FALSE(ui.find(keyingStatus::panel)->toolTip().isEmpty());
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_F9);
    // The key came back; typing and logging go on.
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("1"), QStringLiteral("JO77QQ"));
    EXPECT_TRUE(logText().endsWith(QStringLiteral("JO77QQ")));
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM6XYZ"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM6XYZ"));
    EXPECT_EQ(panel(), kNoContact);

    // The daemon starts: picked up again, quietly.
    Cwdaemon daemon(port);
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(waitFor([&] { return panel() == QStringLiteral("cwdaemon"); }, 30'000));
    key(ui.find(entryRow::workedCallField), Qt::Key_F4);
    ASSERT_TRUE(daemon.waitForOutput(Cwdaemon::messageLine("XZ9K")));

    // Killed mid-run: the next key finds out, and still comes back at once.
    daemon.kill();
    key(ui.find(entryRow::workedCallField), Qt::Key_F9);
    type(ui.find(entryRow::workedCallField), QStringLiteral("/P"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM6XYZ/P"));
    ASSERT_TRUE(waitFor([&] { return panel() == kNoContact; }));
    EXPECT_FALSE(ui.keyingLink().sending());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(KeyingWithCwdaemon, ADaemonThatIsGoneIsNoticedAtTheFirstMessageAndShowsNoSending) {
    for (const int wpm : {40, 18}) {
        SCOPED_TRACE(wpm);
        Cwdaemon daemon;
        ASSERT_TRUE(daemon.start());
        use(daemon.port(), wpm, true);
        prepareRow();
        ASSERT_TRUE(waitFor([&] { return panel() == QStringLiteral("cwdaemon"); }));

        // Killed while idle: the first F3 (a long CQ) finds out within 3 s,
        // and "Sänder:" ends with it.
        daemon.kill();
        ui.find(entryRow::workedCallField)->setFocus();
        key(ui.find(entryRow::workedCallField), Qt::Key_F3);
        EXPECT_TRUE(waitFor([&] { return panel() == kNoContact; }, 3000)) << panel().toStdString();
        EXPECT_FALSE(ui.keyingLink().sending());

        // Three QSOs with Enter sending: each message goes to a keyer with
        // no contact, and none shows as being sent, not even for a moment.
        QStringList shown;
        const auto seen = QObject::connect(&ui.keyingLink(), &KeyingLink::panelChanged,
                                           &ui.mainWindow(), [&] { shown << panel(); });
        for (const char* call : {"SM5ABC", "OH2XYZ", "LA9AA"}) {
            typeQso(QLatin1String(call), QStringLiteral("5"), QStringLiteral("JO89"));
            EXPECT_FALSE(ui.keyingLink().sending()) << call;
            EXPECT_EQ(panel(), kNoContact) << call;
        }
        QObject::disconnect(seen);
        for (const QString& p : shown)
            EXPECT_FALSE(p.startsWith(QStringLiteral("Sänder:"))) << p.toStdString();
        EXPECT_TRUE(logText().endsWith(QStringLiteral("LA9AA         599    5 JO89")))
            << "logging went on";
    }
}

TEST_F(KeyingWithCwdaemon, ADaemonBackAfterMessagesIntoItsDeadPortIsFoundAgainSoon) {
    // Messages sent into the dead port do not lengthen the wait: the
    // daemon started again is picked up within the keyer's retries.
    const quint16 port = freeUdpPort();
    Cwdaemon daemon(port);
    ASSERT_TRUE(daemon.start());
    use(port, 18);
    ASSERT_TRUE(waitFor([&] { return panel() == QStringLiteral("cwdaemon"); }));
    daemon.kill();
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    for (int i = 0; i < 5; ++i)
        key(ui.find(entryRow::workedCallField), Qt::Key_F3);
    ASSERT_TRUE(waitFor([&] { return panel() == kNoContact; }, 3000));
    Cwdaemon again(port);
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(waitFor([&] { return panel() == QStringLiteral("cwdaemon"); }, 12'000))
        << panel().toStdString();
}

TEST_F(KeyingWithCwdaemon, ADaemonThatTakesRequestsButNeverAnswersIsNoContact) {
    StandInDaemon hung;
    ASSERT_TRUE(hung.listening());
    hung.setSilent(true);
    use(hung.port(), 60);
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_F9);
    EXPECT_EQ(panel(), QStringLiteral("Sänder: ?"));
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5ABC"));
    EXPECT_TRUE(waitFor([&] { return hung.texts().contains("?"); }));
    // No answer within a generous time of the message's end.
    ASSERT_TRUE(waitFor([&] { return panel() == kNoContact; }));
    EXPECT_FALSE(ui.keyingLink().sending());
    // Esc has its own meaning again.
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QString());
}

// The keyer alone against a stand-in daemon that answers when told.
TEST(CwdaemonKeyerAlone, TheAnswerOfAStoppedMessageDoesNotEndTheNext) {
    StandInDaemon daemon;
    ASSERT_TRUE(daemon.listening());
    CwdaemonKeyer keyer(QStringLiteral("127.0.0.1"), daemon.port(), CwdaemonKeyer::Timing{},
                        nullptr);
    // The first question, answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.answered() == 1; }, 5000));
    daemon.setHoldMs(100);
    keyer.send(QStringLiteral("CQ"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.texts().contains("CQ"); }, 5000));
    keyer.abort();
    EXPECT_FALSE(keyer.sending());
    daemon.setHoldMs(60'000);
    keyer.send(QStringLiteral("TEST"));
    // The stopped message's answer comes in while the next is keyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.answered() == 2; }, 5000));
    QTest::qWait(100);
    EXPECT_TRUE(keyer.sending());
    EXPECT_TRUE(keyer.answers());
    EXPECT_EQ(daemon.received().last(), QByteArray("TEST"));
}

TEST(CwdaemonKeyerAlone, ControlCharactersNeverLeaveAsPartOfAMessage) {
    StandInDaemon daemon;
    CwdaemonKeyer keyer(QStringLiteral("127.0.0.1"), daemon.port(), nullptr);
    keyer.send(QStringLiteral("CQ\x1b"
                              "4\tTEST"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.texts().size() == 1; }, 5000));
    EXPECT_EQ(daemon.texts().first(), QByteArray("CQ4TEST"));
    EXPECT_FALSE(daemon.received().contains(QByteArray("\x1b"
                                                       "4")));
}

} // namespace
} // namespace kvist::testing
