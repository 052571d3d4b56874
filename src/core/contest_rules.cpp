#include "core/contest_rules.h"

#include <algorithm>

namespace kvist {

namespace {

constexpr bool inRange(char16_t c, char16_t lo, char16_t hi) {
    return c >= lo && c <= hi;
}

constexpr ContestRules kZrfMonthlyTest{
    u"ZRF MT",
    u"MT",
    {{
        {Mode::Cw, u"ZRF-MT-CW", u"CW", u"", u"599", 2},
        {Mode::Phone, u"ZRF-MT-SSB", u"PH", u"SSB", u"59", 3},
    }},
    // IARU Region 1. 40 m has reached 7200 kHz here since 2009; Regions 2
    // and 3 reach further (80 m to 4000, 40 m to 7300), but a station of
    // this test transmitting there is outside the band.
    {{
        {Band::M40, u"7000", u"40m", 7000, 7200},
        {Band::M80, u"3500", u"80m", 3500, 3800},
    }},
    2,
    3,
    13,
    10,
    4,
    4,
    6,
    60,
};

} // namespace

const ContestRules& contestRules() {
    return kZrfMonthlyTest;
}

const ModeRule* ContestRules::modeOfContest(TextView contest) const {
    for (const ModeRule& m : modes)
        if (contest == m.contest)
            return &m;
    return nullptr;
}

const ModeRule* ContestRules::modeOfField(TextView mode) const {
    for (const ModeRule& m : modes)
        if (mode == m.field || (!m.alias.empty() && mode == m.alias))
            return &m;
    return nullptr;
}

const ModeRule& ContestRules::modeRule(Mode mode) const {
    return mode == Mode::Cw ? modes[0] : modes[1];
}

const BandRule* ContestRules::bandOfKHz(long long kHz) const {
    for (const BandRule& b : bands)
        if (b.holds(kHz))
            return &b;
    return nullptr;
}

const BandRule* ContestRules::bandOfField(TextView field) const {
    for (const BandRule& b : bands)
        if (field == b.field)
            return &b;
    return nullptr;
}

const BandRule& ContestRules::bandRule(Band band) const {
    for (const BandRule& b : bands)
        if (b.band == band)
            return b;
    return bands.back();
}

bool ContestRules::callCharOk(char16_t c) const {
    return isAsciiUpper(c) || isAsciiDigit(c) || c == u'/';
}

bool ContestRules::numberCharOk(char16_t c) const {
    return isAsciiDigit(c);
}

bool ContestRules::locatorCharOk(std::size_t position, char16_t c) const {
    switch (position) {
    case 0:
    case 1:
        return inRange(c, u'A', u'R');
    case 2:
    case 3:
        return isAsciiDigit(c);
    case 4:
    case 5:
        return inRange(c, u'A', u'X');
    default:
        return false;
    }
}

bool ContestRules::callOk(TextView call) const {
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

bool ContestRules::numberOk(TextView number) const {
    return !number.empty() && number.size() <= numberMaxDigits && allDigits(number);
}

bool ContestRules::locatorOk(TextView locator) const {
    if (locator.size() != squareLength && locator.size() != locatorMaxLength)
        return false;
    for (std::size_t i = 0; i < locator.size(); ++i)
        if (!locatorCharOk(i, locator[i]))
            return false;
    return true;
}

bool ContestRules::reportOk(Mode mode, TextView report) const {
    // Readability 1-5, strength 1-9 and, in CW, the tone 1-9.
    if (report.size() != modeRule(mode).report.size())
        return false;
    if (!inRange(report[0], u'1', u'5') || !inRange(report[1], u'1', u'9'))
        return false;
    return report.size() < 3 || inRange(report[2], u'1', u'9');
}

bool ContestRules::fieldOk(ExchangeField field, TextView text, Mode mode) const {
    switch (field) {
    case ExchangeField::Call:
        return callOk(text);
    case ExchangeField::Report:
        return reportOk(mode, text);
    case ExchangeField::Number:
        return numberOk(text);
    case ExchangeField::Locator:
        return locatorOk(text);
    }
    return false;
}

TextView ContestRules::squareOf(TextView locator) const {
    return locator.substr(0, std::min(locator.size(), squareLength));
}

} // namespace kvist
