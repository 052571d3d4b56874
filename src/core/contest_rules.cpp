/*
 * Answers questions about the exchange by looking through the tables of the rules record and by
 * passing each field to the check for its form. Typing and use are judged apart: fieldChar()
 * raises a letter to a capital and asks fieldCharOk() about that one character, while refusal()
 * runs the whole text through fieldOk() and words the reason. The methods change nothing in the
 * record, so they can be called in any order.
 */
#include "core/contest_rules.h"

#include <algorithm>

namespace kvist {

// The pointer leads into this record's own array, so it is good only as long as the record is.
const ModeRule* ContestRules::modeOfContest(TextView contest) const {
    for (const ModeRule& m : modes)
        if (contest == m.contest)
            return &m;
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
    // With the bands in their present order, None gets the 80 m rule; reordering them would change
    // that.
    return bands.back();
}

bool ContestRules::categoryWordOk(TextView word) const {
    // A category without a blank is compared whole, since find() then gives npos. "SINGLE-OP"
    // matches, but "QRP" or the full "SINGLE-OP QRP" does not.
    for (TextView c : categories)
        if (c.substr(0, c.find(u' ')) == word)
            return true;
    return false;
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
        return rulesDetail::inRange(c, u'A', u'X') || isAsciiDigit(c);
    case ExchangeField::Number:
        return numberCharOk(c);
    case ExchangeField::Report:
        // 0 is not taken, as no place of a report allows it. A first digit of 6 to 9 gets in here,
        // but reportOk() refuses it.
        return rulesDetail::inRange(c, u'1', u'9');
    }
    return false;
}

char16_t ContestRules::fieldChar(ExchangeField field, char16_t c) const {
    const char16_t upper = isAsciiLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c;
    // 0 can mean "not taken" because no field accepts that character.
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
        // The mode is named because the form depends on it: "599" passes in CW, but in phone gives
        // "599 är ingen rapport i PH".
        why += u" är ingen rapport i ";
        why += modeRule(mode).field;
        break;
    }
    return why;
}

} // namespace kvist
