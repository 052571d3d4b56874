/*
 * Takes a single UTC reading and splits it into whole-second fields, so date and time always
 * match.
 */
#include "platform/system_clock.h"

#include <QDateTime>

namespace kvist {

ClockTime SystemClock::now() const {
    const QDateTime t = QDateTime::currentDateTimeUtc();
    return {t.date().year(), t.date().month(),  t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
}

} // namespace kvist
