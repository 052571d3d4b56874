// The serial ports of this computer, for the dialogs that choose one.
#pragma once

#include <QStringList>

namespace kvist {

// The serial devices under /dev: USB adapters first (ttyUSB, ttyACM), then
// the built-in ports (ttyS), each kind in number order (ttyUSB2 before
// ttyUSB10).
QStringList serialDevices();

} // namespace kvist
