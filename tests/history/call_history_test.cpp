/*
 * Checks the lookups that help while a call is being typed: calls that contain the text, calls one
 * edit away from it, and the exact call with its locator and name. The first tests use CallHistory
 * alone, with a small unsorted list from sample(). The last one adds a LogCallIndex built from log
 * text and passes both to partialLists, whose result then goes to firstSuggestion. The lookups
 * return indices into the history, which callsOf turns back into calls so that both content and
 * order are compared.
 */
#include "history/call_history.h"
#include "history/partial_lists.h"
#include "support/sample_qso.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

std::vector<Text> callsOf(const CallHistory& h, const std::vector<std::size_t>& ids) {
    std::vector<Text> calls;
    for (std::size_t i : ids)
        calls.push_back(h.entry(i).call);
    return calls;
}

// The calls are deliberately out of order, and SM5ABC comes twice: first bare, then with a locator
// and a name. A test using this list therefore depends on both sorting and merging.
CallHistory sample() {
    std::vector<HistoryEntry> e;
    for (const char16_t* c : {u"SM5ABC", u"SM5A", u"OH2XYZ", u"SM5ABD", u"LA5ABX", u"DL1SM5A",
                              u"SM5AB", u"SM5BC", u"SK5ABC", u"SM5ABCD", u"G4SM", u"SM4", u"SM5"})
        e.push_back({c, {}, {}});
    e.push_back({u"SM5ABC", u"JO89AB", u"Kalle"}); // a second file's line for a known call
    return CallHistory(std::move(e));
}

TEST(CallHistory, MergesDuplicatesKeepingTheFirstLocatorAndName) {
    // Each field keeps its first non-empty value. The locator is empty in the first SM5ABC line,
    // so JO89AB comes from the second, while Kalle is already set and Olle is dropped.
    const CallHistory h(std::vector<HistoryEntry>{
        {u"SM5ABC", u"", u"Kalle"}, {u"SM5ABC", u"JO89AB", u"Olle"}, {u"OH2XYZ", u"KP20", u""}});
    ASSERT_EQ(h.size(), 2u);
    ASSERT_NE(h.find(u"SM5ABC"), nullptr);
    EXPECT_EQ(*h.find(u"SM5ABC"), (HistoryEntry{u"SM5ABC", u"JO89AB", u"Kalle"}));
    EXPECT_EQ(h.find(u"SM5AB"), nullptr);
}

