/*
 * Lays out a begin row and an end row in the constructor, each with a label, a date field and a
 * time field.
 */
#include "platform/host/controls/uo_calendar2.h"

namespace host {

uo_calendar2::uo_calendar2()
{
    declareClass(QStringLiteral("uo_calendar2"));
    const int date = kLabelWidth + kGap;
    // Both rows share these offsets, so they line up; fields are added date before time, the order
    // in which Tab visits them.
    const int time = date + kDateWidth + kGap;
    const QString mask = QStringLiteral("hh:mm:ss");
    addLabel(st_1, QStringLiteral("起始时间"), 0, 0);
    addDateField(em_1, QStringLiteral("起始日期"), date, 0);
    addTimeField(em_3, QStringLiteral("起始时间"), mask, QStringLiteral("00:00:00"), time, 0);
    addLabel(st_2, QStringLiteral("终止时间"), 0, kRowStep);
    addDateField(em_2, QStringLiteral("终止日期"), date, kRowStep);
    addTimeField(em_4, QStringLiteral("终止时间"), mask, QStringLiteral("23:59:59"), time, kRowStep);
    resize(time + kTimeWidth, kRowStep + kRowHeight);
}

} // namespace host
