// What a screen reader is told of the program's controls beyond what the
// widgets tell by themselves: a state that the program otherwise shows only
// by colour (a duplicate call, a locator from the call history, a field that
// stopped a QSO), captions tied to their fields, and notices of what happened
// away from the focus (a QSO logged, the keyer sending, the radio silent).
//
// Qt passes these on as accessibility events (a description or a name that
// changed, an object shown); on Linux they reach the screen reader through
// AT-SPI. A screen reader reads a control's description when the control gets
// the focus and speaks a notification when it is shown; that is what Qt 6.4
// has for telling news (it has no announcement event).
#pragma once

#include <QLabel>
#include <QString>

class QComboBox;
class QWidget;

namespace kvist {

// A state of `control` told as text beside its name: its accessible
// description becomes the state followed by its hint (the tooltip), so that
// a screen reader speaks it when the control gets the focus; a new state of
// the control that has the focus is also said through the window's notice.
// An empty state leaves the hint alone again. `sayIt` false leaves the
// saying to the caller, who tells it in words of its own.
void setSpokenState(QWidget* control, const QString& state, bool sayIt = true);
QString spokenState(const QWidget* control);

// A pick list's choice told as its state: a screen reader speaks a focused
// pick list by its caption and hint, not by what is chosen. Editable lists
// are left as they are: their text is read from their field.
void tellChoice(QComboBox* list);

// `caption` stands for `field`: its access key leads there, a screen reader
// speaks the field by it ("labelled by"), and the caption carries the field's
// spoken name, which may say more than the caption shows ("Sänt RST" under
// "RST"). A field without a spoken name gets the caption's text.
void tieCaption(QLabel* caption, QWidget* field);

// A line of the status bar that a screen reader speaks each time it says
// something (an accessible notification); it takes no room on the screen.
// What it says stays its text until the next notice.
class SpokenNotice : public QLabel {
    Q_OBJECT
  public:
    explicit SpokenNotice(QWidget* parent = nullptr);
    void say(const QString& text);

  signals:
    // After each notice, for those that follow what is said.
    void said(const QString& text);
};

// Says `text` through the notice of `from`'s window; nothing when that window
// has none.
void announce(const QWidget* from, const QString& text);

} // namespace kvist
