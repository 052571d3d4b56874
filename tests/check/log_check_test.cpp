/*
 * Tests the log check from the bottom up: first the checks of single fields, then headerWord,
 * checkLog and checkEveryQsoLine on whole logs, and last the text search findIn. Most whole-log
 * tests start from a saved clean log, change it at known columns or lines, and compare the
 * outcome's messages, selection, faulty line and greeting. Others build a log through the entry
 * row with loggedLog, so that what the row writes and what the check accepts are held together.
 * Line numbers count from zero, and selections are offsets into the joined text of the log.
 */
#include "check/log_check.h"
#include "check/text_search.h"

#include "core/log_format.h"
#include "core/log_lines.h"
#include "entry/qso_logging.h"
#include "fixture_logs.h"
#include "header/header_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvist {
namespace {

// One input and the verdict expected of it, for the checks that take nothing but a text.
struct ValidatorCase {
    Text text;
    bool ok;
};

// Runs one check over its whole table. EXPECT_EQ lets the loop go on after a mismatch, so one run
// lists every wrong case. The text is printed in quotes because many cases differ in blanks alone.
void expectAll(bool (*check)(TextView), const std::vector<ValidatorCase>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(check(c.text), c.ok) << '"' << toUtf8(c.text) << '"';
}

// The pairs around each edge fix the limits as inclusive: 3500 and 3800 pass, 3499 and 3801 fail,
// and likewise 7000 and 7200 against 6999 and 7201. Blanks or a zero may lead, but a blank behind
// the digits or a sign in front fails. The eleven-digit value is more than 32 bits hold, so it
// must be refused rather than wrap into a band.
TEST(CheckFrequency, AcceptsOnlyTheTwoBandsOfRegionOneInKilohertz) {
    expectAll(checkFrequency, {
                                  {u" 3500", true},
                                  {u" 3800", true},
                                  {u" 7000", true},
                                  {u" 7100", true},
                                  // 40 m reaches 7200 kHz in Region 1.
                                  {u" 7101", true},
                                  {u" 7150", true},
                                  {u" 7200", true},
                                  {u"3650", true},
                                  {u"03500", true},
                                  {u" 3801", false},
                                  {u" 6999", false},
                                  {u" 7201", false},
                                  {u"14000", false},
                                  {u" 3499", false},
                                  {u"     ", false},
                                  {u"", false},
                                  {u" 350A", false},
                                  {u"+3500", false},
                                  {u"3500 ", false},
                                  {u"-7000", false},
                                  {u"99999999999", false},
                              });
}

// Hour and minute have limits of their own: 2459 fails by its hour though 59 is a right minute,
// and 1260 fails by its minute though 12 is a right hour. Exactly four digits are needed, so a
// blank in place of the leading zero fails too.
TEST(CheckTime, AcceptsOnlyTheHoursAndMinutesOfADay) {
    expectAll(checkTime, {
                             {u"0000", true},
                             {u"1959", true},
                             {u"2359", true},
                             {u"0001", true},
                             {u"2400", false},
                             {u"2459", false},
                             {u"2500", false},
                             {u"1260", false},
                             {u"3000", false},
                             {u"123", false},
                             {u"12345", false},
                             {u"12a4", false},
                             {u"", false},
                             {u" 123", false},
                         });
}

// The day is judged against its month and year: 29 February passes in 2000 and 2024 but not in
// 2007, and 31 April fails. Years run from 2000 to 2099. "2007-3-18 " has the right ten
// characters, so a test of the length alone would let it through; "20O7" holds a letter O.
TEST(CheckDate, AcceptsRealDatesOfThisCentury) {
    expectAll(checkDate, {
                             {u"2007-03-18", true},  {u"2007-01-14", true},  {u"2010-01-17", true},
                             {u"2000-02-29", true},  {u"2024-02-29", true},  {u"2099-12-31", true},
                             {u"2007-04-30", true},  {u"2007-13-01", false}, {u"2007-00-10", false},
                             {u"2007-01-45", false}, {u"2007-03-00", false}, {u"2007-04-31", false},
                             {u"2007-02-29", false}, {u"2100-01-01", false}, {u"1999-12-31", false},
                             {u"2007/03/18", false}, {u"2007-3-18 ", false}, {u"2007-03-1", false},
                             {u"20O7-03-18", false}, {u"", false},
                         });
}

// CW needs three digits and phone two. The first digit goes no higher than 5 (699 fails) and zero
// is refused in every place, as 099, 509 and 590 show. A phone report may have a blank before or
// after it, but not between its digits.
TEST(CheckReport, IsTheModesReport) {
    struct Case {
        Mode mode;
        Text text;
        bool ok;
    };
    // Each entry names Case because a range-for over a braced list must find one common type in
    // it; bare braces would not compile.
    for (const Case& c : {
             Case{Mode::Cw, u"599", true},
             Case{Mode::Cw, u"339", true},
             Case{Mode::Cw, u"59 ", false},
             Case{Mode::Cw, u"55X", false},
             Case{Mode::Cw, u"590", false},
             Case{Mode::Cw, u"699", false},
             Case{Mode::Cw, u"509", false},
             Case{Mode::Cw, u"A99", false},
             Case{Mode::Cw, u"5A9", false},
             Case{Mode::Cw, u"099", false},
             Case{Mode::Cw, u"", false},
             Case{Mode::Phone, u"59 ", true},
             Case{Mode::Phone, u"59", true},
             Case{Mode::Phone, u"11 ", true},
             Case{Mode::Phone, u"599", false},
             Case{Mode::Phone, u"5", false},
             Case{Mode::Phone, u" 59", true},
             Case{Mode::Phone, u"5 9", false},
         })
        EXPECT_EQ(checkReport(c.text, c.mode), c.ok)
            << '"' << toUtf8(c.text) << "\" in mode " << static_cast<int>(c.mode);
}

// Blanks may stand on both sides and a leading zero is allowed, so " 08 " passes. A blank inside
// the number, a sign or a tab fails, and so does a field without digits.
TEST(CheckNumber, AcceptsOneToFourDigitsBetweenBlanks) {
    expectAll(checkNumber, {
                               {u"  10", true},
                               {u"   1", true},
                               {u"1234", true},
                               {u"    ", false},
                               {u"", false},
                               {u" 08 ", true},
                               {u"  1A", false},
                               {u" 1 2", false},
                               {u"  -1", false},
                               {u" \t12", false},
                           });
}

// The first two letters run from A to R and the last two from A to X, so SO18RR and KO18YR both
// fail. Four characters may be followed by blanks, but a fifth character alone may not: "KO18R "
// is neither length. Small letters are refused, not converted.
TEST(CheckLocator, AcceptsARealLocatorOfSixOrFourCharacters) {
    expectAll(checkLocator, {
                                {u"KO18RR", true},
                                {u"JO77QQ", true},
                                {u"AA00AA", true},
                                {u"RR99XX", true},
                                // A square: blank-filled (own locator) or
                                // at the end of the line (received).
                                {u"KO18  ", true},
                                {u"KO18 ", true},
                                {u"JO77", true},
                                {u"AA00", true},
                                {u"RR99  ", true},
                                {u"KO18R", false},
                                {u"KO18R ", false},
                                {u"KO18 R", false},
                                {u"KO18RRA", false},
                                {u"KO1", false},
                                {u"KO1   ", false},
                                {u"ko18rr", false},
                                {u"ko18  ", false},
                                {u"KO18rr", false},
                                {u"SO18RR", false},
                                {u"SO18  ", false},
                                {u"KS18RR", false},
                                {u"KS18", false},
                                {u"0O18RR", false},
                                {u" O18RR", false},
                                {u" KO18 ", false},
                                {u"KOA8RR", false},
                                {u"KO1A", false},
                                {u"KO1ARR", false},
                                {u"KO18YR", false},
                                {u"KO18RY", false},
                                {u"KO18\t ", false},
                                {u"      ", false},
                                {u"", false},
                            });
}

// A call needs at least one letter and one digit and three characters or more: ABC and 123 lack
// one kind, X9 is too short, SM5 just passes. OH2/SM5ABC/MM has 13 characters and passes; one more
// fails. Blanks around the call do not count towards its length, but a blank inside it fails.
TEST(CheckCall, AcceptsACallOfCapitalsDigitsAndSlash) {
    expectAll(checkCall, {
                             {u"XX0ZZQ", true},
                             {u" XZ9K         ", true},
                             {u"XZ4GH/P", true},
                             {u"SM5", true},
                             {u"OH2/SM5ABC/MM", true},
                             {u"OH2/SM5ABC/MMX", false},
                             {u"ABC", false},
                             {u"123", false},
                             {u"XZ", false},
                             {u"  X9  ", false},
                             {u"xz9k", false},
                             {u"XZ-9K", false},
                             {u"", false},
                             {u"XZ9K!", false},
                             {u"XZ 9K", false},
                             {u"ÅZ9K", false},
                         });
}

// The second argument is the place just behind the tag's colon. Leading blanks are skipped, and
// the word ends at the next blank, tab or line break.
TEST(HeaderWord, ReadsOneWordWithinNinetyCharacters) {
    const Text text = u"CALLSIGN: XZ9K\nCATEGORY: SINGLE-OP QRP\nCONTEST:\tZRF\nNAME:";
    // "CALLSIGN:" is nine characters long, so 9 points at the blank before the call.
    EXPECT_EQ(headerWord(text, 9), u"XZ9K");
    EXPECT_EQ(headerWord(text, text.find(u"CATEGORY:") + 9), u"SINGLE-OP");
    // A tab is no blank: it ends the word before it starts.
    EXPECT_EQ(headerWord(text, text.find(u"CONTEST:") + 8), u"");
    // A start at the very end of the text gives an empty word and reads nothing past it.
    EXPECT_EQ(headerWord(text, text.size()), u"");
    // The line break stops the search for a word, so an empty NAME does not take the text of the
    // next line.
    EXPECT_EQ(headerWord(u"NAME: \nAnna", 5), u"");

    // 85 blanks leave room for five characters of the word.
    const Text far = u"X:" + Text(85, u' ') + u"ABCDEFGHIJ";
    // The ninety characters are counted from the start position, blanks included: 85 blanks and 5
    // letters.
    EXPECT_EQ(headerWord(far, 2), u"ABCDE");
    const Text longWord = u"X: " + Text(100, u'A');
    // One blank and 89 letters make up the ninety.
    EXPECT_EQ(headerWord(longWord, 2), Text(89, u'A'));
}

// Gives a fresh log on each call, so a test may change its lines without touching another test's
// log.
VectorLines fixture(const char* name) {
    return VectorLines::fromText(testing::fixtureText(name));
}

// Plants a fault in the first line, which both lengths keep. With ten lines it gives its message;
// with nine the log is not examined at all, and the same fault stays unmentioned.
TEST(CheckLog, LooksAtTenLinesButNotAtNine) {
    VectorLines log = fixture("check_clean.log");
    // Lines go from the end, so the header the check reads first stays in place.
    while (log.count() > 10)
        log.remove(log.count() - 1);
    log.replace(0, u"START-OF-LOG: 3.0");
    EXPECT_TRUE(checkLog(log, u"XZ9K").examined);
    EXPECT_EQ(checkLog(log, u"XZ9K").messages.size(), 1u);

    // Index 9 is the last of the ten lines.
    log.remove(9);
    const CheckOutcome nine = checkLog(log, u"XZ9K");
    EXPECT_FALSE(nine.examined);
    EXPECT_TRUE(nine.messages.empty());
}

TEST(CheckLog, ACleanLogGivesNothingToShow) {
    for (const char* name : {"check_clean.log", "check_clean_ph.log"}) {
        const CheckOutcome out = checkLog(fixture(name), u"XZ9K");
        EXPECT_TRUE(out.examined) << name;
        // front() is safe to write here although the list should be empty: the text behind the
        // macro is evaluated only when the expectation fails, and then there is a message.
        EXPECT_TRUE(out.messages.empty()) << name << ": " << toUtf8(out.messages.front().text);
        EXPECT_FALSE(out.selection) << name;
        EXPECT_FALSE(out.greeting) << name;
    }
}

TEST(CheckLog, SelectsTheFaultyFieldOfItsOwnLineNotAnEarlierCopy) {
    VectorLines log = fixture("check_clean.log");
    // " 1408" is the time of line 17 as well; the frequency of line 20 is
    // the faulty one.
    Text line = log.line(19);
    // Columns 5 to 9 hold the frequency. The blank in front of 1408 makes the five characters
    // equal to the blank and time of the earlier line, which a plain search of the text would find
    // first.
    line.replace(5, 5, u" 1408");
    log.replace(19, line);
    const CheckOutcome out = checkLog(log, u"XZ9K");
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, u"Fel frekvens:, \" 1408\" ");
    ASSERT_TRUE(out.selection);
    // The selection is an offset in the whole text, so it has to be read back from there and not
    // from the line.
    const Text text = log.text();
    EXPECT_EQ(text.substr(out.selection->start, out.selection->length), u" 1408");
    // As many line breaks lie before the selection as there are lines above it, which gives the
    // zero-based line number. The text alone cannot tell the two copies apart; this can.
    EXPECT_EQ(
        std::count(text.begin(), text.begin() + static_cast<long>(out.selection->start), u'\n'),
        19);
    EXPECT_EQ(out.faultyLine, 19);
}

