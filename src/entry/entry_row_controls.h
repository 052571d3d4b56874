// The names of the entry row's controls, shared by the row and its tests.
#pragma once

#include "platform/control_name.h"

// Forward declarations are enough here because the control classes serve only as template
// arguments. Code that calls members of a control needs that class's full header.
class QComboBox;
class QLabel;
class QTimer;

namespace kvist {
// Declared in `kvist` itself, so the nested namespace below finds it unqualified; declaring it in
// there would create a different type.
class FieldEdit;
}

namespace kvist::controls::entryRow {

// Each template argument is the type of the matching `EntryRow` member, for example `QComboBox`
// for `bandList_`, so change the two together. Each string repeats its constant's identifier.
inline constexpr ControlName<FieldEdit> exampleLine{"exampleLine"};
inline constexpr ControlName<QComboBox> bandList{"bandList"};
// A label, not an edit field. Like `ownCallLabel` it has no caption below, which agrees with
// `hasLabel` being false for both in the alignment table.
inline constexpr ControlName<QLabel> modeLabel{"modeLabel"};
inline constexpr ControlName<QComboBox> dateList{"dateList"};
inline constexpr ControlName<FieldEdit> timeField{"timeField"};
inline constexpr ControlName<QLabel> ownCallLabel{"ownCallLabel"};
inline constexpr ControlName<FieldEdit> sentReportField{"sentReportField"};
inline constexpr ControlName<FieldEdit> sentNumberField{"sentNumberField"};
inline constexpr ControlName<FieldEdit> ownLocatorField{"ownLocatorField"};
inline constexpr ControlName<FieldEdit> workedCallField{"workedCallField"};
inline constexpr ControlName<FieldEdit> receivedReportField{"receivedReportField"};
inline constexpr ControlName<FieldEdit> receivedNumberField{"receivedNumberField"};
inline constexpr ControlName<FieldEdit> receivedLocatorField{"receivedLocatorField"};

// The captions under the fields.
inline constexpr ControlName<QLabel> bandCaption{"bandCaption"};
// A caption's name is its field's name with the ending `List` or `Field` replaced by `Caption`.
inline constexpr ControlName<QLabel> dateCaption{"dateCaption"};
inline constexpr ControlName<QLabel> timeCaption{"timeCaption"};
inline constexpr ControlName<QLabel> sentReportCaption{"sentReportCaption"};
inline constexpr ControlName<QLabel> sentNumberCaption{"sentNumberCaption"};
inline constexpr ControlName<QLabel> ownLocatorCaption{"ownLocatorCaption"};
inline constexpr ControlName<QLabel> workedCallCaption{"workedCallCaption"};
inline constexpr ControlName<QLabel> receivedReportCaption{"receivedReportCaption"};
inline constexpr ControlName<QLabel> receivedNumberCaption{"receivedNumberCaption"};
inline constexpr ControlName<QLabel> receivedLocatorCaption{"receivedLocatorCaption"};

// Steps the time in real-time mode.
inline constexpr ControlName<QTimer> clockTimer{"clockTimer"};

} // namespace kvist::controls::entryRow
