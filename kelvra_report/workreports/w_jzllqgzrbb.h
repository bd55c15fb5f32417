#pragma once

#include "kelvra_report/roomstays/w_stayreport.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar3.h"
#include "platform/runtime/controls/groupbox.h"

#include <QDateTime>
#include <QString>

namespace workreports {

// The daily work report of the observation and resuscitation rooms: per room
// department, the patients present a day before the end, entered, present at
// the end and left during one day, and the departures per destination. A
// double click on a count lists the patients behind it.
class w_jzllqgzrbb : public roomstays::w_stayreport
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

    // The period of the rows on screen, which the drill-down hands on.
    QDateTime idt_begintime;
    QDateTime idt_endtime;
    QString is_oldselect;

    w_jzllqgzrbb();
    ~w_jzllqgzrbb() override;

    void open();
    void cb_js_clicked();
    void cb_save_clicked();
    void cb_print_clicked();
    // Lists the patients behind the clicked count.
    void dw_1_doubleclicked(qint32 row, const QString &dwo);

private:
    void createControls();
    void wireScripts();
    bool retrievePeriod(const QDateTime &begin, const QDateTime &end);
    // The category of a value column of the last build: its title2 key.
    QString category(const QString &column) const;
};

} // namespace workreports
