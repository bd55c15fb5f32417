#pragma once

#include "kelvra_report/roomstays/w_stayreport.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar3.h"
#include "platform/runtime/controls/groupbox.h"

#include <QString>

#include <functional>

namespace workreports {

// What the daily work report and the daily patient list have alike: one day
// up to a moment in uo_1, the retrieve, export, print and exit buttons on the
// strip gb_1, and the grid dw_1 below it, whose rows are selected one at a
// time and whose double click the window answers.
class w_dayreport : public roomstays::w_stayreport
{
    Q_OBJECT
public:
    host::uo_calendar3 uo_1;
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    rt::GroupBox gb_1;
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_dw dw_1;

    ~w_dayreport() override;

protected:
    w_dayreport(const QString &title, int minWidth);

    // Where the buttons stand on the strip.
    struct ButtonPlaces
    {
        int js;
        int save;
        int print;
        int exit;
    };
    // Makes the controls above, in their creation order, after those the
    // window made first; the buttons' tooltips name the report. The export
    // and exit buttons do their work here, the others the window's.
    void createDayControls(const QString &report, const QString &jsCaption, const QString &dataObject,
                           const ButtonPlaces &places);
    // The property of every column dw_1 has.
    void setEveryColumn(const QString &property, const QString &value);
    // After the grid's own handling of a double click: the row and the
    // object under the pointer.
    void onDoubleClick(std::function<void(qint32, const QString &)> script);
};

} // namespace workreports
