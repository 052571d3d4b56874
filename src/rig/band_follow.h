// The band a frequency of the radio gives, and the rule by which the entry
// row's band list follows the radio.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <optional>

namespace kvist {

// "3500" for a frequency in the 80 m band, "7000" in the 40 m band, nothing
// outside both. The limits are those of IARU Region 1, where the contest is
// run: 80 m is 3500-3800 kHz and 40 m 7000-7200 kHz, both ends included.
// Regions 2 and 3 reach further (80 m to 4000 kHz, 40 m to 7300 kHz), but a
// station here transmitting there is outside the band and outside the
// contest, so such a frequency must not quietly put a QSO on a band.
std::optional<Text> bandOfFrequency(std::int64_t hz);

// The frequency in kHz with one decimal and a decimal comma: "3525,0 kHz".
Text frequencyKhzText(std::int64_t hz);

// What one reading of the radio does.
struct BandFollowStep {
    // The band the band list is to show; nothing leaves the list as it is.
    std::optional<Text> band;
    // The frequency as the status bar shows it, with a note when it lies
    // outside both bands.
    Text panelText;
};

// The band list follows the radio only when the radio's frequency changes.
// A band chosen by hand (F1/F2, the list) therefore holds until the radio is
// tuned again, and a frequency outside both bands leaves the list as it is.
class BandFollowRule {
  public:
    BandFollowStep reading(std::int64_t hz);
    // Another radio: its first reading counts as a change.
    void forget() { last_.reset(); }

  private:
    std::optional<std::int64_t> last_;
};

} // namespace kvist
