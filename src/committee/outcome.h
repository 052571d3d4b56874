// What the cross-check decides for one QSO line, in the order it decides it.
#pragma once

#include "core/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kvist::committee {

enum class Outcome : std::uint8_t {
    // The score takes the line, but it holds no QSO: it does not begin with
    // "QSO:" or has no worked call. Not looked up.
    Unreadable,
    // The line's time lies outside the test's period by more than the time
    // tolerance.
    OutsidePeriod,
    // The line is in the other mode than the test's, or belongs to a log of
    // the other contest.
    WrongMode,
    // A later line with the same call on the same band. Not looked up.
    Duplicate,
    // The other station's log has the QSO and the exchange agrees.
    Confirmed,
    // The other station's log has the QSO, but the number or locator differs.
    BustedExchange,
    // The other station's log has the QSO in a line that cannot be read
    // whole: found by its call, band and time, the exchange not judged.
    Uncheckable,
    // The call was copied wrong: a station one edit away has the QSO.
    BustedCall,
    // The other station sent a log without the QSO.
    NotInLog,
    // The other station sent no log; other logs have it too.
    Unverified,
    // The other station sent no log and no other log has it.
    Unique,
};

inline constexpr std::size_t kOutcomeCount = 11;

inline constexpr std::array<Outcome, kOutcomeCount> kAllOutcomes = {
    Outcome::Unreadable, Outcome::OutsidePeriod,  Outcome::WrongMode,   Outcome::Duplicate,
    Outcome::Confirmed,  Outcome::BustedExchange, Outcome::Uncheckable, Outcome::BustedCall,
    Outcome::NotInLog,   Outcome::Unverified,     Outcome::Unique,
};

inline std::size_t indexOf(Outcome o) {
    return static_cast<std::size_t>(o);
}

// The name on the command line ("busted-call").
std::string_view outcomeKey(Outcome o);
std::optional<Outcome> outcomeFromKey(std::string_view key);
// The name in tables and reports ("Fel anrop").
Text outcomeName(Outcome o);

// Which outcomes count in the checked score.
class StandingOutcomes {
  public:
    // Confirmed, cannot be checked, unverified and unique.
    StandingOutcomes();
    explicit StandingOutcomes(std::initializer_list<Outcome> outcomes);

    bool stands(Outcome o) const { return stands_[indexOf(o)]; }
    void set(Outcome o, bool stands) { stands_[indexOf(o)] = stands; }
    void clear() { stands_.fill(false); }

  private:
    std::array<bool, kOutcomeCount> stands_{};
};

} // namespace kvist::committee