TEST(CheckLog, TheGreetingComesAfterTheFirstLineError) {
    VectorLines log = fixture("check_clean.log");
    log.replace(0, u"START-OF-LOG: 3.0");
    log.replace(5, u"CLUB: XX0Q");
    const CheckOutcome out = checkLog(log, u"XZ9K");
    EXPECT_TRUE(out.greeting);
    // Counts the messages that come before the greeting. With one message in all, the greeting
    // stands last, and it is not itself an entry in the list.
    EXPECT_EQ(out.greetingAfter, 1u);
    ASSERT_EQ(out.messages.size(), 1u);
}

// The greeting found wherever a right log can hold it: in every column of a
// QSO line (and past its end) that still leaves the log right, with the QSO
// line before it right and alike; and in the own call of every line.
TEST(CheckLog, TheGreetingIsFoundInEveryColumnOfARightLogThatCanHoldIt) {
    const VectorLines clean = fixture("check_clean.log");
    // If the unchanged log had a fault, every column below would be skipped and the loop would
    // test nothing.
    ASSERT_TRUE(checkLog(clean, u"XZ9K").messages.empty());
    const int at = 17; // a QSO line with QSO lines before and after it
    const Text line = clean.line(at);
    int held = 0;
    // Runs to one past the end, so the greeting is also tried with a blank between it and the
    // line.
    for (std::size_t c = 0; c <= line.size() + 1; ++c) {
        Text changed = line;
        // Fills with blanks up to the end of the four characters. For a line of 92 characters and
        // c = 93 it grows to 97, leaving column index 92 blank.
        if (changed.size() < c + 4)
            changed.resize(c + 4, u' ');
        changed.replace(c, 4, u"XX0Q");
        VectorLines log = clean;
        log.replace(at, changed);
        const CheckOutcome out = checkLog(log, u"XZ9K");
        if (!out.messages.empty())
            continue; // a line the check finds fault with is searched whole
        ++held;
        EXPECT_TRUE(out.greeting) << "at column " << c + 1 << ": " << toUtf8(changed);
    }
    // Guards against a loop that passes because it skipped every column.
    EXPECT_GE(held, 5) << "the worked call, the locators and past the end";

    // The own call itself.
    VectorLines own = clean;
    for (int i = 0; i < own.count(); ++i) {
        Text l = own.line(i);
        // Searching again from the start each time ends, because the new call does not contain the
        // old one. Both have four characters, so the fixed columns stay where they are.
        for (std::size_t k; (k = l.find(u"XZ9K")) != Text::npos;)
            l.replace(k, 4, u"XX0Q");
        own.replace(i, l);
    }
    // The own call handed to the check must change with the log, or the QSO lines would be faulty.
    const CheckOutcome out = checkLog(own, u"XX0Q");
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(out.greeting);
}

