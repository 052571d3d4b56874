/*
 * Checks the rules behind the entry row without opening a window: stepping a time text by a
 * minute, writing and judging clock times, cycling a band index, and deciding what a key-down or a
 * typed character does in a field. Most tests walk a table of inputs with their expected results,
 * and SCOPED_TRACE names the row that fails. The functions take plain values and answer with a
 * text, an index or a small rule record, so a row can be read without the rows around it.
 */
#include "core/errors.h"
#include "entry/entry_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace kvist {
namespace {

// One time text with its outcome in both directions. refused matters only where a step fails, and
// it serves both directions because stepping up and stepping down read the text in the same way.
struct StepCase {
    const char16_t* time;
    // The result of a step, or nothing when the step fails.
    std::optional<Text> up;
    std::optional<Text> down;
    // The part named by the conversion message of a failing step.
    const char16_t* refused = u"";
};

// The results fit a minute taken modulo 60 and an hour taken modulo 24. 1275 up makes 76, which
// leaves 16 with the hour untouched; 3059 up wraps the minute and makes hour 31, which leaves 07.
// Down, the hour moves when the new minute is 59.
const StepCase kStepCases[] = {
    {u"1459", u"1500", u"1458"},
    {u"2359", u"0000", u"2358"},
    {u"0000", u"0001", u"2359"},
    {u"1400", u"1401", u"1359"},
    {u"0959", u"1000", u"0958"},
    {u"0100", u"0101", u"0059"},
    // Three characters: the minutes are the third alone.
    {u"140", u"1401", u"1359"},
    {u"149", u"1410", u"1408"},
    // Characters after the fourth are ignored and dropped.
    {u"123456", u"1235", u"1233"},
    // Minutes that are no clock value are stepped as they are.
    {u"1275", u"1216", u"1274"},
    // 60 steps down to 59, which counts as a wrap and moves the hour.
    {u"1260", u"1201", u"1159"},
    // A wrapping minute moves an hour that is no clock value without a check.
    {u"3059", u"0700", u"3058"},
    // Too short, or not digits: the part that fails is named.
    {u"14", std::nullopt, std::nullopt, u""},
    {u"1", std::nullopt, std::nullopt, u""},
    {u"", std::nullopt, std::nullopt, u""},
    {u"1a30", std::nullopt, std::nullopt, u"1a"},
    {u"12x5", std::nullopt, std::nullopt, u"x5"},
};

TEST(TimeStep, StepsByOneMinuteAndNamesTheFailingPart) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(toUtf8(c.time));
        // One message is enough for both directions. 1a30 fails on its hour part and 12x5 on its
        // minute part, while a text of two characters or fewer has no minutes to read, so the
        // quotes in the message stay empty.
        const Text message = format(u"'%s' is not a valid integer value", {c.refused});
        if (c.up) {
            EXPECT_EQ(timeStepUp(c.time), *c.up);
        } else {
            try {
                timeStepUp(c.time);
                // Reached only when the step returned normally. An exception of another type is
                // not caught here and fails the test as well.
                ADD_FAILURE() << "stepping up did not fail";
            } catch (const ConvertError& e) {
                EXPECT_EQ(e.message(), message);
            }
        }
        if (c.down) {
            EXPECT_EQ(timeStepDown(c.time), *c.down);
        } else {
            try {
                timeStepDown(c.time);
                ADD_FAILURE() << "stepping down did not fail";
            } catch (const ConvertError& e) {
                EXPECT_EQ(e.message(), message);
            }
        }
    }
}

TEST(TimeStep, ADayOfStepsComesBackToTheStartBothWays) {
    Text up = u"0000";
    Text down = u"0000";
    // 24 * 60 is 1440 steps, one for each minute of a day, so both walks must end where they
    // began.
    for (int i = 0; i < 24 * 60; ++i) {
        const Text next = timeStepUp(up);
        // ASSERT ends the test at the first minute where the two directions disagree; going on
        // would repeat much the same failure for up to 1440 rounds.
        ASSERT_EQ(timeStepDown(next), up) << toUtf8(up);
        up = next;
        down = timeStepDown(down);
        // Pins the direction of the downward walk, since its end value alone would also fit a walk
        // going up.
        if (i == 0) {
            EXPECT_EQ(down, u"2359");
        }
    }
    EXPECT_EQ(up, u"0000");
    EXPECT_EQ(down, u"0000");
}

// Each part is padded to two digits, so 9 and 5 give 0905 and not 95.
TEST(ClockTimeText, TwoDigitsEach) {
    EXPECT_EQ(clockTimeText(9, 5), u"0905");
    EXPECT_EQ(clockTimeText(0, 0), u"0000");
    EXPECT_EQ(clockTimeText(23, 59), u"2359");
}

