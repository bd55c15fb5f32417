#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "kelvra_report/roomstays/w_stayreport.h"
#include "platform/runtime/controls/groupbox.h"

namespace roomstays {

// Leaves from the rooms in a period that carry a stay reason, counted per
// observation department (named on the entry row) and reason, as a crosstab
// with row and column totals.
class w_jzlqzlyyrctj : public w_stayreport
{
    Q_OBJECT
public:
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    rt::GroupBox gb_1;
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_dw dw_1;
    host::uo_calendar2 uo_1;

    w_jzlqzlyyrctj();
    ~w_jzlqzlyyrctj() override;

    void open();
    void cb_js_clicked();
    void cb_save_clicked();
    void cb_print_clicked();

private:
    void createControls();
    void wireScripts();
};

} // namespace roomstays
