/*
 * Holds the ways of reading a QSO line to one result: by fixed columns where the line is in the
 * program's own layout, otherwise by fields set apart by blanks or tabs, and from bytes or from
 * text. Lines written by hand fix what is accepted, the exact problem text given back and what is
 * kept of a line that fails. Generated and spoiled lines then set the ways against each other, so
 * a change made to one and not to the other shows up here. The engines made here have fixed seeds,
 * so each run draws the same choices from them.
 */
#include "committee/qso_reader.h"

#include "check/score.h"
#include "committee_logs.h"
#include "generated_logs.h"

#include <gtest/gtest.h>

#include <random>

namespace kvist::committee {
namespace {

TEST(QsoTag, OnlyALineThatBeginsWithItIsAQsoLine) {
    struct Case {
        Text line;
        bool qso, xQso;
    };
    // A tag counts only at the very start of the line and in capitals, and an X-QSO line is not a
    // QSO line as well.
    for (const Case& c : std::vector<Case>{{u"QSO:  3500 CW", true, false},
                                           {u"QSO:", true, false},
                                           {u" QSO: 3500 CW", false, false},
                                           {u"qso: 3500 CW", false, false},
                                           {u"SOAPBOX: QSO: 3500 CW", false, false},
                                           {u"X-QSO: 3500 CW", false, true},
                                           {u"X-QSO:", false, true},
                                           {u"", false, false}}) {
        EXPECT_EQ(isQsoLine(c.line), c.qso) << toUtf8(c.line);
        EXPECT_EQ(beginsWithXQsoTag(c.line), c.xQso) << toUtf8(c.line);
    }
}

TEST(ReadQsoFields, LinesOfOtherProgramsFieldByField) {
    struct Case {
        Text line;
        Band band;
        Text mode, ownCall, sentNumber, ownLocator, call, receivedNumber, receivedLocator;
    };
    // Numbers lose their leading zeros, so "001" reads as "1" and "0010" as "10", while "0" stays
    // "0". Calls, modes and locators come back in capitals, and SSB comes back as PH. The band
    // edges 3800 and 7200 still belong to their bands.
    const std::vector<Case> cases = {
        // Aligned blanks, as the example in the committee's notes.
        {u"QSO:  3520 CW 2026-12-13 0702 SM5ABC        599 001 JO89 SM6XYZ        599 004 JO67",
         Band::M80, u"CW", u"SM5ABC", u"1", u"JO89", u"SM6XYZ", u"4", u"JO67"},
        // Single blanks, six-character locators, a transmitter number.
        {u"QSO: 7005 CW 2026-12-13 0702 SM5ABC 599 12 JO89AB SM6XYZ 599 0 JO67CD 0", Band::M40,
         u"CW", u"SM5ABC", u"12", u"JO89AB", u"SM6XYZ", u"0", u"JO67CD"},
        // Tabs, lower case, SSB as PH, the band edges.
        {u"QSO:\t3800\tssb\t2026-12-13\t0702\tsm5abc/p\t59\t7\tjo89\tsm6xyz\t59\t0010\tjo67",
         Band::M80, u"PH", u"SM5ABC/P", u"7", u"JO89", u"SM6XYZ", u"10", u"JO67"},
        {u"X-QSO: 7200 PH 2026-12-13 0702 SM5ABC 59 1 JO89 SM6XYZ 59 2 JO67", Band::M40, u"PH",
         u"SM5ABC", u"1", u"JO89", u"SM6XYZ", u"2", u"JO67"},
    };
    for (const Case& c : cases) {
        const QsoReading r = readQsoFields(c.line);
        ASSERT_TRUE(r.fields) << toUtf8(c.line) << ": " << toUtf8(r.problem);
        // These lines must stay outside the program's columns, or a reader that chooses by layout
        // would not take the way tested here.
        EXPECT_FALSE(inProgramLayout(c.line)) << toUtf8(c.line);
        const QsoFields12& f = *r.fields;
        EXPECT_EQ(f.band, c.band) << toUtf8(c.line);
        EXPECT_EQ(f.date, u"2026-12-13");
        EXPECT_EQ(f.time, u"0702");
        for (const auto& [got, expected] :
             std::vector<std::pair<Text, Text>>{{f.mode, c.mode},
                                                {f.ownCall, c.ownCall},
                                                {f.sentNumber, c.sentNumber},
                                                {f.ownLocator, c.ownLocator},
                                                {f.call, c.call},
                                                {f.receivedNumber, c.receivedNumber},
                                                {f.receivedLocator, c.receivedLocator}})
            EXPECT_EQ(got, expected) << toUtf8(c.line);
    }
}

TEST(ReadQsoFields, ALineThatDoesNotFitSaysWhyAndIsNotGuessed) {
    struct Case {
        Text line;
        Text problem;
    };
    const Text good = u"3520 CW 2026-12-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67";
    // The number of fields is judged before the values. The first and third lines both lack the
    // sent number, but the third has a 0 at its end that brings it to 12 fields. It passes the
    // count, JO89 then stands where the sent number belongs, and that is what the problem names.
    const std::vector<Case> cases = {
        {u"QSO: 3520 CW 2026-12-13 0702 SM5ABC 599 JO89 SM6XYZ 599 4 JO67",
         u"11 fält, ska vara 12 eller 13"},
        {u"QSO: " + good + u" 0 extra", u"14 fält, ska vara 12 eller 13"},
        {u"QSO: 3520 CW 2026-12-13 0702 SM5ABC 599 JO89 SM6XYZ 599 4 JO67 0",
         u"numret är inget nummer: \"JO89\""},
        {u"QSO: 14020 CW 2026-12-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67",
         u"frekvensen är inte 80 m (3500-3800 kHz) eller 40 m (7000-7200 kHz): \"14020\""},
        {u"QSO: 3.5 CW 2026-12-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67",
         u"frekvensen är inte 80 m (3500-3800 kHz) eller 40 m (7000-7200 kHz): \"3.5\""},
        {u"QSO: 3520 RY 2026-12-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67",
         u"trafiksättet är inte CW, PH eller SSB: \"RY\""},
        {u"QSO: 3520 CW 2026-13-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67",
         u"datumet är inget datum (ÅÅÅÅ-MM-DD): \"2026-13-13\""},
        {u"QSO: 3520 CW 13.12.2026 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67",
         u"datumet är inget datum (ÅÅÅÅ-MM-DD): \"13.12.2026\""},
        {u"QSO: 3520 CW 2026-12-13 07:02 SM5ABC 599 1 JO89 SM6XYZ 599 4 JO67",
         u"tiden är ingen tid (TTMM): \"07:02\""},
        {u"QSO: 3520 CW 2026-12-13 0702 SM5ABC 599 1 JO89 599 SM6XYZ 4 JO67",
         u"anropet är ingen anropssignal: \"599\""},
        {u"QSO: 3520 CW 2026-12-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 1234",
         u"lokatorn är ingen lokator: \"1234\""},
    };
    for (const Case& c : cases) {
        const QsoReading r = readQsoFields(c.line);
        EXPECT_FALSE(r.fields) << toUtf8(c.line);
        EXPECT_EQ(r.problem, c.problem) << toUtf8(c.line);
    }
}

// Every line this program writes with no field left empty reads the same by
// its columns as by its fields; so the columns are kept only where a field
// can be empty, and nothing else depends on which way a line was read.
TEST(ReadQsoFields, TheProgramsOwnLinesReadTheSameByColumnsAndByFields) {
    std::mt19937 rng(11);
    auto pick = [&](std::initializer_list<const char16_t*> from) {
        return Text(*(from.begin() + rng() % from.size()));
    };
    for (int i = 0; i < 300; ++i) {
        const Text own = pick({u"XZ1AA", u"SM5ABC", u"SM5ABC/P", u"OH2XYZ", u"XZ9K"});
        const Text ownLocator = pick({u"KO18RR", u"JO89", u"jo89ab"});
        // Inside braces the calls to pick run from left to right, so with the fixed seed each run
        // builds the same 300 lines and a failing one comes back.
        testing::Qso q{pick({u"3500", u"7000"}),
                       pick({u"0000", u"0702", u"2359"}),
                       pick({u"XZ2BB", u"SM6XYZ", u"sm6xyz/m", u"XZ12345678"}),
                       static_cast<int>(rng() % 999) + 1,
                       static_cast<int>(rng() % 999) + 1,
                       pick({u"JO77QQ", u"JO77", u"KP20LL"})};
        const Text line = testing::qsoLine(own, ownLocator, q);
        // If this line were not in the layout, both readings below would go by fields and their
        // agreement would prove nothing about the columns.
        ASSERT_TRUE(inProgramLayout(line)) << toUtf8(line);
        const StationLog byColumns =
            testing::readLog(u"a.log", joinLines(testing::headerLines(own)) + u"\n" + line);
        ASSERT_EQ(byColumns.qsos.size(), 1u);
        const QsoRecord& c = byColumns.qsos[0];
        const QsoReading r = readQsoFields(line);
        ASSERT_TRUE(r.fields) << toUtf8(line) << ": " << toUtf8(r.problem);
        const QsoFields12& f = *r.fields;
        EXPECT_EQ(c.band, f.band) << toUtf8(line);
        EXPECT_EQ(byColumns.dateOf(0), f.date);
        EXPECT_EQ(byColumns.timeOf(0), f.time);
        // The record holds the call in its scored form while the field holds it as the line gives
        // it, so the field goes through scoredCall before the two are compared.
        EXPECT_EQ(byColumns.nameOf(c.call), scoredCall(f.call)) << toUtf8(line);
        EXPECT_EQ(c.sentNumber.text(), f.sentNumber);
        EXPECT_EQ(c.receivedNumber.text(), f.receivedNumber);
        EXPECT_EQ(byColumns.locatorOf(c.ownLocator), f.ownLocator);
        EXPECT_EQ(byColumns.locatorOf(c.receivedLocator), f.receivedLocator);
        // Read by its fields, as another program's line, it is the same.
        const StationLog byFields =
            testing::readLog(u"a.log", joinLines(testing::headerLines(own)) + u"\n" + line + u" 0");
        // The " 0" put at the end makes a thirteenth field. It takes the line out of the program's
        // layout, yet 13 is still a count that reading by fields accepts.
        ASSERT_EQ(byFields.qsos.size(), 1u);
        EXPECT_EQ(byFields.qsos[0].minute, c.minute);
        // Compared as stored and not as text: both logs have the same header and the same single
        // QSO, so the stored values are expected to agree too.
        EXPECT_EQ(byFields.qsos[0].call, c.call);
        EXPECT_EQ(byFields.qsos[0].receivedLocator, c.receivedLocator);
    }
}

TEST(ProgramLayout, EmptyFieldsAreColumnsOfBlanksAndAnythingElseIsReadByFields) {
    // The empty worked call leaves its column blank. By columns the line still fits, but split at
    // blanks it has 11 fields, and nothing in them tells which one is gone.
    const Text own = testing::qsoLine(u"XZ1AA", u"KO18RR", {u"3500", u"1416", u"", 8, 4});
    EXPECT_TRUE(inProgramLayout(own));
    EXPECT_FALSE(readQsoFields(own).fields); // eleven fields
    Text shifted = own;
    // One more blank after the tag moves the later columns a step to the right, which is enough to
    // leave the layout.
    shifted.insert(5, u" ");
    EXPECT_FALSE(inProgramLayout(shifted));
    Text tabbed = testing::qsoLine(u"XZ1AA", u"KO18RR", {u"3500", u"1416", u"XZ2BB", 8, 4});
    // Place 10 is the blank between frequency and mode: the tag, two blanks and four digits fill
    // places 0 to 9. A tab there parts the fields just as well, but it is not the layout's blank.
    tabbed[10] = u'\t';
    EXPECT_FALSE(inProgramLayout(tabbed));
    // Here the tab is a blank again, so it is only the field added at the end that keeps the line
    // out of the layout.
    EXPECT_FALSE(inProgramLayout(tabbed.substr(0, 10) + u" " + tabbed.substr(11) + u" 0"));
    // Another program's line in these columns but for a worked call it
    // lacks: the rest moves left into the report and number columns.
    const Text lacking = u"QSO:  3741 CW 2007-03-18 1037 WP8SNR        599  092 BG96JN 599  "
                         u"         092 LG68 0";
    EXPECT_FALSE(inProgramLayout(lacking));
    // The 0 at the end brings the line to 12 fields although the worked call is gone, so the count
    // does not catch it. The report 599 then stands in the call's place and is refused there.
    EXPECT_EQ(readQsoFields(lacking).problem, u"anropet är ingen anropssignal: \"599\"");
}

// What can be read of a line that cannot be read whole: the band its
// frequency names, and where the fields stand in their places the worked
// call and the time, by which the other station's line is found.
TEST(ReadQsoLine, ALineThatCannotBeReadIsReadAsFarAsItCanBe) {
    struct Case {
        const char* line;
        Band band;
        bool partial;
        const char16_t* call;
    };
    // The first line has 12 fields with a good call and time, and only its locators, cut to J,
    // fail, so it is partial. The others each miss something needed for that: 11 fields, so places
    // are not sure; a frequency outside both bands; the time 2460; and JO89XX, shaped like a
    // locator, where the call belongs. The band is kept wherever the frequency gives one.
    const std::vector<Case> cases = {
        // TLF's cut exchange.
        {"QSO:  7000 CW 2026-12-13 0702 SM5TLA        599 0001 J SM6TLB        599    1 J",
         Band::M40, true, u"SM6TLB"},
        {"QSO: 3510 CW 2026-12-13 0750 SM7CCC 599 3 JO57 599 6 KO11", Band::M80, false, u""},
        {"QSO: 14025 CW 2026-12-13 0702 SM5ABC 599 1 JO89 SM6XYZ 599 4 J", Band::None, false, u""},
        {"QSO: 3510 CW 2026-12-13 2460 SM5ABC 599 1 JO89 SM6XYZ 599 4 J", Band::M80, false, u""},
        {"QSO: 3510 CW 2026-12-13 0702 SM5ABC 599 1 J JO89XX 599 4 J", Band::M80, false, u""},
    };
    for (const Case& c : cases) {
        // Names and record are new for each line, so nothing left over from one case can pass for
        // a result of the next.
        Names names;
        QsoRecord q;
        // The string_view chooses the reader of bytes; a TextView would choose the reader of text.
        const LineReading r = readQsoLine(std::string_view(c.line), names, q);
        // These three hold for partial lines as well: a call and a minute that could be read do
        // not make the line readable or let it score.
        EXPECT_FALSE(r.problem.empty()) << c.line;
        EXPECT_FALSE(q.readable) << c.line;
        EXPECT_FALSE(q.scored) << c.line;
        EXPECT_EQ(q.band, c.band) << c.line;
        EXPECT_EQ(q.partial, c.partial) << c.line;
        EXPECT_EQ(names.text(q.call), c.call) << c.line;
        // The minute means something only where the time was read together with the call, so it is
        // left unchecked for the other lines.
        if (c.partial) {
            EXPECT_EQ(q.minute, *minuteOf(u"2026-12-13", u"0702")) << c.line;
        }
    }
}

TEST(ReadQsoLine, TheModeOfEachLineAsWritten) {
    struct Case {
        const char* line;
        LineMode mode;
    };
    // The first two lines are read by their fields and the last two by their columns. That is why
    // XX can pass as Other: by fields, a mode besides CW, PH and SSB is refused, as RY is above,
    // while a line in the program's columns stays readable.
    for (const Case& c : std::vector<Case>{
             {"QSO: 7005 CW 2026-12-13 0702 SM5ABC 599 12 JO89AB SM6XYZ 599 0 JO67CD",
              LineMode::Cw},
             {"QSO: 7005 ssb 2026-12-13 0702 SM5ABC 59 12 JO89AB SM6XYZ 59 0 JO67CD",
              LineMode::Phone},
             {"QSO:  7000 PH 2007-03-18 1408 XZ9K          59     1 KO18RR XX0ZZQ        59     8 "
              "JO77QQ",
              LineMode::Phone},
             {"QSO:  7000 XX 2007-03-18 1408 XZ9K          599    1 KO18RR XX0ZZQ        599    8 "
              "JO77QQ",
              LineMode::Other}}) {
        Names names;
        QsoRecord q;
        readQsoLine(std::string_view(c.line), names, q);
        EXPECT_TRUE(q.readable) << c.line;
        EXPECT_EQ(q.mode, c.mode) << c.line;
    }
}

// A line of bytes is read on a way of its own, for speed; it must read as
// the same line does as text. Lines as the programs write them, and the
// same lines spoiled: a character changed, taken away or doubled, a blank
// or a tab put in, the line cut short.
TEST(ReadQsoLine, ALineOfBytesReadsAsTheSameLineAsText) {
    std::vector<std::string> lines;
    for (const auto& log : generated::GenerateTest(13, 12, 3, generated::Writers::Mixed))
        for (std::size_t at = 0; at < log.bytes.size();) {
            // A line ends at CR or at LF. A CR LF pair therefore gives an empty line between the
            // two, which the test for the tag drops.
            std::size_t end = log.bytes.find_first_of("\r\n", at);
            // A last line without a line end runs to the end of the bytes; the step to end + 1
            // then passes the size and stops the loop.
            if (end == std::string::npos)
                end = log.bytes.size();
            const std::string line = log.bytes.substr(at, end - at);
            if (line.rfind("QSO:", 0) == 0)
                lines.push_back(line);
            at = end + 1;
        }
    // Three lines added by hand: one with the X-QSO tag, one whose date has the right shape but is
    // 30 February, and one whose twelfth field, the x, comes only after a long run of blanks.
    lines.push_back("X-QSO: 7010 CW 2007-03-18 0000 XZ1AA 599 001 JO89AB XZ2BB 599 001 JO77");
    lines.push_back("QSO: 7010 CW 2007-02-30 0000 XZ1AA 599 001 JO89AB XZ2BB 599 001 JO77");
    lines.push_back("QSO: 7010 CW 2007-03-18 0000 XZ1AA 599 001 JO89AB XZ2BB 599 001 " +
                    std::string(80, ' ') + "x");
    std::mt19937 rng(7);
    const std::string spoilers = " \t0123456789aZ/-:.";
    // Counted before the loop, since the loop appends to the same list. With lines.size() as the
    // limit it would go on over its own output without end.
    const std::size_t whole = lines.size();
    for (std::size_t i = 0; i < whole; ++i)
        for (int k = 0; k < 6; ++k) {
            // Copied anew from the whole line each time, so a spoiled line has one change and not
            // a pile of them.
            std::string spoiled = lines[i];
            // The whole lines all begin with a tag, so the size is not zero and the remainder is
            // defined.
            const std::size_t at = rng() % spoiled.size();
            switch (rng() % 4) {
            case 0:
                spoiled[at] = spoilers[rng() % spoilers.size()];
                break;
            case 1:
                spoiled.erase(at, 1);
                break;
            case 2:
                spoiled.insert(at, 1, spoiled[at]);
                break;
            default:
                // The place may be 0, which leaves an empty line; both readers must agree on that
                // one too.
                spoiled.resize(at);
            }
            lines.push_back(spoiled);
        }
    for (const std::string& line : lines) {
        // Each reader gets its own table, so neither can find a name the other has put in. Calls
        // and locators are therefore compared as text below, not as stored values.
        Names bytesNames, textNames;
        QsoRecord a, b;
        const LineReading ra = readQsoLine(std::string_view(line), bytesNames, a);
        const LineReading rb = readQsoLine(TextView(fromUtf8(line)), textNames, b);
        EXPECT_EQ(ra.columns, rb.columns) << line;
        // Problems must agree word for word, so the spoiled lines test the refusals as closely as
        // the good readings.
        EXPECT_EQ(ra.problem, rb.problem) << line;
        EXPECT_EQ(ra.date, rb.date) << line;
        EXPECT_EQ(ra.time, rb.time) << line;
        EXPECT_EQ(a.minute, b.minute) << line;
        EXPECT_EQ(bytesNames.text(a.call), textNames.text(b.call)) << line;
        EXPECT_EQ(bytesNames.locatorText(a.ownLocator), textNames.locatorText(b.ownLocator))
            << line;
        EXPECT_EQ(bytesNames.locatorText(a.receivedLocator),
                  textNames.locatorText(b.receivedLocator))
            << line;
        EXPECT_EQ(a.sentNumber.text(), b.sentNumber.text()) << line;
        EXPECT_EQ(a.receivedNumber.text(), b.receivedNumber.text()) << line;
        EXPECT_EQ(a.band, b.band) << line;
        EXPECT_EQ(a.mode, b.mode) << line;
        EXPECT_EQ(a.readable, b.readable) << line;
        EXPECT_EQ(a.partial, b.partial) << line;
        EXPECT_EQ(a.confirmsOnly, b.confirmsOnly) << line;
        EXPECT_EQ(a.scored, b.scored) << line;
    }
}

} // namespace
} // namespace kvist::committee
