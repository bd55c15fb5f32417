#pragma once

#include "kelvra_report/regqueries/w_regquery.h"

namespace regqueries {

// The triage registration query: triage registrations by triage time. Before
// a short period is retrieved the host's automatic triage registration runs.
class w_jzyjbrdjcx : public w_regquery
{
    Q_OBJECT
public:
    host::u_ownbtn cb_sort{QStringLiteral("cb_sort")};
    host::u_qbv_dw dw_report;

    w_jzyjbrdjcx();

    // Print goes through the pop-up m_jzyjbrdjcx.
    void cb_print_clicked() override;

protected:
    void afterCustomRetrieve() override;
    QString conditionJoin() const override { return QStringLiteral(" "); }
    void beforeRetrieve(std::optional<qint32> days, const QDateTime &begin, const QDateTime &end) override;
    void openRegistration(const QString &key) override;
    // The host's automatic registration of the period's booked arrivals.
    virtual void autoRegister(const QDateTime &begin, const QDateTime &end);
};

} // namespace regqueries
