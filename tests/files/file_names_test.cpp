/*
 * Tests the text rules for a log's file name and its end line, with no window and no file on disk.
 * callSignFitsFileName() judges a call and also rewrites it in place, and logFileName() is then
 * given the rewritten call. appendEndOfLog() and appendQsoLine() together keep one end line last,
 * also when QSOs are logged after a save. saveRoute() joins the name rules with the question
 * whether the file exists, which it asks through a callback, and picks the dialog a save needs.
 */
#include "core/log_lines.h"
#include "files/file_names.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

// The digits are cut out of the date text, which is not parsed as a date: of "2007-03-18" the
// characters 07 and 03 are used. A shorter text just gives less: "2007-0" leaves 070, "2007"
// leaves 07 and an empty date nothing.
TEST(LogFileNameTable, CallDateAndModeMakeTheName) {
    struct Case {
        const char* name;
        const char16_t* call;
        const char16_t* date;
        const char16_t* mode;
        // What callSignFitsFileName() returns. Calls of up to two characters pass as they are, so
        // "a+" fits; in the longer ones a small letter, a blank, "Å" or "-" refuses the call.
        bool fits;
        const char16_t* fileName; // nullptr: nothing is saved
    };
    const Case cases[] = {
        {"plain call", u"XZ9K", u"2007-03-18", u"CW", true, u"XZ9K_MT0703_CW.log"},
        {"portable", u"XX0ZZQ/3", u"2007-04-15", u"PH", true, u"XX0ZZQ-3_MT0704_PH.log"},
        {"every slash", u"XX0ZZQ/3/M", u"2007-03-18", u"CW", true, u"XX0ZZQ-3-M_MT0703_CW.log"},
        {"no date", u"XZ9K", u"", u"CW", true, u"XZ9K_MT_CW.log"},
        {"year only", u"XZ9K", u"2007", u"CW", true, u"XZ9K_MT07_CW.log"},
        {"month cut short", u"XZ9K", u"2007-0", u"CW", true, u"XZ9K_MT070_CW.log"},
        {"empty call", u"", u"2007-03-18", u"CW", true, u"_MT0703_CW.log"},
        {"one character", u"x", u"2007-03-18", u"CW", true, u"x_MT0703_CW.log"},
        {"two characters", u"a+", u"2007-03-18", u"CW", true, u"a+_MT0703_CW.log"},
        // Short calls are not examined, but a "/" would name another folder.
        {"one slash", u"/", u"2007-03-18", u"CW", true, u"-_MT0703_CW.log"},
        {"two slashes", u"//", u"2008-11-16", u"PH", true, u"--_MT0811_PH.log"},
        {"lower-case letter", u"XZ9k", u"2007-03-18", u"CW", false, nullptr},
        {"caption before a header", u"Mycallsign", u"2007-03-18", u"CW", false, nullptr},
        {"blank", u"XZ9K ", u"2007-03-18", u"CW", false, nullptr},
        {"swedish letter", u"XZÅK", u"2007-03-18", u"CW", false, nullptr},
        {"other sign", u"XZ-9K", u"2007-03-18", u"CW", false, nullptr},
    };
    // The longest call that still fits gives a name of 255 bytes; one more
    // character and no name is made (the user gives one in the dialog).
    const Text longest(241, u'X');
    Text call = longest;
    EXPECT_TRUE(callSignFitsFileName(call));
    // Fourteen characters follow the call, "_MT0703_CW.log", and 241 + 14 = 255.
    EXPECT_EQ(logFileName(call, u"2007-03-18", u"CW").size(), 255u);
    call = longest + u"X";
    EXPECT_FALSE(callSignFitsFileName(call));
    call = Text(300, u'A');
    EXPECT_FALSE(callSignFitsFileName(call));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy that the check may change: "XX0ZZQ/3" is "XX0ZZQ-3" when logFileName() gets it,
        // so the check has to run first.
        Text call = c.call;
        EXPECT_EQ(callSignFitsFileName(call), c.fits);
        if (c.fileName) {
            EXPECT_EQ(logFileName(call, c.date, c.mode), Text(c.fileName));
        }
    }
}

