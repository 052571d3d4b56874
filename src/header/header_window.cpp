// The main window's side of the log header.
#include "app/main_window.h"
#include "header/new_log_dialog.h"

namespace kvist {

void TForm1::wireHeader() {
    bind(New1, &TForm1::New1Click);
}

void TForm1::New1Click() {
    // The dialog is up before the profiles are read, so a file that cannot
    // be read still leaves the user with the dialog to type into.
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    Form2->LoadCallBook();
}

} // namespace kvist
