// The keyer's choice in the settings file: nothing chosen until the user
// chooses, every choice read back as it was written, a damaged file used
// for nothing, and the other parts' settings left alone.
#include "keying/keying_settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace kvist {
namespace {

// Checks that keyer choices survive a trip through an INI file. Each test gets a fresh temporary
// directory, so no settings carry over from one test to the next. Files are filled through the
// save functions or with raw QSettings keys, then read back to compare the settings, the problem
// text and whether sending is enabled.
class KeyingSettingsFile : public ::testing::Test {
  protected:
    // Only builds the path: the file does not exist until a test writes it, so a load before that
    // must give defaults without reporting a problem.
    QString file() const { return dir.filePath(QStringLiteral("Kvistlogg.conf")); }
    QTemporaryDir dir;
};

TEST_F(KeyingSettingsFile, NothingIsChosenUntilTheUserChooses) {
    const LoadedKeyingSettings loaded = loadKeyingSettings(file());
    EXPECT_TRUE(loaded.problem.isEmpty());
    const KeyingSettings& s = loaded.settings;
    EXPECT_EQ(s.keyer, KeyerKind::None);
    EXPECT_FALSE(s.voice);
    EXPECT_FALSE(s.sends());
    EXPECT_FALSE(s.enterSends);
    EXPECT_EQ(s.host, QStringLiteral("localhost"));
    EXPECT_EQ(s.udpPort, 6789);
    EXPECT_EQ(s.wpm, kDefaultWpm);
    ASSERT_EQ(s.cwMessages.size(), kMessageCount);
    EXPECT_EQ(s.cwMessages[0], QStringLiteral("CQ TEST {MYCALL} {MYCALL} TEST"));
    // A list of kMessageCount empty strings, so this checks both the length and that no slot has a
    // file.
    EXPECT_EQ(s.voiceFiles, QStringList(kMessageCount));
}

TEST_F(KeyingSettingsFile, EveryChoiceIsReadBackAsWritten) {
    KeyingSettings daemon;
    daemon.keyer = KeyerKind::Cwdaemon;
    daemon.host = QStringLiteral("192.168.1.20");
    daemon.udpPort = 6790;
    daemon.wpm = 32;
    daemon.enterSends = true;

    KeyingSettings winkeyer;
    winkeyer.keyer = KeyerKind::Winkeyer;
    winkeyer.device = QStringLiteral("/dev/ttyUSB1");
    winkeyer.wpm = kMinWpm;

    // Messages edited, the last ones emptied, a comma and a quote in them.
    KeyingSettings edited;
    edited.keyer = KeyerKind::RigKeyer;
    edited.wpm = kMaxWpm;
    edited.cwMessages[0] = QStringLiteral("CQ MT, {MYCALL} \"TEST\"");
    for (int i = 5; i < kMessageCount; ++i)
        edited.cwMessages[i].clear();

    KeyingSettings voice;
    voice.voice = true;
    voice.voiceFiles[0] = QStringLiteral("/home/op/röst/cq.wav");
    // Slot 0 belongs to F3, so slot 9 is F12. The comma must come back as part of the name, though
    // INI lists are split at commas.
    voice.voiceFiles[9] = QStringLiteral("/home/op/röst/f12, sist.wav");

    const std::pair<const char*, KeyingSettings> cases[] = {
        {"cwdaemon", daemon}, {"winkeyer", winkeyer}, {"edited", edited}, {"voice", voice}};
    // The cases share one file that is not removed between them, so each save must also replace
    // what the previous case left there.
    for (const auto& [name, written] : cases) {
        ASSERT_TRUE(saveKeyingSettings(file(), written)) << name;
        const LoadedKeyingSettings loaded = loadKeyingSettings(file());
        EXPECT_TRUE(loaded.problem.isEmpty()) << name;
        EXPECT_EQ(loaded.settings, written) << name;
    }
}

TEST_F(KeyingSettingsFile, TheSpeedAloneIsRemembered) {
    KeyingSettings s;
    s.keyer = KeyerKind::Cwdaemon;
    s.cwMessages[1] = QStringLiteral("DE {MYCALL}");
    ASSERT_TRUE(saveKeyingSettings(file(), s));
    ASSERT_TRUE(saveKeyingSpeed(file(), 31));
    s.wpm = 31;
    EXPECT_EQ(loadKeyingSettings(file()).settings, s);
}

TEST_F(KeyingSettingsFile, ADamagedChoiceSendsNothing) {
    // 70000 does not fit in 16 bits; cut down it would pass as port 4464 (70000 - 65536).
    const std::pair<const char*, const char*> cases[] = {
        {"keyer", "morsemaskin"}, {"udpPort", "0"}, {"udpPort", "70000"}, {"wpm", "2"},
        {"wpm", "fast"},
    };
    for (auto [key, value] : cases) {
        QFile::remove(file());
        {
            // The inner block destroys this object before the load, which gets the values written
            // to disk.
            QSettings s(file(), QSettings::IniFormat);
            // A valid keyer comes first, so that only the damaged value can be what stops sending.
            // In the "keyer" case the next line overwrites it.
            s.setValue(QStringLiteral("keying/keyer"), QStringLiteral("cwdaemon"));
            s.setValue(QStringLiteral("keying/") + QLatin1String(key), QLatin1String(value));
        }
        const LoadedKeyingSettings loaded = loadKeyingSettings(file());
        EXPECT_FALSE(loaded.problem.isEmpty()) << key << "=" << value;
        EXPECT_FALSE(loaded.settings.sends()) << key << "=" << value;
    }
}

TEST_F(KeyingSettingsFile, OtherPartsSettingsStay) {
    {
        QSettings s(file(), QSettings::IniFormat);
        s.setValue(QStringLiteral("rig/connection"), QStringLiteral("rigctld"));
        s.setValue(QStringLiteral("history/files"), QStringList{QStringLiteral("/a.txt")});
    }
    KeyingSettings k;
    k.keyer = KeyerKind::Cwdaemon;
    ASSERT_TRUE(saveKeyingSettings(file(), k));
    QSettings s(file(), QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("rig/connection")).toString(), QStringLiteral("rigctld"));
    // QSettings reads a one-entry INI list back as a plain string; toStringList makes it a list
    // again.
    EXPECT_EQ(s.value(QStringLiteral("history/files")).toStringList(),
              QStringList{QStringLiteral("/a.txt")});
}

} // namespace
} // namespace kvist
