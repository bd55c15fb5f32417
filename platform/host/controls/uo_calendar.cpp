/*
 * Builds a two-row date period in its constructor: the begin row above the end row, each a label
 * followed by a date field.
 */
#include "platform/host/controls/uo_calendar.h"

namespace host {

uo_calendar::uo_calendar()
{
    declareClass(QStringLiteral("uo_calendar"));
    const int field = kLabelWidth + kGap;
    addLabel(st_1, QStringLiteral("起始日期"), 0, 0);
    addDateField(em_1, QStringLiteral("起始日期"), field, 0);
    addLabel(st_2, QStringLiteral("终止日期"), 0, kRowStep);
    addDateField(em_2, QStringLiteral("终止日期"), field, kRowStep);
    resize(field + kDateWidth, kRowStep + kRowHeight);
}

} // namespace host
