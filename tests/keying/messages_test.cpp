// The operator's messages: the fields filled in as the entry row holds
// them, the number as the logged line carries it, and the Morse timing the
// keyers estimate their end by.
#include "keying/messages.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

// Checks how message patterns become the text that is sent, mostly by tables of pattern and
// expected result. Values come from station() or, through messageValues(), from a log row, then
// fillMessage() puts them into the pattern, and the result is compared as UTF-8 so that a failure
// prints readably.
std::string utf8(TextView t) {
    return toUtf8(t);
}

// In order: own call, worked call, report, number, own locator.
MessageValues station() {
    return {u"XZ9K", u"SM5ABC", u"599", u"7", u"KO18RR"};
}

TEST(Messages, FieldsAreFilledInCapitals) {
    // Control characters vanish without leaving a blank, so the tab case gives CQTEST, and the 4
    // after the escape stays as plain text. An unknown or unclosed field is kept as written.
    struct Case {
        const char* name;
        std::u16string pattern;
        std::string sent;
    } cases[] = {
        {"cq", u"CQ TEST {MYCALL} {MYCALL} TEST", "CQ TEST XZ9K XZ9K TEST"},
        {"exchange", u"{CALL} {RST} {NR} {LOC}", "SM5ABC 599 7 KO18RR"},
        {"fields in lower case", u"tu {mycall}", "TU XZ9K"},
        {"fields side by side", u"{NR}{LOC}", "7KO18RR"},
        {"unknown field kept", u"{NAME} {CALL}", "{NAME} SM5ABC"},
        {"brace never closed", u"{CALL {RST}", "{CALL 599"},
        {"blanks reduced", u"  {CALL}   {NR}  ", "SM5ABC 7"},
        {"empty value leaves one blank", u"{CALL} {NAME}{MYCALL}", "SM5ABC {NAME}XZ9K"},
        {"escape character dropped",
         u"\x1b"
         u"4CQ\tTEST",
         "4CQTEST"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(fillMessage(c.pattern, station())), c.sent) << c.name;

    // An empty value also takes its blank along: the result starts with 599, not with a space.
    MessageValues noCall = station();
    noCall.call.clear();
    EXPECT_EQ(utf8(fillMessage(u"{CALL} {RST} {NR}", noCall)), "599 7");
}

TEST(Messages, TheNumberIsTheOneTheLoggedLineCarries) {
    struct Case {
        std::u16string typed;
        std::string sent;
    } cases[] = {
        {u"7", "7"},
        {u"007", "7"},
        {u"0010", "10"},
        {u"9999", "9999"},
        {u"12345", "12345"},
        // Logging could not read it; it goes as typed.
        {u"1a", "1A"},
    };
    for (const Case& c : cases) {
        Qso row;
        // The trailing blank and the lower-case locator below must be gone from the text sent.
        row.ownCall = u"XZ9K ";
        row.sentNumber = c.typed;
        row.ownLocator = u"ko18rr";
        row.sentReport = u"599";
        const MessageValues v = messageValues(row);
        EXPECT_EQ(utf8(fillMessage(u"{NR}", v)), c.sent) << utf8(c.typed);
        EXPECT_EQ(utf8(fillMessage(u"{MYCALL} {LOC}", v)), "XZ9K KO18RR");
    }
}

TEST(Messages, TheReadySetSendsTheContestsExchange) {
    const auto set = defaultCwMessages();
    EXPECT_EQ(utf8(fillMessage(set[0], station())), "CQ TEST XZ9K XZ9K TEST");
    EXPECT_EQ(utf8(fillMessage(set[kExchangeMessage], station())), "SM5ABC 599 7 KO18RR");
    EXPECT_EQ(utf8(fillMessage(set[kThanksMessage], station())), "TU XZ9K");
}

TEST(Messages, FunctionKeysF3ToF12HoldTheMessages) {
    // The index is the key number less three, so F3 gives 0 and F12 gives 9; keys outside that
    // range give -1.
    const std::pair<int, int> cases[] = {
        {1, -1}, {2, -1}, {3, 0}, {5, kExchangeMessage}, {6, kThanksMessage}, {12, 9}, {13, -1}};
    for (auto [key, index] : cases)
        EXPECT_EQ(messageIndex(key), index) << "F" << key;
}

} // namespace
} // namespace kvist
