/*
 * Runs a handler and turns an Error or a std::exception into an error box and a false result; an
 * exception of another type passes on to the caller.
 */
#include "platform/error_guard.h"

#include "core/errors.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

namespace kvist {

bool guarded(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Error& e) {
        dialogs.message(parent, MsgIcon::Error, toQ(e.message()));
    } catch (const std::exception& e) {
        dialogs.message(parent, MsgIcon::Error, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace kvist
