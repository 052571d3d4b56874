#include "core/log_format.h"
#include "entry/is_worked.h"
#include "support/sample_qso.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvist {
namespace {

// The shortest header: 14 lines, so the first QSO line is line 15. The club
// "SK0AB" stands within the first 100 characters, the soapbox lines after them.
Text header(TextView soapbox = u"") {
    Text h = u"START-OF-LOG: 2.0\n"
             u"CALLSIGN: XZ9K\n"
             u"CLUB: SK0AB\n"
             u"CATEGORY: SINGLE-OP\n"
             u"CATEGORY-OVERLAY: \n"
             u"CLAIMED-SCORE: \n"
             u"CONTEST: ZRF-MT-CW\n"
             u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06\n"
             u"NAME: Åsa Berg\n"
             u"ADDRESS: Storgatan 1\n"
             u"ADDRESS: 123 45 Byn\n"
             u"OPERATORS: XZ9K\n"
             u"SOAPBOX: \n"
             u"SOAPBOX: ";
    h += soapbox;
    h += u"\n";
    return h;
}

Text qso(TextView band, TextView call, TextView nr = u"1") {
    Qso f = testing::sampleQso();
    f.band = band;
    f.date = u"2026-12-13";
    f.sentNumber = serialText(nr);
    f.call = call;
    f.receivedNumber = serialText(u"5");
    return testing::cwLine(f) + u"\n";
}

TEST(IsWorkedLog, TheHeaderEndsAtLine14AndTheClubStandsInTheFirst100Characters) {
    const Text h = header();
    EXPECT_EQ(std::count(h.begin(), h.end(), u'\n'), 14);
    EXPECT_LT(h.find(u"SK0AB"), 100u);
    EXPECT_GT(h.find(u"SOAPBOX: \nSOAPBOX"), 100u);
}

TEST(IsWorked, MarksACallLoggedOnTheSelectedBand) {
    const Text log = header() + qso(u"3500", u"SM5XYZ") + qso(u"7000", u"OH2AB") +
                     qso(u"3500", u"SM7ABC/P") + qso(u"3500", u"SK0AB/M");
    const Text withHeaderWord = header(u"thanks SM7ABC") + qso(u"3500", u"SM7ABC/P");
    const Text headerOnly = header(u"SM5XYZ");
    struct Case {
        const char* name;
        const Text* log;
        const char16_t* call;
        const char16_t* band;
        bool worked;
    };
    const Case cases[] = {
        {"logged on 3500, 3500 selected", &log, u"SM5XYZ", u"3500", true},
        {"logged on 3500 only, 7000 selected", &log, u"SM5XYZ", u"7000", false},
        {"logged on 7000", &log, u"OH2AB", u"7000", true},
        {"no band selected", &log, u"SM5XYZ", u"", false},
        {"empty call", &log, u"", u"3500", false},
        {"never logged", &log, u"DL1ABC", u"3500", false},
        {"prefix of a logged call", &log, u"SM5XY", u"3500", false},
        {"first letters only", &log, u"SM", u"3500", false},
        // The quick test ignores case, the line scan does not.
        {"small letters", &log, u"sm5xyz", u"3500", false},
        {"portable form typed whole", &log, u"SM7ABC/P", u"3500", true},
        {"logged only as portable", &log, u"SM7ABC", u"3500", false},
        {"shorter form stands as a word after the top of the header", &withHeaderWord, u"SM7ABC",
         u"3500", true},
        {"own call, QSO lines on the band", &log, u"XZ9K", u"3500", true},
        {"own call, QSO lines on the band", &log, u"XZ9K", u"7000", true},
        {"own call, no QSO line yet", &headerOnly, u"XZ9K", u"3500", false},
        {"call in the header only", &headerOnly, u"SM5XYZ", u"3500", false},
        // "SK0AB" is a whole word only in the first 100 characters; the line
        // on 3500 holds it as part of "SK0AB/M".
        {"whole word only in the first 100 characters", &log, u"SK0AB", u"3500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isWorked(c.call, *c.log, c.band), c.worked) << toUtf8(c.call);
    }
}

TEST(IsWorked, TheLineScanStartsAtLine15) {
    // The same QSO line as line 14 and as line 15.
    Text thirteen = header();
    thirteen.resize(thirteen.rfind(u"SOAPBOX: "));
    const Text line = qso(u"3500", u"SM5XYZ");
    EXPECT_FALSE(isWorked(u"SM5XYZ", thirteen + line, u"3500"));
    EXPECT_TRUE(isWorked(u"SM5XYZ", header() + line, u"3500"));
}

TEST(IsWorked, AnyLineOfTheBandThatHoldsTheCallCounts) {
    // The whole word and the line on the band need not be the same line.
    const Text log = header() + qso(u"7000", u"SM5XYZ") + qso(u"3500", u"SM5XYZ/P");
    EXPECT_TRUE(isWorked(u"SM5XYZ", log, u"3500"));
    // A line that is no QSO line does not count, whatever its columns 5 to 10.
    const Text odd = header() + u"SOAPBOX: SM5XYZ\nXXXX3500  SM5XYZ\nSOAPBOX: QSO: SM5XYZ\n";
    EXPECT_FALSE(isWorked(u"SM5XYZ", odd, u"3500"));
    EXPECT_FALSE(isWorked(u"SM5XYZ", odd, u"7000"));
    EXPECT_TRUE(isWorked(u"SM5XYZ", odd + qso(u"3500", u"SM5XYZ"), u"3500"));
}

TEST(IsWorked, WithNoBandSelectedALineWithBlankBandColumnsIsNoMatch) {
    // Columns 5 to 10 of these lines are blank or absent; compared as text
    // with an unselected band ("") they would be equal.
    const Text log = header() + qso(u"3500", u"SM5XYZ") + u"QSO:        SM5XYZ\nAB1\n";
    EXPECT_FALSE(isWorked(u"SM5XYZ", log, u""));
    EXPECT_FALSE(isWorked(u"AB1", log, u""));
    EXPECT_TRUE(isWorked(u"SM5XYZ", log, u"3500"));
}

TEST(IsWorked, LogWithoutFinalLineBreakAndCallOnTheLastLine) {
    Text log = header() + qso(u"7000", u"OH2AB") + qso(u"3500", u"SM5XYZ");
    log.pop_back();
    EXPECT_TRUE(isWorked(u"SM5XYZ", log, u"3500"));
    EXPECT_FALSE(isWorked(u"SM5XYZ", log, u"7000"));
}

TEST(ContainsWord, WordsAreLettersDigitsAndSlash) {
    struct Case {
        const char16_t* text;
        const char16_t* call;
        bool found;
    };
    const Case cases[] = {
        {u"SM5XYZ", u"SM5XYZ", true},
        {u"x SM5XYZ y", u"SM5XYZ", true},
        {u"(SM5XYZ)", u"SM5XYZ", true},
        {u"SM5XYZ-1", u"SM5XYZ", true},
        {u"SM5XYZ.", u"SM5XYZ", true},
        {u"\tSM5XYZ\n", u"SM5XYZ", true},
        {u"sm5xyz", u"SM5XYZ", true},
        {u"SM5XYZ", u"sm5xyz", true},
        {u"SM5XYZ/P", u"SM5XYZ", false},
        {u"OH/SM5XYZ", u"SM5XYZ", false},
        {u"SM5XYZA", u"SM5XYZ", false},
        {u"ASM5XYZ", u"SM5XYZ", false},
        {u"7SM5XYZ", u"SM5XYZ", false},
        {u"ÅSM5XYZ", u"SM5XYZ", false},
        {u"SM5XYZö", u"SM5XYZ", false},
        {u"åsa", u"ÅSA", true},
        {u"ÅSA", u"åsa", true},
        {u"Åsa", u"ASA", false},
        {u"SM5XY SM5XYZ", u"SM5XYZ", true},
        {u"SM5XYZZ SM5XYZ", u"SM5XYZ", true},
        {u"SM5", u"SM5XYZ", false},
        {u"", u"SM5XYZ", false},
        {u"SM5XYZ", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text) + " / " + toUtf8(c.call));
        EXPECT_EQ(containsWord(c.text, c.call), c.found);
    }
}

TEST(ContainsWord, SkipsTheCharactersBeforeTheStartButLooksAtTheOneBefore) {
    const Text text = u"AB SM5XYZ";
    EXPECT_TRUE(containsWord(text, u"SM5XYZ", 3));
    EXPECT_FALSE(containsWord(text, u"SM5XYZ", 4));
    // Starting inside a word does not make its tail a word.
    EXPECT_FALSE(containsWord(u"ASM5XYZ", u"SM5XYZ", 1));
}

TEST(IsWorked, ACallStartingAtCharacter100IsSeenOneBeforeIsNot) {
    // Line 1 padded so that the only whole-word "SM5XYZ" starts at 0-based
    // position `at`; the QSO line holds it only inside "SM5XYZ/P".
    for (const std::size_t at : {std::size_t{99}, std::size_t{100}}) {
        Text top(at, u'x');
        top.back() = u' ';
        Text log = top + u"SM5XYZ\n";
        for (int i = 0; i < 13; ++i)
            log += u"SOAPBOX: \n";
        log += qso(u"3500", u"SM5XYZ/P");
        ASSERT_EQ(log.find(u"SM5XYZ"), at);
        EXPECT_EQ(isWorked(u"SM5XYZ", log, u"3500"), at == 100) << at;
    }
}

TEST(WordChar, LettersOfTheCodePageDigitsAndSlash) {
    for (char16_t c : {u'A', u'z', u'0', u'9', u'/', u'å', u'Ä', u'ö', u'é', u'Š', u'ž'})
        EXPECT_TRUE(isWordChar(c)) << static_cast<int>(c);
    for (char16_t c : {u' ', u'-', u'.', u',', u'\n', u'\t', u'(', u'×', u'÷', u'€', u'_'})
        EXPECT_FALSE(isWordChar(c)) << static_cast<int>(c);
}

} // namespace
} // namespace kvist