TEST(CallHistory, ListsForTypedTexts) {
    const CallHistory h = sample();
    struct Case {
        const char16_t* typed;
        std::vector<Text> containing;
        std::vector<Text> oneEdit;
    };
    // Calls that begin with the typed text come first, then those that hold it further in, each
    // group in alphabetical order: SM5A lists SM5ABD before DL1SM5A. A call already in the
    // containing list is left out of the one-edit list, so SM5A gets only SM5 there, although
    // SM5AB is also one letter away. Empty text matches nothing.
    const Case cases[] = {
        {u"SM5A", {u"SM5A", u"SM5AB", u"SM5ABC", u"SM5ABCD", u"SM5ABD", u"DL1SM5A"}, {u"SM5"}},
        {u"SM5ABD", {u"SM5ABD"}, {u"SM5AB", u"SM5ABC", u"SM5ABCD"}},
        {u"5AB", {u"LA5ABX", u"SK5ABC", u"SM5AB", u"SM5ABC", u"SM5ABCD", u"SM5ABD"}, {}},
        {u"SM4", {u"SM4"}, {u"SM5"}},
        {u"XYZ", {u"OH2XYZ"}, {}},
        {u"Q", {}, {}},
        {u"", {}, {}},
        {u"SK5ABD", {}, {u"SK5ABC", u"SM5ABD"}},
        {u"SM5ABCDE", {}, {u"SM5ABCD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.typed));
        const std::vector<Text> contains = callsOf(h, h.containing(c.typed, 50));
        EXPECT_EQ(contains, c.containing);
        EXPECT_EQ(callsOf(h, h.oneEditAway(c.typed, 50)), c.oneEdit);
    }
    // The limit cuts the list after ordering, so the two best matches remain.
    EXPECT_EQ(callsOf(h, h.containing(u"SM5A", 2)), (std::vector<Text>{u"SM5A", u"SM5AB"}));
}

TEST(CallHistory, OneEdit) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool one;
    };
    // One edit is a single replaced, added or removed character. Equal texts are zero edits apart,
    // and the swap from SM5ABC to SM5BAC counts as two replacements.
    const Case cases[] = {
        {u"SM5ABC", u"SM5ABD", true}, {u"SM5ABC", u"SM5AB", true},   {u"SM5AB", u"SM5ABC", true},
        {u"SM5ABC", u"XM5ABC", true}, {u"SM5ABC", u"SM5ABC", false}, {u"SM5ABC", u"SM5BAC", false},
        {u"SM5ABC", u"SM5A", false},  {u"ABC", u"AXBC", true},       {u"", u"A", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOneEdit(c.a, c.b), c.one) << toUtf8(c.a) << " " << toUtf8(c.b);
}

TEST(PartialLists, CombineLogHistoryAndTheKnownCall) {
    LogCallIndex log;
    Text text;
    // Fourteen header lines come first, so the QSO lines begin on the fifteenth.
    for (int i = 0; i < 14; ++i)
        text += u"HEADER: line\n";
    Qso q = testing::sampleQso();
    q.call = u"SM5ABC";
    text += testing::cwLine(q) + u"\n";
    // The first QSO keeps the sample's own band, expected below as 3500. The second is moved to
    // 7000, so the duplicate mark can be checked for each band.
    q.band = u"7000";
    q.call = u"SM5ABX";
    text += testing::cwLine(q);
    log.reset(text);
    const CallHistory h = sample();

    const PartialLists lists = partialLists(u"SM5ABC", u"3500", log, h, 10);
    ASSERT_EQ(lists.logged.size(), 1u);
    EXPECT_EQ(lists.logged[0].call, u"SM5ABC");
    EXPECT_EQ(lists.logged[0].bands, std::vector<Text>{u"3500"});
    EXPECT_TRUE(lists.logged[0].duplicate);
    ASSERT_TRUE(lists.known);
    EXPECT_EQ(lists.known->locator, u"JO89AB");
    EXPECT_EQ(callsOf(h, h.containing(u"SM5ABC", 10)), (std::vector<Text>{u"SM5ABC", u"SM5ABCD"}));

    const PartialLists on40 = partialLists(u"SM5AB", u"7000", log, h, 10);
    ASSERT_EQ(on40.logged.size(), 2u);
    EXPECT_FALSE(on40.logged[0].duplicate); // SM5ABC, on 3500
    EXPECT_TRUE(on40.logged[1].duplicate);  // SM5ABX, on 7000
    ASSERT_TRUE(on40.known);                // in the history, without a locator
    EXPECT_EQ(on40.known->locator, u"");
    // SM5AB is itself in the history, but suggesting what is already typed would be no help; the
    // first logged call that extends it is given.
    EXPECT_EQ(firstSuggestion(on40, u"SM5AB"), u"SM5ABC");

    const PartialLists miss = partialLists(u"SM5ABE", u"7000", log, h, 10);
    EXPECT_TRUE(miss.logged.empty());
    EXPECT_TRUE(miss.history.empty());
    // Nothing contains SM5ABE, so the suggestion falls back to the one-edit list, where SM5AB
    // sorts ahead of SM5ABC and SM5ABD.
    EXPECT_EQ(firstSuggestion(miss, u"SM5ABE"), u"SM5AB");
    EXPECT_EQ(firstSuggestion(partialLists(u"", u"7000", log, h, 10), u""), u"");
}

} // namespace
} // namespace kvist
