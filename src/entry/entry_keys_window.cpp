// The keys of the entry fields, the time and band stepping, real-time mode
// and duplicate marking.
#include "app/main_window.h"

namespace kvist {

void TForm1::entryWired() {}

bool TForm1::TimeEditKeyDown(int, Qt::KeyboardModifiers) { return false; }
bool TForm1::MyNrEditKeyDown(int, Qt::KeyboardModifiers) { return false; }
bool TForm1::CallEditKeyDown(int, Qt::KeyboardModifiers) { return false; }
bool TForm1::RecNrEditKeyDown(int, Qt::KeyboardModifiers) { return false; }
bool TForm1::RFGEditKeyDown(int, Qt::KeyboardModifiers) { return false; }
void TForm1::CallEditKeyPress(QChar&) {}
void TForm1::TimeEditKeyPress(QChar&) {}
void TForm1::MyNrEditKeyPress(QChar&) {}
void TForm1::RecNrEditKeyPress(QChar&) {}
void TForm1::TimeStepUp() {}
void TForm1::TimeStepDown() {}
void TForm1::NextBand() {}
void TForm1::PreviousBand() {}
void TForm1::Realtid1Click() {}
void TForm1::Timer1Timer() {}
void TForm1::CallEditKeyUp(int) {}
bool TForm1::IsWorked(const QString&) { return false; }

} // namespace kvist
