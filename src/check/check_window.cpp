// The main window's check and score commands.
#include "app/main_window.h"

namespace kvist {

void TForm1::wireCheck() {}
void TForm1::Check1Click() {}
void TForm1::Resultat1Click() {}

} // namespace kvist
