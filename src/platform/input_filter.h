// The one step every text field of the program puts the user's text through,
// whichever way it comes in: typed, pasted (Ctrl+V, Shift+Insert, the
// middle button, the context menu's paste), dropped, or composed by an input
// method. Each character is judged as if it had been typed; what the field
// does not take is dropped, and what would make the text longer than the
// field holds never enters it.
#pragma once

#include <QString>

#include <functional>

class QInputMethodEvent;

namespace kvist {

struct InputRule {
    // Letters as capitals (every letter, as an edit control's upper-case
    // setting does), before the character rule sees them.
    bool upperCase = false;
    // The character as it enters the field, or 0 when the field does not
    // take it. None: every character of Windows-1252 is taken.
    std::function<char16_t(char16_t)> charRule;
    // A text box of several lines keeps line breaks; a field of one line
    // drops them with every other control character, so a pasted Tab or
    // line break never moves the keyboard on or splits what the field holds.
    bool lineBreaks = false;
};

// What of `text` the field takes, in the form it takes it, and no more than
// `room` characters of it (-1: no limit). Control characters never enter,
// nor characters that Windows-1252, the code page of the program's files,
// cannot hold.
QString admittedText(const QString& text, const InputRule& rule, qsizetype room = -1);

// Hands `deliver` the input method's event `e` with its committed text put
// through `admit`; the text being composed (the preedit) is shown as it is
// until it is committed.
void deliverAdmitted(const QInputMethodEvent& e,
                     const std::function<QString(const QString&)>& admit,
                     const std::function<void(QInputMethodEvent*)>& deliver);

} // namespace kvist
