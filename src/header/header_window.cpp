// The main window's side of the log header.
#include "app/main_window.h"

namespace kvist {

void TForm1::wireHeader() {}
void TForm1::New1Click() {}

} // namespace kvist
