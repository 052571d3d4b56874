// A control's object name together with the control's type and the name a
// screen reader speaks for it. A form names each of its controls with one of
// these, and the tests look the control up by the same name, so the name is
// written once.
#pragma once

#include <QString>

namespace kvist {

template <typename Control> struct ControlName {
    const char* text;
    // What a screen reader calls the control (UTF-8), where the control does
    // not say it itself (a button's caption does): the caption it stands
    // under, told apart from its neighbours' ("Sänt RST", "Mottaget RST").
    const char* spoken = nullptr;

    QString name() const { return QLatin1String(text); }
    QString spokenName() const { return spoken ? QString::fromUtf8(spoken) : QString(); }
};

} // namespace kvist
