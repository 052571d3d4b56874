// The band list following Hamlib's dummy rig inside the program, and the
// choice of radio remembered between runs.
#include "rig_harness.h"

#include "rig/hamlib_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace kvist::testing {
namespace {

struct Tuning {
    qint64 hz;
    // A band chosen by hand in the list just before.
    const char* byHand;
    const char* band;
    const char* panel;
};

const Tuning kTunings[] = {
    {3'525'000, nullptr, "3500", "3525,0 kHz"},
    {14'074'000, nullptr, "3500", "14074,0 kHz utanför 80/40 m"},
    {7'010'000, nullptr, "7000", "7010,0 kHz"},
    // The radio stays where it is: the hand's choice holds.
    {7'010'000, "3500", "3500", "7010,0 kHz"},
    // The radio is tuned: the list follows it again.
    {7'010'100, nullptr, "7000", "7010,1 kHz"},
    {3'800'001, nullptr, "7000", "3800,0 kHz utanför 80/40 m"},
    {3'800'000, nullptr, "3500", "3800,0 kHz"},
};

// Picks a band in the list with the keyboard, as the operator does.
void chooseByHand(QComboBox* list, const QString& band) {
    list->setFocus();
    const int target = list->findText(band);
    while (list->currentIndex() != target)
        QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

TEST(RigLink, TheBandListFollowsTheDummyRig) {
    RigHarness h;
    EXPECT_FALSE(h.panelShown());
    h.link.apply(dummyRig());
    EXPECT_TRUE(h.panelShown());

    // The dummy starts on 145 MHz: outside both bands, so no band is chosen.
    ASSERT_TRUE(waitFor([&] { return h.link.control().state() == RigControl::State::Connected; }));
    EXPECT_EQ(h.panel(), "145000,0 kHz utanför 80/40 m");
    EXPECT_EQ(h.bandList->currentIndex(), -1);

    QSignalSpy reads(&h.link.control(), &RigControl::frequencyRead);
    for (const Tuning& t : kTunings) {
        SCOPED_TRACE(t.hz);
        if (t.byHand)
            chooseByHand(h.bandList, QString::fromLatin1(t.byHand));
        reads.clear();
        h.link.control().tune(t.hz);
        // A reading of the new frequency taken after the hand's choice.
        ASSERT_TRUE(waitFor([&] {
            return std::any_of(reads.cbegin(), reads.cend(), [&](const QList<QVariant>& r) {
                return r.at(0).toLongLong() == t.hz;
            });
        }));
        EXPECT_EQ(h.band(), t.band);
        EXPECT_EQ(h.panel(), t.panel);
    }
    EXPECT_TRUE(h.dialogs.shown().empty());
}

TEST(RigLink, AModelHamlibDoesNotKnowIsReported) {
    RigHarness h;
    RigSettings unknown = dummyRig();
    unknown.model = 999'999;
    h.link.apply(unknown);
    ASSERT_TRUE(waitFor([&] { return h.link.control().state() == RigControl::State::Unusable; }));
    EXPECT_EQ(h.panel(), "Fel i rigginställningen");
    EXPECT_TRUE(h.rigPanel->toolTip().contains(QStringLiteral("999999")));
    EXPECT_TRUE(h.dialogs.shown().empty());
}

TEST(RigLink, TheChoiceIsRememberedBetweenRuns) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kvistlogg.conf"));
    ScriptedDialogs dialogs;
    RigSettings chosen;
    chosen.connection = RigConnection::Rigctld;
    // Nobody listens there: the link tries and keeps quiet.
    chosen.host = QStringLiteral("127.0.0.1");
    chosen.tcpPort = freeLoopbackPort();
    chosen.model = 3073;
    chosen.port = QStringLiteral("/dev/ttyUSB1");
    chosen.speed = 19200;
    {
        RigLink first(dialogs, file, fastRigTiming(), nullptr);
        first.start();
        EXPECT_EQ(first.control().state(), RigControl::State::Off);
        first.apply(chosen);
    }
    RigLink next(dialogs, file, fastRigTiming(), nullptr);
    next.start();
    EXPECT_EQ(next.control().settings(), chosen);
    EXPECT_TRUE(next.active());
    next.apply(RigSettings{});
    EXPECT_FALSE(next.active());
    EXPECT_TRUE(dialogs.shown().empty());

    // The program's own file lies in the user's config folder.
    EXPECT_EQ(defaultRigSettingsFile(), qEnvironmentVariable("XDG_CONFIG_HOME") +
                                            QStringLiteral("/Kvistlogg/Kvistlogg.conf"));
}

TEST(RigLink, ADamagedChoiceUsesNoRadioSaysSoAndKeepsTheFile) {
    const QByteArray damaged[] = {
        "[rig]\nconnection=telepathy\n",
        "[rig]\nconnection=rigctld\nhost=localhost\ntcpPort=99999\n",
        "[rig]\nconnection=hamlib\nmodel=IC-7300\n",
    };
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.constData());
        RigHarness h;
        const QString file = h.dir.filePath(QStringLiteral("Kvistlogg.conf"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        h.link.start();
        EXPECT_EQ(h.link.control().state(), RigControl::State::Off);
        EXPECT_TRUE(h.panelShown());
        EXPECT_EQ(h.panel(), "Fel i rigginställningen");
        EXPECT_TRUE(h.rigPanel->toolTip().contains(file));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        EXPECT_TRUE(h.dialogs.shown().empty());
    }
}

TEST(RigLink, AChoiceThatCannotBeSavedIsReportedAndUsedForThisRun) {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // A file where a folder should be: nothing can be written below it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString file = blocker + QStringLiteral("/Kvistlogg.conf");
    RigLink link(dialogs, file, fastRigTiming(), nullptr);
    link.start();
    link.apply(dummyRig());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0),
              QStringLiteral("Rigginställningen kunde inte sparas i %1.").arg(file));
    EXPECT_EQ(dialogs.shown().at(0).icon, MsgIcon::Error);
    EXPECT_EQ(link.control().settings(), dummyRig());
    EXPECT_TRUE(waitFor([&] { return link.control().state() == RigControl::State::Connected; }));
}

} // namespace
} // namespace kvist::testing
