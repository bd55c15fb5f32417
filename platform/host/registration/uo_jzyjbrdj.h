#pragma once

#include <QDateTime>

namespace host {

// The triage-registration object. At the department it registers, before a
// triage query, the arrivals that the hospital system has booked in the
// period but the triage desk has not registered yet. That booking data
// belongs to the hospital system, which is not reachable from this machine,
// so here the call registers nothing and says so with its answer.
class uo_jzyjbrdj
{
public:
    // The number of arrivals registered, or -1: automatic registration is
    // not available here (also for a period that is no period).
    qint32 uf_auto_jzyjbrdj(const QDateTime &begin, const QDateTime &end) const;
};

} // namespace host
