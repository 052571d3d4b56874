// The names of the entry row's controls, shared by the row and its tests,
// with the names a screen reader speaks for the fields (their captions, sent
// and received told apart).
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

inline constexpr ControlName<FieldEdit> exampleLine{"exampleLine", "Exempelrad"};
inline constexpr ControlName<QComboBox> bandList{"bandList", "Frekvens"};
inline constexpr ControlName<QLabel> modeLabel{"modeLabel"};
inline constexpr ControlName<QComboBox> dateList{"dateList", "Datum"};
inline constexpr ControlName<FieldEdit> timeField{"timeField", "Tid"};
inline constexpr ControlName<QLabel> ownCallLabel{"ownCallLabel"};
inline constexpr ControlName<FieldEdit> sentReportField{"sentReportField", "Sänt RST"};
inline constexpr ControlName<FieldEdit> sentNumberField{"sentNumberField", "Sänt nummer"};
inline constexpr ControlName<FieldEdit> ownLocatorField{"ownLocatorField", "Egen LOC"};
inline constexpr ControlName<FieldEdit> workedCallField{"workedCallField", "Körd station"};
inline constexpr ControlName<FieldEdit> receivedReportField{"receivedReportField", "Mottaget RST"};
inline constexpr ControlName<FieldEdit> receivedNumberField{"receivedNumberField",
                                                            "Mottaget nummer"};
inline constexpr ControlName<FieldEdit> receivedLocatorField{"receivedLocatorField",
                                                             "Mottagen LOC"};

// The captions under the fields; each leads to its field and carries its
// spoken name.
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
