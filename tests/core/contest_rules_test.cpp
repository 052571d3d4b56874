/*
 * Checks the constant set of contest rules that the tests share: what an exchange field takes, the
 * bands and modes, the multiplier square and the categories. A field is judged by fieldChar for
 * each character as it is typed and by fieldOk for the whole text, and refusal gives the Swedish
 * words for a text that will not do. Looking up a band or mode by text or frequency gives a null
 * pointer when nothing fits, while bandRule gives an entry even for Band::None.
 */
#include "core/contest_rules.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

const ContestRules& rules = contestRules();

// Reports are left to the next test, as their form depends on the mode.
TEST(ContestRules, FormsOfTheExchange) {
    struct Case {
        ExchangeField field;
        const char16_t* text;
        bool ok;
    };
    // A locator has 4 or 6 characters, so JO89Y fails by its length and JO89YA by its Y.
    // OH2/SM5ABC/MM is 3 + 1 + 6 + 1 + 2 = 13 characters, the longest call, and one more X is too
    // much. Small letters are refused here, although fieldChar raises a typed one.
    const Case cases[] = {
        // Maidenhead: field letters A-R, square digits, subsquare letters A-X.
        {ExchangeField::Locator, u"JO89", true},
        {ExchangeField::Locator, u"JO89XQ", true},
        {ExchangeField::Locator, u"RR99XX", true},
        {ExchangeField::Locator, u"AA00AA", true},
        {ExchangeField::Locator, u"JR99", true},
        {ExchangeField::Locator, u"JS99", false},
        {ExchangeField::Locator, u"SE4JGW", false},
        {ExchangeField::Locator, u"jo89ab", false},
        {ExchangeField::Locator, u"JO89Y", false},
        {ExchangeField::Locator, u"JO89YA", false},
        {ExchangeField::Locator, u"JO8", false},
        {ExchangeField::Locator, u"1234", false},
        {ExchangeField::Locator, u"JO89XQA", false},
        {ExchangeField::Locator, u"", false},
        // Calls: 3 to 13 of A-Z, 0-9 and "/", a letter and a digit among them.
        {ExchangeField::Call, u"SM5ABC", true},
        {ExchangeField::Call, u"SM5ABC/P", true},
        {ExchangeField::Call, u"K1A", true},
        {ExchangeField::Call, u"OH2/SM5ABC/MM", true},
        {ExchangeField::Call, u"OH2/SM5ABC/MMX", false},
        {ExchangeField::Call, u"K1", false},
        {ExchangeField::Call, u"21", false},
        {ExchangeField::Call, u"ABC", false},
        {ExchangeField::Call, u"sm5abc", false},
        {ExchangeField::Call, u"SM5ABC 599", false},
        {ExchangeField::Call, u"SM-5ABC", false},
        // Serial numbers: 1 to 4 digits.
        {ExchangeField::Number, u"1", true},
        {ExchangeField::Number, u"0012", true},
        {ExchangeField::Number, u"9999", true},
        {ExchangeField::Number, u"12345", false},
        {ExchangeField::Number, u"", false},
        {ExchangeField::Number, u"1 2", false},
        {ExchangeField::Number, u"JO", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.fieldOk(c.field, c.text, Mode::Cw), c.ok)
            << toUtf8(c.text) << " as field " << static_cast<int>(c.field);
}

// Three digits in CW and two in phone. The first goes no higher than 5 and a zero has no place,
// which is why 699, 590 and 50 fail.
TEST(ContestRules, ReportsAreAsTheModeHasThem) {
    EXPECT_TRUE(rules.reportOk(Mode::Cw, u"599"));
    EXPECT_TRUE(rules.reportOk(Mode::Cw, u"339"));
    EXPECT_FALSE(rules.reportOk(Mode::Cw, u"59"));
    EXPECT_FALSE(rules.reportOk(Mode::Cw, u"699"));
    EXPECT_FALSE(rules.reportOk(Mode::Cw, u"590"));
    EXPECT_TRUE(rules.reportOk(Mode::Phone, u"59"));
    EXPECT_TRUE(rules.reportOk(Mode::Phone, u"57"));
    EXPECT_FALSE(rules.reportOk(Mode::Phone, u"599"));
    EXPECT_FALSE(rules.reportOk(Mode::Phone, u"50"));
    EXPECT_FALSE(rules.reportOk(Mode::Phone, u""));
}

// Both ends belong to the band: 3500 and 3800 are inside, 3499 and 3801 outside.
TEST(ContestRules, BandsHaveTheLimitsOfRegionOne) {
    struct Case {
        long long kHz;
        Band band;
    };
    for (auto c : {Case{3499, Band::None}, Case{3500, Band::M80}, Case{3800, Band::M80},
                   Case{3801, Band::None}, Case{6999, Band::None}, Case{7000, Band::M40},
                   Case{7150, Band::M40}, Case{7200, Band::M40}, Case{7201, Band::None}}) {
        const BandRule* b = rules.bandOfKHz(c.kHz);
        EXPECT_EQ(b ? b->band : Band::None, c.band) << c.kHz;
    }
    EXPECT_EQ(rules.bandOfField(u"3500")->label, u"80m");
    EXPECT_EQ(rules.bandOfField(u"7000")->label, u"40m");
    EXPECT_EQ(rules.bandOfField(u"14000"), nullptr);
    EXPECT_EQ(rules.bands.front().field, u"7000");
    // Band::None gets the entry for 80 m, so a caller who must tell the two apart has to look at
    // the band first.
    EXPECT_EQ(rules.bandRule(Band::None).label, u"80m");
}

TEST(ContestRules, ContestsModesAndTheMultiplier) {
    EXPECT_EQ(rules.modeOfContest(u"ZRF-MT-CW")->report, u"599");
    EXPECT_EQ(rules.modeOfContest(u"ZRF-MT-SSB")->field, u"PH");
    // The contest's name must match in its capitals too, unlike in the committee's modeOfName.
    EXPECT_EQ(rules.modeOfContest(u"zrf-mt-cw"), nullptr);
    // SSB is taken as well, although the phone rule's own field is PH.
    EXPECT_EQ(rules.modeOfField(u"SSB")->mode, Mode::Phone);
    EXPECT_EQ(rules.modeOfField(u"CW")->contest, u"ZRF-MT-CW");
    EXPECT_EQ(rules.modeOfField(u"RY"), nullptr);
    EXPECT_EQ(rules.modeRule(Mode::Phone).blanksAfterReport, 3);
    EXPECT_EQ(rules.squareOf(u"JO89XQ"), u"JO89");
    // Fewer than four characters come back as they are.
    EXPECT_EQ(rules.squareOf(u"JO8"), u"JO8");
    EXPECT_EQ(rules.pointsPerQso, 2);
}

// fieldChar gives the character to put in the field, raised to a capital where needed, or 0 to
// leave it out. It is not told the place in the field, so x is taken in a locator because a
// subsquare may have X, while Y fits nowhere.
TEST(ContestRules, WhatAFieldTakesWhileItIsTypedInto) {
    struct Case {
        ExchangeField field;
        char16_t in;
        char16_t out;
    };
    for (const Case c : {
             Case{ExchangeField::Call, u's', u'S'},
             Case{ExchangeField::Call, u'/', u'/'},
             Case{ExchangeField::Call, u'5', u'5'},
             Case{ExchangeField::Call, u' ', 0},
             Case{ExchangeField::Call, u'-', 0},
             Case{ExchangeField::Call, u'å', 0},
             Case{ExchangeField::Call, u'\t', 0},
             // Any letter a locator has somewhere, and digits: the whole is
             // judged at the end, so a call typed there stays in view.
             Case{ExchangeField::Locator, u'x', u'X'},
             Case{ExchangeField::Locator, u'S', u'S'},
             Case{ExchangeField::Locator, u'9', u'9'},
             Case{ExchangeField::Locator, u'Y', 0},
             Case{ExchangeField::Locator, u'/', 0},
             Case{ExchangeField::Number, u'0', u'0'},
             Case{ExchangeField::Number, u'a', 0},
             Case{ExchangeField::Report, u'5', u'5'},
             Case{ExchangeField::Report, u'0', 0},
             Case{ExchangeField::Report, u'N', 0},
         })
        EXPECT_EQ(rules.fieldChar(c.field, c.in), c.out)
            << static_cast<int>(c.in) << " in field " << static_cast<int>(c.field);
    // The same limits as fieldOk keeps: 13 for a call, 6 for a locator, 4 for a number. The report
    // is asked for in both modes, 3 for 599 and 2 for 59.
    EXPECT_EQ(rules.fieldMaxLength(ExchangeField::Call, Mode::Cw), 13u);
    EXPECT_EQ(rules.fieldMaxLength(ExchangeField::Locator, Mode::Cw), 6u);
    EXPECT_EQ(rules.fieldMaxLength(ExchangeField::Number, Mode::Cw), 4u);
    EXPECT_EQ(rules.fieldMaxLength(ExchangeField::Report, Mode::Cw), 3u);
    EXPECT_EQ(rules.fieldMaxLength(ExchangeField::Report, Mode::Phone), 2u);
}

// An empty text is named by the label in the last argument; otherwise the refusal starts with the
// text itself. An empty answer means that nothing is wrong.
TEST(ContestRules, ARefusalSaysWhyInSwedish) {
    EXPECT_EQ(rules.refusal(ExchangeField::Locator, u"", Mode::Cw, u"Mottagen LOC"),
              u"Mottagen LOC saknas");
    EXPECT_EQ(rules.refusal(ExchangeField::Locator, u"SE4JGW", Mode::Cw, u"Mottagen LOC"),
              u"SE4JGW är ingen lokator");
    // Long enough for a call, but without a digit.
    EXPECT_EQ(rules.refusal(ExchangeField::Call, u"SMABC", Mode::Cw, u"Körd station"),
              u"SMABC är ingen anropssignal");
    EXPECT_EQ(rules.refusal(ExchangeField::Number, u"12345", Mode::Cw, u"Mottaget Nr"),
              u"12345 är inget löpnummer");
    // The form is right for CW, so it is the mode that refuses it, and the message names the mode
    // by its field, PH.
    EXPECT_EQ(rules.refusal(ExchangeField::Report, u"599", Mode::Phone, u"Sänt RST"),
              u"599 är ingen rapport i PH");
    EXPECT_TRUE(rules.refusal(ExchangeField::Locator, u"JO89XQ", Mode::Cw, u"x").empty());
}

TEST(ContestRules, CategoriesAndTheBandsInHz) {
    EXPECT_TRUE(rules.categoryWordOk(u"SINGLE-OP"));
    EXPECT_TRUE(rules.categoryWordOk(u"CHECKLOG"));
    EXPECT_FALSE(rules.categoryWordOk(u"SINGLE-OP QRP")) << "a first word only";
    EXPECT_FALSE(rules.categoryWordOk(u"MULTI-OP"));
    const BandRule& m80 = rules.bandRule(Band::M80);
    EXPECT_TRUE(m80.holdsHz(3'800'000));
    // Cut down to whole kHz this would be 3800 and inside the band, so the comparison has to be
    // made in Hz.
    EXPECT_FALSE(m80.holdsHz(3'800'001)) << "3800.001 kHz is past the band's end";
    EXPECT_FALSE(m80.holdsHz(3'499'999));
    // The rules are a constant: a size from them sizes an array.
    static_assert(contestRules().comparedCallLength == 10);
}

} // namespace
} // namespace kvist
