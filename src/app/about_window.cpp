#include "app/about_window.h"

namespace kvist {

TForm5::TForm5(TForm1&) : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Om Kvistlogg"));
}

} // namespace kvist
