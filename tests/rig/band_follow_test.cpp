#include "rig/band_follow.h"

#include <gtest/gtest.h>

#include <optional>

namespace kvist {
namespace {

struct BandCase {
    std::int64_t hz;
    std::optional<Text> band;
};

// The edges of both bands and the frequencies around them.
const BandCase kBandCases[] = {
    {3'499'999, std::nullopt},
    {3'500'000, u"3500"},
    {3'525'000, u"3500"},
    {3'800'000, u"3500"},
    {3'800'001, std::nullopt},
    // 80 m reaches 4000 kHz outside Region 1; here it ends at 3800.
    {3'900'000, std::nullopt},
    {6'999'999, std::nullopt},
    {7'000'000, u"7000"},
    {7'200'000, u"7000"},
    {7'200'001, std::nullopt},
    // 40 m reaches 7300 kHz outside Region 1.
    {7'250'000, std::nullopt},
    {14'074'000, std::nullopt},
    {0, std::nullopt},
    {-3'525'000, std::nullopt},
};

TEST(BandOfFrequency, GivesTheBandWithinTheRegionOneLimits) {
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(bandOfFrequency(c.hz), c.band);
    }
}

TEST(FrequencyKhzText, ShowsTenthsOfAKhzWithADecimalComma) {
    EXPECT_EQ(frequencyKhzText(3'525'000), u"3525,0 kHz");
    EXPECT_EQ(frequencyKhzText(7'012'340), u"7012,3 kHz");
    EXPECT_EQ(frequencyKhzText(7'012'350), u"7012,4 kHz");
    EXPECT_EQ(frequencyKhzText(3'599'960), u"3600,0 kHz");
    EXPECT_EQ(frequencyKhzText(145'000'000), u"145000,0 kHz");
    EXPECT_EQ(frequencyKhzText(40), u"0,0 kHz");
    EXPECT_EQ(frequencyKhzText(-1'250), u"-1,3 kHz");
}

struct Reading {
    std::int64_t hz;
    // The band the list is asked to show after this reading, if any.
    std::optional<Text> band;
    const char16_t* panel;
};

// One radio's readings in order, fed through one rule.
const Reading kReadings[] = {
    // The first reading of a radio moves the list.
    {3'525'000, u"3500", u"3525,0 kHz"},
    // The same frequency again asks for nothing: a band chosen by hand in the
    // meantime holds.
    {3'525'000, std::nullopt, u"3525,0 kHz"},
    {3'525'000, std::nullopt, u"3525,0 kHz"},
    // Tuned within the band: the list follows again.
    {3'526'000, u"3500", u"3526,0 kHz"},
    {7'010'000, u"7000", u"7010,0 kHz"},
    // Outside both bands: the list stays, the panel says why.
    {14'074'000, std::nullopt, u"14074,0 kHz utanför 80/40 m"},
    {3'800'001, std::nullopt, u"3800,0 kHz utanför 80/40 m"},
    {3'800'000, u"3500", u"3800,0 kHz"},
    {7'200'000, u"7000", u"7200,0 kHz"},
};

TEST(BandFollowRule, FollowsOnlyAChangedFrequencyWithinTheBands) {
    BandFollowRule rule;
    for (const Reading& r : kReadings) {
        SCOPED_TRACE(r.hz);
        const BandFollowStep step = rule.reading(r.hz);
        EXPECT_EQ(step.band, r.band);
        EXPECT_EQ(step.panelText, r.panel);
    }
}

TEST(BandFollowRule, ANewRadioCountsItsFirstReadingAsAChange) {
    BandFollowRule rule;
    rule.reading(7'010'000);
    EXPECT_EQ(rule.reading(7'010'000).band, std::nullopt);
    rule.forget();
    EXPECT_EQ(rule.reading(7'010'000).band, Text(u"7000"));
}

} // namespace
} // namespace kvist
