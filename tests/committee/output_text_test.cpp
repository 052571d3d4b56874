/*
 * Pins down how text from logs leaves the program: as HTML, as printable UTF-8, as CSV fields and
 * as names of report files. Each test feeds in text of the kind a log may hold and compares the
 * whole output, so quotes, control characters and path marks are fixed by worked pairs. The tests
 * share no state and can run in any order.
 */
#include "committee/output_text.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

TEST(Html, LogTextShowsAsText) {
    EXPECT_EQ(html(u"<script>alert('x')</script> & \"y\""),
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;y&quot;");
    EXPECT_EQ(html(u"Åsa Öberg"), "Åsa Öberg");
    // The length is given because the text holds a NUL, at which a plain literal would end. NUL,
    // tab and U+0085 each come out as U+FFFD.
    EXPECT_EQ(html(Text(u"a\u0000b\u0009c\u0085d", 7)), "a\uFFFDb\uFFFDc\uFFFDd");
}

// A shown line's bytes come out as its text made printable, whatever
// character stands wherever in the runs of ASCII copied eight bytes at a time.
TEST(PrintableUtf8, AsTheTextMadePrintableAtEveryPlace) {
    const std::vector<std::string> odd = {std::string(1, '\0'),
                                          "\t",
                                          "\x1F",
                                          " ",
                                          "~",
                                          "\x7F",
                                          "\xC2\x85",
                                          "\xC2\xA0",
                                          "\xC3\x85",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x93\xBB"};
    for (const std::string& c : odd)
        for (std::size_t at = 0; at <= 19; ++at) {
            // Twenty characters, so places 0 to 19 put the odd character in either of the first
            // two runs of eight and in the rest.
            std::string line = "QSO: 7012 CW 2007-03";
            line.insert(at, c);
            std::string out = "x";
            appendPrintableUtf8(out, line);
            EXPECT_EQ(out, "x" + toUtf8(printable(fromUtf8(line)))) << at << ' ' << line;
        }
}

TEST(CsvText, QuotedAndNeverAFormula) {
    struct Case {
        Text text;
        std::string csv;
    };
    // An apostrophe is put in front only where the text begins with =, +, - or @, so "a=b" keeps
    // its form. CR and LF become one U+FFFD each, which keeps that field on one row.
    const std::vector<Case> cases = {
        {u"XZ9K", "\"XZ9K\""},
        {u"", "\"\""},
        {u"Anna \"Ek\", Byn", "\"Anna \"\"Ek\"\", Byn\""},
        {u"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {u"+46 8", "\"'+46 8\""},
        {u"-1", "\"'-1\""},
        {u"@SUM(A1)", "\"'@SUM(A1)\""},
        {u"a=b", "\"a=b\""},
        {u"Rad\r\nTvå", "\"Rad\uFFFD\uFFFDTvå\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvText(c.text), c.csv) << toUtf8(c.text);
}

TEST(ReportFileStem, OnlyCapitalsDigitsAndDashes) {
    struct Case {
        Text call;
        Text stem;
    };
    const std::vector<Case> cases = {
        {u"XZ9K", u"XZ9K"},   {u"xz9k/p", u"XZ9K-P"}, {u"../../etc/passwd", u"ETC-PASSWD"},
        {u"..\\..\\X", u"X"}, {u"/", u"STATION"},     {u"", u"STATION"},
        {u"<b>ÅÄÖ", u"B"},    {u"-XZ9K-", u"XZ9K"},   {Text(40, u'A'), Text(32, u'A')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportFileStem(c.call), c.stem) << toUtf8(c.call);
}

TEST(ReportFileNames, DistinctAndFromTheFileWhenThereIsNoCall) {
    // The suffix counts up until the name is free: "XZ9K/2" has the stem XZ9K-2, already given to
    // the second log, so it gets XZ9K-2-2, and the last log gets XZ9K-2-3.
    EXPECT_EQ(reportFileNames({u"XZ9K", u"xz9k", u"XZ9K/2", u"", u"XZ9K-2"},
                              {u"a.log", u"b.log", u"c.log", u"mystery.log", u"e.log"}),
              (std::vector<Text>{u"XZ9K.txt", u"XZ9K-2.txt", u"XZ9K-2-2.txt", u"MYSTERY.txt",
                                 u"XZ9K-2-3.txt"}));
}

} // namespace
} // namespace kvist::committee
