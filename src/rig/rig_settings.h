// The radio the program reads its frequency from, as the user chose it in
// the "Rigg" dialog, and where that choice is remembered between runs.
#pragma once

#include <QString>

namespace kvist {

enum class RigConnection {
    None,    // no radio (the default): the program works as it always has
    Hamlib,  // a radio on a port of this computer, through a Hamlib model
    Rigctld, // a rigctld daemon over the network
};

inline constexpr int kRigctldDefaultPort = 4532;

struct RigSettings {
    RigConnection connection = RigConnection::None;
    // Hamlib: the model number, the radio's port (a serial device such as
    // /dev/ttyUSB0) and the serial speed in baud (0 keeps the model's own).
    int model = 0;
    QString port;
    int speed = 0;
    // rigctld: where it listens.
    QString host = QStringLiteral("localhost");
    int tcpPort = kRigctldDefaultPort;

    bool operator==(const RigSettings&) const = default;
};

// The file the choice is kept in: the user's config folder,
// ~/.config/Kvistlogg/Kvistlogg.conf (or $XDG_CONFIG_HOME/Kvistlogg/...).
QString defaultRigSettingsFile();

struct LoadedRigSettings {
    RigSettings settings;
    // Empty when the file was read (or is not there yet); otherwise why it
    // could not be used. The file is then left as it is: no radio is used
    // until the user chooses one again.
    QString problem;
};

LoadedRigSettings loadRigSettings(const QString& file);
// False when the file could not be written.
bool saveRigSettings(const QString& file, const RigSettings& settings);

} // namespace kvist
