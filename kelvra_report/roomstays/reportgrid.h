#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace host {
class u_qbv_dw;
}

// What the leave reports and the assessment queries do alike with their
// period and their grid's rows.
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

// A click on a row toggles it as the one selected row; a click outside the
// rows (0 or less) changes nothing. Answers whether it was on a row.
bool selectClickedRow(host::u_qbv_dw &grid, long row);
// The current row becomes the one selected row.
void selectCurrentRow(host::u_qbv_dw &grid, long row);

} // namespace roomstays
