// The names of the "Nyckling" dialog's controls and of the keying's
// controls in the status bar, shared by the program and its tests.
#pragma once

#include "platform/control_name.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kvist {
class KeyingDialog;
}

namespace kvist::controls::keyingDialog {

// The dialog, a child of the main window while it is up.
inline constexpr ControlName<KeyingDialog> dialog{"KeyingDialog"};

// The keyer, in the "CW-nyckel" group with the fields each one needs.
inline constexpr ControlName<QRadioButton> noKeyerButton{"noKeyer"};
inline constexpr ControlName<QRadioButton> cwdaemonButton{"cwdaemon"};
inline constexpr ControlName<QLineEdit> hostField{"host", "cwdaemon-värd"};
inline constexpr ControlName<QSpinBox> udpPortField{"udpPort", "cwdaemon-port"};
inline constexpr ControlName<QRadioButton> winkeyerButton{"winkeyer"};
inline constexpr ControlName<QComboBox> deviceField{"device", "Winkeyerns port"};
inline constexpr ControlName<QRadioButton> rigKeyerButton{"rigKeyer"};

inline constexpr ControlName<QSpinBox> speedField{"wpm", "Hastighet"};
inline constexpr ControlName<QCheckBox> voiceBox{"voice"};
inline constexpr ControlName<QCheckBox> enterSendsBox{"enterSends"};
// F3-F12, a row each: the CW text and the WAV file.
inline constexpr ControlName<QTableWidget> messageTable{"messages", "Meddelanden F3-F12"};
inline constexpr ControlName<QPushButton> chooseWavButton{"chooseWav"};
// What the texts may hold.
inline constexpr ControlName<QLabel> fieldsHint{"fieldsHint"};
inline constexpr ControlName<QPushButton> okButton{"okButton"};
inline constexpr ControlName<QPushButton> cancelButton{"cancelButton"};

} // namespace kvist::controls::keyingDialog

// The keying's controls in the main window's status bar, there while a
// keyer is chosen.
namespace kvist::controls::keyingStatus {

// What the keyer is sending, or why it cannot.
inline constexpr ControlName<QLabel> panel{"keyingPanel"};
inline constexpr ControlName<QSpinBox> speedField{"keyingSpeed", "CW-hastighet"};

} // namespace kvist::controls::keyingStatus
