#include "core/contest_rules.h"

#include <algorithm>

namespace kvist {

namespace {

constexpr bool inRange(char16_t c, char16_t lo, char16_t hi) {
    return c >= lo && c <= hi;
}

} // namespace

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

bool ContestRules::categoryWordOk(TextView word) const {
    for (TextView c : categories)
        if (c.substr(0, c.find(u' ')) == word)
            return true;
    return false;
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

bool ContestRules::fieldCharOk(ExchangeField field, char16_t c) const {
    switch (field) {
    case ExchangeField::Call:
        return callCharOk(c);
    case ExchangeField::Locator:
        // A letter of any place of a locator, or a digit: the typed text is
        // judged whole when the field is used, so that a call typed here by
        // mistake stays in view and can be named.
        return inRange(c, u'A', u'X') || isAsciiDigit(c);
    case ExchangeField::Number:
        return numberCharOk(c);
    case ExchangeField::Report:
        return inRange(c, u'1', u'9');
    }
    return false;
}

char16_t ContestRules::fieldChar(ExchangeField field, char16_t c) const {
    const char16_t upper = isAsciiLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c;
    return fieldCharOk(field, upper) ? upper : 0;
}

std::size_t ContestRules::fieldMaxLength(ExchangeField field, Mode mode) const {
    switch (field) {
    case ExchangeField::Call:
        return callMaxLength;
    case ExchangeField::Locator:
        return locatorMaxLength;
    case ExchangeField::Number:
        return numberMaxDigits;
    case ExchangeField::Report:
        return modeRule(mode).report.size();
    }
    return 0;
}

Text missingReason(TextView name) {
    return Text(name) + u" saknas";
}

Text ContestRules::refusal(ExchangeField field, TextView text, Mode mode, TextView name) const {
    if (fieldOk(field, text, mode))
        return {};
    if (text.empty())
        return missingReason(name);
    Text why(text);
    switch (field) {
    case ExchangeField::Call:
        why += u" är ingen anropssignal";
        break;
    case ExchangeField::Locator:
        why += u" är ingen lokator";
        break;
    case ExchangeField::Number:
        why += u" är inget löpnummer";
        break;
    case ExchangeField::Report:
        why += u" är ingen rapport i ";
        why += modeRule(mode).field;
        break;
    }
    return why;
}

TextView ContestRules::squareOf(TextView locator) const {
    return locator.substr(0, std::min(locator.size(), squareLength));
}

} // namespace kvist
