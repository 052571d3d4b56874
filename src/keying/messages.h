// The operator's messages on F3-F12: the texts with their fields ("{CALL}",
// "{NR}" ...) filled in at the moment a message goes, the ready set for the
// contest.
#pragma once

#include "core/log_format.h"
#include "core/text.h"

#include <array>

namespace kvist {

// F3 holds the first message, F12 the last; F1 and F2 choose the band.
inline constexpr int kFirstMessageKey = 3;
inline constexpr int kMessageCount = 10;

// The message of a function key (3 for F3): its index, or -1 for a key
// that holds none.
constexpr int messageIndex(int functionKey) {
    const int i = functionKey - kFirstMessageKey;
    return i >= 0 && i < kMessageCount ? i : -1;
}

// The messages "Enter sänder meddelande" sends: the exchange after the
// worked call, the thanks as a QSO is logged.
inline constexpr int kExchangeMessage = 2; // F5
inline constexpr int kThanksMessage = 3;   // F6

// CW speed in words per minute, as the keyers take it.
inline constexpr int kMinWpm = 5;
inline constexpr int kMaxWpm = 60;
inline constexpr int kDefaultWpm = 25;
constexpr int clampWpm(int wpm) {
    return wpm < kMinWpm ? kMinWpm : wpm > kMaxWpm ? kMaxWpm : wpm;
}

// What the fields of a message are filled with.
struct MessageValues {
    Text ownCall;
    Text call;
    Text sentReport;
    Text sentNumber; // as the logged line will carry it, without its padding
    Text ownLocator;
};

// The values of the entry row, as logging would read them: the sent number
// is the one the QSO line gets ("007" is logged, and sent, as "7"); a
// number logging could not read goes as it was typed.
MessageValues messageValues(const Qso& row);

// The fields a message may hold, in either case:
//   {MYCALL} own call    {CALL} worked call    {RST} sent report
//   {NR} sent number     {LOC} own locator
// Fills them in and gives the text in capitals, its blanks at either end
// and runs of blanks reduced to one. A brace that starts no field is kept
// as typed. Control characters are dropped: a keyer could take them for
// a command.
Text fillMessage(TextView pattern, const MessageValues& values);

// The ready set for the monthly test (report, serial number and locator).
std::array<Text, kMessageCount> defaultCwMessages();

} // namespace kvist
