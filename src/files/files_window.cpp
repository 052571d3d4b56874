// The main window's file commands.
#include "app/main_window.h"

namespace kvist {

void TForm1::wireFiles() {}
void TForm1::mnOpenClick() {}
void TForm1::SaveAs1Click() {}
void TForm1::mnSaveClick() {}
void TForm1::mnExitClick() { close(); }
bool TForm1::FormCloseQuery() { return true; }
bool TForm1::ConfirmDiscardLog() { return true; }

} // namespace kvist