// The log's own CONTEST line is blotted out and another put last. The mode must therefore be known
// before the QSO lines are judged, although it stands below them. An empty message marks the case
// that must pass.
TEST(CheckLog, AContestLineBelowTheQsosStillSetsTheMode) {
    for (const auto& [contest, message] : std::vector<std::pair<Text, Text>>{
             {u"CONTEST: ZRF-MT-CW", u""},
             {u"CONTEST: ZRF-MT-SSB", u"Fel i Mode:, \"CW\" borde vara \"PH\"?"},
         }) {
        VectorLines log = fixture("check_clean.log");
        log.replace(6, u"SOAPBOX: ");
        log.append(contest);
        const CheckOutcome out = checkLog(log, u"XZ9K");
        if (message.empty()) {
            EXPECT_TRUE(out.messages.empty()) << toUtf8(contest);
        } else {
            ASSERT_EQ(out.messages.size(), 1u) << toUtf8(contest);
            EXPECT_EQ(out.messages[0].text, message);
            // The first QSO line follows 14 header lines, numbered 0 to 13.
            EXPECT_EQ(out.faultyLine, 14);
            ASSERT_TRUE(out.selection);
            EXPECT_EQ(log.text().substr(out.selection->start, out.selection->length), u"CW");
        }
    }
}

