#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the leave reports and the assessment queries do alike with their
// period.
namespace roomstays {

// The server's day count from the begin to the earlier of the end and the
// server time, the fraction dropped; nothing when the server gives none, so
// that a caller refuses rather than lets the period through unmeasured.
std::optional<qint32> serverDaySpan(const QDateTime &begin, const QDateTime &end);

// The leave times of day `day` of a period that begins at :RQ1, counted
// from 0: from its midnight through 23:59:59 (the next midnight less 0.864 s),
// as the per-day blocks of a select bound them. The numbers are the day's own,
// written into the text; :RQ1 stays bound.
QString dayRange(int day);
// The same from the midnight of day `first` through the end of day `last`.
QString daysRange(int first, int last);

} // namespace roomstays
