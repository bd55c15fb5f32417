#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace host {
class u_qbv_dw;
class uo_calendar3;
} // namespace host

// What the daily work report and the daily patient list do alike with their
// one day: a day in em_1 up to a minute in em_2, or up to now with cbx_1.
namespace workreports {

struct DayPeriod
{
    QDateTime sysdate;   // the server time the period was read at
    QDateTime begin;     // the day at 00:00:00
    QDateTime end;       // the minute with second 59, or the server time up to now
    QString line;        // the period line st_tjrq shows for it
};

// Reads the server time and the fields (up to now, the fields first take the
// server's date and minute and the box's clicked event runs). Nothing, after
// telling the user why, when the server gives no time or a field holds no
// date or time: no retrieve may go ahead on a period nobody can state.
// The line ends with the typed minute and ":59" when that end is earlier than
// the server time, else with the server time to the second.
std::optional<DayPeriod> readDayPeriod(host::uo_calendar3 &uo_1);

// Shows the database error of a retrieve that failed on sqlca (rolled back
// first), with the grid's select.
void showRetrieveError(const host::u_qbv_dw &grid);

} // namespace workreports
