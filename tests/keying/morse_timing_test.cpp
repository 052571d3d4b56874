// How long the radio's keyer is counted busy with a text.
#include "keying/morse_timing.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

struct UnitsCase {
    const char* text;
    std::int64_t units;
};

class MorseUnits : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(MorseUnits, CountsElementsAndGaps) {
    EXPECT_EQ(morseUnits(GetParam().text), GetParam().units) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, MorseUnits,
                         ::testing::Values(
                             // The standard word, with its word gap: 50 units by definition.
                             UnitsCase{"PARIS ", 50},
                             // E: a dot and the gap after the character.
                             UnitsCase{"E", 4},
                             // T: a dash and the gap.
                             UnitsCase{"T", 6},
                             // Lower case is the same sign.
                             UnitsCase{"paris ", 50},
                             // A run of spaces is one word gap; spaces in front count nothing.
                             UnitsCase{"   PARIS     ", 50}, UnitsCase{"E E", 4 + 4 + 4},
                             // A character without a sign is a word gap, as keyers leave it out.
                             UnitsCase{"E#E", 4 + 4 + 4},
                             // 0: five dashes (15) and four inner gaps, then the gap after it.
                             UnitsCase{"0", 15 + 4 + 3},
                             // The slash of a portable call: -..-. is 3+1+1+3+1 and 4 gaps.
                             UnitsCase{"/", 9 + 4 + 3}, UnitsCase{"", 0}));

TEST(MorseMilliseconds, FollowsTheSpeed) {
    // A dot is 1200 / wpm ms: PARIS at 12 wpm takes five seconds.
    EXPECT_EQ(morseMilliseconds("PARIS ", 12), 5000);
    EXPECT_EQ(morseMilliseconds("PARIS PARIS ", 24), 5000);
    EXPECT_EQ(morseMilliseconds("E", 20), 4 * 60);
    // A speed of zero or less is taken as the slowest, never a division by zero.
    EXPECT_EQ(morseMilliseconds("E", 0), 4 * 1200);
}

} // namespace
} // namespace kvist