// An index of -1 means nothing selected: next then gives 0 and previous gives count - 1. From a
// selected band in a list of two, both directions land on the same index, so the rows with three
// bands are the ones that tell them apart. An empty list keeps -1, as it has no index to offer.
TEST(BandStep, WrapsAroundAndStartsAtTheEndsWithNothingSelected) {
    struct Case {
        int current, count, next, previous;
    };
    for (const Case c : {Case{-1, 2, 0, 1}, Case{0, 2, 1, 1}, Case{1, 2, 0, 0}, Case{-1, 3, 0, 2},
                         Case{1, 3, 2, 0}, Case{2, 3, 0, 1}, Case{-1, 0, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.count);
        EXPECT_EQ(nextBandIndex(c.current, c.count), c.next);
        EXPECT_EQ(previousBandIndex(c.current, c.count), c.previous);
    }
}

// The key-down table: one row per field, one column per key.
TEST(KeyDownRule, EveryFieldAndKeyAsTheTableGivesThem) {
    using A = KeyAction;
    struct Cell {
        A action;
        bool consumed;
    };
    const Cell normal{A::None, false};
    const Cell up{A::TimeStepUp, true};
    const Cell down{A::TimeStepDown, true};
    const Cell next{A::NextBand, true};
    const Cell prev{A::PreviousBand, true};
    // A focus move leaves the key unconsumed, unlike a time or band step. It shares that flag with
    // a normal key, so the action is what separates the two.
    auto focus = [](A a) { return Cell{a, false}; };

    // The order here is the column order of the table: keys[k] is checked against cells[k] of
    // every row. A key added or moved here has to be added or moved in each row too.
    const EntryKey keys[] = {EntryKey::Left,       EntryKey::Right, EntryKey::Up,
                             EntryKey::KeypadPlus, EntryKey::Down,  EntryKey::KeypadMinus,
                             EntryKey::F1,         EntryKey::F2,    EntryKey::Other};
    struct Row {
        EntryField field;
        const char* name;
        // Too short a list of cells would still compile, with the rest zero-filled, so the count
        // has to be kept equal to that of keys by hand.
        Cell cells[9];
    };
    // Left and Right link time, worked call, received number and received locator; the sent number
    // is outside that chain, and it has F1 without F2.
    const Row rows[] = {
        {EntryField::Time,
         "time",
         {normal, focus(A::FocusWorkedCall), up, up, down, down, next, prev, normal}},
        {EntryField::SentNumber,
         "sentNumber",
         {normal, normal, up, up, down, down, next, normal, normal}},
        {EntryField::WorkedCall,
         "workedCall",
         {focus(A::FocusTime), focus(A::FocusReceivedNumber), up, up, down, down, next, prev,
          normal}},
        {EntryField::ReceivedNumber,
         "receivedNumber",
         {focus(A::FocusWorkedCall), focus(A::FocusReceivedLocator), up, up, down, down, next, prev,
          normal}},
        {EntryField::ReceivedLocator,
         "receivedLocator",
         {focus(A::FocusReceivedNumber), normal, normal, normal, normal, normal, normal, normal,
          normal}},
    };
    for (const Row& row : rows) {
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            SCOPED_TRACE(testing::Message() << row.name << ", key column " << k);
            const KeyDownRule r = keyDownRule(row.field, keys[k]);
            EXPECT_EQ(r.action, row.cells[k].action);
            EXPECT_EQ(r.consumed, row.cells[k].consumed);
        }
    }
}

TEST(CharRule, CallFieldTakesACallsCharactersInCapitals) {
    struct Case {
        char16_t in, out;
    };
    // An out of 0 means the character is dropped. Letters beyond A to Z are dropped rather than
    // turned into capitals, and Backspace passes through unchanged so that the field can still
    // delete.
    for (const Case c :
         {Case{u'a', u'A'}, Case{u'z', u'Z'}, Case{u'K', u'K'}, Case{u'5', u'5'}, Case{u'/', u'/'},
          Case{u'å', 0}, Case{u'Ä', 0}, Case{u'ö', 0}, Case{u'é', 0}, Case{u'+', 0}, Case{u'-', 0},
          Case{u' ', 0}, Case{u'.', 0}, Case{kBackspace, kBackspace}}) {
        SCOPED_TRACE(static_cast<int>(c.in));
        const CharRule r = workedCallChar(c.in, false);
        EXPECT_EQ(r.ch, c.out);
        EXPECT_EQ(r.action, CharAction::None);
        EXPECT_EQ(r.color, FieldColor::Unchanged);
    }
}

