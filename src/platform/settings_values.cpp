/*
 * Reads a number by way of its text, so that anything unreadable gives the fallback and a warning
 * flag instead of 0.
 */
#include "platform/settings_values.h"

#include <QSettings>

namespace kvist {

int storedInt(const QSettings& s, const QString& key, int fallback, int low, int high, bool& bad) {
    if (!s.contains(key))
        return fallback;
    bool ok = false;
    const int v = s.value(key).toString().trimmed().toInt(&ok);
    if (!ok || v < low || v > high) {
        // The flag is set here but not cleared anywhere, so one `bad` can gather the outcome of
        // several reads.
        bad = true;
        return fallback;
    }
    return v;
}

} // namespace kvist