// A log as the program makes it: the header of a new log, then QSOs logged
// from the entry row with the given own locator, each next QSO with the sent
// number the last one left. `byHand`: lines the row would refuse are put in
// its columns all the same, as a hand edit or an earlier version leaves them.
VectorLines loggedLog(bool cw, const Text& ownLocator, const std::vector<Text>& receivedLocators,
                      bool byHand = false) {
    HeaderValues h;
    h.callsign = u"XZ9K";
    h.category = u"SINGLE-OP";
    // The contest name comes from the rules for the mode, so that header and QSO lines agree on
    // it.
    h.contest = contestRules().modeRule(cw ? Mode::Cw : Mode::Phone).contest;
    h.name = u"Åke Öberg";
    h.address1 = u"Ängsvägen 3";
    h.address2 = u"123 45 Småby";
    VectorLines log(headerLines(h));

    EntryValues row;
    row.qso.mode = cw ? u"CW" : u"PH";
    row.qso.date = u"2007-03-18";
    row.dateSelected = true;
    row.qso.time = u"1404";
    row.qso.ownCall = u"XZ9K";
    row.qso.sentReport = cw ? u"599" : u"59";
    row.qso.receivedReport = row.qso.sentReport;
    row.qso.sentNumber = u"1";
    row.qso.ownLocator = ownLocator;
    const Text calls[] = {u"XX0ZZQ", u"SM5ABC", u"XZ4GH/P"};
    const Text received[] = {u"8", u"123", u"12"};
    for (std::size_t i = 0; i < receivedLocators.size(); ++i) {
        // The band changes with every QSO and the call repeats after three, so a pair of call and
        // band returns only after six. QSO 3 has the call of QSO 0 again, but on 40 m instead of
        // 80 m.
        row.qso.band = i % 2 ? bandText(Band::M40) : bandText(Band::M80);
        row.qso.call = calls[i % 3];
        row.qso.receivedNumber = received[i % 3];
        row.qso.receivedLocator = receivedLocators[i];
        const LogDecision d = logQso(row);
        // A refused row gives no line to append, so the line is composed straight from the row's
        // fields. The sent number has to be moved on here as well, since only a logged decision
        // hands over the next one.
        if (byHand && !d.logged()) {
            Qso q = row.qso;
            q.sentNumber = serialText(q.sentNumber);
            q.receivedNumber = serialText(q.receivedNumber);
            log.append(composeQsoLine(q, cw ? 2 : 3));
            row.qso.sentNumber = nextSentNumber(row.qso.sentNumber);
            continue;
        }
        // Reached by refused rows only without byHand; there a refusal is a failure, shown with
        // the row's reason.
        EXPECT_TRUE(d.logged()) << toUtf8(d.reason);
        log.append(d.line);
        row.qso.sentNumber = d.nextSentNumber;
    }
    return log;
}

