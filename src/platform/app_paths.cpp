/*
 * Works out the three paths from Qt's application and standard locations; the program folder is
 * known only once the QCoreApplication object exists.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace kvist {

// Adds a slash only where none stands, so "/opt/x" and "/opt/x/" both give "/opt/x/" and a file
// name can be appended directly.
static QString withSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

AppPaths AppPaths::forThisProgram() {
    AppPaths p;
    p.programFolder = withSeparator(QCoreApplication::applicationDirPath());
    p.dataFolder =
        withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      QStringLiteral("/Kvistlogg"));
    // Organisation and application are both "Kvistlogg": the file is
    // ~/.config/Kvistlogg/Kvistlogg.conf (or under $XDG_CONFIG_HOME).
    p.settingsFile = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                               QStringLiteral("Kvistlogg"), QStringLiteral("Kvistlogg"))
                         .fileName();
    return p;
}

} // namespace kvist
