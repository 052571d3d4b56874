// The controls that hold one QSO's twelve fields in a form (the entry row,
// "Ändra QSO..."), by field: reading the QSO from them as logging reads it,
// and finding the control of the field that stops it.
#pragma once

#include "core/log_format.h"
#include "entry/qso_logging.h"

#include <array>

class QWidget;

namespace kvist {

// Each field's control, at its QsoField's place: an edit field, a pick list
// or a label.
using QsoControls = std::array<QWidget*, 12>;

// The QSO as the controls show it: each one's text, a pick list's chosen
// item ("" when none is chosen), and whether a date is chosen.
EntryValues readQso(const QsoControls& controls);

// The control of the field that stops the QSO for `refusal`; null for none.
QWidget* refusedControl(const QsoControls& controls, Refusal refusal);

} // namespace kvist
