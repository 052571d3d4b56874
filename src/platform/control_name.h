// A control's object name together with the control's type. A form names
// each of its controls with one of these, and the tests look the control up
// by the same name, so the name is written once.
#pragma once

#include <QString>

namespace kvist {

template <typename Control> struct ControlName {
    const char* text;

    QString name() const { return QLatin1String(text); }
};

} // namespace kvist