// The small letters refuse the call, yet both slashes are gone from it. Code that still needs the
// call as it was shown has to pass a copy.
TEST(CallSignFitsFileName, ReplacesEverySlashEvenInARefusedCall) {
    Text call = u"xx0/3/m";
    EXPECT_FALSE(callSignFitsFileName(call));
    EXPECT_EQ(call, u"xx0-3-m");
}

TEST(ExitSaveCallSign, CapitalsOfTheCodePage) {
    EXPECT_EQ(exitSaveCallSign(u"xz9k"), u"XZ9K");
    EXPECT_EQ(exitSaveCallSign(u"åö"), u"ÅÖ");
    EXPECT_EQ(exitSaveCallSign(u"a/b/"), u"A-B/"); // only the first "/" here
    // "ß" and "µ" have no capital in code page 1252 and "÷" is no letter, so they stay; "ÿ" does
    // have one there.
    EXPECT_EQ(upperCp1252(u"šœžÿàþ÷ßµ"), u"ŠŒŽŸÀÞ÷ßµ");
}

TEST(AppendEndOfLog, AddsTheEndLineOnlyWhenItIsNotLast) {
    VectorLines lines({u"START-OF-LOG: 2.0", u"QSO:  3500"});
    appendEndOfLog(lines);
    EXPECT_EQ(lines.lines(),
              (std::vector<Text>{u"START-OF-LOG: 2.0", u"QSO:  3500", u"END-OF-LOG:"}));
    // A second call finds the end line last and adds nothing, so two saves in a row leave three
    // lines, not four.
    appendEndOfLog(lines);
    EXPECT_EQ(lines.count(), 3);

    // Case and blanks count.
    VectorLines other({u"end-of-log:"});
    // The small letters make this an ordinary line: it stays, and the real end line comes after
    // it, 1 + 1 = 2.
    appendEndOfLog(other);
    EXPECT_EQ(other.count(), 2);
    VectorLines blank({u"END-OF-LOG: "});
    appendEndOfLog(blank);
    EXPECT_EQ(blank.lastLine(), u"END-OF-LOG:");
    EXPECT_EQ(blank.count(), 2);

    // An empty line after a final break is no line: the end line follows
    // the last real line.
    VectorLines broken = VectorLines::fromText(u"A\nB\n");
    appendEndOfLog(broken);
    EXPECT_EQ(broken.text(), u"A\nB\nEND-OF-LOG:");
}

