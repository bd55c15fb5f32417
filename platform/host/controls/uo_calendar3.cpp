/*
 * Sets up a day field, a time field and a check box, whose clicked script makes both fields
 * display-only or editable again.
 */
#include "platform/host/controls/uo_calendar3.h"

namespace host {

uo_calendar3::uo_calendar3()
{
    declareClass(QStringLiteral("uo_calendar3"));
    const int field = kLabelWidth + kGap;
    addLabel(st_1, QStringLiteral("统计日期"), 0, 0);
    addDateField(em_1, QStringLiteral("统计日期"), field, 0);
    addLabel(st_2, QStringLiteral("截止时间"), 0, kRowStep);
    addTimeField(em_2, QStringLiteral("截止时间"), QStringLiteral("hh:mm"), QStringLiteral("23:59"), field, kRowStep);
    cbx_1.setText(QStringLiteral("截止到现在"));
    const int box = field + kTimeWidth + kGap;
    constexpr int boxWidth = 420;
    cbx_1.setGeometry(box, kRowStep, boxWidth, kRowHeight);
    addPart(cbx_1);
    cbx_1.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        followUpToNow();
        return rt::Value(qint32(0));
    });
    resize(box + boxWidth, kRowStep + kRowHeight);
}

void uo_calendar3::followUpToNow()
{
    // Reads the box instead of toggling the fields, so running this twice gives the same result
    // and the fields cannot drift from the box.
    const bool upToNow = cbx_1.checked();
    em_1.setDisplayOnly(upToNow);
    em_2.setDisplayOnly(upToNow);
}

} // namespace host
