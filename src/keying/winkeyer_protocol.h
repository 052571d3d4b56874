// The bytes of a Winkeyer's serial protocol (WK2 and WK3, 1200 baud 8N2),
// both ways: the commands the program sends and what the keyer sends back.
// Plain C++, so that the rules can be tested without a port.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvist::winkeyer {

// Commands to the keyer.
inline constexpr char kAdmin = 0x00;
inline constexpr char kHostOpen = 0x02;  // after kAdmin; answered with the version
inline constexpr char kHostClose = 0x03; // after kAdmin
inline constexpr char kSetSpeed = 0x02;  // followed by the speed in WPM
inline constexpr char kClearBuffer = 0x0A;

// The speeds the keyer takes.
inline constexpr int kMinWpm = 5;
inline constexpr int kMaxWpm = 99;

// The keyer's buffer holds 128 characters and says XOFF at two thirds, so
// with XOFF clear at least 42 are free. The program never has more than this
// many characters on their way that the keyer has not accounted for.
inline constexpr int kSendWindow = 40;

std::string hostOpen();
std::string hostClose();
// The speed clamped to what the keyer takes.
std::string setSpeed(int wpm);

// The text as the keyer is to get it: letters in capitals, the signs it
// keys, a space for anything else (a control character or a byte of the
// command range must never reach it as text), runs of spaces as one.
std::string keyableText(std::string_view text);

// One byte from the keyer.
struct Report {
    enum class Kind {
        Status,     // 110xxxxx: the flags below
        Pushbutton, // 11xx1xxx: a button on the keyer, not a status
        SpeedPot,   // 10xxxxxx: the speed knob's position
        Echo,       // a character it keyed (or the version after host open)
    };
    Kind kind = Kind::Echo;
    bool xoff = false;    // the buffer is two thirds full
    bool breakIn = false; // the paddles interrupted the text
    bool busy = false;    // keying
    int value = 0;        // SpeedPot: 0..63; Echo: the byte
};
Report readReport(std::uint8_t byte);

} // namespace kvist::winkeyer
