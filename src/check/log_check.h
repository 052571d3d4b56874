// The formal check of a log before it is sent in: the header's required tags
// and values, then every QSO line field by field at fixed columns. The check
// only describes what to show and what to select; the window shows it.
#pragma once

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

// Field validators: true when the field's text is acceptable.
//
// A frequency in kHz within 3500-3800 or 7000-7100, leading blanks allowed.
bool checkFrequency(TextView text);
// A real calendar date "YYYY-MM-DD" in the years 2000 to 2099.
bool checkDate(TextView text);
// A UTC time "hhmm" from 0000 to 2359.
bool checkTime(TextView text);
// Readability 1-5 and strength 1-9; the tone, if any, is not judged.
bool checkReport(TextView text);
// Digits only once the blanks around are gone (blanks only pass).
bool checkNumber(TextView text);
// A locator as its six columns hold it: six characters (field letters A-R,
// square digits, subsquare letters A-X, all in capitals), or the four of a
// square followed by blanks up to the sixth column or by the end of the line.
bool checkLocator(TextView text);
// At least three characters of A-Z, 0-9 and '/' once the blanks around are gone.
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

} // namespace kvist