TEST(CheckLog, LogsMadeInTheEntryRowPassWithFourAndSixCharacterLocators) {
    const std::vector<Text> received = {u"JO77", u"JO77QQ", u"KP20", u"JO65AB", u"AR09"};
    for (const bool cw : {true, false}) {
        for (const Text own : {u"KO18", u"KO18RR"}) {
            SCOPED_TRACE(toUtf8((cw ? u"CW, own " : u"PH, own ") + own));
            const VectorLines log = loggedLog(cw, own, received);
            // 14 header lines and one line for each of the five received locators. A row that was
            // refused would still leave a log here, so the count is checked before the log is.
            ASSERT_EQ(log.count(), 14 + 5);
            const CheckOutcome out = checkLog(log, u"XZ9K");
            EXPECT_TRUE(out.examined);
            // Adds one failure for each message, so a broken case shows all the texts and not just
            // that the list was not empty.
            for (const CheckMessage& m : out.messages)
                ADD_FAILURE() << toUtf8(m.text);
        }
    }
}

// The message quotes the field as it stands in its columns: the own locator is filled to six
// characters, as in "KO18R ", while the received one ends with the line and is quoted as it is.
TEST(CheckLog, ALocatorThatIsNeitherFourNorSixCharactersStillFails) {
    struct Case {
        Text own;
        Text received;
        Text message;
    };
    for (const Case& c : {
             Case{u"KO18", u"JO77Q", u"Fel i mottagen FG:, \"JO77Q\" "},
             Case{u"KO18R", u"JO77", u"Fel i Egen FG:, \"KO18R \" "},
             Case{u"ko18", u"JO77", u"Fel i Egen FG:, \"ko18  \" "},
             Case{u"KO18RR", u"JS77", u"Fel i mottagen FG:, \"JS77\" "},
         }) {
        SCOPED_TRACE(toUtf8(c.own + u" " + c.received));
        // The entry row may refuse these locators, hence byHand. A faulty own locator is in both
        // QSO lines, yet one message is expected, because the check stops at the first faulty
        // line.
        const VectorLines log = loggedLog(true, c.own, {u"JO77QQ", c.received}, true);
        const CheckOutcome out = checkLog(log, u"XZ9K");
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_EQ(out.messages[0].text, c.message);
    }
}

