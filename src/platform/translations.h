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

} // namespace kvist
