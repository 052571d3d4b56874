// The names of the "Granska loggen" window's controls, shared by the window
// and its tests.
#pragma once

#include "platform/control_name.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace kvist::controls::reviewWindow {

inline constexpr ControlName<QWidget> window{"reviewWindow"};
inline constexpr ControlName<QLabel> test{"reviewTest"};
inline constexpr ControlName<QLabel> history{"reviewHistory"};
inline constexpr ControlName<QLabel> clock{"reviewClock"};
inline constexpr ControlName<QTreeWidget> findings{"reviewFindings"};
inline constexpr ControlName<QLabel> reason{"reviewReason"};
inline constexpr ControlName<QLabel> summary{"reviewSummary"};

} // namespace kvist::controls::reviewWindow
