#include "entry/call_index.h"
#include "entry/is_worked.h"
#include "support/sample_qso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kvist {
namespace {

// Only band and call vary; the other fields come from the sample QSO, so differences in the
// answers stem from these two.
Text qso(TextView band, TextView call) {
    Qso f = testing::sampleQso();
    f.band = band;
    f.call = call;
    return testing::cwLine(f);
}

std::vector<Text> header() {
    std::vector<Text> h;
    h.push_back(u"START-OF-LOG: 2.0");
    h.push_back(u"CALLSIGN: XZ9K");
    h.push_back(u"CLUB: SK0AB");
    // Three named lines and eleven fillers make 14, so the first QSO line has index 14. The line
    // numbers in both tests rely on this.
    for (int i = 3; i < 14; ++i)
        h.push_back(u"SOAPBOX: ");
    return h;
}

Text joined(const std::vector<Text>& lines) {
    Text t;
    // The break goes before each line except the first, which leaves no break after the last.
    for (std::size_t i = 0; i < lines.size(); ++i)
        t += (i ? u"\n" : u"") + lines[i];
    return t;
}

// Every call and band asked of the index gets the answer of the plain test
// on the whole text.
void expectSameAsPlainTest(const LogCallIndex& index) {
    const Text text = index.text();
    // Besides full calls the list has beginnings of calls, lower case, words from the header, a
    // report, a locator and a text with a blank. The index has to agree with the plain test on
    // these too, whatever that answers.
    for (const char16_t* call : {u"SM5ABC", u"SM5AB", u"sm5abc", u"SM7XYZ", u"SK0AB", u"XZ9K",
                                 u"OH2AB", u"SM5", u"SM5ABC/P", u"599", u"JO77QQ", u"SM5 ABC"})
        for (const char16_t* band : {u"3500", u"7000", u""})
            EXPECT_EQ(index.isWorked(call, band), isWorked(call, text, band))
                << toUtf8(call) << " on " << toUtf8(band);
}

TEST(LogCallIndex, AnswersAsThePlainTestAfterEachKindOfEdit) {
    std::vector<Text> lines = header();
    lines.push_back(qso(u"3500", u"SM5ABC/P"));
    lines.push_back(qso(u"7000", u"SM7XYZ"));
    LogCallIndex index;
    index.reset(joined(lines));
    expectSameAsPlainTest(index);

    struct Edit {
        const char* name;
        std::size_t first;
        std::size_t removed;
        std::vector<Text> added;
    };
    // The edits build on one another, so their order matters. The log starts with 16 lines, has 17
    // after the append, 16 after the removal and 17 again after the insertion. The sixth edit
    // takes two lines and adds three, giving 18.
    const Edit edits[] = {
        {"a QSO appended", 16, 0, {qso(u"3500", u"SM5ABC")}},
        {"a header line taken away moves a QSO line into the header", 3, 1, {}},
        {"a header line added moves it out again", 3, 0, {u"SOAPBOX: SM5AB"}},
        {"the first line made short pulls words into the first 100 characters", 0, 1, {u"S"}},
        {"a hand edit of a QSO line", 15, 1, {qso(u"7000", u"OH2AB")}},
        {"lines replaced by more lines",
         14,
         2,
         {qso(u"3500", u"SM5AB"), u"", qso(u"7000", u"SM5")}},
        {"everything after the header removed", 14, 100, {}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        index.replaceLines(e.first, e.removed, e.added);
        const std::size_t first = std::min(e.first, lines.size());
        // The count is clamped here because the index accepts one that runs past the end: the last
        // edit asks for 100 lines from index 14 of 18, and 4 go.
        const std::size_t removed = std::min(e.removed, lines.size() - first);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(first + removed));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), e.added.begin(),
                     e.added.end());
        EXPECT_EQ(index.text(), joined(lines));
        expectSameAsPlainTest(index);
    }
}

TEST(LogCallIndex, ListsTheLoggedCallsWithTheirBands) {
    std::vector<Text> lines = header();
    lines.push_back(qso(u"3500", u"SM5ABC"));
    lines.push_back(qso(u"7000", u"SM5ABC"));
    lines.push_back(qso(u"7000", u"DL1SM5A"));
    lines.push_back(qso(u"3500", u"SM5AX"));
    LogCallIndex index;
    index.reset(joined(lines) + u"\n");
    EXPECT_EQ(index.lineCount(), lines.size() + 1); // the empty line after the last break

    const std::vector<WorkedCall> found = index.callsContaining(u"SM5A", 10);
    ASSERT_EQ(found.size(), 3u);
    // Calls that begin with the searched text come before those that merely contain it: DL1SM5A
    // was logged before SM5AX but is listed after it.
    EXPECT_EQ(found[0].call, u"SM5ABC");
    EXPECT_EQ(found[0].bands, (std::vector<Text>{u"3500", u"7000"}));
    EXPECT_EQ(found[1].call, u"SM5AX");
    EXPECT_EQ(found[2].call, u"DL1SM5A");
    EXPECT_EQ(index.callsContaining(u"SM5A", 1).size(), 1u);
    // An empty search finds nothing, although an empty text is contained in every call.
    EXPECT_TRUE(index.callsContaining(u"", 10).empty());

    index.replaceLines(14, 1, {}); // the 3500 QSO with SM5ABC is gone
    EXPECT_EQ(index.bandsOf(u"SM5ABC"), std::vector<Text>{u"7000"});
    // The 7000 line moved up to index 14 when the line before it went, so the same edit now
    // removes that one.
    index.replaceLines(14, 1, {});
    EXPECT_TRUE(index.bandsOf(u"SM5ABC").empty());
    EXPECT_EQ(index.callsContaining(u"SM5AB", 10).size(), 0u);
}

