// The names of the call history's controls ("Anropshistorik" dialog and the
// "Kontroll" window), shared by the windows and their tests.
#pragma once

#include "platform/control_name.h"

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace kvist::controls::historyDialog {

inline constexpr ControlName<QDialog> dialog{"HistoryDialog"};
inline constexpr ControlName<QListWidget> fileList{"historyFiles", "Filer med anropshistorik"};
inline constexpr ControlName<QPushButton> addButton{"addHistoryFile"};
inline constexpr ControlName<QPushButton> removeButton{"removeHistoryFile"};
inline constexpr ControlName<QPushButton> okButton{"ok"};
inline constexpr ControlName<QPushButton> cancelButton{"cancel"};

} // namespace kvist::controls::historyDialog

namespace kvist::controls::partialCallWindow {

inline constexpr ControlName<QWidget> window{"partialCallWindow"};
inline constexpr ControlName<QLabel> knownCall{"knownCall", "Anropet i anropshistoriken"};
inline constexpr ControlName<QListWidget> callList{"partialCalls", "Förslag"};

} // namespace kvist::controls::partialCallWindow
