#pragma once

#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/runtime/controls/dropdownlistbox.h"
#include "platform/runtime/controls/multilineedit.h"

namespace triagestats {

// Triage visits per day and time-of-day interval, the interval picked from
// ddlb_1 (ten minutes to eight hours).
class w_jzrcfstj : public w_statwindow
{
    Q_OBJECT
public:
    host::uo_calendar2 uo_1;
    rt::DropDownListBox ddlb_1;
    rt::MultiLineEdit mle_1;

    w_jzrcfstj();

    void open();
    void cb_js_clicked() override;

    // The minutes of an interval item ("每2小时" 120, "每20分钟" 20); 0 for
    // a text that is none of them.
    static int intervalMinutes(const QString &item);
};

} // namespace triagestats
