#include "platform/runtime/services/clock.h"

namespace rt {

QDateTime SystemClock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    // The local reading, kept as it reads: never converted between zones.
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second(), t.msec()), Qt::UTC);
}

} // namespace rt
