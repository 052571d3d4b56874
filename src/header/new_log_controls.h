// The names of the new-log dialog's controls, shared by the dialog and its
// tests.
#pragma once

#include "platform/control_name.h"

// Ties each control's name to its widget type, so that the dialog creates a control and a test
// refers to it through the same constant. The types are only declared here, which is enough
// because they serve as template arguments and nothing more.
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kvist {
class FieldEdit;
}

namespace kvist::controls::newLogDialog {

inline constexpr ControlName<FieldEdit> callField{"callField", "Anropssignal"};
inline constexpr ControlName<QComboBox> contestList{"contestList", "Test"};
inline constexpr ControlName<QComboBox> categoryList{"categoryList", "Kategori"};
inline constexpr ControlName<QComboBox> overlayList{"overlayList", "Rookie-klass"};
inline constexpr ControlName<FieldEdit> locatorField{"locatorField", "Egen lokator"};
inline constexpr ControlName<FieldEdit> nameField{"nameField", "Namn"};
inline constexpr ControlName<FieldEdit> addressLine1{"addressLine1", "Adress rad 1"};
// The dialog gives address rows 2 to 4 no caption of their own, so the text here is what numbers
// them.
inline constexpr ControlName<FieldEdit> addressLine2{"addressLine2", "Adress rad 2"};
inline constexpr ControlName<FieldEdit> addressLine3{"addressLine3", "Adress rad 3"};
inline constexpr ControlName<FieldEdit> addressLine4{"addressLine4", "Adress rad 4"};
inline constexpr ControlName<QComboBox> clubBox{"clubBox", "Klubb"};
inline constexpr ControlName<FieldEdit> operatorsField{"operatorsField", "Operatör"};
inline constexpr ControlName<FieldEdit> claimedScoreField{"claimedScoreField", "Beräknad poäng"};
// Typed by QPlainTextEdit, although the dialog creates a TextBoxEdit under this name.
inline constexpr ControlName<QPlainTextEdit> soapboxEdit{"soapboxEdit",
                                                         "Soapbox, kommentarer till testen"};
inline constexpr ControlName<QPushButton> okButton{"okButton"};
inline constexpr ControlName<QPushButton> cancelButton{"cancelButton"};
inline constexpr ControlName<QPushButton> clearButton{"clearButton"};

} // namespace kvist::controls::newLogDialog
