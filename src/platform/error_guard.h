// The program's default error handler: every event handler runs through it.
// An exception ends the handler where it arose; its text is shown in an error
// box and the program goes on with the state as it was at that point.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kvist {

class Dialogs;

// Runs `handler`; returns false when it ended in an error (already shown
// over `parent`).
bool guarded(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

// Connects `signal` of `sender` to `handler`, run through the error handler
// with its box over `parent`. The signal's arguments are not passed on. The
// connection ends with `parent`.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Dialogs& dialogs,
                                       QWidget* parent, Handler handler) {
    return QObject::connect(sender, signal, parent,
                            [&dialogs, parent, handler]() { guarded(dialogs, parent, handler); });
}

} // namespace kvist
