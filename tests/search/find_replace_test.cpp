/*
 * Checks the search and the Replace All of the log text, mainly by comparing results reached in
 * different ways. Each Replace All result carries both a finished text and a list of edits, and
 * replaying the edits must give that same text. A plain model that starts again from the top after
 * each replacement serves as the yardstick on random texts, and the function that returns places
 * alone is held to the edits of the full one.
 */
#include "search/find_replace.h"

#include <gtest/gtest.h>

#include <random>

namespace kvist {
namespace {

// Replace All as the user thinks of it: replace the first occurrence, then
// look again from the top. Gives up (nullopt) after `limit` replacements.
std::optional<Text> restartingReplaceAll(Text text, const Text& what, const Text& with, int limit) {
    // An empty text is found at position 0 every time, so without this the loop would insert
    // `with` until the limit ran out.
    if (what.empty())
        return text;
    for (int n = 0; n < limit; ++n) {
        const std::size_t hit = text.find(what);
        if (hit == Text::npos)
            return text;
        text.replace(hit, what.size(), with);
    }
    // Reached when `limit` replacements are made without a search that finds nothing, even if the
    // last one happened to remove the final occurrence.
    return std::nullopt;
}

// Replays the edits on the original text, strictly in order: each position counts in the text as
// the edits before it left it, so sorting or reversing them would hit the wrong characters.
Text applied(Text text, const ReplaceAllResult& r, const Text& with) {
    for (const TextEdit& e : r.edits)
        text.replace(e.pos, e.length, with);
    return text;
}

TEST(FindFrom, IsExactAndCaseSensitive) {
    const Text log = u"START-OF-LOG: 2.0\nQSO:  3500 CW 2007-03-18 1408 XZ9K\nQSO:  7000";
    EXPECT_FALSE(findFrom(log, u"qso:", 0));
    EXPECT_FALSE(findFrom(log, u"Qso:", 0));
    // The first line is 17 characters and a line break, so the second starts at 18. That one takes
    // 35 with its break, which puts the next QSO: at 53. A start exactly on a hit still finds it;
    // one past it does not.
    EXPECT_EQ(findFrom(log, u"QSO:", 0), 18u);
    EXPECT_EQ(findFrom(log, u"QSO:", 19), 53u);
    EXPECT_EQ(findFrom(log, u"QSO:", 53), 53u);
    EXPECT_FALSE(findFrom(log, u"QSO:", 54));
    // Line breaks are part of the text.
    EXPECT_EQ(findFrom(log, u"2.0\nQSO", 0), 14u);
}

TEST(FindFrom, EmptyTextOrStartBeyondTheEndFindsNothing) {
    EXPECT_FALSE(findFrom(u"abc", u"", 0));
    EXPECT_FALSE(findFrom(u"", u"", 0));
    EXPECT_FALSE(findFrom(u"abc", u"c", 4));
    EXPECT_EQ(findFrom(u"abc", u"c", 2), 2u);
}

struct ReplaceCase {
    const char* name;
    Text text, what, with, expected;
};

// The case's name is all a test listing needs to show of it.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceAllTable : public ::testing::TestWithParam<ReplaceCase> {};

// Checks the text twice, as returned and as rebuilt from the edits, so that neither can be right
// while the other is wrong.
TEST_P(ReplaceAllTable, GivesTheExpectedTextThroughItsEdits) {
    const ReplaceCase& c = GetParam();
    const ReplaceAllResult r = replaceAllEdits(c.text, c.what, c.with);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(applied(c.text, r, c.with), c.expected);
}

// Where a replacement joins with its surroundings into a new occurrence, that one is replaced too:
// abbccc without bc becomes abcc, then ac. Where the replacement itself holds the search text,
// each original occurrence is replaced once, so aaaa with aa to baa ends as baabaa. The case names
// become test names, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTable,
    ::testing::Values(
        ReplaceCase{"DateOnEveryQsoLine",
                    u"START-OF-LOG: 2.0\nQSO:  3500 CW 2007-03-18 1401 XZ9K\n"
                    u"QSO:  3500 CW 2007-03-18 1402 XX0ZZQ\nQSO:  3500 CW 2007-04-15 1403 XZ9K\n",
                    u"2007-03-18", u"2007-04-15",
                    u"START-OF-LOG: 2.0\nQSO:  3500 CW 2007-04-15 1401 XZ9K\n"
                    u"QSO:  3500 CW 2007-04-15 1402 XX0ZZQ\nQSO:  3500 CW 2007-04-15 1403 XZ9K\n"},
        ReplaceCase{"ShrinkingFormsNewOccurrences", u"aaaa", u"aa", u"a", u"a"},
        ReplaceCase{"NewOccurrenceToTheLeft", u"aab", u"ab", u"b", u"b"},
        ReplaceCase{"CascadeThroughTheText", u"xaaaaaaaay", u"aa", u"a", u"xay"},
        ReplaceCase{"EmptyReplacementRemoves", u"a-b-c", u"-", u"", u"abc"},
        ReplaceCase{"EmptyReplacementJoinsNewOccurrence", u"abbccc", u"bc", u"", u"ac"},
        ReplaceCase{"NothingFound", u"QSO:", u"qso:", u"X", u"QSO:"},
        ReplaceCase{"EmptySearchTextDoesNothing", u"abc", u"", u"x", u"abc"},
        ReplaceCase{"ReplacementHoldingSearchTextEachOnce", u"QSO a QSO b QSO", u"QSO", u"QSO:",
                    u"QSO: a QSO: b QSO:"},
        ReplaceCase{"ReplacementHoldingSearchTextAtItsEnd", u"aaaa", u"aa", u"baa", u"baabaa"},
        ReplaceCase{"GrowingReplacement", u"a.b.c", u".", u"::", u"a::b::c"},
        ReplaceCase{"WholeText", u"abc", u"abc", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The text goes aaaa, aaa, aa, a, and the first aa is at 0 each time. The length is that of the
// text taken out, 2, not of the single a put in.
TEST(ReplaceAll, EditsArePositionsInTheTextAsTheEarlierEditsLeftIt) {
    const ReplaceAllResult r = replaceAllEdits(u"aaaa", u"aa", u"a");
    ASSERT_EQ(r.edits.size(), 3u);
    EXPECT_EQ(r.edits[0].pos, 0u);
    EXPECT_EQ(r.edits[1].pos, 0u);
    EXPECT_EQ(r.edits[2].pos, 0u);
    for (const TextEdit& e : r.edits)
        EXPECT_EQ(e.length, 2u);
}

// The expected text is that of a single replacement, although its last lone a and the b after it
// form a new ab. Going on from there is what would not end.
TEST(ReplaceAll, EndsWhenTheReplacementKeepsFormingOccurrences) {
    // Each pass from the top would double the run of b's in front of every
    // a: the text would grow without practical end.
    const Text text = Text(40, u'a') + u"b";
    const ReplaceAllResult r = replaceAllEdits(text, u"ab", u"bbaa");
    EXPECT_EQ(r.text, Text(39, u'a') + u"bbaa");
}

// The edits alone, as the log view takes them, on texts long enough that
// only the end of the text being built is kept: the same places.
TEST(ReplaceAll, ThePlacesAloneAreTheEditsOfTheWholeReplacement) {
    struct Case {
        const char* name;
        Text text, what, with;
    };
    Text dates;
    for (int i = 0; i < 3000; ++i)
        dates += u"QSO:  3500 CW 2007-03-18 14" + toText(i % 60) + u"\n";
    // The y keeps the two runs apart, so each shrinks to one a: 19999 and 8999 edits.
    Text cascade = u"x" + Text(20000, u'a') + u"y" + Text(9000, u'a');
    // In the last case each removal brings the next a and b together, so the hits walk back from
    // position 9999 to 0.
    const Case cases[] = {
        {"a date on every line", dates, u"2007-03-18", u"2007-04-15"},
        {"a cascade across the kept end", cascade, u"aa", u"a"},
        {"the replacement holding the text", dates, u"CW", u"CW CW"},
        {"shrinking to nothing", cascade, u"a", u""},
        {"a cascade walking back through ten thousand characters",
         Text(10000, u'a') + Text(10000, u'b'), u"ab", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplaceAllResult whole = replaceAllEdits(c.text, c.what, c.with);
        const std::vector<TextEdit> places = replaceAllPlaces(c.text, c.what, c.with);
        ASSERT_EQ(places.size(), whole.edits.size());
        // Two empty lists would agree as well; each case is meant to have something to replace.
        ASSERT_FALSE(places.empty());
        for (std::size_t i = 0; i < places.size(); ++i) {
            ASSERT_EQ(places[i].pos, whole.edits[i].pos) << i;
            ASSERT_EQ(places[i].length, whole.edits[i].length) << i;
        }
    }
}

// Three letters and short texts make hits and newly formed hits frequent. The seed is fixed, but
// the standard leaves the distributions' results to the library, so the cases may differ between
// platforms.
TEST(ReplaceAll, MatchesLookingAgainFromTheTopOnRandomTexts) {
    std::mt19937 rng(7);
    const Text alphabet = u"ab\n";
    auto randomText = [&](int maxLen) {
        std::uniform_int_distribution<int> len(0, maxLen);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
        Text t;
        for (int n = len(rng); n > 0; --n)
            t.push_back(alphabet[static_cast<std::size_t>(pick(rng))]);
        return t;
    };
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        const Text text = randomText(14);
        Text what = randomText(3);
        if (what.empty())
            what = u"a";
        const Text with = randomText(3);
        // The model would find the search text inside its own replacement again and again, so it
        // has no answer to compare with here.
        if (with.find(what) != Text::npos)
            continue;
        const auto expected = restartingReplaceAll(text, what, with, 200);
        if (!expected)
            continue;
        const ReplaceAllResult r = replaceAllEdits(text, what, with);
        ASSERT_EQ(r.text, *expected) << "text '" << toUtf8(text) << "' what '" << toUtf8(what)
                                     << "' with '" << toUtf8(with) << "'";
        ASSERT_EQ(applied(text, r, with), *expected);
        ++compared;
    }
    // Guards against a run in which nearly every round was skipped.
    EXPECT_GT(compared, 1000);
}

} // namespace
} // namespace kvist
