// Reading values back from the program's settings file, where a hand edit or
// an older version may have left something that is not what was written.
#pragma once

#include <QString>

class QSettings;

namespace kvist {

// A whole number stored under `key`, or `fallback` when the key is absent.
// Sets `bad` when the value is there but is no number within [low, high].
int storedInt(const QSettings& s, const QString& key, int fallback, int low, int high, bool& bad);

} // namespace kvist
