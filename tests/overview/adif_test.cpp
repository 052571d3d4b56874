/*
 * Compares the text from writeAdif() byte for byte with expected ADIF records, and its counters
 * with what was left out of the log. Logs are built in memory from a sample QSO whose fields are
 * changed one by one, and the program version and creation time are fixed so that the header is
 * the same on each run. The number in a tag is the length of its value in bytes, so a change to a
 * sample value also changes the tags expected here.
 */
#include "overview/adif.h"

#include "support/sample_qso.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

const AdifProgram kProgram{"2.06", "20260105 101112"};

// Each tag line has a space between the value and the line break, and the space is not in the
// length: "Kvistlogg" gives 9 and the date with its time 15.
const std::string kHeader = "Kvistlogg ADIF export\n"
                            "<ADIF_VER:5>3.1.4 \n"
                            "<PROGRAMID:9>Kvistlogg \n"
                            "<PROGRAMVERSION:4>2.06 \n"
                            "<CREATED_TIMESTAMP:15>20260105 101112 \n"
                            "<EOH>\n";

// Makes a log line from the sample QSO. A phone line gets the two-figure report 59 both ways,
// which is why its RST tags have length 2 where those of a CW line have 3.
Text line(TextView band, TextView call, TextView locator, TextView mode = u"CW") {
    Qso f = testing::sampleQso();
    f.band = band;
    f.mode = mode;
    f.call = call;
    f.receivedLocator = locator;
    if (mode == u"PH")
        f.sentReport = f.receivedReport = u"59";
    return composeQsoLine(f, mode == u"CW" ? 2 : 3);
}

VectorLines logWith(std::vector<Text> body) {
    // The CONTEST line is what the records carry as CONTEST_ID; the logs further down that lack it
    // expect no such field.
    std::vector<Text> lines = {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CLAIMED-SCORE: ",
                               u"CONTEST: ZRF-MT-CW"};
    lines.insert(lines.end(), body.begin(), body.end());
    return VectorLines(lines);
}

// Band and frequency both come from the one band column: 3500 becomes 80m and 3.500. The log's
// mode PH is written as SSB.
TEST(Adif, WritesTheHeaderAndOneRecordPerCountedQso) {
    const AdifFile f = writeAdif(
        logWith({line(u"3500", u"XX0ZZQ", u"JO77QQ"), line(u"7000", u"SM5ÅÖ", u"JO89AB", u"PH")}),
        kProgram);
    EXPECT_EQ(f.bytes,
              kHeader +
                  "<CALL:6>XX0ZZQ <QSO_DATE:8>20070318 <TIME_ON:4>1408 <BAND:3>80m "
                  "<FREQ:5>3.500 <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599 <STX:2>10 "
                  "<SRX:1>8 <GRIDSQUARE:6>JO77QQ <MY_GRIDSQUARE:6>KO18RR "
                  "<STATION_CALLSIGN:4>XZ9K <CONTEST_ID:9>ZRF-MT-CW <EOR>\n"
                  // Å and Ö take two bytes each in UTF-8: five characters, seven bytes
                  "<CALL:7>SM5\xC3\x85\xC3\x96 <QSO_DATE:8>20070318 <TIME_ON:4>1408 <BAND:3>40m "
                  "<FREQ:5>7.000 <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59 <STX:2>10 "
                  "<SRX:1>8 <GRIDSQUARE:6>JO89AB <MY_GRIDSQUARE:6>KO18RR "
                  "<STATION_CALLSIGN:4>XZ9K <CONTEST_ID:9>ZRF-MT-CW <EOR>\n");
    EXPECT_EQ(f.qsos, 2);
    EXPECT_EQ(f.leftOut(), 0);
}

TEST(Adif, LeavesOutWhatTheScoreDoesNotCountAndCountsIt) {
    struct Case {
        const char* name;
        std::vector<Text> lines;
        int qsos, duplicates, withoutCall, otherLines;
    };
    const Text a = line(u"3500", u"XZ1AA", u"JO77QQ");
    // In the duplicate case the second copy of the 3500 line is the duplicate, while the same call
    // on 7000 counts, giving two QSOs. The two lines without a call are counted apart from
    // duplicates and other lines. A SOAPBOX line that mentions QSO: is neither a QSO nor an other
    // line, but "notes QSO: x" is an other line.
    const std::vector<Case> cases = {
        {"an empty log", {}, 0, 0, 0, 0},
        {"a header only",
         {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CONTEST: ZRF-MT-CW", u"SOAPBOX: ",
          u"END-OF-LOG:"},
         0,
         0,
         0,
         0},
        {"foreign lines and a blank",
         {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", a, u"", u"hello there", u"qso: XZ1AA",
          u"X-QSO:  3500 CW 2007-03-18 1408 XZ9K"},
         1,
         0,
         0,
         2},
        {"a duplicate and lines without a call",
         {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", a, a, line(u"3500", u"", u"JO77QQ"),
          line(u"7000", u"", u"JO77QQ"), line(u"7000", u"XZ1AA", u"JO77QQ")},
         2,
         1,
         2,
         0},
        {"a QSO tag after other text",
         {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"SOAPBOX: a QSO: line", u"notes QSO: x", a},
         1,
         0,
         0,
         1},
    };
    for (const Case& c : cases) {
        const AdifFile f = writeAdif(VectorLines(c.lines), kProgram);
        EXPECT_EQ(f.qsos, c.qsos) << c.name;
        EXPECT_EQ(f.duplicates, c.duplicates) << c.name;
        EXPECT_EQ(f.withoutCall, c.withoutCall) << c.name;
        EXPECT_EQ(f.otherLines, c.otherLines) << c.name;
        // The header is expected in full even when no record follows it.
        EXPECT_EQ(f.bytes.substr(0, kHeader.size()), kHeader) << c.name;
    }
}

TEST(Adif, LeavesOutFieldsTheLineHoldsNothingUsableFor) {
    Qso f = testing::sampleQso();
    f.band = u"14000"; // the score puts it on 80 m; no frequency to give
    f.mode = u"RY";
    // The month has one digit, so the date can't be used. The time goes with it: neither QSO_DATE
    // nor TIME_ON is in the expected record, though the QSO itself is still exported.
    f.date = u"2007-3-18";
    f.receivedLocator = u"";
    const AdifFile out = writeAdif(
        VectorLines({u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", testing::cwLine(f)}), kProgram);
    EXPECT_EQ(out.bytes, kHeader + "<CALL:6>XX0ZZQ <BAND:3>80m <RST_SENT:3>599 <RST_RCVD:3>599 "
                                   "<STX:2>10 <SRX:1>8 <MY_GRIDSQUARE:6>KO18RR "
                                   "<STATION_CALLSIGN:4>XZ9K <EOR>\n");
}

TEST(adifField, CountsTheBytesOfTheValue) {
    EXPECT_EQ(adifField("CALL", "XZ9K"), "<CALL:4>XZ9K ");
    // The letter Å is two bytes in UTF-8, so three characters give length 4.
    EXPECT_EQ(adifField("NAME", "\xC3\x85sa"), "<NAME:4>\xC3\x85sa ");
    EXPECT_EQ(adifField("X", ""), "<X:0> ");
}

} // namespace
} // namespace kvist
