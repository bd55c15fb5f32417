#pragma once

#include "zivuz/conditions/filteranswer.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace host {
class uo_calendar2;
class u_qbv_dw;
class w_base;
}

namespace visitgraphs {

// The steps the two visit graph windows share: their period, its checks,
// the filter dialog over a hidden grid, and the graph's texts.

struct Period
{
    QDateTime begin;
    QDateTime end;
};

// The four fields of the date range as the host converts them (either may
// be invalid when a field holds no date or time).
Period typedPeriod(const host::uo_calendar2 &uo_1);

// The server's time; invalid when it cannot be read.
QDateTime serverTime();

// The period retrieve's checks: fields that give a date and time, an end
// after the begin, and at most 366 days from the begin to the earlier of the
// end and the server time, which no lock lifts. False after telling the user
// why; a day count the server cannot give refuses as well.
bool periodAccepted(const host::uo_calendar2 &uo_1, const Period &period);
// Only the span of the custom retrieve (which takes an end before the begin).
bool spanAccepted(const host::uo_calendar2 &uo_1, const Period &period);

// The filter dialog's answer, split.
using Condition = zivuz::FilterAnswer;

// The select with the condition spliced in its own brackets; nullopt after
// telling the user that it cannot be.
std::optional<QString> splicedSelect(const QString &select, const QString &condition);

// "begin 至 end" as the fields show them.
QString typedPeriodText(const host::uo_calendar2 &uo_1);
// The same with the end at the server time when the end is not before it.
QString periodText(const host::uo_calendar2 &uo_1, const QDateTime &end, const QDateTime &sysdate);

// The title of the graph gr_1, set through the typed setter, so that a
// quote in a condition's text stays text.
void setGraphTitle(host::u_qbv_dw &dw, const QString &title);
QString graphTitle(const host::u_qbv_dw &dw);
void setGraphType(host::u_qbv_dw &dw, int graphType);

// The notice of a data point under the pointer: the visits and consultations
// of the rows that point is drawn from. Nothing for any other part.
void showPointDetails(const host::u_qbv_dw &dw);

} // namespace visitgraphs
