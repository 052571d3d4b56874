// The font command and the alignment of the entry row.
#include "app/main_window.h"

namespace kvist {

void TForm1::wireFont() {}
void TForm1::Fonter1Click() {}

} // namespace kvist
