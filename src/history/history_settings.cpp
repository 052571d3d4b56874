/*
 * Loads and saves the chosen file paths in an INI settings file, opening it anew on each call.
 */
#include "history/history_settings.h"

#include <QSettings>

namespace kvist {

namespace {
const QString kGroup = QStringLiteral("history");
} // namespace

HistorySettings loadHistorySettings(const QString& file) {
    HistorySettings h;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    h.files = s.value(QStringLiteral("files")).toStringList();
    h.files.removeAll(QString());
    s.endGroup();
    return h;
}

bool saveHistoryFiles(const QString& file, const QStringList& files) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(QStringLiteral("files"), files);
    s.endGroup();
    // Writes the change out now, so that status() below can tell of a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace kvist
