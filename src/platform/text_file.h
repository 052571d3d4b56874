// Whole files, read and written in one go. Writing replaces the target
// atomically: the bytes go to a file beside it, which is synced to the disk
// and then takes the target's name, and the folder is synced after that. So a
// crash or a full disk never leaves half a file, and a file written survives
// a power cut once the write has returned.
#pragma once

#include "core/text.h"

#include <QByteArray>
#include <QString>

namespace kvist {

// Throws FileOpenError ("Cannot open file "%s". %s").
QByteArray readFileBytes(const QString& path);
// Throws FileCreateError ("Cannot create file "%s". %s").
void writeFileBytes(const QString& path, const QByteArray& bytes);

// A log file as log text (Windows-1252, CR LF).
Text readLogFile(const QString& path);
void writeLogFile(const QString& path, TextView text);

} // namespace kvist