// An end line that is already last stays, with its final break if it has one, and exact ones
// further up are taken out. Only a whole line counts, so "END-OF-LOG: x" is kept as text.
TEST(AppendEndOfLog, LeavesOneEndLineTheLast) {
    struct Case {
        const char* name;
        const char16_t* before;
        const char16_t* after;
    };
    const Case cases[] = {
        {"one inside", u"A\nEND-OF-LOG:\nQSO: 1", u"A\nQSO: 1\nEND-OF-LOG:"},
        {"inside and last", u"A\nEND-OF-LOG:\nQSO: 1\nEND-OF-LOG:", u"A\nQSO: 1\nEND-OF-LOG:"},
        {"first line", u"END-OF-LOG:\nA", u"A\nEND-OF-LOG:"},
        {"two in a row", u"A\nEND-OF-LOG:\nEND-OF-LOG:", u"A\nEND-OF-LOG:"},
        {"last, with a final break", u"A\nEND-OF-LOG:\n", u"A\nEND-OF-LOG:\n"},
        {"only part of a line stays", u"END-OF-LOG: x\nxEND-OF-LOG:\nB",
         u"END-OF-LOG: x\nxEND-OF-LOG:\nB\nEND-OF-LOG:"},
        {"empty log", u"", u"END-OF-LOG:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorLines lines = VectorLines::fromText(c.before);
        appendEndOfLog(lines);
        EXPECT_EQ(lines.text(), Text(c.after));
    }
}

// The new line goes in front of the last line only if that is exactly the end line; with a blank
// after the colon it counts as text and the QSO goes behind it.
TEST(AppendQsoLine, GoesBeforeALastEndLine) {
    struct Case {
        const char* name;
        const char16_t* before;
        const char16_t* after;
    };
    const Case cases[] = {
        {"no end line", u"A\nQSO: 1", u"A\nQSO: 1\nQSO: 2"},
        {"after a save", u"A\nQSO: 1\nEND-OF-LOG:", u"A\nQSO: 1\nQSO: 2\nEND-OF-LOG:"},
        {"end line alone", u"END-OF-LOG:", u"QSO: 2\nEND-OF-LOG:"},
        {"not exactly the end line", u"A\nEND-OF-LOG: ", u"A\nEND-OF-LOG: \nQSO: 2"},
        {"empty log", u"", u"QSO: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorLines lines = VectorLines::fromText(c.before);
        appendQsoLine(lines, u"QSO: 2");
        EXPECT_EQ(lines.text(), Text(c.after));
        // Saving after it adds no second end line.
        VectorLines saved = lines;
        appendEndOfLog(saved);
        EXPECT_EQ(saved.lastLine(), u"END-OF-LOG:");
    }
}

// The result tells whether a line was taken. The second call finds "A" last and gives false, an
// end line with a QSO after it is left alone, and an empty log gives false too.
TEST(RemoveEndOfLog, TakesAwayOnlyAnExactLastEndLine) {
    VectorLines lines({u"A", u"END-OF-LOG:"});
    EXPECT_TRUE(removeEndOfLog(lines));
    EXPECT_EQ(lines.lines(), std::vector<Text>{u"A"});
    EXPECT_FALSE(removeEndOfLog(lines));
    VectorLines inside({u"END-OF-LOG:", u"QSO:"});
    EXPECT_FALSE(removeEndOfLog(inside));
    VectorLines empty;
    EXPECT_FALSE(removeEndOfLog(empty));
}

// The call comes first: if no name can be made of it, the user picks any name, whatever the other
// two inputs are. Without a file of that name only the folder is asked for. With one, it is
// written directly if the log names the call, and otherwise goes through the dialog that asks
// before replacing.
TEST(SaveRoute, NameDialogAndQuestionFollowFromCallFileAndHeader) {
    struct Case {
        const char* name;
        const char16_t* call;
        bool exists;
        // Matters only when the file exists: the first two rows differ in it and take the same
        // route.
        bool logNamesCall;
        SaveRoute route;
    };
    const Text generated = u"XZ9K_MT0703_CW.log";
    const Case cases[] = {
        {"no file yet: the folder only", u"XZ9K", false, true, {SaveStep::ChooseFolder, generated}},
        {"no file yet, header names another call",
         u"XZ9K",
         false,
         false,
         {SaveStep::ChooseFolder, generated}},
        {"this log's own file", u"XZ9K", true, true, {SaveStep::WriteOwnFile, generated}},
        {"another text under that name",
         u"XZ9K",
         true,
         false,
         {SaveStep::ChooseReplacing, generated}},
        {"a portable call's slash becomes a dash",
         u"XZ9K/P",
         false,
         true,
         {SaveStep::ChooseFolder, u"XZ9K-P_MT0703_CW.log"}},
        {"a call no name can be made of", u"xz9k", true, true, {SaveStep::ChooseAnyName, u""}},
        {"a blank in the call", u"XZ 9K", false, true, {SaveStep::ChooseAnyName, u""}},
    };
    for (const Case& c : cases) {
        // Starts empty, which is also the name expected for a call that gives none.
        Text asked;
        const SaveRoute r = saveRoute(
            c.call, u"2007-03-18", u"CW",
            [&](TextView name) {
                // Copied into a text of its own, because a view should not be used after the
                // callback has returned.
                asked = Text(name);
                return c.exists;
            },
            c.logNamesCall);
        EXPECT_EQ(r, c.route) << c.name;
        EXPECT_EQ(asked, c.route.name) << c.name; // existence asked of the name it uses
    }
}

} // namespace
} // namespace kvist
