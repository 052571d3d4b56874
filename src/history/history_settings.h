// The call history files the operator chose, kept in the program's settings
// file beside the radio's choice (the "Kontroll" window's place beside them,
// by SideWindow).
#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

struct HistorySettings {
    QStringList files;
};

HistorySettings loadHistorySettings(const QString& file);
// False when the file could not be written.
bool saveHistoryFiles(const QString& file, const QStringList& files);

} // namespace kvist
