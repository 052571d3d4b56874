// The program's default error handler: every event handler runs through it.
// An exception ends the handler where it arose; its text is shown in an error
// box and the program goes on with the state as it was at that point.
#pragma once

#include <functional>

class QWidget;

namespace kvist {

class Dialogs;

// Runs `handler`; returns false when it ended in an error (already shown).
bool guarded(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

} // namespace kvist
