/*
 * Tests how a log becomes a StationLog: its header values, its QSO records and, where it is in the
 * program's own format, the messages of the program's check. Most logs start from a helper's
 * header lines, are changed at single places by index, then joined and read back. Lines count from
 * 0 with the header included, so an index in the list is also the line number in the log.
 */
#include "committee/station_log.h"

#include "committee_logs.h"
#include "core/log_lines.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

TEST(MinuteOf, DateAndTimeOfDayOrNothing) {
    EXPECT_EQ(minuteOf(u"2000-01-01", u"0000"), 0);
    // Minutes count from the midnight that begins 2000, so one day and one minute later is 1440 +
    // 1.
    EXPECT_EQ(minuteOf(u"2000-01-02", u"0001"), 24 * 60 + 1);
    EXPECT_EQ(*minuteOf(u"2008-03-01", u"0000") - *minuteOf(u"2008-02-28", u"2359"),
              24 * 60 + 1); // 2008 has 29 February
    // The count runs on over midnight, so two QSOs on either side of it are compared by plain
    // subtraction.
    EXPECT_EQ(*minuteOf(u"2007-03-19", u"0002") - *minuteOf(u"2007-03-18", u"2359"), 3);
    // Shape and range both matter: 2400 and 1260 have four digits but name no hour or minute,
    // "140" and "2007-03-1" are a digit short, and slashes do not pass for dashes.
    for (const auto& [date, time] : std::vector<std::pair<Text, Text>>{{u"2007-03-18", u"2400"},
                                                                       {u"2007-03-18", u"1260"},
                                                                       {u"2007-03-18", u"140"},
                                                                       {u"2007-13-18", u"1400"},
                                                                       {u"2007-03-00", u"1400"},
                                                                       {u"2007/03/18", u"1400"},
                                                                       {u"2007-03-1", u"1400"},
                                                                       {u"", u""}})
        EXPECT_FALSE(minuteOf(date, time)) << toUtf8(date) << " " << toUtf8(time);
}

TEST(ReadStationLog, HeaderValuesAndQsoFieldsAsTheProgramWritesThem) {
    std::vector<Text> lines =
        testing::headerLines(u" XZ1AA ", u"SINGLE-OP QRP", u"ROOKIE", u"SK2AZ - Kvistklubben");
    // Index 12 is the header's SOAPBOX line. The markup must come back unchanged, as reading
    // escapes nothing.
    lines[12] = u"SOAPBOX: Tack <b>alla</b>";
    lines.push_back(
        testing::qsoLine(u"XZ1AA", u"KO18RR", {u"3500", u"1408", u"XZ2BB", 10, 8, u"JO77"}));
    lines.push_back(u"END-OF-LOG:");
    const StationLog log = testing::readLog(u"xz1aa.log", joinLines(lines) + u"\n");
    EXPECT_EQ(log.call, u"XZ1AA");
    EXPECT_EQ(log.category, u"SINGLE-OP QRP");
    EXPECT_EQ(log.overlay, u"ROOKIE");
    EXPECT_EQ(log.club, u"SK2AZ - Kvistklubben");
    EXPECT_EQ(log.contest, u"ZRF-MT-CW");
    EXPECT_EQ(log.claimedScore, Text());
    EXPECT_EQ(log.soapbox, std::vector<Text>{u"Tack <b>alla</b>"});
    EXPECT_EQ(log.lineCount, 15); // the end line goes, as when the program opens it
    ASSERT_EQ(log.qsos.size(), 1u);
    const QsoRecord& q = log.qsos[0];
    EXPECT_TRUE(q.readable);
    EXPECT_EQ(q.line, 14);
    EXPECT_EQ(log.nameOf(q.call), u"XZ2BB");
    EXPECT_EQ(q.band, Band::M80);
    EXPECT_EQ(q.mode, LineMode::Cw);
    EXPECT_EQ(q.minute, minuteOf(u"2007-03-18", u"1408"));
    EXPECT_EQ(log.dateOf(0), u"2007-03-18");
    EXPECT_EQ(log.timeOf(0), u"1408");
    EXPECT_EQ(q.sentNumber.text(), u"10");
    EXPECT_EQ(q.receivedNumber.text(), u"8");
    EXPECT_EQ(log.locatorOf(q.ownLocator), u"KO18RR");
    EXPECT_EQ(log.locatorOf(q.receivedLocator), u"JO77");
    EXPECT_EQ(log.lineText(14), lines[14]);
}

