/*
 * Reads and writes the radio choice in the "rig" group of an INI file. Loading is all or nothing:
 * values gather in a local RigSettings that reaches the caller only if none was bad, otherwise the
 * defaults go back with a problem text.
 */
#include "rig/rig_settings.h"

#include "platform/app_paths.h"
#include "platform/settings_values.h"

#include <QSettings>

namespace kvist {

namespace {

const QString kGroup = QStringLiteral("rig");

// These words are the file format: loadRigSettings compares against the same ones,
// case-sensitively.
QString connectionName(RigConnection c) {
    switch (c) {
    case RigConnection::Hamlib:
        return QStringLiteral("hamlib");
    case RigConnection::Rigctld:
        return QStringLiteral("rigctld");
    case RigConnection::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

QString defaultRigSettingsFile() {
    return AppPaths::forThisProgram().settingsFile;
}

LoadedRigSettings loadRigSettings(const QString& file) {
    LoadedRigSettings loaded;
    QSettings s(file, QSettings::IniFormat);
    // A file that does not exist yet is no error to QSettings; its missing keys then give no radio
    // and an empty problem.
    if (s.status() != QSettings::NoError) {
        loaded.problem = QStringLiteral("Rigginställningen i %1 kunde inte läsas.").arg(file);
        return loaded;
    }
    s.beginGroup(kGroup);
    RigSettings r;
    bool bad = false;
    const QString connection = s.value(QStringLiteral("connection")).toString().trimmed();
    if (connection.isEmpty() || connection == QLatin1String("none"))
        r.connection = RigConnection::None;
    else if (connection == QLatin1String("hamlib"))
        r.connection = RigConnection::Hamlib;
    else if (connection == QLatin1String("rigctld"))
        r.connection = RigConnection::Rigctld;
    else
        bad = true;
    // The same `bad` flag passes through all the numeric reads and is checked once, after the
    // group is closed.
    r.model = storedInt(s, QStringLiteral("model"), 0, 0, 1'000'000'000, bad);
    r.port = s.value(QStringLiteral("port")).toString();
    r.speed = storedInt(s, QStringLiteral("speed"), 0, 0, 10'000'000, bad);
    // Without this test a missing key would replace the default "localhost" with an empty string.
    if (s.contains(QStringLiteral("host")))
        r.host = s.value(QStringLiteral("host")).toString();
    r.tcpPort = storedInt(s, QStringLiteral("tcpPort"), kRigctldDefaultPort, 1, 65535, bad);
    s.endGroup();
    if (bad) {
        loaded.problem = QStringLiteral("Rigginställningen i %1 är skadad.").arg(file);
        return loaded;
    }
    loaded.settings = r;
    return loaded;
}

bool saveRigSettings(const QString& file, const RigSettings& r) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    // All fields are written whatever the connection, so details of the kind not in use are
    // remembered too.
    s.setValue(QStringLiteral("connection"), connectionName(r.connection));
    s.setValue(QStringLiteral("model"), r.model);
    s.setValue(QStringLiteral("port"), r.port);
    s.setValue(QStringLiteral("speed"), r.speed);
    s.setValue(QStringLiteral("host"), r.host);
    s.setValue(QStringLiteral("tcpPort"), r.tcpPort);
    s.endGroup();
    // QSettings otherwise delays writing; syncing now makes status() tell whether the file was
    // really written.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace kvist
