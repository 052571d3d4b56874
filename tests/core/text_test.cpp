/*
 * Tests the text helpers that the rest of the program builds on: conversion between UTF-16 text
 * and Windows-1252 bytes, line ends of log files, reading of integers, fixed columns, padding,
 * trimming and a list of lines. Most checks go through a function and back again, or pin its
 * result at a boundary.
 */
#include "core/errors.h"
#include "core/log_file.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

TEST(Cp1252, SwedishLettersAreSingleBytesAndEveryByteRoundTrips) {
    EXPECT_EQ(encodeCp1252(u"åäöÅÄÖ"), std::string("\xE5\xE4\xF6\xC5\xC4\xD6"));
    EXPECT_EQ(encodeCp1252(u"€"), std::string("\x80"));
    // A character that the code page lacks becomes a question mark; encoding does not fail.
    EXPECT_EQ(encodeCp1252(u"Ω"), std::string("?"));
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // Windows-1252 leaves a few byte values such as 0x81 undefined. Those must survive as well, or
    // saving a log that was merely opened would alter it.
    EXPECT_EQ(encodeCp1252(decodeCp1252(all)), all);
}

TEST(LogFile, CrLfLineEndsAndAFinalBreakRoundTrip) {
    const std::string withBreak = "START-OF-LOG: 2.0\r\nNAME: \xE5sa\r\n";
    const Text t = decodeLogFile(withBreak);
    EXPECT_EQ(t, u"START-OF-LOG: 2.0\nNAME: åsa\n");
    EXPECT_EQ(encodeLogFile(t), withBreak);
    // The final break ends the second line and does not start a third, so the count equals that of
    // the text without it below.
    EXPECT_EQ(VectorLines::fromText(t).count(), 2);
    const std::string without = "A\r\nB";
    EXPECT_EQ(encodeLogFile(decodeLogFile(without)), without);
    EXPECT_EQ(VectorLines::fromText(decodeLogFile(without)).count(), 2);
    // Lone LF and lone CR end lines as well.
    EXPECT_EQ(decodeLogFile("a\nb\rc"), u"a\nb\nc");
}

TEST(StrToInt, ReadsNumbersAndNamesTheTextItRefuses) {
    struct Case {
        const char16_t* text;
        int value;
    };
    // Leading blanks, leading zeros and a sign are accepted. 2147483647 is the largest 32-bit int;
    // one more is among the refused texts below, as is a trailing blank.
    for (auto c : {Case{u"08", 8}, Case{u"  9", 9}, Case{u"1234", 1234}, Case{u"-5", -5},
                   Case{u"+7", 7}, Case{u"2147483647", 2147483647}})
        EXPECT_EQ(strToInt(c.text), c.value) << toUtf8(c.text);
    for (const char16_t* bad : {u"", u" ", u"9 ", u"1a", u"abc", u"2147483648", u"-"}) {
        try {
            strToInt(bad);
            ADD_FAILURE() << "accepted " << toUtf8(bad);
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), format(u"'%s' is not a valid integer value", {bad}));
        }
    }
}

TEST(Columns, ReadWhatIsThereAndPad) {
    // Columns count from 1: in "QSO:  7000" the first 7 stands in column 7. A line that ends early
    // gives what it has, or nothing.
    EXPECT_EQ(columns(u"QSO:  7000", 7, 4), u"7000");
    EXPECT_EQ(columns(u"QSO:  70", 7, 4), u"70");
    EXPECT_EQ(columns(u"QSO:", 7, 4), u"");
    EXPECT_EQ(padRight(u"XZ9K", 6), u"XZ9K  ");
    // padRight cuts text that is too long, while padLeft further down leaves it whole.
    EXPECT_EQ(padRight(u"ABCDEFGH", 6), u"ABCDEF");
    EXPECT_EQ(padLeft(u"8", 3), u"  8");
    EXPECT_EQ(padLeft(u"1234", 3), u"1234");
    EXPECT_EQ(trim(u"\t a \r"), u"a");
    EXPECT_EQ(trimSpaces(u" \ta "), u"\ta");
}

TEST(VectorLines, FollowTheEditorsLineRules) {
    VectorLines v = VectorLines::fromText(u"");
    EXPECT_EQ(v.count(), 0);
    v.append(u"A");
    EXPECT_EQ(v.text(), u"A");
    // The text ends in a break, so the appended line follows it directly and no empty line appears
    // between A and B.
    v.setText(u"A\n");
    v.append(u"B");
    EXPECT_EQ(v.text(), u"A\nB");
    v.remove(0);
    EXPECT_EQ(v.text(), u"B");
    EXPECT_EQ(v.lastLine(), u"B");
}

TEST(TrimSpaces, RemovesOnlyBlanks) {
    EXPECT_EQ(trimSpaces(u"  \tA B\t  "), u"\tA B\t");
    EXPECT_EQ(trimSpaces(u"   "), u"");
    EXPECT_EQ(trimSpaces(u"XZ9K"), u"XZ9K");
}

} // namespace
} // namespace kvist
