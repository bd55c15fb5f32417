#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_ddlb.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar.h"
#include "kelvra_report/roomstays/w_stayreport.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/controls/multilineedit.h"

namespace roomstays {

// The leaves from the rooms counted day by day per department and
// destination, with a subtotal per destination and a total per day: either
// the leaves to admission ("住院离抢", per ward admitted to) or all others
// ("非住院离抢", per observation department). Every retrieve builds a group
// of three select blocks per day of the period.
class w_jzmrlqrcfktj0 : public w_stayreport
{
    Q_OBJECT
public:
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_qbv_ddlb ddlb_1;
    rt::MultiLineEdit mle_1;
    host::uo_calendar uo_1;
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_dw dw_1;
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    rt::GroupBox gb_1;

    w_jzmrlqrcfktj0();
    ~w_jzmrlqrcfktj0() override;

    void open();
    void cb_js_clicked();
    void cb_save_clicked();
    void cb_print_clicked();

    // The select of the period's days in the mode: one group of blocks per
    // day, from day 0 to the last day, joined by UNION ALL.
    static QString dailySelect(const QString &mode, int lastDay);
    // What the retrieve runs: the same rows from one count of the leaves from
    // day 0 to the last day's end, grouped by the leave's day.
    static QString groupedSelect(const QString &mode, int lastDay);

private:
    void createControls();
    void wireScripts();
};

} // namespace roomstays
