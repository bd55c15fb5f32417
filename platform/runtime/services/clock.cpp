#include "platform/runtime/services/clock.h"

#include "platform/runtime/services/services.h"

namespace rt {

QDateTime now()
{
    return services().clock().now();
}

QDate today()
{
    return services().clock().today();
}

QDateTime SystemClock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    // The local reading, kept as it reads: never converted between zones.
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second(), t.msec()), Qt::UTC);
}

} // namespace rt
