// The names of the controls of the help and the about window, shared by the
// windows and their tests.
#pragma once

#include "platform/control_name.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace kvist::controls::helpWindow {

inline constexpr ControlName<QPlainTextEdit> helpView{"helpView", "Hjälptext"};
inline constexpr ControlName<QMenu> contextMenu{"contextMenu"};
inline constexpr ControlName<QAction> printAction{"printAction"};
inline constexpr ControlName<QAction> closeAction{"closeAction"};
inline constexpr ControlName<QPushButton> closeButton{"closeButton"};

} // namespace kvist::controls::helpWindow

namespace kvist::controls::aboutWindow {

inline constexpr ControlName<QLabel> programNameLabel{"programNameLabel"};
inline constexpr ControlName<QLabel> versionLabel{"versionLabel"};
inline constexpr ControlName<QLabel> dateLabel{"dateLabel"};
inline constexpr ControlName<QLabel> writtenByLabel{"writtenByLabel"};
inline constexpr ControlName<QLabel> makerNameLabel{"makerNameLabel"};
inline constexpr ControlName<QLabel> makerCallLabel{"makerCallLabel"};

} // namespace kvist::controls::aboutWindow
