#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zivuz {

// 客户端程序升级日志: the program-file fetches the workstations logged in
// filetranslog, by period and newest first, narrowed by the filter dialog,
// printed, and exported behind the administrator lock. The grid's conditions
// live in the grid alone: its select and its condition line st_tjtj. A period
// retrieve puts the designed select back, a custom retrieve starts from it
// with one condition, a filter adds one more to what the grid holds. Opened by
// class name without a parameter; answers nothing.
class w_upgradeprogram_log : public host::w_base
{
    Q_OBJECT
public:
    w_upgradeprogram_log();
    ~w_upgradeprogram_log() override;

    rt::GroupBox gb_1;
    host::uo_calendar2 uo_1;
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};
    host::u_ownbtn cb_filter{QStringLiteral("cb_filter")};
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_dw dw_1;

    // The select of dw_1 as designed, the base of the period and custom retrieves.
    QString is_oldselect;

    void open();
    // Retrieve by period.
    void cb_js_clicked();
    // One condition from the filter dialog on the designed select.
    void cb_zdyjs_clicked();
    // One more condition on the grid's current select.
    void cb_filter_clicked();
    void cb_save_clicked();
    void cb_print_clicked();

private:
    struct Period
    {
        QDateTime begin, end;
    };

    void createControls();
    // The period of the fields, or nothing after telling the user which field
    // holds no date or time.
    std::optional<Period> fieldPeriod() const;
    // At most 366 days from the begin to the earlier of the end and the
    // server time; a count the server cannot give refuses.
    static bool spanAllowed(const Period &period);
    void retrieve(const Period &period);
};

} // namespace zivuz