// The flag tells whether a received number is already there. It steers Enter alone: without a
// number the focus goes to that field, with one it skips on to the locator.
TEST(CharRule, CallFieldEscEmptiesAndEnterGoesOnByTheReceivedNumber) {
    EXPECT_EQ(workedCallChar(kEscape, false).action, CharAction::ClearField);
    EXPECT_EQ(workedCallChar(kEscape, true).action, CharAction::ClearField);
    EXPECT_EQ(workedCallChar(kEnter, false).action, CharAction::FocusReceivedNumber);
    EXPECT_EQ(workedCallChar(kEnter, true).action, CharAction::FocusReceivedLocator);
}

TEST(CharRule, TimeFieldTakesDigitsAndBackspace) {
    for (char16_t c = u'0'; c <= u'9'; ++c)
        EXPECT_EQ(timeChar(c).ch, c);
    EXPECT_EQ(timeChar(kBackspace).ch, kBackspace);
    // The typing rule lets Backspace through because it edits, but the rule for entered text must
    // not put it into the field as a character.
    EXPECT_EQ(enteredChar(EntryField::Time, kBackspace), 0) << "never entered as text";
    // The superscript two stands for characters that look like digits but lie outside 0 to 9.
    for (char16_t c : {kEnter, kEscape, char16_t(u'+'), char16_t(u'-'), char16_t(u' '),
                       char16_t(u'a'), char16_t(u':'), char16_t(u'²')}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(timeChar(c).ch, 0);
        EXPECT_EQ(timeChar(c).action, CharAction::None);
    }
}

// Stricter than stepping, which accepts 140: exactly four digits are needed, with the hour at most
// 23 and the minutes at most 59. The last case has four characters that read as 1400, but they are
// full-width digits and are refused.
TEST(ClockTime, FourDigitsOfADay) {
    struct Case {
        const char16_t* time;
        bool ok;
    };
    const Case cases[] = {
        {u"0000", true},  {u"2359", true},  {u"1408", true},  {u"2400", false},
        {u"1460", false}, {u"9999", false}, {u"140", false},  {u"14001415", false},
        {u"", false},     {u"14:0", false}, {u"-100", false}, {u"１４００", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.time));
        EXPECT_EQ(isClockTime(c.time), c.ok);
    }
}

// Enter comes back as itself with no action, while Esc is dropped as a character and carries its
// meaning in the action instead.
TEST(CharRule, SentNumberTakesDigitsBackspaceAndEnterAndEscRestartsIt) {
    for (char16_t c : {char16_t(u'0'), char16_t(u'7'), kBackspace, kEnter}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(sentNumberChar(c).ch, c);
        EXPECT_EQ(sentNumberChar(c).action, CharAction::None);
    }
    for (char16_t c : {char16_t(u'+'), char16_t(u'-'), char16_t(u'a'), char16_t(u' ')})
        EXPECT_EQ(sentNumberChar(c).ch, 0) << static_cast<int>(c);
    EXPECT_EQ(sentNumberChar(kEscape).ch, 0);
    EXPECT_EQ(sentNumberChar(kEscape).action, CharAction::RestartSentNumber);
}

TEST(CharRule, ReceivedNumberTurnsRedFromTheThirdCharacterOn) {
    struct Case {
        char16_t in;
        std::size_t length;
        char16_t out;
        CharAction action;
        FieldColor color;
    };
    // length is what the field holds before the key acts, and the colour follows from it alone: 3
    // or more is red. So Backspace at 3 still gives red although two characters will remain, and a
    // dropped letter at 3 gives red as well.
    const Case cases[] = {
        {u'1', 0, u'1', CharAction::None, FieldColor::White},
        {u'1', 2, u'1', CharAction::None, FieldColor::White},
        {u'1', 3, u'1', CharAction::None, FieldColor::Red},
        {u'1', 4, u'1', CharAction::None, FieldColor::Red},
        {kBackspace, 3, kBackspace, CharAction::None, FieldColor::Red},
        {kBackspace, 2, kBackspace, CharAction::None, FieldColor::White},
        {kEnter, 3, kEnter, CharAction::FocusReceivedLocator, FieldColor::Red},
        {kEnter, 0, kEnter, CharAction::FocusReceivedLocator, FieldColor::White},
        {u'a', 3, 0, CharAction::None, FieldColor::Red},
        {u'+', 1, 0, CharAction::None, FieldColor::White},
        {kEscape, 1, 0, CharAction::None, FieldColor::White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.in) << " at length " << c.length);
        const CharRule r = receivedNumberChar(c.in, c.length);
        EXPECT_EQ(r.ch, c.out);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.color, c.color);
    }
}

} // namespace
} // namespace kvist
