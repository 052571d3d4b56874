// One QSO line of a log as the committee keeps it: small enough that the
// lines of ten thousand logs fit in memory, its texts numbers in the run's
// Names.
#pragma once

#include "committee/names.h"
#include "core/contest_rules.h"
#include "core/text.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

namespace kvist::committee {

// A serial number as written, without its leading zeros: up to six digits.
class SerialText {
  public:
    static constexpr std::size_t kMax = 6;

    SerialText() = default;
    // The digits that fit; a longer text is cut.
    template <class C> explicit SerialText(std::basic_string_view<C> digits) {
        size_ = static_cast<std::uint8_t>(std::min(digits.size(), kMax));
        for (std::size_t i = 0; i < size_; ++i)
            chars_[i] = static_cast<char>(digits[i]);
    }
    std::string_view view() const { return std::string_view(chars_.data(), size_); }
    Text text() const { return Text(view().begin(), view().end()); }
    bool empty() const { return size_ == 0; }

  private:
    std::array<char, kMax> chars_{};
    std::uint8_t size_ = 0;
};

// The mode a line carries; Other for a mode column that names neither.
enum class LineMode : std::uint8_t { Cw, Phone, Other };

inline constexpr std::int32_t kNoMinute = INT32_MIN;

// One QSO line of a log: a line that begins with "QSO:" or "X-QSO:".
struct QsoRecord {
    std::int32_t line = 0; // 0-based index in the log
    // The date and time as minutes from 2000-01-01 00:00; kNoMinute when
    // they do not hold a date and a time of day.
    std::int32_t minute = kNoMinute;
    NameId call = kEmptyName;            // as the score tells calls apart, in capitals
    NameId ownLocator = kEmptyName;      // trimmed, in capitals
    NameId receivedLocator = kEmptyName; // trimmed, in capitals
    SerialText sentNumber;               // trimmed
    SerialText receivedNumber;           // trimmed
    // The band the line is on: for a line that was read, M40 or M80 (a line
    // in this program's columns on a frequency of neither band is scored on
    // 80 m, as the program scores it); for one that could not be read, the
    // band its frequency names, or None.
    Band band = Band::None;
    LineMode mode = LineMode::Other;
    // Whether the cross-check can look it up: it was read and names a
    // worked call.
    bool readable : 1 = false;
    // A line that could not be read whole, but whose worked call, band and
    // time could: the other station's line of the QSO is found by them.
    bool partial : 1 = false;
    // An "X-QSO:" line: it neither counts nor gets an outcome of its own,
    // but confirms the other station's line.
    bool confirmsOnly : 1 = false;
    // Whether the score counts it: a "QSO:" line that was read (in this
    // program's columns also one without a worked call, as the program
    // scores it).
    bool scored : 1 = false;

    bool timed() const { return minute != kNoMinute; }
};

} // namespace kvist::committee
