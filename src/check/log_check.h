// The formal check of a log before it is sent in: the header's required tags
// and values, then every QSO line field by field at fixed columns. The check
// only describes what to show and what to select; the window shows it.
#pragma once

#include "core/contest_rules.h"
#include "core/log_lines.h"
#include "core/text.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kvist {

// The word after a header keyword. `pos` is the 0-based position in the whole
// text of the first character after the keyword. Blanks are skipped, then
// characters with codes above 32 are collected; at most 90 characters from
// `pos` are looked at in all, so a longer word is cut there.
Text headerWord(TextView text, std::size_t pos);

// Field validators: true when the field's text is acceptable. The forms are
// the test's rules (core/contest_rules.h); the validators read them from the
// columns as a line holds them.
//
// A frequency in kHz within one of the bands, leading blanks allowed.
bool checkFrequency(TextView text);
// A real calendar date "YYYY-MM-DD" in the years 2000 to 2099.
bool checkDate(TextView text);
// A UTC time "hhmm" from 0000 to 2359.
bool checkTime(TextView text);
// The report of `mode` once the blanks around are gone: "599" in CW, "59"
// in phone, readability 1-5, strength and tone 1-9.
bool checkReport(TextView text, Mode mode);
// A serial number of 1 to 4 digits once the blanks around are gone.
bool checkNumber(TextView text);
// A locator as its six columns hold it: six characters (field letters A-R,
// square digits, subsquare letters A-X, all in capitals), or the four of a
// square followed by blanks up to the sixth column or by the end of the line.
bool checkLocator(TextView text);
// A call sign once the blanks around are gone: 3 to 13 of A-Z, 0-9 and '/',
// a letter and a digit among them.
bool checkCall(TextView text);

struct CheckMessage {
    enum class Kind { Warning, Error };
    Kind kind = Kind::Error;
    Text text;

    bool operator==(const CheckMessage&) const = default;
};

// A selection in positions of the whole text (LogLines::text()).
struct TextSelection {
    std::size_t start = 0;
    std::size_t length = 0;

    bool operator==(const TextSelection&) const = default;
};

struct CheckOutcome {
    // False when the log is too short to be looked at: nothing is shown.
    bool examined = false;
    // The text holds the greeting's trigger; it is shown once this many of
    // the messages have been shown.
    bool greeting = false;
    std::size_t greetingAfter = 0;
    // The boxes to show, in order.
    std::vector<CheckMessage> messages;
    // Set when a QSO field failed: give the editor the focus and select this.
    std::optional<TextSelection> selection;
    // 0-based index of the QSO line that failed, if any.
    std::optional<int> faultyLine;
};

// The whole check of the log text against the own call sign as the entry row
// shows it.
CheckOutcome checkLog(const LogLines& lines, TextView ownCall);

// The first fault of every QSO line, for a reader who wants them all at once
// where the check stops at the first: each line that begins with "QSO:",
// wherever it stands, goes through the same field steps with the same
// messages, against the mode of the first "CONTEST:" in the text.
struct QsoLineFault {
    int line = 0; // 0-based
    Text message;

    bool operator==(const QsoLineFault&) const = default;
};
std::vector<QsoLineFault> checkEveryQsoLine(const LogLines& lines, TextView ownCall);

// The mode the QSO lines must have, from the word after the log's first
// "CONTEST:": "CW" or "PH", empty for a contest that is none of the test's.
Text expectedModeOf(TextView contestWord);

// One QSO line (0-based `index`) judged alone, by the same field steps and
// with the same message as the check: for a reader that judges the lines
// that changed (the log view marking a hand edit). The faulty field is at
// 0-based `column` of the line for `length` characters; the length is 0
// where the line ends before the field, 1 for a missing separator.
struct QsoLineJudgement {
    Text message;
    std::size_t column = 0;
    std::size_t length = 0;
};
std::optional<QsoLineJudgement> judgeQsoLine(TextView line, int index, TextView expectedMode,
                                             TextView ownCall);

} // namespace kvist
