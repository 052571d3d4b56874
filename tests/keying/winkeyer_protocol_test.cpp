// The bytes of the Winkeyer protocol, both ways.
#include "keying/winkeyer_protocol.h"

#include <gtest/gtest.h>

namespace kvist::winkeyer {
namespace {

// The length is passed because host open and close start with a zero byte: built from the bare
// literal, the string would end there and be empty. Speed 25 goes out as the byte 0x19.
TEST(WinkeyerCommands, AreTheProtocolsBytes) {
    EXPECT_EQ(hostOpen(), std::string("\x00\x02", 2));
    EXPECT_EQ(hostClose(), std::string("\x00\x03", 2));
    EXPECT_EQ(setSpeed(25), std::string("\x02\x19", 2));
    // Outside the keyer's range the speed is clamped, never wrapped into a byte.
    EXPECT_EQ(setSpeed(3), std::string("\x02\x05", 2));
    // Cut to a byte, 300 would be 44 (0x2C); the expected byte is the upper limit 99 (0x63).
    EXPECT_EQ(setSpeed(300), std::string("\x02\x63", 2));
}

struct TextCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(WinkeyerText, OnlyKeyableCharactersReachTheKeyer) {
    // The literal with command bytes is split because a hex escape takes in the hex digits that
    // follow, so \x0AB would be read as one escape. Leading blanks vanish, while a trailing run
    // leaves one space.
    const TextCase cases[] = {
        {"capitals", "cq test sm5abc", "CQ TEST SM5ABC"},
        {"signs kept", "sm5abc/p 599 001 jo89? = ,.", "SM5ABC/P 599 001 JO89? = ,."},
        // Bytes below 0x20 are the keyer's commands: as text they would
        // change its settings or clear its buffer.
        {"commands become spaces",
         std::string("A\x0A"
                     "B\x02"
                     "C\x00"
                     "D",
                     7),
         "A B C D"},
        {"spaces run together", "  CQ \t\r\n TEST  ", "CQ TEST "},
        {"beyond ASCII", "S\xC3\xB6M", "S M"},
        {"nothing", "", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(keyableText(c.in), c.out) << c.name;
}

// The three flags belong to status bytes. 0x95 and 'E' (0x45) also have bits 0 and 2 set, yet xoff
// and busy must stay false for them.
struct ReportCase {
    std::uint8_t byte;
    Report::Kind kind;
    bool xoff, breakIn, busy;
    int value;
};

TEST(WinkeyerReport, TellsStatusSpeedPotAndEcho) {
    using K = Report::Kind;
    const ReportCase cases[] = {
        {0xC0, K::Status, false, false, false, 0xC0},
        {0xC4, K::Status, false, false, true, 0xC4},
        {0xC5, K::Status, true, false, true, 0xC5},
        {0xC2, K::Status, false, true, false, 0xC2},
        {0xD0, K::Status, false, false, false, 0xD0}, // the keyer's wait flag
        {0xC8, K::Pushbutton, false, false, false, 0xC8},
        {0x80, K::SpeedPot, false, false, false, 0},
        {0xBF, K::SpeedPot, false, false, false, 63},
        {0x95, K::SpeedPot, false, false, false, 0x15},
        {'E', K::Echo, false, false, false, 'E'},
        {' ', K::Echo, false, false, false, ' '},
    };
    for (const ReportCase& c : cases) {
        // Cast to int so that a failure prints a number and not a raw character.
        SCOPED_TRACE(static_cast<int>(c.byte));
        const Report r = readReport(c.byte);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.xoff, c.xoff);
        EXPECT_EQ(r.breakIn, c.breakIn);
        EXPECT_EQ(r.busy, c.busy);
        EXPECT_EQ(r.value, c.value);
    }
}

} // namespace
} // namespace kvist::winkeyer
