/*
 * Checks that logQso turns a row of entry values either into one fixed-column log line plus the
 * next number to send, or into a refusal with a Swedish reason and an empty line. The tests start
 * from the same valid row, change a field or two and compare the outcome. Exact text and character
 * offsets are expected, so shifting a column by one blank fails several tests at once. The last
 * test reads a composed line back through the column table, which ties writing and reading to the
 * same positions.
 */
#include "core/errors.h"
#include "core/log_format.h"
#include "entry/qso_logging.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

// A row that logQso accepts as it stands, returned by value so that a test can spoil its own copy.
// Keep every field valid: the refusal cases change what they need and rely on the rest passing, or
// another refusal could be reported first.
EntryValues cwRow() {
    EntryValues r;
    r.qso.band = u"3500";
    r.qso.mode = u"CW";
    r.qso.date = u"2007-03-18";
    // Set apart from the date text; the missing-date case below resets both.
    r.dateSelected = true;
    r.qso.time = u"1408";
    r.qso.ownCall = u"XZ9K";
    r.qso.sentReport = u"599";
    r.qso.sentNumber = u"10";
    r.qso.ownLocator = u"KO18RR";
    r.qso.call = u"XX0ZZQ";
    r.qso.receivedReport = u"599";
    r.qso.receivedNumber = u"8";
    r.qso.receivedLocator = u"JO77QQ";
    return r;
}

TEST(QsoLine, TheTwoExampleLinesByteForByte) {
    const LogDecision cw = logQso(cwRow());
    ASSERT_TRUE(cw.logged());
    EXPECT_EQ(cw.line, u"QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        "
                       u"599    8 JO77QQ");
    // The line ends with the six-character locator, with no trailing blanks: it starts at offset
    // 83, and 83 + 6 = 89.
    EXPECT_EQ(cw.line.size(), 89u);
    EXPECT_EQ(cw.nextSentNumber, u"11");

    // A phone report has two digits but still takes three columns, so a blank fills the third and
    // the numbers stay aligned with the CW line. The four-character locator at the end is not
    // padded.
    EntryValues ph = cwRow();
    ph.qso.band = u"7000";
    ph.qso.mode = u"PH";
    ph.qso.date = u"2007-04-15";
    ph.qso.time = u"0905";
    ph.qso.sentReport = u"59";
    ph.qso.sentNumber = u"1";
    ph.qso.receivedReport = u"59";
    ph.qso.receivedNumber = u"123";
    ph.qso.receivedLocator = u"JO77";
    EXPECT_EQ(logQso(ph).line, u"QSO:  7000 PH 2007-04-15 0905 XZ9K          59     1 KO18RR "
                               u"XX0ZZQ        59   123 JO77");
}

TEST(QsoLine, SerialNumbersCallsAndLocators) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(EntryValues&);
        std::u16string tail; // the line from column 75 on
        std::u16string next;
    };
    // Numbers are right-aligned in three columns, and a longer one pushes the rest of the line
    // right instead of being cut. Sent 9999 is one digit too wide, so the tail at offset 74 starts
    // with one blank; 10000 is two too wide and gives two. Sent 999 still fits, though its
    // successor 1000 will not.
    const Case cases[] = {
        {"received 08 loses its zero", [](EntryValues& r) { r.qso.receivedNumber = u"08"; },
         u"599    8 JO77QQ", u"11"},
        {"received 123 fills three columns", [](EntryValues& r) { r.qso.receivedNumber = u"123"; },
         u"599  123 JO77QQ", u"11"},
        {"received 1234 pushes the locator right",
         [](EntryValues& r) { r.qso.receivedNumber = u"1234"; }, u"599  1234 JO77QQ", u"11"},
        {"received locator without the field's blank",
         [](EntryValues& r) { r.qso.receivedLocator = u" JO77QQ"; }, u"599    8 JO77QQ", u"11"},
        {"sent 007 goes on with 8", [](EntryValues& r) { r.qso.sentNumber = u"007"; },
         u"599    8 JO77QQ", u"8"},
        {"sent 999 becomes 1000", [](EntryValues& r) { r.qso.sentNumber = u"999"; },
         u"599    8 JO77QQ", u"1000"},
        {"sent 9999 becomes 10000", [](EntryValues& r) { r.qso.sentNumber = u"9999"; },
         u" 599    8 JO77QQ", u"10000"},
        {"sent 10000 goes on with 10001", [](EntryValues& r) { r.qso.sentNumber = u"10000"; },
         u"  599    8 JO77QQ", u"10001"},
    };
    for (const Case& c : cases) {
        EntryValues r = cwRow();
        c.change(r);
        const LogDecision d = logQso(r);
        // Must stop the test here: a refused row has an empty line, and substr(74) on that would
        // throw.
        ASSERT_TRUE(d.logged()) << c.name;
        EXPECT_EQ(d.line.substr(74), c.tail) << c.name;
        EXPECT_EQ(d.nextSentNumber, c.next) << c.name;
    }

    EntryValues r = cwRow();
    r.qso.sentNumber = u"007";
    // Leading zeros are dropped before padding, so 007 fills offsets 49 to 51 as two blanks and a
    // 7.
    EXPECT_EQ(logQso(r).line.substr(49, 3), u"  7");
    r.qso.sentNumber = u"1000";
    // The number starts at offset 49 as before and its fourth digit takes offset 52, where the
    // blank would be; the blank and the locator move one step right.
    EXPECT_EQ(logQso(r).line.substr(44, 12), u"599  1000 KO") << "four digits stay whole";
    r.qso.sentNumber = u"10000";
    EXPECT_EQ(logQso(r).line.substr(44, 13), u"599  10000 KO") << "and so do five";
    // Counting goes on past five digits without wrapping or being refused.
    EXPECT_EQ(nextSentNumber(u"99999"), u"100000");

    // The longest call, 13 characters, leaves one blank before the report.
    r = cwRow();
    r.qso.call = u"OH2/SM0ABC/MM";
    r.qso.ownCall = u"OH2/XZ9KAB/MM";
    const Text line = logQso(r).line;
    // The call fills offsets 60 to 72, the blank is at 73 and the report starts at 74. The own
    // call below works the same way from offset 30, with its report at 44.
    EXPECT_EQ(line.substr(60, 17), u"OH2/SM0ABC/MM 599");
    EXPECT_EQ(line.substr(30, 17), u"OH2/XZ9KAB/MM 599");
}

