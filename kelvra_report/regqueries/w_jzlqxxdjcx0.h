#pragma once

#include "kelvra_report/regqueries/w_roomquery.h"

namespace regqueries {

// The observation-room departure query: departures by departure time, with
// or without their entry. The period of the last retrieve that went ahead
// stays in idt_begintime and idt_endtime for the summary of its menu.
class w_jzlqxxdjcx0 : public w_roomquery
{
    Q_OBJECT
public:
    host::u_ownbtn cb_sort{QStringLiteral("cb_sort")};
    host::u_qbv_dw dw_report;

    QDateTime idt_begintime{QDate(1900, 1, 1), QTime(0, 0)};
    QDateTime idt_endtime{QDate(1900, 1, 1), QTime(0, 0)};

    w_jzlqxxdjcx0();

    // Export and print go through the pop-ups of m_jzlqxxdjcx0: its first
    // submenu m_export, its second m_print.
    void cb_save_clicked() override;
    void cb_print_clicked() override;

protected:
    void keepPeriod(const QDateTime &begin, const QDateTime &end) override;
};

} // namespace regqueries
