/*
 * Checks how a saved contest log is read back from its text: recognising the first line, taking
 * call and contest from the header, turning the last QSO line into values, spotting a line that
 * was cut off, and counting on from the last sent number. The input is lists of lines held in
 * VectorLines, so no file is opened. Many QSO cases start from kQso and overwrite it at fixed
 * positions, which makes its exact spacing part of what they expect.
 */
#include "core/contest_dates.h"
#include "core/errors.h"
#include "core/log_lines.h"
#include "entry/qso_logging.h"
#include "files/open_log.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

// The blanks matter, since the tests edit this line by index, counted from 0: frequency at 6, time
// at 25, own call at 30, sent number right-aligned in 49 to 51, own locator at 53. A blank more or
// less in front of them would put the replacements below into the wrong columns.
const Text kQso = u"QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        599"
                  u"    8 JO77QQ";

// `extra` goes after the seven header lines, so header({kQso}) ends in a QSO and header() ends in
// the CONTEST line.
VectorLines header(std::vector<Text> extra = {}) {
    std::vector<Text> l = {u"START-OF-LOG: 2.0",  u"CALLSIGN: XZ9K",  u"CATEGORY: SINGLE-OP",
                           u"CATEGORY-OVERLAY: ", u"CLAIMED-SCORE: ", u"CLUB: ",
                           u"CONTEST: ZRF-MT-CW"};
    l.insert(l.end(), extra.begin(), extra.end());
    return VectorLines(l);
}

TEST(IsCabrilloLog, OnlyTheExactFirstLine) {
    EXPECT_TRUE(isCabrilloLog(VectorLines({u"START-OF-LOG: 2.0"})));
    EXPECT_FALSE(isCabrilloLog(VectorLines({u"START-OF-LOG: 3.0"})));
    EXPECT_FALSE(isCabrilloLog(VectorLines({u" START-OF-LOG: 2.0"})));
    EXPECT_FALSE(isCabrilloLog(VectorLines({u"START-OF-LOG: 2.0 "})));
    EXPECT_FALSE(isCabrilloLog(VectorLines()));
}

