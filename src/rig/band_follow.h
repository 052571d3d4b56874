// The band a frequency of the radio gives, and the rule by which the entry
// row's band list follows the radio.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <optional>

namespace kvist {

// The band field ("3500", "7000") of the band a frequency lies in, nothing
// outside every band. The limits are the test's rules (core/contest_rules.h),
// those of IARU Region 1 where the contest is run, both ends included: a
// frequency outside them must not quietly put a QSO on a band.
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
