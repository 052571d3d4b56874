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
#include <string>
#include <string_view>

namespace kvist::committee {

// A serial number as written: up to six digits (a line's reader takes no
// other), kept as its value and how many digits it was written with, in
// four bytes.
class SerialText {
  public:
    static constexpr std::size_t kMax = 6;

    SerialText() = default;
    // The digits that fit; a longer text is cut.
    template <class C> explicit SerialText(std::basic_string_view<C> digits) {
        const std::size_t n = std::min(digits.size(), kMax);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v = v * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        value_ = v;
        size_ = static_cast<std::uint32_t>(n);
    }
    bool empty() const { return size_ == 0; }
    // The number as written, its leading zeros with it.
    Text text() const {
        Text t(size_, u'0');
        std::uint32_t v = value_;
        for (std::size_t i = size_; i > 0 && v > 0; --i, v /= 10)
            t[i - 1] = static_cast<char16_t>(u'0' + v % 10);
        return t;
    }
    // The number as written, as UTF-8 at the end of `out`.
    void appendTo(std::string& out) const {
        char digits[kMax];
        std::uint32_t v = value_;
        for (std::size_t i = size_; i > 0; --i, v /= 10)
            digits[i - 1] = static_cast<char>('0' + v % 10);
        out.append(digits, size_);
    }
    // The same number, leading zeros aside; never for a number not written.
    bool sameNumber(const SerialText& other) const {
        return !empty() && !other.empty() && value_ == other.value_;
    }

  private:
    std::uint32_t value_ : 24 = 0;
    std::uint32_t size_ : 8 = 0;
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
    NameId call = kEmptyName;               // as the score tells calls apart, in capitals
    LocatorId ownLocator = kNoLocator;      // trimmed, in capitals
    LocatorId receivedLocator = kNoLocator; // trimmed, in capitals
    SerialText sentNumber;                  // trimmed
    SerialText receivedNumber;              // trimmed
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

// Two million of them (ten thousand logs) in 64 MB.
static_assert(sizeof(QsoRecord) <= 32);

} // namespace kvist::committee
