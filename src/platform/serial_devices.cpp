/*
 * Lists the device files in /dev one name pattern at a time, so the order of the patterns is the
 * order of the kinds.
 */
#include "platform/serial_devices.h"

#include <QDir>

#include <algorithm>

namespace kvist {

QStringList serialDevices() {
    QStringList found;
    const QDir dev(QStringLiteral("/dev"));
    for (const char* pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        // Device nodes are no regular files: without QDir::System they would be left out.
        QStringList names =
            dev.entryList({QLatin1String(pattern)}, QDir::System | QDir::Files, QDir::Name);
        // Within a kind the shorter name has the smaller number: ttyS9 comes before ttyS10, which
        // plain text order would put first.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const QString& n : names)
            found << dev.filePath(n);
    }
    return found;
}

} // namespace kvist
