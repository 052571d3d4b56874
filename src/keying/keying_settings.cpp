/*
 * Reads and writes one group of an INI file, with a QSettings object made anew for each call.
 * Loading is all or nothing: values gather in a local KeyingSettings and reach the caller only if
 * none was found bad, otherwise the defaults go back with a problem text. Saving writes the whole
 * choice or the speed alone, and success is judged by the status after sync().
 */
#include "keying/keying_settings.h"

#include "platform/qt_text.h"
#include "platform/settings_values.h"

#include <QSettings>

namespace kvist {

namespace {

const QString kGroup = QStringLiteral("keying");

struct KindName {
    KeyerKind kind;
    const char* name;
};
// These names are the file format: with one changed, files that hold the old name load as damaged.
constexpr KindName kKinds[] = {{KeyerKind::None, "none"},
                               {KeyerKind::Cwdaemon, "cwdaemon"},
                               {KeyerKind::Winkeyer, "winkeyer"},
                               {KeyerKind::RigKeyer, "rig"}};

QString kindName(KeyerKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return QStringLiteral("none");
}

// A list of exactly kMessageCount texts: missing ones from `fallback`.
QStringList storedTexts(const QSettings& s, const QString& key, const QStringList& fallback) {
    if (!s.contains(key))
        return fallback;
    QStringList texts = s.value(key).toStringList();
    // The list's size is also the index of the next missing text: with 8 stored, numbers 8 and 9
    // come from `fallback`. With 12 stored, mid() keeps the first 10.
    while (texts.size() < kMessageCount)
        texts << fallback.value(texts.size());
    return texts.mid(0, kMessageCount);
}

} // namespace

QStringList KeyingSettings::defaultMessageTexts() {
    QStringList texts;
    for (const Text& t : defaultCwMessages())
        texts << toQ(t);
    return texts;
}

LoadedKeyingSettings loadKeyingSettings(const QString& file) {
    LoadedKeyingSettings loaded;
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        loaded.problem = QStringLiteral("Nycklingens inställning i %1 kunde inte läsas.").arg(file);
        return loaded;
    }
    s.beginGroup(kGroup);
    KeyingSettings k;
    // Starts as true so that a keyer name not in kKinds counts as damage. A missing or blank name
    // clears it and leaves None, as in a file with no choice yet.
    bool bad = true;
    const QString kind = s.value(QStringLiteral("keyer")).toString().trimmed();
    if (kind.isEmpty())
        bad = false;
    for (const KindName& n : kKinds)
        if (kind == QLatin1String(n.name)) {
            k.keyer = n.kind;
            bad = false;
        }
    // Asked for first, since a plain read of a missing key would replace the default "localhost"
    // with an empty string.
    if (s.contains(QStringLiteral("host")))
        k.host = s.value(QStringLiteral("host")).toString();
    k.udpPort = storedInt(s, QStringLiteral("udpPort"), kCwdaemonDefaultPort, 1, 65535, bad);
    k.device = s.value(QStringLiteral("device")).toString();
    k.voice = s.value(QStringLiteral("voice"), false).toBool();
    k.wpm = storedInt(s, QStringLiteral("wpm"), kDefaultWpm, kMinWpm, kMaxWpm, bad);
    k.enterSends = s.value(QStringLiteral("enterSends"), false).toBool();
    k.cwMessages = storedTexts(s, QStringLiteral("cwMessages"), k.cwMessages);
    k.voiceFiles = storedTexts(s, QStringLiteral("voiceFiles"), k.voiceFiles);
    s.endGroup();
    if (bad) {
        loaded.problem = QStringLiteral("Nycklingens inställning i %1 är skadad.").arg(file);
        return loaded;
    }
    loaded.settings = k;
    return loaded;
}

bool saveKeyingSettings(const QString& file, const KeyingSettings& k) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(QStringLiteral("keyer"), kindName(k.keyer));
    s.setValue(QStringLiteral("host"), k.host);
    s.setValue(QStringLiteral("udpPort"), k.udpPort);
    s.setValue(QStringLiteral("device"), k.device);
    s.setValue(QStringLiteral("voice"), k.voice);
    s.setValue(QStringLiteral("wpm"), k.wpm);
    s.setValue(QStringLiteral("enterSends"), k.enterSends);
    s.setValue(QStringLiteral("cwMessages"), k.cwMessages);
    s.setValue(QStringLiteral("voiceFiles"), k.voiceFiles);
    s.endGroup();
    // QSettings may put off writing; without sync() the status would not yet tell whether the file
    // could be written.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool saveKeyingSpeed(const QString& file, int wpm) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    // The other keys of the group keep what the file holds.
    s.setValue(QStringLiteral("wpm"), wpm);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace kvist
