// The rules of the test the program logs, as one record that every part
// reads: the two contests and their modes and reports, the bands with their
// limits, the categories, the form of each exchange field, what a field
// takes while it is typed into, why a field is refused, the points and the
// multiplier, and the tag of the log's file name. The test's dates are the
// rules' too: core/contest_dates.h. Whatever checks, scores, follows the
// radio, names a file, draws the overview, exports or judges for the
// committee asks this record, so that no two parts can disagree about the
// test.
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
    // The same limits for a frequency in Hz, as a radio reads it: 3800.5 kHz
    // is past 3800.
    constexpr bool holdsHz(long long hz) const {
        return hz >= lowKHz * 1000LL && hz <= highKHz * 1000LL;
    }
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
    // Another name other programs give the mode ("SSB" for phone, as ADIF
    // names it too), or empty.
    TextView alias;
    // The report sent and expected: "599" or "59".
    TextView report;
    // The blanks a QSO line puts after each report, so that the serial number
    // after it stands in the same columns in both modes.
    int blanksAfterReport;

    // The mode as another program names it: the alias, or the field.
    constexpr TextView foreignName() const { return alias.empty() ? field : alias; }
};

// The parts of the exchange whose form the rules give.
enum class ExchangeField : std::uint8_t { Call, Report, Number, Locator };

struct ContestRules {
    // The test as the program's title and the committee's page name it.
    TextView name;
    // The test by its full name, as the about window says it.
    TextView fullName;
    // What the log's file name carries for the test: "<call>_MT<yy><mm>_CW.log".
    TextView fileTag;
    // CW first, then phone.
    std::array<ModeRule, 2> modes;
    // In the order the band list offers them; the first is the default.
    std::array<BandRule, 2> bands;
    // The categories a log is sent in, as "CATEGORY:" and the new-log dialog
    // write them, and the overlay a first-year operator adds.
    std::array<TextView, 3> categories;
    std::array<TextView, 1> overlays;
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

    // Whether the first word of a "CATEGORY:" value begins one of the
    // categories ("SINGLE-OP" for "SINGLE-OP QRP").
    bool categoryWordOk(TextView word) const;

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

    // What a field of the exchange takes while it is typed into, pasted into
    // or dropped on, whatever the place: a call's characters, a locator's
    // letters A-X and digits, a number's or a report's digits. Letters arrive
    // here as capitals. What is not taken never enters the field; what is
    // taken but stands in the wrong place is refused when the field is used.
    bool fieldCharOk(ExchangeField field, char16_t c) const;
    // The character as it enters such a field: a-z as A-Z, 0 when the field
    // does not take it.
    char16_t fieldChar(ExchangeField field, char16_t c) const;
    // The most characters such a field holds: 13 for a call, 6 for a
    // locator, 4 for a number, the mode's report length for a report.
    std::size_t fieldMaxLength(ExchangeField field, Mode mode) const;

    // Why `text` cannot stand in a field of this form that the user knows
    // as `name` ("Mottagen LOC"), in Swedish: "Mottagen LOC saknas" for
    // nothing, "SE4JGW är ingen lokator" for the wrong form; empty when it
    // can. One sentence, without a full stop, to show in the status bar, to
    // put in a message box and to be read out.
    Text refusal(ExchangeField field, TextView text, Mode mode, TextView name) const;

    // The multiplier a locator gives: its square, the first four characters
    // (fewer when the locator is shorter). Refers into `locator`.
    TextView squareOf(TextView locator) const;
};

// "<name> saknas": a field that must hold something holds nothing.
Text missingReason(TextView name);

