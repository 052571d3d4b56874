// The names of the find and the replace dialog and of their controls, shared
// by the dialogs and their tests.
#pragma once

#include "platform/control_name.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvist {
class FindReplaceDialog;
}

namespace kvist::controls::findReplaceDialog {

// The two dialogs, children of the main window.
inline constexpr ControlName<FindReplaceDialog> findDialog{"findDialog"};
inline constexpr ControlName<FindReplaceDialog> replaceDialog{"replaceDialog"};

inline constexpr ControlName<QLineEdit> findEdit{"findEdit", "Sök efter"};
// The replace dialog's only.
inline constexpr ControlName<QLineEdit> replaceEdit{"replaceEdit", "Ersätt med"};
inline constexpr ControlName<QPushButton> findNextButton{"findNextButton"};
// The replace dialog's only.
inline constexpr ControlName<QPushButton> replaceButton{"replaceButton"};
inline constexpr ControlName<QPushButton> replaceAllButton{"replaceAllButton"};
inline constexpr ControlName<QPushButton> closeButton{"closeButton"};
// Shown in the replace dialog only.
inline constexpr ControlName<QCheckBox> matchCaseBox{"matchCase"};
inline constexpr ControlName<QCheckBox> wholeWordBox{"wholeWord"};
// The find dialog's only.
inline constexpr ControlName<QRadioButton> upButton{"directionUp"};
inline constexpr ControlName<QRadioButton> downButton{"directionDown"};

} // namespace kvist::controls::findReplaceDialog
