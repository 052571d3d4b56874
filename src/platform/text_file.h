// Whole files, read and written in one go. Writing replaces the target
// atomically, as core/atomic_file.h does for every file the programs write.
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
