// The names of the result window's controls, shared by the window and its
// tests.
#pragma once

#include "platform/control_name.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kvist::controls::resultWindow {

inline constexpr ControlName<QPlainTextEdit> reportView{"reportView", "Resultatrapport"};
inline constexpr ControlName<QMenu> contextMenu{"contextMenu"};
inline constexpr ControlName<QAction> copyAction{"copyAction"};
inline constexpr ControlName<QAction> saveAsTextAction{"saveAsTextAction"};

} // namespace kvist::controls::resultWindow
