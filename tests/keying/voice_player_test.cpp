// The voice player with Qt Multimedia on the test machine, which has no
// sound card: the player still plays in real time and ends each file. The
// transmitter is a rigctld's dummy rig, read back with rigctl.
#include "keying/voice_player.h"
#include "rig/rig_control.h"
#include "rig/rig_test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

namespace kvist::testing {
namespace {

// A mono 16-bit 8 kHz WAV file of a 600 Hz tone, `ms` long.
bool writeTone(const QString& path, int ms) {
    constexpr int rate = 8000;
    const quint32 samples = rate * ms / 1000;
    QByteArray data;
    auto u32 = [&](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        data.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto u16 = [&](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        data.append(reinterpret_cast<const char*>(&le), 2);
    };
    data.append("RIFF");
    u32(36 + samples * 2);
    data.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    data.append("data");
    u32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        u16(static_cast<quint16>(static_cast<qint16>(8000 * std::sin(2 * M_PI * 600 * i / rate))));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Folder {
    Folder() {
        EXPECT_TRUE(writeTone(path("cq.wav"), 300));
        EXPECT_TRUE(writeTone(path("nr.wav"), 300));
        EXPECT_TRUE(writeTone(path("long.wav"), 20'000));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Every step of a player, in order: "ptt ok" for each answer of the radio
// to a PTT call, "start NAME" when a file begins, "sending 0/1", "contact 0/1".
struct Journal {
    Journal(VoicePlayer& player, RigControl* rig) {
        QObject::connect(&player, &VoicePlayer::started, &player,
                         [this](const QString& p) { add("start " + p.section('/', -1)); });
        QObject::connect(&player, &Keyer::sendingChanged, &player,
                         [this](bool s) { add(s ? "sending 1" : "sending 0"); });
        QObject::connect(&player, &Keyer::contactChanged, &player,
                         [this](bool a, const QString& d) {
                             add(a ? "contact 1" : "contact 0");
                             details << d;
                         });
        if (rig)
            QObject::connect(rig, &RigControl::commandDone, &player,
                             [this](RigControl::Command c, bool ok, const QString&) {
                                 if (c == RigControl::Command::Ptt)
                                     add(ok ? "ptt ok" : "ptt failed");
                             });
    }
    void add(const QString& step) { steps << step; }
    // The steps as one line, readable in a failure.
    std::string line() const { return steps.join(QStringLiteral(", ")).toStdString(); }
    // Waits for the radio's answer to the PTT call that ends a run.
    bool pttAnswers(int n) {
        return waitFor([&] { return steps.count(QStringLiteral("ptt ok")) == n; });
    }
    QStringList steps;
    QStringList details;
};

// A rigctld whose dummy rig has a transmitter, and a control connected to it.
struct Transmitter {
    Transmitter() {
        started = daemon.start({QStringLiteral("-P"), QStringLiteral("RIG")});
        rig.configure(rigctldAt(daemon.port()));
        started = started && waitFor([&] { return rig.state() == RigControl::State::Connected; });
    }
    QString ptt() { return daemon.ask({QStringLiteral("t")}); }
    Rigctld daemon;
    RigControl rig{fastRigTiming(), nullptr};
    bool started = false;
};

TEST(VoicePlayer, PlaysQueuedFilesOneAfterTheOther) {
    Folder f;
    VoicePlayer player(nullptr);
    Journal j(player, nullptr);
    player.send(f.path("cq.wav"));
    player.send(f.path("nr.wav"));
    EXPECT_TRUE(player.sending());
    ASSERT_TRUE(waitFor([&] { return !player.sending(); }));
    EXPECT_EQ(j.line(), "sending 1, start cq.wav, start nr.wav, sending 0");
}

TEST(VoicePlayer, KeysTheTransmitterAroundARunOfFiles) {
    Folder f;
    Transmitter tx;
    ASSERT_TRUE(tx.started);
    VoicePlayer player(&tx.rig);
    Journal j(player, &tx.rig);
    player.send(f.path("cq.wav"));
    player.send(f.path("nr.wav"));
    ASSERT_TRUE(waitFor([&] { return !player.sending(); }));
    ASSERT_TRUE(j.pttAnswers(2));
    // PTT on is answered before the first file starts; it stays on between
    // the files and goes off after the last.
    EXPECT_EQ(j.line(), "sending 1, ptt ok, start cq.wav, start nr.wav, sending 0, ptt ok");
    EXPECT_EQ(tx.ptt(), QStringLiteral("0"));
}

TEST(VoicePlayer, AbortStopsThePlayerAndDropsPtt) {
    Folder f;
    Transmitter tx;
    ASSERT_TRUE(tx.started);
    VoicePlayer player(&tx.rig);
    Journal j(player, &tx.rig);
    player.send(f.path("long.wav"));
    player.send(f.path("cq.wav"));
    ASSERT_TRUE(waitFor([&] { return j.steps.contains("start long.wav"); }));
    EXPECT_EQ(tx.ptt(), QStringLiteral("1"));

    player.abort();
    EXPECT_FALSE(player.sending());
    ASSERT_TRUE(j.pttAnswers(2));
    EXPECT_EQ(tx.ptt(), QStringLiteral("0"));
    // The queued file was dropped with the one playing.
    EXPECT_EQ(j.line(), "sending 1, ptt ok, start long.wav, sending 0, ptt ok");
}

TEST(VoicePlayer, AFileThatCannotBePlayedIsNamedAndPttStaysOff) {
    Folder f;
    QByteArray noise(4000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) % 251);
    ASSERT_TRUE(writeBytes(f.path("noise.wav"), noise));
    ASSERT_TRUE(writeBytes(f.path("empty.wav"), {}));

    for (const char* name : {"missing.wav", "noise.wav", "empty.wav"}) {
        SCOPED_TRACE(name);
        Transmitter tx;
        ASSERT_TRUE(tx.started);
        VoicePlayer player(&tx.rig);
        Journal j(player, &tx.rig);
        player.send(f.path(name));
        ASSERT_TRUE(waitFor([&] { return !player.sending(); }));
        EXPECT_EQ(j.line(), "sending 1, contact 0, sending 0");
        ASSERT_EQ(j.details.size(), 1);
        EXPECT_TRUE(j.details[0].contains(QString::fromLatin1(name))) << j.details[0].toStdString();
        EXPECT_EQ(tx.ptt(), QStringLiteral("0"));
    }
}

TEST(VoicePlayer, ADamagedWaveFileDropsPttAndTheNextOnePlays) {
    Folder f;
    // A RIFF WAVE header with no format and no samples behind it.
    ASSERT_TRUE(writeBytes(f.path("broken.wav"),
                           QByteArray("RIFF\x04\x10\0\0WAVEjunk", 16) + QByteArray(200, '\x55')));
    Transmitter tx;
    ASSERT_TRUE(tx.started);
    VoicePlayer player(&tx.rig);
    Journal j(player, &tx.rig);
    player.send(f.path("broken.wav"));
    player.send(f.path("cq.wav"));
    ASSERT_TRUE(waitFor([&] { return !player.sending(); }));
    ASSERT_TRUE(j.pttAnswers(4));
    // PTT off after the damaged file, on again for the next one, which
    // brings the contact back.
    EXPECT_EQ(j.line(), "sending 1, ptt ok, contact 0, ptt ok, ptt ok, contact 1, start cq.wav, "
                        "sending 0, ptt ok");
    ASSERT_FALSE(j.details.isEmpty());
    EXPECT_TRUE(j.details[0].contains(QStringLiteral("broken.wav")));
    EXPECT_EQ(tx.ptt(), QStringLiteral("0"));
}

TEST(VoicePlayer, ARadioThatKeysAgainTakesBackItsRefusal) {
    // rigctld's dummy rig without a PTT of its own refuses it: the file is
    // played all the same (a radio keyed by VOX) and the refusal is told.
    Folder f;
    Rigctld daemon;
    ASSERT_TRUE(daemon.start());
    RigControl rig(fastRigTiming(), nullptr);
    rig.configure(rigctldAt(daemon.port()));
    ASSERT_TRUE(waitFor([&] { return rig.state() == RigControl::State::Connected; }));
    VoicePlayer player(&rig);
    player.setPttWaitMs(200);
    Journal j(player, &rig);
    player.send(f.path("cq.wav"));
    ASSERT_TRUE(waitFor([&] { return !player.sending(); }));
    ASSERT_TRUE(j.steps.contains(QStringLiteral("contact 0"))) << j.line();
    EXPECT_TRUE(j.details.last().startsWith(QStringLiteral("Riggen slår inte på sändaren")));
    EXPECT_TRUE(j.steps.contains(QStringLiteral("start cq.wav"))) << j.line();

    // rigctld started again with the rig's PTT: the next message keys the
    // transmitter, and that success ends the fault and its hint.
    daemon.kill();
    ASSERT_TRUE(daemon.start({QStringLiteral("-P"), QStringLiteral("RIG")}));
    ASSERT_TRUE(waitFor([&] { return rig.state() == RigControl::State::Connected; }));
    j.steps.clear();
    j.details.clear();
    player.send(f.path("nr.wav"));
    ASSERT_TRUE(waitFor([&] { return !player.sending(); }));
    ASSERT_TRUE(j.pttAnswers(2)) << j.line();
    // (The player hears the radio's answer before the journal does.)
    EXPECT_EQ(j.line(), "sending 1, contact 1, ptt ok, start nr.wav, sending 0, ptt ok");
    ASSERT_EQ(j.details.size(), 1);
    EXPECT_TRUE(j.details[0].isEmpty()) << "no hint is left";
}

} // namespace
} // namespace kvist::testing
