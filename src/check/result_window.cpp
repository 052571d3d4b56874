#include "check/result_window.h"

namespace kvist {

TForm6::TForm6(TForm1&) : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Resultat"));
    setGeometry(174, 299, 505, 239);
}

} // namespace kvist
