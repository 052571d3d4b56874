// The names of the controls of "Ändra QSO", shared by the form and its tests.
#pragma once

#include "platform/control_name.h"

// Typed names for the widgets of one dialog: each ties a string to the widget class it belongs to,
// so the code that makes a control and the code that looks for it share one spelling and one type.
// The dialog takes its own object name from here and hands the others to its form builder. The
// widget classes are only declared, as nothing here needs their definitions.
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;

namespace kvist {
class FieldEdit;
}

namespace kvist::controls::qsoEdit {

inline constexpr ControlName<QDialog> form{"qsoEditForm"};
inline constexpr ControlName<QComboBox> bandList{"qsoBandList"};
inline constexpr ControlName<QComboBox> modeList{"qsoModeList"};
inline constexpr ControlName<QComboBox> dateList{"qsoDateList"};
// The typed fields share one name type, which lets the form make them all through a single helper.
inline constexpr ControlName<FieldEdit> timeField{"qsoTimeField"};
inline constexpr ControlName<FieldEdit> ownCallField{"qsoOwnCallField"};
inline constexpr ControlName<FieldEdit> sentReportField{"qsoSentReportField"};
inline constexpr ControlName<FieldEdit> sentNumberField{"qsoSentNumberField"};
inline constexpr ControlName<FieldEdit> ownLocatorField{"qsoOwnLocatorField"};
inline constexpr ControlName<FieldEdit> workedCallField{"qsoWorkedCallField"};
inline constexpr ControlName<FieldEdit> receivedReportField{"qsoReceivedReportField"};
inline constexpr ControlName<FieldEdit> receivedNumberField{"qsoReceivedNumberField"};
inline constexpr ControlName<FieldEdit> receivedLocatorField{"qsoReceivedLocatorField"};
// Why OK was refused.
inline constexpr ControlName<QLabel> reasonLabel{"qsoReasonLabel"};
inline constexpr ControlName<QPushButton> okButton{"qsoOkButton"};
inline constexpr ControlName<QPushButton> cancelButton{"qsoCancelButton"};

} // namespace kvist::controls::qsoEdit
