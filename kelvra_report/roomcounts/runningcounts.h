#pragma once

#include <QString>

namespace roomcounts {

// The day numbers 0..days as one select of a column d.
QString dayCalendar(int days);

// The events of the stays of the factored subquery `stays` (xh, title, ke,
// kl, n): n stays begin to count at index ke and stop at kl (none: they go on).
QString stayEvents(const QString &stays);

// The counts per key (xh, title) and day index k in 0..days, as a select of
// xh, title, k, n, from the events of the factored subquery `events` (xh,
// title, k, rc): rc stays begin (rc < 0: stop) to count from index k on. A
// key's count on a day is the running sum of its events up to that day; it
// holds until the key's next event, so every key gets a zero event on every
// day and the day's count is the running sum at it, read once per key and
// day rather than once per event and day. Only days with someone counted
// give a row; events before the first day count into it.
QString runningCounts(const QString &events, int days);

} // namespace roomcounts
