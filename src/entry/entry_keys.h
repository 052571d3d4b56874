// The rules of the entry row's keys: what a key does in each field, which
// characters a field takes, and the time and band stepping. The window turns
// its key events into these plain values and applies the answer.
#pragma once

#include "core/text.h"

namespace kvist {

// The fields of the entry row that have key handlers of their own.
enum class EntryField { Time, SentNumber, WorkedCall, ReceivedNumber, ReceivedLocator };

// The keys the key-down handlers look at. Only the numeric keypad's + and -
// are keys here; the main keyboard's + and - arrive as characters.
enum class EntryKey { Left, Right, Up, Down, KeypadPlus, KeypadMinus, F1, F2, Other };

enum class KeyAction {
    None,
    FocusTime,
    FocusWorkedCall,
    FocusReceivedNumber,
    FocusReceivedLocator,
    TimeStepUp,
    TimeStepDown,
    NextBand,
    PreviousBand,
};

struct KeyDownRule {
    KeyAction action = KeyAction::None;
    // Consumed keys do nothing more in the field (no caret move, no text).
    bool consumed = false;
};

KeyDownRule keyDownRule(EntryField field, EntryKey key);

// What a typed character does besides being entered or dropped.
enum class CharAction {
    None,
    ClearField,        // the field becomes empty
    RestartSentNumber, // the sent serial number becomes "1"
    FocusReceivedNumber,
    FocusReceivedLocator,
};

enum class FieldColor { Unchanged, White, Red };

struct CharRule {
    // The character to enter; 0 when it is dropped.
    char16_t ch = 0;
    CharAction action = CharAction::None;
    FieldColor color = FieldColor::Unchanged;
};

inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kEnter = 13;
inline constexpr char16_t kEscape = 27;

// The worked call: a call's characters (A-Z, 0-9, "/"), a-z as A-Z; every
// other character dropped, "+" and "-" among them. Esc empties the field;
// Enter goes on to the received locator when a received number is there
// already, otherwise to the received number.
CharRule workedCallChar(char16_t c, bool recNrHasText);
// The time: digits and Backspace.
CharRule timeChar(char16_t c);
// The time field holds four characters, hhmm.
inline constexpr int kTimeLength = 4;
// Whether `time` is a time of day as a QSO line writes it: four digits, the
// hours 00-23 and the minutes 00-59.
bool isClockTime(TextView time);
// The sent serial number: digits, Backspace and Enter; Esc restarts at "1".
CharRule sentNumberChar(char16_t c);
// The received number: digits, Backspace and Enter (which goes on to the
// received locator). Every character paints the field first: red when the
// field already holds 3 or more characters, white otherwise.
CharRule receivedNumberChar(char16_t c, std::size_t length);

// A character that enters a field other than by a key of its own (pasted,
// dropped, composed from a dead key) as typing it would enter it, without
// what the key does besides; 0 when typing it would enter nothing.
char16_t enteredChar(EntryField field, char16_t c);

// One minute later or earlier. The hours are the first two characters, the
// minutes the third and fourth; anything after the fourth is dropped. Only a
// wrap of the minutes moves the hour, and the hour wraps at 24; minutes that
// are no clock value are stepped as they are. Throws ConvertError naming the
// part that is not a number (the empty minutes of a field shorter than 3).
Text timeStepUp(TextView time);
Text timeStepDown(TextView time);

// The clock's time as the time field shows it: hhmm.
Text clockTimeText(int hour, int minute);

// The band list's index after F1 and F2; -1 stands for no selection. Both
// wrap around; with nothing selected F1 takes the first item, F2 the last.
int nextBandIndex(int current, int count);
int previousBandIndex(int current, int count);

} // namespace kvist
