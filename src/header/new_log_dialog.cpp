#include "header/new_log_dialog.h"

namespace kvist {

TForm2::TForm2(TForm1& form1) : QWidget(nullptr, Qt::Window), form1_(form1) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Ny logg"));
    resize(498, 339);
}

} // namespace kvist
