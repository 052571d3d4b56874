// The names of the save question's controls, shared by the dialog and its
// tests.
#pragma once

#include "platform/control_name.h"

class QLabel;
class QPushButton;

namespace kvist::controls::saveQuestion {

inline constexpr ControlName<QLabel> questionLabel{"questionLabel"};
inline constexpr ControlName<QPushButton> yesButton{"yesButton"};
inline constexpr ControlName<QPushButton> noButton{"noButton"};
inline constexpr ControlName<QPushButton> cancelButton{"cancelButton"};

} // namespace kvist::controls::saveQuestion
