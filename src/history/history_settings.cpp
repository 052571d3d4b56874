/*
 * Reads and writes one group of an INI file through a short-lived QSettings in each function. The
 * two savers write different keys, so storing the files leaves the window's state alone and the
 * other way round.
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
    // Empty strings name no file and would only give a problem when loaded.
    h.files.removeAll(QString());
    h.windowOpen = s.value(QStringLiteral("windowOpen"), false).toBool();
    h.windowGeometry = s.value(QStringLiteral("windowGeometry")).toByteArray();
    s.endGroup();
    return h;
}

bool saveHistoryFiles(const QString& file, const QStringList& files) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(QStringLiteral("files"), files);
    s.endGroup();
    // Writes at once, so that status() below tells how the write went.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool saveHistoryWindow(const QString& file, bool open, const QByteArray& geometry) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(QStringLiteral("windowOpen"), open);
    s.setValue(QStringLiteral("windowGeometry"), geometry);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace kvist
