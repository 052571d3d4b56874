/*
 * Checks the rule for calls one edit apart and the index that finds such neighbours among many
 * calls. The pairwise rule is tested first on a table. The index is then tested on a few known
 * calls and, with random calls, against the pairwise rule itself, so a change to the rule has to
 * be made in both or the last test fails.
 */
#include "committee/call_neighbours.h"

#include <gtest/gtest.h>

#include <random>

namespace kvist::committee {
namespace {

TEST(OneEditApart, ChangedAddedOrRemovedCharacter) {
    struct Case {
        Text a, b;
        bool apart;
    };
    // Two swapped characters are two changes, and equal calls are not apart. A whole "/" part is
    // one edit whatever its length, so "/P" against "/MM" is true, but "/P" removed together with
    // a changed letter is false.
    const std::vector<Case> cases = {
        {u"XZ4DD", u"XZ4DE", true},
        {u"XZ4DD", u"YZ4DD", true},
        {u"XZ4DD", u"XZ4D", true},
        {u"XZ4DD", u"Z4DD", true},
        {u"XZ4DD", u"XZ44DD", true},
        {u"XZ4DD", u"XZ4DDA", true},
        {u"XZ4DD", u"XZ4DD", false},
        {u"XZ4DE", u"XZ4ED", false},
        {u"XZ4DD", u"ZX4DD", false},
        {u"XZ4DD", u"XZ4", false},
        {u"XZ4DD", u"XZ4DDAA", false},
        {u"", u"A", true},
        {u"", u"", false},
        {u"AB", u"BA", false},
        // A "/" part added, taken away or changed counts as one edit.
        {u"SM3EEE", u"SM3EEE/P", true},
        {u"SM3EEE/P", u"SM3EEE/MM", true},
        {u"OH/SM3EEE", u"SM3EEE", true},
        {u"OH/SM3EEE", u"SM3EEE/P", true},
        {u"SM3EEE/P", u"SM3EEF", false},
        {u"SM3EEE/P", u"SM3EEE/P", false},
    };
    // The relation has to be the same in both directions, so each pair is also tried the other way
    // round.
    for (const Case& c : cases) {
        EXPECT_EQ(oneEditApart(c.a, c.b), c.apart) << toUtf8(c.a) << " " << toUtf8(c.b);
        EXPECT_EQ(oneEditApart(c.b, c.a), c.apart) << toUtf8(c.b) << " " << toUtf8(c.a);
    }
}

TEST(CallNeighbours, FindsExactlyTheCallsOneEditAway) {
    CallNeighbours n;
    const std::vector<Text> calls = {u"XZ4DD", u"XZ4DE", u"XZ4D",   u"XZ44DD",
                                     u"ZX4DD", u"XZ1AA", u"XZ4DDD", u"AAB"};
    for (std::size_t i = 0; i < calls.size(); ++i)
        n.add(calls[i], static_cast<int>(i));
    // The numbers are those given to add(), in rising order. XZ4DD itself, number 0, is not among
    // its own neighbours.
    EXPECT_EQ(n.oneEditFrom(u"XZ4DD"), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(n.oneEditFrom(u"XZ4DF"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(n.oneEditFrom(u"AB"), (std::vector<int>{7}));
    EXPECT_TRUE(n.oneEditFrom(u"QQ9QQ").empty());
}

TEST(CallNeighbours, AgreesWithComparingEveryPair) {
    // Short calls over three characters, so that neighbours are many; once
    // with "/" among them.
    for (const TextView alphabet : {TextView(u"ABC"), TextView(u"AB/")}) {
        // The fixed seed gives the same calls in each run, so a failure can be repeated.
        std::mt19937 rng(7);
        auto randomCall = [&] {
            // Lengths are 3 to 5, so lengths that differ by one are common. The 3 in the index
            // below is the size of both alphabets.
            Text c(3 + rng() % 3, u'A');
            for (char16_t& ch : c)
                ch = alphabet[rng() % 3];
            return c;
        };
        std::vector<Text> calls;
        CallNeighbours n;
        for (int i = 0; i < 150; ++i) {
            calls.push_back(randomCall());
            n.add(calls.back(), i);
        }
        for (int q = 0; q < 150; ++q) {
            const Text query = randomCall();
            // The list is built in rising order and holds a number for each stored call, so a call
            // that was drawn twice has to be found under both numbers.
            std::vector<int> expected;
            for (int i = 0; i < static_cast<int>(calls.size()); ++i)
                if (oneEditApart(query, calls[static_cast<std::size_t>(i)]))
                    expected.push_back(i);
            EXPECT_EQ(n.oneEditFrom(query), expected) << toUtf8(query);
        }
    }
}

} // namespace
} // namespace kvist::committee