// A value starts one character after the colon whatever stands there, so "CALLSIGN:XX0ZZQ" gives
// X0ZZQ. A tag with nothing behind it gives an empty text, while a missing tag gives no value at
// all; std::optional keeps the two apart.
TEST(ScanLogHeader, TakesCallAndContestFromTheirColumns) {
    struct Case {
        const char* name;
        std::vector<Text> lines;
        std::optional<Text> call;
        std::optional<Text> contest;
    };
    const std::vector<Case> cases = {
        {"usual header", header().lines(), u"XZ9K", u"ZRF-MT-CW"},
        {"no blank after the colon", {u"START-OF-LOG: 2.0", u"CALLSIGN:XX0ZZQ"}, u"X0ZZQ", {}},
        {"trailing blanks stay", {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K  "}, u"XZ9K  ", {}},
        {"empty values", {u"START-OF-LOG: 2.0", u"CALLSIGN: ", u"CONTEST: "}, u"", u""},
        {"tag alone", {u"START-OF-LOG: 2.0", u"CALLSIGN:", u"CONTEST:"}, u"", u""},
        {"case counts", {u"START-OF-LOG: 2.0", u"callsign: XZ9K", u"Contest: ZRF-MT-CW"}, {}, {}},
        {"last one wins",
         {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CONTEST: ZRF-MT-CW", u"CALLSIGN: SM0X",
          u"CONTEST: ZRF-MT-SSB"},
         u"SM0X",
         u"ZRF-MT-SSB"},
        {"line 1 is not scanned", {u"CALLSIGN: XZ9K"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogHeaderScan s = scanLogHeader(VectorLines(c.lines));
        EXPECT_EQ(s.callSign, c.call);
        EXPECT_EQ(s.contest, c.contest);
    }
}

TEST(ScanLogHeader, LooksAtLinesTwoToFifteenOnly) {
    std::vector<Text> l = {u"START-OF-LOG: 2.0"};
    for (int i = 0; i < 13; ++i)
        l.push_back(u"SOAPBOX: ");
    l.push_back(u"CALLSIGN: XZ9K");     // line 15: still read
    l.push_back(u"CONTEST: ZRF-MT-CW"); // line 16: not read
    const LogHeaderScan s = scanLogHeader(VectorLines(l));
    EXPECT_EQ(s.callSign, Text(u"XZ9K"));
    EXPECT_FALSE(s.contest);
}

TEST(ReadLastQso, ReadsTheColumnsOfTheLastLine) {
    VectorLines lines = header({kQso});
    const auto q = readLastQso(lines);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->ownLocator, u"KO18RR");
    EXPECT_EQ(q->sentNumber, u"10");
    EXPECT_EQ(q->time, u"1408");
    EXPECT_EQ(q->date, u"2007-03-18");
    EXPECT_EQ(q->band, Band::M80);

    Text forty = kQso;
    forty.replace(6, 4, u"7000");
    EXPECT_EQ(readLastQso(VectorLines({forty}))->band, Band::M40);

    // A last line that is no QSO line leaves the entry row alone.
    EXPECT_FALSE(readLastQso(header()));
    EXPECT_FALSE(readLastQso(VectorLines({kQso, u"END-OF-LOG:"})));
    EXPECT_FALSE(readLastQso(VectorLines({u"qso:  3500"})));
    // A short QSO line reads as far as it goes.
    const auto shortLine = readLastQso(VectorLines({u"QSO:  7"}));
    ASSERT_TRUE(shortLine);
    // One frequency digit is enough for the band: the 7 at index 6 gives 40 m. Columns past the
    // end of the line come back empty.
    EXPECT_EQ(shortLine->band, Band::M40);
    EXPECT_EQ(shortLine->sentNumber, u"");
    EXPECT_EQ(shortLine->date, u"");
}

TEST(ReadLastQso, TrimsControlCharactersAndBlanks) {
    Text line = kQso;
    line.replace(49, 3, u"\t9 "); // sent number with a tab before it
    line.replace(53, 6, u" JO77 ");
    const auto q = readLastQso(VectorLines({line}));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->sentNumber, u"9");
    EXPECT_EQ(q->ownLocator, u"JO77");
}

TEST(ReadLastQso, ALongSentNumberIsReadWholeAndTheLocatorAfterIt) {
    struct Case {
        Text sent;   // as the line writes it from column 50
        Text number; // as read
        Text next;
    };
    for (const Case& c :
         {Case{u"  9", u"9", u"10"}, Case{u"999", u"999", u"1000"}, Case{u"1000", u"1000", u"1001"},
          Case{u"9999", u"9999", u"10000"}, Case{u"10000", u"10000", u"10001"}}) {
        SCOPED_TRACE(toUtf8(c.sent));
        Text line = kQso;
        // Three characters are replaced, so "1000" makes the line one longer and "10000" two
        // longer. The locator then starts at 54 or 55 instead of 53, while the time at 25 stays
        // where it was.
        line.replace(49, 3, c.sent);
        const auto q = readLastQso(VectorLines({line}));
        ASSERT_TRUE(q);
        EXPECT_EQ(q->sentNumber, c.number);
        EXPECT_EQ(nextSentNumber(q->sentNumber), c.next);
        EXPECT_EQ(q->ownLocator, u"KO18RR");
        EXPECT_EQ(q->time, u"1408");
    }
    // A line that ends in a long number.
    const auto cut = readLastQso(VectorLines({kQso.substr(0, 49) + u"12345"}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->sentNumber, u"12345");
    EXPECT_EQ(cut->ownLocator, u"");
    // Only digits that join the number count: a blank in column 52 ends it.
    Text apart = kQso;
    apart.replace(49, 5, u"12 3 ");
    EXPECT_EQ(readLastQso(VectorLines({apart}))->sentNumber, u"12");
}

TEST(IsTornLine, WhatAWriteCutOffCanLeaveAndNothingWhole) {
    // With two-digit reports and a four-character locator this line has 87 characters against the
    // 89 of kQso. One less leaves "JO7" and counts as torn.
    const Text ph = u"QSO:  7000 PH 2007-03-18 1408 XZ9K          59    10 KO18RR XX0ZZQ        59 "
                    u"    8 JO77";
    struct Case {
        const char* name;
        Text line;
        bool torn;
    };
    // The beginning of "QSO:" or of "END-OF-LOG:" counts as torn; "QSL" begins neither. A zero
    // byte makes a line torn even when the QSO before it is complete.
    const Case cases[] = {
        {"a whole QSO line", kQso, false},
        {"the shortest whole one", ph, false},
        {"cut in the received locator", ph.substr(0, ph.size() - 1), true},
        {"cut in the call", kQso.substr(0, 65), true},
        {"cut in the sent number", kQso.substr(0, 51), true},
        {"the tag alone", u"QSO:", true},
        {"the start of the tag", u"QS", true},
        {"the start of the end line", u"END-OF", true},
        {"zero bytes after the start", kQso.substr(0, 40) + Text(48, u'\0'), true},
        {"a whole line with a zero byte", kQso + Text(1, u'\0'), true},
        {"zero bytes alone", Text(20, u'\0'), true},
        {"the end line", u"END-OF-LOG:", false},
        {"a header line", u"SOAPBOX: QSO", false},
        {"an empty line", u"", false},
        {"another word", u"QSL", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTornLine(c.line), c.torn) << c.name;
}

TEST(nextSentNumber, TheNumberAfterTheLastOneRead) {
    EXPECT_EQ(nextSentNumber(u"9"), u"10");
    EXPECT_EQ(nextSentNumber(u"999"), u"1000");
    EXPECT_EQ(nextSentNumber(u"9999"), u"10000");
    EXPECT_EQ(nextSentNumber(u"010"), u"11");
    // "1O" ends in the letter O, not in a zero. The message quotes the rejected text, so the empty
    // one gives two quotes with nothing between.
    for (const Text bad : {u"", u"1O", u"AB", u"9 9"}) {
        try {
            nextSentNumber(bad);
            ADD_FAILURE() << "no error for " << toUtf8(bad);
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), u"'" + bad + u"' is not a valid integer value");
        }
    }
}

TEST(DateListIndex, WalksToTheEqualEntryOrStopsAtTheLast) {
    const std::vector<Text> dates = {u"2007-03-18", u"2007-04-15", u"2007-05-13"};
    EXPECT_EQ(dateListIndex(dates, u"2007-03-18"), 0);
    EXPECT_EQ(dateListIndex(dates, u"2007-04-15"), 1);
    EXPECT_EQ(dateListIndex(dates, u"2007-05-13"), 2);
    EXPECT_EQ(dateListIndex(dates, u"2007-04-16"), 2);
    EXPECT_EQ(dateListIndex(dates, u""), 2);
    // With no entries there is no last one to stop at, so the result is -1, which is no index into
    // the list.
    EXPECT_EQ(dateListIndex({}, u"2007-03-18"), -1);
}

} // namespace
} // namespace kvist