TEST(ReadStationLog, TheCheckIsTheProgramsWithTheOwnCallFromTheHeader) {
    std::vector<Text> lines = testing::headerLines(u"XZ1AA");
    // Index 8 holds the NAME line; with another tag in its place the header gives the first of the
    // two messages.
    lines[8] = u"NAMN: Anna";
    // The time 1460 is the fault among the QSO lines. It stands second, at 14 + 1 = 15, with a
    // good line on each side, so the line number shows that the right one was found.
    for (const char16_t* time : {u"1400", u"1460", u"1402"})
        lines.push_back(testing::qsoLine(u"XZ1AA", u"KO18RR", {u"7000", time, u"XZ2BB"}));
    const StationLog log = testing::readLog(u"a.log", joinLines(lines));
    EXPECT_TRUE(log.programLayout);
    EXPECT_EQ(log.call, u"XZ1AA");
    // The program's check is run on the same lines with the call given by hand. The log takes the
    // call from its CALLSIGN line and must come to the same messages and the same faulty line.
    const CheckOutcome program = checkLog(VectorLines(lines), u"XZ1AA");
    EXPECT_EQ(log.check.messages, program.messages);
    EXPECT_EQ(log.check.faultyLine, program.faultyLine);
    ASSERT_EQ(log.check.messages.size(), 2u);
    EXPECT_EQ(log.check.messages[0].text, u"No \"NAME:\"");
    EXPECT_EQ(log.check.faultyLine, 15);
    ASSERT_EQ(log.lineFaults.size(), 1u);
    EXPECT_EQ(log.lineFaults[0].line, 15);
    EXPECT_EQ(log.lineFaults[0].message, u"Fel i Tid:, \"1460\" skall vara typ 1624");
}

// Only a log in this program's own format goes through "Kolla Loggen";
// blanks at the end of a line never make a field faulty, and the own call
// comes from CALLSIGN whatever the version.
TEST(ReadStationLog, EachLogIsJudgedByTheFormatItIsIn) {
    const Text qso = testing::qsoLine(u"SM3NOT", u"JP80MN", {u"3500", u"0733", u"SM3KVB", 1, 1});
    struct Case {
        const char* name;
        std::vector<Text> lines;
        bool programLayout;
        std::size_t messages;
    };
    std::vector<Text> program = testing::headerLines(u"SM3NOT");
    program.push_back(qso);
    // Copied after the QSO line was added, so that line gets blanks at its end as well as the
    // header.
    std::vector<Text> trailing = program;
    for (Text& line : trailing)
        line += u"   ";
    trailing[1] = u"CALLSIGN: SM3NOT \t";
    // The QSO line is the very one used in the program's format, but under this header the log
    // does not count as such. It has no NAME line either, which would give a message if the check
    // were run.
    std::vector<Text> version3 = {u"START-OF-LOG: 3.0",
                                  u"CALLSIGN: SM3NOT",
                                  u"CONTEST: ZRF-MT-CW",
                                  u"CATEGORY-OPERATOR: SINGLE-OP",
                                  qso,
                                  u"END-OF-LOG:"};
    for (const Case& c : std::vector<Case>{{"program", program, true, 0},
                                           {"trailing blanks", trailing, true, 0},
                                           {"3.0 in the program's columns", version3, false, 0}}) {
        const StationLog log = testing::readLog(u"sm3not.log", joinLines(c.lines) + u"\n");
        EXPECT_EQ(log.programLayout, c.programLayout) << c.name;
        EXPECT_EQ(log.check.messages.size(), c.messages) << c.name;
        EXPECT_TRUE(log.lineFaults.empty()) << c.name;
        EXPECT_EQ(log.call, u"SM3NOT") << c.name;
        ASSERT_EQ(log.qsos.size(), 1u) << c.name;
        EXPECT_TRUE(log.qsos[0].readable) << c.name;
    }
}

TEST(ReadStationLog, WithoutCallsignTheFirstQsoLineNamesTheStation) {
    std::vector<Text> lines = testing::headerLines(u"");
    // Index 1 is the CALLSIGN line; without it the header says nothing of the station.
    lines.erase(lines.begin() + 1);
    // This line has no worked call and is passed over, so the name comes from the next one. The
    // two own calls differ in their last letter to show which line was used.
    lines.push_back(testing::qsoLine(u"XZ1AA", u"KO18RR", {u"7000", u"1400", u""}));
    lines.push_back(testing::qsoLine(u"XZ1AB", u"KO18RR", {u"7000", u"1401", u"XZ2BB"}));
    EXPECT_EQ(testing::readLog(u"a.log", joinLines(lines)).call, u"XZ1AB");
}

} // namespace
} // namespace kvist::committee