TEST(CheckLog, TheSavedExampleLogPasses) {
    const CheckOutcome out = checkLog(fixture("xz9k_mt0703_cw.log"), u"XZ9K");
    EXPECT_TRUE(out.examined);
    for (const CheckMessage& m : out.messages)
        ADD_FAILURE() << toUtf8(m.text);
    EXPECT_FALSE(out.selection);
}

TEST(CheckEveryQsoLine, GivesEachFaultyLinesFirstFaultWithTheChecksMessage) {
    VectorLines log = fixture("check_clean.log");
    Text time = log.line(16);
    // Columns 25 to 28 hold the time.
    time.replace(25, 4, u"1460");
    log.replace(16, time);
    Text both = log.line(18);
    both.replace(5, 5, u" 7201");
    both.replace(25, 4, u"1461");
    log.replace(18, both);
    // QSO lines after a blank line, which end the check, are judged too.
    log.append(u"");
    log.append(log.line(18));
    const CheckOutcome first = checkLog(log, u"XZ9K");
    const std::vector<QsoLineFault> all = checkEveryQsoLine(log, u"XZ9K");
    EXPECT_EQ(all, (std::vector<QsoLineFault>{
                       {16, u"Fel i Tid:, \"1460\" skall vara typ 1624"},
                       {18, u"Fel frekvens:, \" 7201\" "},
                       {log.count() - 1, u"Fel frekvens:, \" 7201\" "},
                   }));
    // Must hold before the value is dereferenced below. The two checks have to agree on the first
    // faulty line, in number and in wording.
    ASSERT_TRUE(first.faultyLine);
    EXPECT_EQ(all.front().line, *first.faultyLine);
    EXPECT_EQ(all.front().message, first.messages.back().text);
    const VectorLines clean = fixture("check_clean.log");
    EXPECT_TRUE(checkEveryQsoLine(clean, u"XZ9K").empty());
    // Another own call: every QSO line is faulty.
    EXPECT_EQ(checkEveryQsoLine(clean, u"XZ9Q").size(),
              static_cast<std::size_t>(
                  std::count_if(clean.lines().begin(), clean.lines().end(),
                                [](const Text& l) { return l.starts_with(u"QSO:"); })));
}