// The ZRF monthly test: ZRF-MT-CW with 599 and ZRF-MT-SSB with 59, 80 m
// (3500-3800 kHz) and 40 m (7000-7200 kHz) as in IARU Region 1, 2 points a
// QSO and the locator squares per band as multipliers.
inline constexpr ContestRules kZrfMonthlyTest{
    u"ZRF MT",
    u"ZRF Månadstest",
    u"MT",
    {{
        {Mode::Cw, u"ZRF-MT-CW", u"CW", u"", u"599", 2},
        {Mode::Phone, u"ZRF-MT-SSB", u"PH", u"SSB", u"59", 3},
    }},
    // IARU Region 1. 40 m has reached 7200 kHz here since 2009; Regions 2
    // and 3 reach further (80 m to 4000, 40 m to 7300), but a station of
    // this test transmitting there is outside the band and outside the
    // contest, so such a frequency must not quietly put a QSO on a band.
    {{
        {Band::M40, u"7000", u"40m", 7000, 7200},
        {Band::M80, u"3500", u"80m", 3500, 3800},
    }},
    {u"SINGLE-OP", u"SINGLE-OP QRP", u"CHECKLOG"},
    {u"ROOKIE"},
    2,
    3,
    13,
    10,
    4,
    4,
    6,
    60,
};

// ----- the forms asked at every field of every line, made inline

namespace rulesDetail {
constexpr bool inRange(char16_t c, char16_t lo, char16_t hi) {
    return c >= lo && c <= hi;
}
} // namespace rulesDetail

inline const ModeRule* ContestRules::modeOfField(TextView mode) const {
    for (const ModeRule& m : modes)
        if (mode == m.field || (!m.alias.empty() && mode == m.alias))
            return &m;
    return nullptr;
}

inline const ModeRule& ContestRules::modeRule(Mode mode) const {
    return mode == Mode::Cw ? modes[0] : modes[1];
}

inline const BandRule* ContestRules::bandOfKHz(long long kHz) const {
    for (const BandRule& b : bands)
        if (b.holds(kHz))
            return &b;
    return nullptr;
}

inline bool ContestRules::callCharOk(char16_t c) const {
    return isAsciiUpper(c) || isAsciiDigit(c) || c == u'/';
}

inline bool ContestRules::numberCharOk(char16_t c) const {
    return isAsciiDigit(c);
}

inline bool ContestRules::locatorCharOk(std::size_t position, char16_t c) const {
    switch (position) {
    case 0:
    case 1:
        return rulesDetail::inRange(c, u'A', u'R');
    case 2:
    case 3:
        return isAsciiDigit(c);
    case 4:
    case 5:
        return rulesDetail::inRange(c, u'A', u'X');
    default:
        return false;
    }
}

inline bool ContestRules::callOk(TextView call) const {
    if (call.size() < callMinLength || call.size() > callMaxLength)
        return false;
    bool letter = false;
    bool digit = false;
    for (char16_t c : call) {
        if (!callCharOk(c))
            return false;
        letter = letter || isAsciiUpper(c);
        digit = digit || isAsciiDigit(c);
    }
    return letter && digit;
}

inline bool ContestRules::numberOk(TextView number) const {
    return !number.empty() && number.size() <= numberMaxDigits && allDigits(number);
}

inline bool ContestRules::locatorOk(TextView locator) const {
    if (locator.size() != squareLength && locator.size() != locatorMaxLength)
        return false;
    for (std::size_t i = 0; i < locator.size(); ++i)
        if (!locatorCharOk(i, locator[i]))
            return false;
    return true;
}

inline bool ContestRules::reportOk(Mode mode, TextView report) const {
    // Readability 1-5, strength 1-9 and, in CW, the tone 1-9.
    if (report.size() != modeRule(mode).report.size())
        return false;
    if (!rulesDetail::inRange(report[0], u'1', u'5') ||
        !rulesDetail::inRange(report[1], u'1', u'9'))
        return false;
    return report.size() < 3 || rulesDetail::inRange(report[2], u'1', u'9');
}

inline TextView ContestRules::squareOf(TextView locator) const {
    return locator.substr(0, locator.size() < squareLength ? locator.size() : squareLength);
}

// The rules in force. A constant, so that a size taken from them can size
// an array.
constexpr const ContestRules& contestRules() {
    return kZrfMonthlyTest;
}

} // namespace kvist
