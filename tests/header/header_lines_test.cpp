/*
 * Checks the text of a contest log's header without opening a window. A filled HeaderValues goes
 * into headerLines, and the lines that come back are compared by position, so an added, lost or
 * moved line shows up. The rest covers club texts: which ones count as valid, how their call sign
 * is put in capitals, and the fixed list of clubs. The list test runs both club functions over the
 * list's items, so the three have to agree.
 */
#include "header/club_list.h"
#include "header/header_lines.h"

#include <gtest/gtest.h>

#include <set>

namespace kvist {
namespace {

HeaderValues sample() {
    HeaderValues v;
    v.callsign = u"SM5XYZ";
    v.category = u"SINGLE-OP";
    v.overlay = u"";
    v.claimedScore = u"";
    v.club = u"SK2AT  - Radioklubb 16";
    v.contest = u"ZRF-MT-CW";
    v.name = u"Åsa Öberg";
    v.address1 = u"Storgatan 1";
    v.address2 = u"123 45 Växjö";
    v.operators = u" SM5ABC ";
    return v;
}

TEST(HeaderLines, TwoAddressLinesAndAnEmptySoapbox) {
    const std::vector<Text> expected = {
        u"START-OF-LOG: 2.0",
        u"CALLSIGN: SM5XYZ",
        u"CATEGORY: SINGLE-OP",
        u"CATEGORY-OVERLAY: ",
        u"CLAIMED-SCORE: ",
        u"CLUB: SK2AT  - Radioklubb 16",
        u"CONTEST: ZRF-MT-CW",
        u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06",
        u"NAME: Åsa Öberg",
        u"ADDRESS: Storgatan 1",
        u"ADDRESS: 123 45 Växjö",
        u"OPERATORS: SM5ABC",
        u"SOAPBOX: ",
        u"SOAPBOX: ",
    };
    EXPECT_EQ(headerLines(sample()), expected);
}

TEST(HeaderLines, AddressLinesThreeAndFourAndEmptyValuesKeepTheirBlank) {
    HeaderValues v = sample();
    // Unlike the operators, the call sign keeps its trailing blank.
    v.callsign = u"SM5XYZ ";
    v.overlay = u"ROOKIE";
    v.claimedScore = u"123";
    v.contest = u"";
    v.address1 = u"";
    v.address2 = u"";
    v.address3 = u"Box 3";
    v.address4 = u"Sverige";
    v.operators = u"";
    v.soapbox = {u"Hej"};
    const std::vector<Text> lines = headerLines(v);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[1], u"CALLSIGN: SM5XYZ ");
    EXPECT_EQ(lines[3], u"CATEGORY-OVERLAY: ROOKIE");
    EXPECT_EQ(lines[4], u"CLAIMED-SCORE: 123");
    EXPECT_EQ(lines[6], u"CONTEST: ");
    EXPECT_EQ(lines[9], u"ADDRESS: ");
    EXPECT_EQ(lines[10], u"ADDRESS: ");
    EXPECT_EQ(lines[11], u"ADDRESS: Box 3");
    EXPECT_EQ(lines[12], u"ADDRESS: Sverige");
    EXPECT_EQ(lines[13], u"OPERATORS: ");
    EXPECT_EQ(lines[14], u"SOAPBOX: Hej");
    EXPECT_EQ(lines[15], u"SOAPBOX: ");

