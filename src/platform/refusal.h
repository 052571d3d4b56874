// A refusal: the field that stopped what the user asked for (Enter in the
// entry row, OK in a form) because it breaks the test's rules. The one place
// where a refusal is shown, so that every window shows it alike and a screen
// reader hears it alike.
#pragma once

#include <QString>

class QWidget;

namespace kvist {

class Dialogs;

// The field turns red and gets the keyboard, the program beeps (through
// `dialogs`, which tests script), and `reason` ("SE4JGW är ingen lokator")
// becomes the field's spoken state (platform/accessibility.h): its
// accessible description, told to assistive technology as a change. The
// window says the refusal aloud (announce) in its own words beside this. The window says the reason
// where it says such things (the status bar, a message box, a line of the form) beside this.
void showRefusal(QWidget* field, const QString& reason, Dialogs& dialogs);

// The refusal of `field` is over: its colour as it was before the refusal
// (unless something else painted it since) and its spoken state as it was.
// Nothing happens to a field that is not refused.
void clearRefusal(QWidget* field);

// The reason `field` was refused, empty when it is not.
QString refusalOf(const QWidget* field);

} // namespace kvist
