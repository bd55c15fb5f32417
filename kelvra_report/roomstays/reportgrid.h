#pragma once

#include <QDateTime>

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

// A click on a row toggles it as the one selected row; a click outside the
// rows (0 or less) changes nothing. Answers whether it was on a row.
bool selectClickedRow(host::u_qbv_dw &grid, long row);
// The current row becomes the one selected row.
void selectCurrentRow(host::u_qbv_dw &grid, long row);

} // namespace roomstays