TEST(QsoLine, EachRefusalLogsNothingAndSaysWhy) {
    struct Case {
        void (*change)(EntryValues&);
        Refusal why;
        const char16_t* reason;
    };
    // An absent value and a malformed one share a Refusal but differ in the reason text; a locator
    // of one blank counts as absent. The limits differ by direction: a received number of 10000 is
    // refused, while the test above logs 10000 as a sent number. Times need exactly four digits
    // within the day, so 2400 and 1460 both fail.
    const Case cases[] = {
        {[](EntryValues& r) { r.qso.mode = u"FM"; }, Refusal::Mode, u"FM är inget trafiksätt"},
        {[](EntryValues& r) { r.qso.mode = u"SSB"; }, Refusal::Mode, u"SSB är inget trafiksätt"},
        {[](EntryValues& r) { r.qso.ownCall = u"Mycallsign"; }, Refusal::OwnCall,
         u"Mycallsign är ingen anropssignal"},
        {[](EntryValues& r) { r.qso.ownLocator.clear(); }, Refusal::OwnLocator, u"Egen LOC saknas"},
        {[](EntryValues& r) { r.qso.ownLocator = u"Y409"; }, Refusal::OwnLocator,
         u"Y409 är ingen lokator"},
        {[](EntryValues& r) { r.qso.call = u"XX"; }, Refusal::Call, u"XX är ingen anropssignal"},
        {[](EntryValues& r) { r.qso.call.clear(); }, Refusal::Call, u"Körd station saknas"},
        // A letter and a digit make a call; 13 characters at most.
        {[](EntryValues& r) { r.qso.call = u"SMABC"; }, Refusal::Call,
         u"SMABC är ingen anropssignal"},
        {[](EntryValues& r) { r.qso.call = u"12345"; }, Refusal::Call,
         u"12345 är ingen anropssignal"},
        {[](EntryValues& r) { r.qso.call = u"SM0ABCDEFGHIJK"; }, Refusal::Call,
         u"SM0ABCDEFGHIJK är ingen anropssignal"},
        {[](EntryValues& r) {
             // Clears the flag and the text together, so that the row holds no date in either
             // place.
             r.dateSelected = false;
             r.qso.date.clear();
         },
         Refusal::Date, u"Datum saknas"},
        {[](EntryValues& r) { r.qso.band.clear(); }, Refusal::Band, u"Frekvens saknas"},
        {[](EntryValues& r) { r.qso.time = u"14001415"; }, Refusal::Time, u"14001415 är ingen tid"},
        {[](EntryValues& r) { r.qso.time = u"2400"; }, Refusal::Time, u"2400 är ingen tid"},
        {[](EntryValues& r) { r.qso.time = u"1460"; }, Refusal::Time, u"1460 är ingen tid"},
        {[](EntryValues& r) { r.qso.time = u"140"; }, Refusal::Time, u"140 är ingen tid"},
        {[](EntryValues& r) { r.qso.time.clear(); }, Refusal::Time, u"Tid saknas"},
        {[](EntryValues& r) { r.qso.receivedNumber = u"1a"; }, Refusal::ReceivedNumber,
         u"1a är inget löpnummer"},
        {[](EntryValues& r) { r.qso.receivedNumber.clear(); }, Refusal::ReceivedNumber,
         u"Mottaget Nr saknas"},
        {[](EntryValues& r) { r.qso.receivedNumber = u"10000"; }, Refusal::ReceivedNumber,
         u"10000 är inget löpnummer"},
        {[](EntryValues& r) { r.qso.sentReport = u"59"; }, Refusal::SentReport,
         u"59 är ingen rapport i CW"},
        {[](EntryValues& r) { r.qso.sentReport = u"5A9"; }, Refusal::SentReport,
         u"5A9 är ingen rapport i CW"},
        {[](EntryValues& r) { r.qso.sentNumber.clear(); }, Refusal::SentNumber, u"Sänt Nr saknas"},
        {[](EntryValues& r) { r.qso.sentNumber = u"1x"; }, Refusal::SentNumber,
         u"1x är inget löpnummer"},
        {[](EntryValues& r) { r.qso.receivedReport = u"5999"; }, Refusal::ReceivedReport,
         u"5999 är ingen rapport i CW"},
        {[](EntryValues& r) { r.qso.receivedReport = u"699"; }, Refusal::ReceivedReport,
         u"699 är ingen rapport i CW"},
        {[](EntryValues& r) { r.qso.receivedLocator = u"JO7"; }, Refusal::ReceivedLocator,
         u"JO7 är ingen lokator"},
        {[](EntryValues& r) { r.qso.receivedLocator = u" "; }, Refusal::ReceivedLocator,
         u"Mottagen LOC saknas"},
        {[](EntryValues& r) { r.qso.receivedLocator = u"SE4JGW"; }, Refusal::ReceivedLocator,
         u"SE4JGW är ingen lokator"},
        {[](EntryValues& r) { r.qso.receivedLocator = u"1234"; }, Refusal::ReceivedLocator,
         u"1234 är ingen lokator"},
        {[](EntryValues& r) { r.qso.receivedLocator = u"12SE3YDV"; }, Refusal::ReceivedLocator,
         u"12SE3YDV är ingen lokator"},
    };
    for (const Case& c : cases) {
        EntryValues r = cwRow();
        c.change(r);
        const LogDecision d = logQso(r);
        // The expected reason labels the failing case, converted because the message stream takes
        // narrow text.
        EXPECT_EQ(d.refusal, c.why) << toUtf8(c.reason);
        EXPECT_EQ(d.reason, c.reason);
        // A refused row must not leave a partly composed line behind.
        EXPECT_TRUE(d.line.empty());
    }
    // The tests come in their order: a short call is reported before a missing date.
    EntryValues r = cwRow();
    // Two faults in one row: the result shows which test runs first, so reordering the checks in
    // logQso breaks this.
    r.qso.call = u"X";
    r.dateSelected = false;
    EXPECT_EQ(logQso(r).refusal, Refusal::Call);
    // In phone the report is the phone one.
    r = cwRow();
    r.qso.mode = u"PH";
    // Both reports in the row are still 599, which CW accepts, so the mode alone causes the
    // refusal.
    EXPECT_EQ(logQso(r).reason, u"599 är ingen rapport i PH");
}

