// The names of the "Rigg" dialog's controls, shared by the dialog and its
// tests.
#pragma once

#include "platform/control_name.h"

// Binds each control's widget type to its strings, so that RigDialog can hand a constant to its
// FormBuilder and store the result in a pointer of that type without a cast. Forward declarations
// are enough, since the types are only named here.
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace kvist::controls::rigDialog {

inline constexpr ControlName<QRadioButton> noRigButton{"noRig"};
inline constexpr ControlName<QRadioButton> hamlibButton{"hamlib"};
inline constexpr ControlName<QRadioButton> rigctldButton{"rigctld"};
// Controls made with form.add() carry a second text; the buttons get theirs in the call that makes
// them.
inline constexpr ControlName<QLineEdit> searchField{"search", "Sök riggmodell"};
inline constexpr ControlName<QTreeWidget> modelList{"models", "Riggmodeller"};
inline constexpr ControlName<QComboBox> portField{"port", "Riggens port"};
inline constexpr ControlName<QComboBox> speedList{"speed", "Hastighet"};
inline constexpr ControlName<QLineEdit> hostField{"host", "rigctld-värd"};
inline constexpr ControlName<QSpinBox> tcpPortField{"tcpPort", "rigctld-port"};
inline constexpr ControlName<QPushButton> okButton{"okButton"};
inline constexpr ControlName<QPushButton> cancelButton{"cancelButton"};

} // namespace kvist::controls::rigDialog
