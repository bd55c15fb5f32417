#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar.h"
#include "kelvra_report/roomstays/w_stayreport.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/controls/multilineedit.h"

#include <QDateTime>

#include <optional>

namespace roomstays {

// The leaves of a period whose stay, in hours from entry to leave, lies
// between two bounds: one line per leave, day by day, with their count and
// average stay. Every retrieve reads the leaves of all the period's days at once.
class w_jzmrlqzltj : public w_stayreport
{
    Q_OBJECT
public:
    rt::EditMask em_2;   // the upper stay bound in hours
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};
    rt::EditMask em_1;   // the lower stay bound in hours
    rt::MultiLineEdit mle_1;
    host::uo_calendar uo_1;
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_qbv_dw dw_1;
    rt::MultiLineEdit mle_2;
    rt::GroupBox gb_1;

    w_jzmrlqzltj();
    ~w_jzmrlqzltj() override;

    void open();
    // Retrieve by period.
    void cb_js_clicked();
    // Retrieve by period under one condition from the filter dialog.
    void cb_zdyjs_clicked();
    void cb_save_clicked();
    void cb_print_clicked();
    qint32 dw_1_doubleclicked(qint32 row);

private:
    // What a retrieve goes ahead with once its checks passed.
    struct Request
    {
        QDateTime begin, end;
        qint32 days = 0;
        double lower = 0, upper = 0;
    };

    void createControls();
    void wireScripts();
    std::optional<Request> checkedRequest() const;
    // Builds the select, installs it in a fresh grid and retrieves.
    void retrieve(const Request &request, const QString &condition, const QString &conditionText);
};

} // namespace roomstays
