// Where the program keeps its files.
#pragma once

#include <QString>

namespace kvist {

struct AppPaths {
    // Folder of the program file, with its trailing separator.
    QString programFolder;
    // The user's data folder for the program (used when the program folder
    // cannot be written), with its trailing separator.
    QString dataFolder;
    // The file the program's settings are kept in between runs (the radio).
    QString settingsFile;

    // The paths of the running program.
    static AppPaths forThisProgram();
};

} // namespace kvist
