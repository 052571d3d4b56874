// Where the keyboard goes when the program's other windows open and close.
// The operator types into the main window almost all the time: a window
// opened from it must open above it and give the keyboard back to it when it
// closes, and the windows that only stand beside it must never take it.
#pragma once

class QDialog;
class QWidget;

namespace kvist {

// The window the user is in now, which a dialog asked for belongs over (a
// command from the new-log dialog asks over that dialog); `fallback` when no
// window of the program is active.
QWidget* askingWindow(QWidget* fallback);

// A window the operator reads and leaves (the help, the result): Esc closes
// it, and when it closes, by any way, while it has the keyboard, the
// keyboard goes back to `home`, to the control that had it there.
void closeWithEscape(QWidget* window, QWidget* home);

// Opens `dialog` (made over `home`, the window the command came from)
// without blocking: above every window of the program, the new-log dialog
// that stays on top included, gone once closed, and the keyboard back in
// `home` then.
void openOver(QDialog* dialog, QWidget* home);

// Gives `home`'s window the keyboard again, as it was there, once a modal
// dialog over it has closed. Nothing when `home` is gone or hidden.
void giveKeyboardBack(QWidget* home);

} // namespace kvist
