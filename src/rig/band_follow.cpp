/*
 * Turns each frequency read from the radio into a text for the status bar and, when the frequency
 * differs from the last reading, a band for the list.
 */
#include "rig/band_follow.h"

#include "core/log_format.h"

#include <cstdlib>

namespace kvist {

std::optional<Text> bandOfFrequency(std::int64_t hz) {
    for (const BandRule& b : contestRules().bands)
        if (b.holdsHz(hz))
            return Text(b.field);
    return std::nullopt;
}

// 3524950 Hz gives 35250 tenths, "3525,0 kHz"; 3524949 gives "3524,9 kHz". What rounds to zero
// gets no minus sign.
Text frequencyKhzText(std::int64_t hz) {
    // Tenths of a kHz, rounded half away from zero.
    const std::int64_t magnitude = hz < 0 ? -hz : hz;
    const std::int64_t tenths = (magnitude + 50) / 100;
    Text text = hz < 0 && tenths > 0 ? Text(u"-") : Text();
    text += toText(tenths / 10);
    text += u',';
    text += static_cast<char16_t>(u'0' + tenths % 10);
    text += u" kHz";
    return text;
}

BandFollowStep BandFollowRule::reading(std::int64_t hz) {
    BandFollowStep step;
    const std::optional<Text> band = bandOfFrequency(hz);
    step.panelText = frequencyKhzText(hz);
    if (!band)
        step.panelText += u" utanför 80/40 m";
    // Compared in Hz, not by band: a small step within the same band also returns the band and so
    // replaces one chosen by hand. A reading outside the bands is remembered too.
    const bool changed = !last_ || *last_ != hz;
    last_ = hz;
    if (changed)
        step.band = band;
    return step;
}

} // namespace kvist
