/*
 * Checks that Names turns texts into numbers and back without loss: adding an equal text again
 * gives its first number, and different texts get different numbers. Calls and locators have
 * separate functions, and each test collects all numbers first, then reads them back, adds the
 * texts again and compares every pair. Code that compares numbers in place of texts depends on
 * both directions holding.
 */
#include "committee/names.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

TEST(Names, EachTextOnceWhateverItsLengthOrForm) {
    Names names;
    // Short ASCII texts, longer ones and ones beyond ASCII, as bytes and as
    // UTF-16: one number per text.
    const std::vector<Text> texts = {u"SM5ABC",     u"XZ9K",         u"SM5ABC/P",
                                     u"SM5ABC/MM1", u"ABCDEFGHIJKL", u"ÅÄÖ",
                                     u"A",          u"XN000001",     u"XN0000012"};
    std::vector<NameId> ids;
    for (const Text& t : texts)
        ids.push_back(names.add(TextView(t)));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(names.text(ids[i]), texts[i]);
        EXPECT_EQ(names.add(TextView(texts[i])), ids[i]);
        // The overload for bytes is tried here only with ASCII texts.
        if (texts[i] != u"ÅÄÖ") {
            EXPECT_EQ(names.add(std::string_view(toUtf8(texts[i]))), ids[i]) << toUtf8(texts[i]);
        }
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]);
    }
    EXPECT_EQ(names.add(TextView()), kEmptyName);
    EXPECT_EQ(names.prefix(ids[2], 6), ids[0]); // "SM5ABC" of "SM5ABC/P"
    // Many more: the tables grow and keep every number.
    std::vector<NameId> many;
    // The factor spreads the numbers, from "C0" to "C39587081", so the texts are all different and
    // two to nine characters long.
    for (int i = 0; i < 5000; ++i)
        many.push_back(names.add(std::string_view("C" + std::to_string(i * 7919))));
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(names.text(many[static_cast<std::size_t>(i)]),
                  fromUtf8("C" + std::to_string(i * 7919)));
    // A number given before the 5000 additions must still be found afterwards, not only still
    // readable.
    EXPECT_EQ(names.add(TextView(texts[4])), ids[4]);
}

TEST(Names, ALocatorIsTheSameNumberExactlyWhenItIsTheSameText) {
    Names names;
    // Many differ only in length or in the last letters, such as JO89, JO89A, JO89AB and JO89AC,
    // so a form that dropped either would give two of them one number.
    const std::vector<Text> locators = {u"JO89",     u"JO89AB", u"JO89AC", u"JO",    u"J",
                                        u"RR99XX",   u"AA00AA", u"JO89ZZ", u"JO89A", u"ZZ12",
                                        u"JO89AB12", u"JO8",    u"J/89",   u"ÅÄ99",  u""};
    std::vector<LocatorId> ids;
    for (const Text& t : locators)
        ids.push_back(names.locator(TextView(t)));
    for (std::size_t i = 0; i < locators.size(); ++i) {
        EXPECT_EQ(names.locatorText(ids[i]), locators[i]);
        EXPECT_EQ(names.locatorSize(ids[i]), locators[i].size());
        EXPECT_EQ(names.locator(TextView(locators[i])), ids[i]);
        if (locators[i] != u"ÅÄ99") {
            EXPECT_EQ(names.locator(std::string_view(toUtf8(locators[i]))), ids[i]);
        }
        std::string utf8;
        names.appendLocator(utf8, ids[i]);
        EXPECT_EQ(utf8, toUtf8(locators[i]));
        // Comparing with the earlier entries covers each pair once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]) << toUtf8(locators[i]) << " " << toUtf8(locators[j]);
        // Its square and every other beginning are the numbers of those
        // texts, whether the locator is in the rules' form or not.
        for (std::size_t n = 0; n <= locators[i].size() + 1; ++n)
            EXPECT_EQ(names.locatorPrefix(ids[i], n),
                      names.locator(TextView(locators[i]).substr(0, n)))
                << toUtf8(locators[i]) << " " << n;
    }
    EXPECT_EQ(names.locator(TextView()), kNoLocator);
}

} // namespace
} // namespace kvist::committee
