// The names of the new-log dialog's controls, shared by the dialog and its
// tests.
#pragma once

#include "platform/control_name.h"

// Ties the names of the new-log dialog's working controls to their widget classes, so that the
// form builder gets both from one constant and a lookup by it can be typed. NewLogDialog passes
// the constants in while it builds the window; the plain captions get none. The widget classes are
// only declared ahead, because the constants do not need their definitions.
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kvist {
class FieldEdit;
}

namespace kvist::controls::newLogDialog {

inline constexpr ControlName<FieldEdit> callField{"callField"};
inline constexpr ControlName<QComboBox> contestList{"contestList"};
inline constexpr ControlName<QComboBox> categoryList{"categoryList"};
inline constexpr ControlName<QComboBox> overlayList{"overlayList"};
inline constexpr ControlName<FieldEdit> locatorField{"locatorField"};
inline constexpr ControlName<FieldEdit> nameField{"nameField"};
inline constexpr ControlName<FieldEdit> addressLine1{"addressLine1"};
inline constexpr ControlName<FieldEdit> addressLine2{"addressLine2"};
inline constexpr ControlName<FieldEdit> addressLine3{"addressLine3"};
inline constexpr ControlName<FieldEdit> addressLine4{"addressLine4"};
inline constexpr ControlName<QComboBox> clubBox{"clubBox"};
inline constexpr ControlName<FieldEdit> operatorsField{"operatorsField"};
inline constexpr ControlName<FieldEdit> claimedScoreField{"claimedScoreField"};
// Typed as the base class; the dialog creates a TextBoxEdit under this name.
inline constexpr ControlName<QPlainTextEdit> soapboxEdit{"soapboxEdit"};
inline constexpr ControlName<QPushButton> okButton{"okButton"};
inline constexpr ControlName<QPushButton> cancelButton{"cancelButton"};
inline constexpr ControlName<QPushButton> clearButton{"clearButton"};

} // namespace kvist::controls::newLogDialog
