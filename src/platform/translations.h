// Qt's own Swedish texts for the dialogs Qt draws itself (open and save,
// the question before a file is replaced, the standard buttons), so that they
// speak Swedish like the rest of the program.
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace kvist {

// Loads Qt's Swedish translation from Qt's translations folder and installs
// it in `app`. Returns the installed translator (owned by `app`), or nullptr
// when the translation is not there: then nothing changes and Qt's dialogs
// keep their English texts.
QTranslator* installSwedishTranslation(QCoreApplication& app);
// The same from another folder.
QTranslator* installSwedishTranslation(QCoreApplication& app, const QString& folder);

// The program's own Swedish catalogue for the Qt texts it shows that Qt's
// catalogue lacks (the log view's context menu, parts of the file and print
// dialogs), built into the program. Installed after Qt's, it is asked first
// and holds nothing Qt's has. Returns the translator (owned by `app`).
QTranslator* installOwnQtTranslation(QCoreApplication& app);

} // namespace kvist
