// The main window's find and replace commands.
#include "app/main_window.h"

namespace kvist {

void TForm1::wireSearch() {}
void TForm1::Find1Click() {}
void TForm1::mnReplace1Click() {}
void TForm1::FindDialog1Find() {}
void TForm1::ReplaceDialog1Find() {}
void TForm1::ReplaceDialog1Replace(bool) {}

} // namespace kvist