    // Line 4 alone, without line 3, is still written.
    v.address3.clear();
    const std::vector<Text> only4 = headerLines(v);
    EXPECT_EQ(only4[11], u"ADDRESS: Sverige");
    EXPECT_EQ(only4[12], u"OPERATORS: ");
}

TEST(HeaderLines, SoapboxLinesThreeToElevenOnlyWhenNotEmptyNothingAfterEleven) {
    HeaderValues v = sample();
    v.soapbox = {u"", u"", u"tre", u"", u"fem", u"", u"", u"", u"", u"", u"elva", u"tolv"};
    std::vector<Text> lines = headerLines(v);
    // Twelve lines come before the soapbox: nine up to NAME, two addresses and the operators.
    const std::vector<Text> tail(lines.begin() + 12, lines.end());
    EXPECT_EQ(tail, (std::vector<Text>{u"SOAPBOX: ", u"SOAPBOX: ", u"SOAPBOX: tre", u"SOAPBOX: fem",
                                       u"SOAPBOX: elva"}));

    std::vector<Text> many;
    for (int i = 1; i <= 15; ++i)
        many.push_back(u"rad " + toText(i));
    v.soapbox = many;
    v.address3 = u"Box 3";
    v.address4 = u"Sverige";
    lines = headerLines(v);
    // The longest header there is.
    ASSERT_EQ(lines.size(), 25u);
    // With four address lines the soapbox starts at index 14, and its eleven lines end at 24.
    EXPECT_EQ(lines[14], u"SOAPBOX: rad 1");
    EXPECT_EQ(lines[24], u"SOAPBOX: rad 11");
}

TEST(ClubText, NeedsADashWithFourCharactersInFront) {
    struct Case {
        const char16_t* text;
        bool valid;
    };
    // The first " - " decides: in "SK2A - x" it is at index 4, just far enough, in "SK2 - x" at 3.
    // A later one does not help, and the name after it may be empty.
    for (auto c :
         {Case{u"SK2AZ - namn", true}, Case{u"SK2A - x", true},
          Case{u"SK3EK - Radioklubb 28", true}, Case{u"Ingen  - Ej angett någon klubb", true},
          Case{u"SK2 - x", false}, Case{u"SK2AZ-namn", false}, Case{u"SK2AZ -namn", false},
          Case{u"a - SK2AZ - namn", false}, Case{u"Välj din klubb här", false}, Case{u"", false},
          Case{u"SK2AZ - ", true}})
        EXPECT_EQ(clubTextValid(c.text), c.valid) << toUtf8(c.text);
}

TEST(ClubText, FirstSixLettersInCapitalsExceptForTheExactIngen) {
    struct Case {
        const char16_t* typed;
        const char16_t* written;
    };
    // Letters beyond ASCII stay small, and a text that begins with exactly "Ingen" is left alone,
    // even inside a longer word.
    for (auto c :
         {Case{u"sk2az - namn", u"SK2AZ - namn"}, Case{u"sk0rvh - en klubb", u"SK0RVH - en klubb"},
          Case{u"abcdefgh - x", u"ABCDEFgh - x"},
          Case{u"ingen  - ingen klubb", u"INGEN  - ingen klubb"},
          Case{u"Ingen  - Ej angett någon klubb", u"Ingen  - Ej angett någon klubb"},
          Case{u"Ingenting - x", u"Ingenting - x"}, Case{u"INGEN - x", u"INGEN - x"},
          Case{u"åäsm5 - x", u"åäSM5 - x"}})
        EXPECT_EQ(clubTextForHeader(c.typed), c.written) << toUtf8(c.typed);
}

TEST(ClubList, HoldsTheClubsInTheirFixedOrderAndFormat) {
    const std::vector<Text>& items = clubList();
    ASSERT_EQ(items.size(), 121u);
    EXPECT_EQ(items[0], u"Ingen  - Ej angett någon klubb");
    EXPECT_EQ(items[1].substr(0, 9), u"SA5HF  - ");
    EXPECT_EQ(items[13].substr(0, 9), u"SK0RVH - ");
    EXPECT_EQ(items[16].substr(0, 9), u"SK2AT  - ");
    EXPECT_EQ(items[18].substr(0, 9), u"SK2AZ  - ");
    EXPECT_EQ(items[28].substr(0, 8), u"SK3EK - ");
    EXPECT_EQ(items[120].substr(0, 9), u"SL6ZK  - ");
    std::set<Text> calls;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Text& item = items[i];
        EXPECT_TRUE(clubTextValid(item)) << toUtf8(item);
        // Six columns of call sign, then the dash; SK3EK has one blank less.
        const std::size_t dash = item.find(u" - ");
        EXPECT_EQ(dash, i == 28 ? 5u : 6u) << toUtf8(item);
        EXPECT_GT(item.size(), dash + 3) << "a name follows the dash";
        calls.insert(trimSpaces(item.substr(0, dash)));
        // An item is written as it is: its call sign is in capitals already.
        EXPECT_EQ(clubTextForHeader(item), item);
    }
    // Item 0 is left out of the set; a call sign listed twice would make it smaller than 120.
    EXPECT_EQ(calls.size(), 120u);
}

} // namespace
} // namespace kvist
