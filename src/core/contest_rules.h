// The rules of the test the program logs, as one record that every part
// reads: the two contests and their modes and reports, the bands with their
// limits, the form of each exchange field, the points and the multiplier.
// Whatever checks, scores, follows the radio, names a file, draws the
// overview, exports or judges for the committee asks this record, so that no
// two parts can disagree about the test.
#pragma once

#include "core/text.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvist {

// The two bands of the contest. The value is the band's code where a QSO is
// counted; None is a frequency that names neither band.
enum class Band : std::uint8_t { None = 0, M40 = 1, M80 = 2 };

// One band of the test.
struct BandRule {
    Band band;
    // The band as the frequency column and the band list write it: "7000".
    TextView field;
    // The band by its wavelength, as reports, the overview and ADIF name it.
    TextView label;
    // The band's limits in kHz, both ends included.
    int lowKHz;
    int highKHz;

    constexpr bool holds(long long kHz) const { return kHz >= lowKHz && kHz <= highKHz; }
};

enum class Mode : std::uint8_t { Cw, Phone };

// One of the test's two contests: its name, the mode its QSO lines carry and
// the report both sides give.
struct ModeRule {
    Mode mode;
    // As "CONTEST:" names it.
    TextView contest;
    // The mode column of a QSO line, and the last part of the log's name.
    TextView field;
    // Another name other programs give the mode ("SSB" for phone), or empty.
    TextView alias;
    // The report sent and expected: "599" or "59".
    TextView report;
    // The blanks a QSO line puts after each report, so that the serial number
    // after it stands in the same columns in both modes.
    int blanksAfterReport;
};

// The parts of the exchange whose form the rules give.
enum class ExchangeField : std::uint8_t { Call, Report, Number, Locator };

struct ContestRules {
    // The test as the program's title and the committee's page name it.
    TextView name;
    // What the log's file name carries for the test: "<call>_MT<yy><mm>_CW.log".
    TextView fileTag;
    // CW first, then phone.
    std::array<ModeRule, 2> modes;
    // In the order the band list offers them; the first is the default.
    std::array<BandRule, 2> bands;
    // Points for each QSO that counts.
    int pointsPerQso;
    // A call sign: 3 to 13 of A-Z, 0-9 and "/", at least one letter and one
    // digit among them.
    std::size_t callMinLength;
    std::size_t callMaxLength;
    // Calls are told apart on this many characters when the score and the
    // committee count them.
    std::size_t comparedCallLength;
    // A serial number: 1 to this many digits.
    std::size_t numberMaxDigits;
    // A locator is Maidenhead, a square of 4 characters or a subsquare of 6;
    // the multiplier is its square.
    std::size_t squareLength;
    std::size_t locatorMaxLength;
    // How long the test lasts, in minutes. A committee that does not name
    // the test's period takes the window of this length that holds the most
    // QSOs.
    int periodMinutes;

    // The contest of a "CONTEST:" value, the mode of a mode column ("CW",
    // "PH", or an alias such as "SSB"), exactly as written; null when none.
    const ModeRule* modeOfContest(TextView contest) const;
    const ModeRule* modeOfField(TextView mode) const;
    const ModeRule& modeRule(Mode mode) const;

    // The band of a frequency in kHz, of a band field ("3500"); null when none.
    const BandRule* bandOfKHz(long long kHz) const;
    const BandRule* bandOfField(TextView field) const;
    // The rule of a band; None has no rule and gets the last band's, which
    // is where the score counts a line of neither band.
    const BandRule& bandRule(Band band) const;

    // The forms of the exchange, each judged on the field's whole text with
    // nothing around it; letters in capitals.
    bool callOk(TextView call) const;
    bool numberOk(TextView number) const;
    bool locatorOk(TextView locator) const;
    bool reportOk(Mode mode, TextView report) const;
    bool fieldOk(ExchangeField field, TextView text, Mode mode) const;

    // Whether a field that is being typed into may hold `c` (a capital
    // letter, a digit or a sign) at 0-based `position`. What a field may hold
    // at each place, so that a typed or pasted text can be judged character
    // by character; the whole is judged by the forms above.
    bool callCharOk(char16_t c) const;
    bool locatorCharOk(std::size_t position, char16_t c) const;
    bool numberCharOk(char16_t c) const;

    // The multiplier a locator gives: its square, the first four characters
    // (fewer when the locator is shorter). Refers into `locator`.
    TextView squareOf(TextView locator) const;
};

// The ZRF monthly test: ZRF-MT-CW with 599 and ZRF-MT-SSB with 59, 80 m
// (3500-3800 kHz) and 40 m (7000-7200 kHz) as in IARU Region 1, 2 points a
// QSO and the locator squares per band as multipliers.
const ContestRules& contestRules();

} // namespace kvist