// A call on more bands than a log has (hand-edited frequencies), its QSO
// lines taken away in every order: its bands are always those left.
TEST(LogCallIndex, ACallOnManyBandsKeepsTheBandsItIsLeftWith) {
    const std::vector<const char16_t*> bands = {u"3500", u"7000", u"1800", u"3500", u"2100"};
    std::vector<int> order = {0, 1, 2, 3, 4};
    do {
        std::vector<Text> lines = header();
        for (const char16_t* b : bands)
            lines.push_back(qso(b, u"SM5ABC"));
        LogCallIndex index;
        index.reset(joined(lines));
        std::vector<bool> gone(bands.size(), false);
        for (int k : order) {
            // Line k among those left.
            std::size_t at = 14;
            for (int j = 0; j < k; ++j)
                at += gone[static_cast<std::size_t>(j)] ? 0 : 1;
            index.replaceLines(at, 1, {});
            gone[static_cast<std::size_t>(k)] = true;
            std::set<Text> left;
            for (std::size_t j = 0; j < bands.size(); ++j)
                if (!gone[j])
                    left.insert(bands[j]);
            EXPECT_EQ(index.bandsOf(u"SM5ABC"), std::vector<Text>(left.begin(), left.end()));
            const auto listed = index.callsContaining(u"M5A", 5);
            EXPECT_EQ(listed.size(), left.empty() ? 0u : 1u);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Thousands of calls going out of the log and coming back, in edits of a
// few lines and in one edit of the whole log: the lists of the calls left
// over are made anew on the way, and every answer stays the plain one.
TEST(LogCallIndex, ManyCallsGoneAndBackAnswerAsBefore) {
    std::vector<Text> lines = header();
    const auto callOf = [](int i) {
        return u"SM" + toText(i % 10) + Text(1, static_cast<char16_t>(u'A' + i / 10 % 26)) +
               Text(1, static_cast<char16_t>(u'A' + i / 260 % 26));
    };
    for (int i = 0; i < 3000; ++i)
        lines.push_back(qso(i % 2 ? u"3500" : u"7000", callOf(i)));
    LogCallIndex index;
    index.reset(joined(lines));
    const auto expectPlain = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(index.text(), joined(lines));
        const Text text = index.text();
        for (int i : {0, 1, 7, 260, 1999, 2000, 2999}) {
            const Text call = callOf(i);
            for (const char16_t* band : {u"3500", u"7000"})
                EXPECT_EQ(index.isWorked(call, band), isWorked(call, text, band)) << toUtf8(call);
            bool logged = false;
            for (std::size_t l = 14; l < lines.size(); ++l)
                logged = logged || lines[l].substr(60, call.size() + 1) == call + u" ";
            EXPECT_EQ(index.bandsOf(call).empty(), !logged) << toUtf8(call);
        }
        // "SM1" begins the calls of every tenth QSO, each listed once.
        std::size_t expected = 0;
        for (std::size_t i = 14; i < lines.size(); ++i)
            expected += lines[i].substr(60, 3) == u"SM1" ? 1 : 0;
        EXPECT_EQ(index.callsContaining(u"SM1", 10000).size(), expected);
        EXPECT_EQ(index.callsContaining(u"1B", 10000).size(),
                  index.callsContaining(u"SM1B", 10000).size());
    };
    // Taken out ten lines at a time from the end: most calls go.
    while (lines.size() > 14 + 500) {
        index.replaceLines(lines.size() - 10, 10, {});
        lines.resize(lines.size() - 10);
    }
    expectPlain("after 2,500 calls went");
    // Back, a hundred at a time.
    for (int i = 500; i < 3000; i += 100) {
        std::vector<Text> back;
        for (int k = i; k < i + 100; ++k)
            back.push_back(qso(k % 2 ? u"3500" : u"7000", callOf(k)));
        index.replaceLines(lines.size(), 0, back);
        lines.insert(lines.end(), back.begin(), back.end());
    }
    expectPlain("after they came back");
    // One edit of every QSO line: each on the other band.
    std::vector<Text> swapped;
    for (std::size_t i = 14; i < lines.size(); ++i) {
        Text l = lines[i];
        l.replace(6, 4, l.substr(6, 4) == u"3500" ? u"7000" : u"3500");
        swapped.push_back(l);
    }
    index.replaceLines(14, lines.size() - 14, swapped);
    std::copy(swapped.begin(), swapped.end(), lines.begin() + 14);
    expectPlain("after every line changed at once");
}

} // namespace
} // namespace kvist
