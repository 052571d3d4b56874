// The call history files the operator chose and the partial-call window's
// place, kept in the program's settings file beside the radio's choice.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kvist {

struct HistorySettings {
    QStringList files;
    bool windowOpen = false;
    QByteArray windowGeometry;
};

HistorySettings loadHistorySettings(const QString& file);
// False when the file could not be written.
bool saveHistoryFiles(const QString& file, const QStringList& files);
bool saveHistoryWindow(const QString& file, bool open, const QByteArray& geometry);

} // namespace kvist
