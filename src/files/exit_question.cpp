#include "files/exit_question.h"

namespace kvist {

TForm3::TForm3(TForm1&) : QDialog(nullptr) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Avsluta"));
}

SaveAnswer TForm3::ask() { return SaveAnswer::Cancel; }

} // namespace kvist
