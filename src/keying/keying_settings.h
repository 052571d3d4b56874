// The keyer the operator chose in the "Nyckling" dialog, the messages on
// F3-F12 and the speed, and where they are remembered between runs: the
// program's settings file, beside the radio's choice.
#pragma once

#include "keying/messages.h"

#include <QString>
#include <QStringList>

namespace kvist {

enum class KeyerKind {
    None,     // no keyer (the default): the function keys send nothing
    Cwdaemon, // cwdaemon over UDP, on this computer or another
    Winkeyer, // a Winkeyer on a serial port
    RigKeyer, // the radio's own keyer, through the rig connection of "Rigg..."
};

inline constexpr int kCwdaemonDefaultPort = 6789;

struct KeyingSettings {
    KeyerKind keyer = KeyerKind::None;
    // cwdaemon: where it listens.
    QString host = QStringLiteral("localhost");
    int udpPort = kCwdaemonDefaultPort;
    // Winkeyer: its serial device, such as /dev/ttyUSB0.
    QString device;
    // In a phone log the function keys play WAV files (PTT through the rig
    // connection when there is one).
    bool voice = false;
    int wpm = kDefaultWpm;
    // Enter in the worked-call field sends the exchange (F5), Enter that
    // logs a QSO sends the thanks (F6).
    bool enterSends = false;
    // kMessageCount each, F3 first.
    QStringList cwMessages = defaultMessageTexts();
    QStringList voiceFiles = QStringList(kMessageCount);

    // Something sends: the function keys, Esc and Page Up/Down have a use.
    bool sends() const { return keyer != KeyerKind::None || voice; }

    static QStringList defaultMessageTexts();
    bool operator==(const KeyingSettings&) const = default;
};

struct LoadedKeyingSettings {
    KeyingSettings settings;
    // Empty when the file was read (or holds no choice yet); otherwise why
    // the choice could not be used. Nothing is sent until the user chooses
    // again.
    QString problem;
};

LoadedKeyingSettings loadKeyingSettings(const QString& file);
// False when the file could not be written.
bool saveKeyingSettings(const QString& file, const KeyingSettings& settings);
// Only the speed, as the operator changes it while sending.
bool saveKeyingSpeed(const QString& file, int wpm);

} // namespace kvist
