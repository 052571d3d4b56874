// The names of the "Översikt" window's controls, shared by the window and
// its tests.
#pragma once

#include "platform/control_name.h"

class QLabel;
class QPushButton;
class QWidget;

namespace kvist::controls::overviewWindow {

inline constexpr ControlName<QWidget> window{"overviewWindow"};
inline constexpr ControlName<QWidget> squareMap{"squareMap", "Karta över rutor"};
inline constexpr ControlName<QWidget> rateChart{"rateChart", "QSO per 10 minuter"};
inline constexpr ControlName<QLabel> score{"overviewScore", "Resultat per band"};
inline constexpr ControlName<QLabel> prospect{"overviewProspect"};
inline constexpr ControlName<QLabel> rate{"overviewRate"};
inline constexpr ControlName<QPushButton> saveImageButton{"saveImageButton"};

} // namespace kvist::controls::overviewWindow
