/*
 * Decides what a key or character does in the entry row without touching a widget: each function
 * takes plain values and returns a rule, a text or an index for the caller to apply. Key-downs go
 * through keyDownRule, typed characters through the rule of their field, and enteredChar reuses
 * those same rules for text that arrives without a key. The functions keep no state between calls,
 * so they can be called in any order.
 */
#include "entry/entry_keys.h"

#include "core/contest_rules.h"

namespace kvist {

namespace {

bool isStepKey(EntryKey key) {
    return key == EntryKey::Up || key == EntryKey::Down || key == EntryKey::KeypadPlus ||
           key == EntryKey::KeypadMinus;
}

KeyAction stepAction(EntryKey key) {
    return key == EntryKey::Up || key == EntryKey::KeypadPlus ? KeyAction::TimeStepUp
                                                              : KeyAction::TimeStepDown;
}

// Two digits with a leading zero below 10. A number that pasted text made
// negative or larger keeps all its digits rather than being cut.
Text twoDigits(int n) {
    if (n < 0)
        return u"-" + twoDigits(-n);
    Text t = toText(n);
    return t.size() < 2 ? u"0" + t : t;
}

struct HourMinute {
    int h;
    int m;
};

// Positions count from 1, so "1407" gives 14 and 7. A failed conversion throws out of the stepping
// functions before they have built any text.
HourMinute readTime(TextView time) {
    // Hours first: a field that is too short fails on them when empty, on the
    // minutes otherwise.
    const int h = strToInt(columns(time, 1, 2));
    const int m = strToInt(columns(time, 3, 2));
    return {h, m};
}

} // namespace

KeyDownRule keyDownRule(EntryField field, EntryKey key) {
    const KeyDownRule normal{};
    // Moving the focus does not consume the key, so the caller still handles it as an ordinary
    // key; stepping and band changes do consume it.
    auto focus = [](KeyAction a) { return KeyDownRule{a, false}; };
    auto consume = [](KeyAction a) { return KeyDownRule{a, true}; };

    // This has to come before the shared keys below: in the received locator the step keys, F1 and
    // F2 keep their normal effect.
    if (field == EntryField::ReceivedLocator)
        return key == EntryKey::Left ? focus(KeyAction::FocusReceivedNumber) : normal;

    if (isStepKey(key))
        return consume(stepAction(key));
    if (key == EntryKey::F1)
        return consume(KeyAction::NextBand);
    if (key == EntryKey::F2)
        return field == EntryField::SentNumber ? normal : consume(KeyAction::PreviousBand);

    switch (field) {
    case EntryField::Time:
        return key == EntryKey::Right ? focus(KeyAction::FocusWorkedCall) : normal;
    case EntryField::WorkedCall:
        if (key == EntryKey::Left)
            return focus(KeyAction::FocusTime);
        return key == EntryKey::Right ? focus(KeyAction::FocusReceivedNumber) : normal;
    case EntryField::ReceivedNumber:
        if (key == EntryKey::Left)
            return focus(KeyAction::FocusWorkedCall);
        return key == EntryKey::Right ? focus(KeyAction::FocusReceivedLocator) : normal;
    // The sent number has no arrow rule, and the received locator has already returned above.
    case EntryField::SentNumber:
    case EntryField::ReceivedLocator:
        break;
    }
    return normal;
}

CharRule workedCallChar(char16_t c, bool recNrHasText) {
    if (c == kEscape)
        return {c, CharAction::ClearField};
    if (c == kEnter)
        return {c,
                recNrHasText ? CharAction::FocusReceivedLocator : CharAction::FocusReceivedNumber};
    if (c == kBackspace)
        return {c};
    return {contestRules().fieldChar(ExchangeField::Call, c)};
}

CharRule timeChar(char16_t c) {
    return isAsciiDigit(c) || c == kBackspace ? CharRule{c} : CharRule{};
}

bool isClockTime(TextView time) {
    // The length is checked first because the code below reads four characters by index.
    if (time.size() != static_cast<std::size_t>(kTimeLength))
        return false;
    for (char16_t c : time)
        if (!isAsciiDigit(c))
            return false;
    const int hours = (time[0] - u'0') * 10 + (time[1] - u'0');
    const int minutes = (time[2] - u'0') * 10 + (time[3] - u'0');
    return hours < 24 && minutes < 60;
}

CharRule sentNumberChar(char16_t c) {
    // The 0 drops Esc itself, so only the restart takes place.
    if (c == kEscape)
        return {0, CharAction::RestartSentNumber};
    // Enter is let through but has no task here.
    return isAsciiDigit(c) || c == kBackspace || c == kEnter ? CharRule{c} : CharRule{};
}

CharRule receivedNumberChar(char16_t c, std::size_t length) {
    // The length is the one before this key: with three characters held, the fourth paints red,
    // and so does Backspace. Dropped characters carry the colour too.
    const FieldColor color = length >= 3 ? FieldColor::Red : FieldColor::White;
    if (c == kEnter)
        return {c, CharAction::FocusReceivedLocator, color};
    if (isAsciiDigit(c) || c == kBackspace)
        return {c, CharAction::None, color};
    return {0, CharAction::None, color};
}

char16_t enteredChar(EntryField field, char16_t c) {
    // Enter, Esc and Backspace are keys, not text.
    if (c < u' ' || c == 0x7F)
        return 0;
    switch (field) {
    case EntryField::WorkedCall:
        // Only the character of the rule is used, so the false here and the 0 for the received
        // number change nothing: they affect just the action and the colour.
        return workedCallChar(c, false).ch;
    case EntryField::Time:
        return timeChar(c).ch;
    case EntryField::SentNumber:
        return sentNumberChar(c).ch;
    case EntryField::ReceivedNumber:
        return receivedNumberChar(c, 0).ch;
    case EntryField::ReceivedLocator:
        return contestRules().fieldChar(ExchangeField::Locator, c);
    }
    return 0;
}

Text timeStepUp(TextView time) {
    auto [h, m] = readTime(time);
    // 2359 gives minute 0, which moves hour 23 to 0: "0000".
    m = (m + 1) % 60;
    if (m == 0)
        h = (h + 1) % 24;
    return twoDigits(h) + twoDigits(m);
}

Text timeStepDown(TextView time) {
    auto [h, m] = readTime(time);
    // 0000 gives minute 59, which moves hour 0 to 23: "2359".
    m = m == 0 ? 59 : m - 1;
    if (m == 59)
        h = h == 0 ? 23 : h - 1;
    return twoDigits(h) + twoDigits(m);
}

Text clockTimeText(int hour, int minute) {
    return twoDigits(hour) + twoDigits(minute);
}

int nextBandIndex(int current, int count) {
    if (count <= 0)
        return -1;
    return current < 0 || current >= count ? 0 : (current + 1) % count;
}

int previousBandIndex(int current, int count) {
    if (count <= 0)
        return -1;
    // Adding the count first keeps the remainder from going negative: index 0 of 3 gives 2.
    return current < 0 || current >= count ? count - 1 : (current + count - 1) % count;
}

} // namespace kvist