// In the second case a false start overlaps the match: XX at 0 is followed by another X, and the
// match begins at 1. An empty search text is found at 0, and one longer than the text searched is
// not found.
TEST(FindIn, FindsTheFirstOccurrence) {
    EXPECT_EQ(findIn(u"abcXX0Q", u"XX0Q"), 3u);
    EXPECT_EQ(findIn(u"XXX0QXX0Q", u"XX0Q"), 1u);
    EXPECT_EQ(findIn(u"XX0", u"XX0Q"), TextView::npos);
    EXPECT_EQ(findIn(u"XX0q", u"XX0Q"), TextView::npos);
    EXPECT_EQ(findIn(u"QSO:", u"QSO:"), 0u);
    EXPECT_EQ(findIn(u"abc", u""), 0u);
    EXPECT_EQ(findIn(u"", u"Q"), TextView::npos);
}

// The standard library's find is the reference.
TEST(FindIn, AgreesWithAPlainSearchAtEveryPlace) {
    // Decoys ('Q' alone, "X0Q") before and after the text, at every offset
    // and length, so every part of the word-at-a-time scan is crossed.
    for (std::size_t length = 0; length < 40; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            // Every third character becomes 0 and the rest are Q. Length 8 with the call at 2
            // gives 0QXX0Q0Q: XX0Q is at 2, X0Q at 3 and Q already at 1.
            Text hay(length, u'Q');
            for (std::size_t i = 0; i < hay.size(); i += 3)
                hay[i] = u'0';
            // With fewer than four characters left nothing is put in, so those rounds test that a
            // missing text is reported as missing.
            if (at + 4 <= hay.size())
                hay.replace(at, 4, u"XX0Q");
            EXPECT_EQ(findIn(hay, u"XX0Q"), TextView(hay).find(u"XX0Q")) << toUtf8(hay);
            EXPECT_EQ(findIn(hay, u"X0Q"), TextView(hay).find(u"X0Q")) << toUtf8(hay);
            EXPECT_EQ(findIn(hay, u"Q"), TextView(hay).find(u"Q")) << toUtf8(hay);
        }
    }
}

} // namespace
} // namespace kvist
