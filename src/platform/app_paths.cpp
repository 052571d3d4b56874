#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kvist {

static QString withSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

AppPaths AppPaths::forThisProgram() {
    AppPaths p;
    p.programFolder = withSeparator(QCoreApplication::applicationDirPath());
    p.dataFolder = withSeparator(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Kvistlogg"));
    return p;
}

} // namespace kvist