TEST(ColumnTable, AgreesWithTheComposedLine) {
    const Text line = logQso(cwRow()).line;
    // Cuts a field out of the line using the table's own start and length, so a wrong entry there
    // shows up as wrong text.
    auto at = [&line](Column col) { return columns(line, col.first, col.length); };
    EXPECT_EQ(at(kQsoTagColumn), kQsoTag);
    // Trimmed where the value may be shorter than its column: band and numbers are padded on the
    // left, calls on the right. Fields compared untrimmed must match their column exactly.
    EXPECT_EQ(trim(at(written(QsoField::Band))), u"3500");
    EXPECT_EQ(at(written(QsoField::Mode)), u"CW");
    EXPECT_EQ(at(written(QsoField::Date)), u"2007-03-18");
    EXPECT_EQ(at(written(QsoField::Time)), u"1408");
    EXPECT_EQ(trim(at(written(QsoField::OwnCall))), u"XZ9K");
    EXPECT_EQ(at(written(QsoField::SentReport)), u"599");
    EXPECT_EQ(trim(at(written(QsoField::SentNumber))), u"10");
    EXPECT_EQ(at(written(QsoField::OwnLocator)), u"KO18RR");
    EXPECT_EQ(trim(at(written(QsoField::Call))), u"XX0ZZQ");
    EXPECT_EQ(at(written(QsoField::ReceivedReport)), u"599");
    EXPECT_EQ(trim(at(written(QsoField::ReceivedNumber))), u"8");
    EXPECT_EQ(at(written(QsoField::ReceivedLocator)), u"JO77QQ");
    // Table columns count from 1, while substr counts from 0: the locator at offset 83 is column
    // 84.
    EXPECT_EQ(written(QsoField::ReceivedLocator).first, 84);
}

} // namespace
} // namespace kvist
