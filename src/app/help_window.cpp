#include "app/help_window.h"

#include "app/main_window.h"

namespace kvist {

TForm4::TForm4(TForm1&) : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Help"));
    resize(574, 317);
}

void TForm1::wireHelp() {}
void TForm1::Help2Click() {}
void TForm1::Om1Click() {}

} // namespace kvist
