/*
 * Puts the begin and end dates on the first row and the daily start and end times below them, with
 * a short joining label inside each pair.
 */
#include "platform/host/controls/uo_calendar5.h"

namespace host {

uo_calendar5::uo_calendar5()
{
    declareClass(QStringLiteral("uo_calendar5"));
    const int first = kLabelWidth + kGap;
    // The offsets follow from the date width and the 80-wide joining label; the time row reuses
    // them so that both rows line up.
    const int to = first + kDateWidth + kGap;
    const int second = to + 80 + kGap;
    const QString mask = QStringLiteral("hh:mm:ss");
    addLabel(st_1, QStringLiteral("统计日期"), 0, 0);
    addDateField(em_1, QStringLiteral("起始日期"), first, 0);
    addLabel(st_2, QStringLiteral("至"), to, 0, 80);
    addDateField(em_2, QStringLiteral("终止日期"), second, 0);
    addLabel(st_3, QStringLiteral("每日时段"), 0, kRowStep);
    addTimeField(em_3, QStringLiteral("每日起始时间"), mask, QStringLiteral("00:00:00"), first, kRowStep);
    addLabel(st_4, QStringLiteral("至"), to, kRowStep, 80);
    addTimeField(em_4, QStringLiteral("每日终止时间"), mask, QStringLiteral("23:59:59"), second, kRowStep);
    resize(second + kDateWidth, kRowStep + kRowHeight);
}

} // namespace host
