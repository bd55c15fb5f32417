#pragma once

#include "kelvra_report/regqueries/w_regquery.h"

namespace regqueries {

// The observation-room departure query: departures by departure time, with
// or without their entry. The period of the last retrieving click stays in
// idt_begintime and idt_endtime, also when the click was refused.
class w_jzlqxxdjcx0 : public w_regquery
{
    Q_OBJECT
public:
    host::u_ownbtn cb_sort{QStringLiteral("cb_sort")};
    host::u_qbv_dw dw_report;

    QDateTime idt_begintime;
    QDateTime idt_endtime;
    QString is_syntax;
    QString is_tjxx;

    w_jzlqxxdjcx0();

protected:
    void keepPeriod(const QDateTime &begin, const QDateTime &end) override;
};

} // namespace regqueries
