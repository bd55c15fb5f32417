#pragma once

#include "kelvra_report/regqueries/w_regquery.h"

#include <QDate>

namespace regqueries {

// The two observation-room queries (entries, departures): the daily work
// report drills down into them with a preset condition that the next custom
// retrieve uses instead of asking the filter dialog, and clears once its rows
// are in.
class w_roomquery : public w_regquery
{
    Q_OBJECT
public:
    // The condition a drill-down caller sets for the custom retrieve, and its
    // readable text.
    QString is_syntax;
    QString is_tjxx;

    // The preset for one department's rows, or one destination's of that
    // department: the names go into the condition only as quoted literals.
    static Condition drillDownCondition(const QString &department, const QString &destination = {});

    // The whole drill-down of the daily work report: the day and the times
    // into the date fields, the preset, then the custom retrieve.
    void drillDown(const QDate &day, const QString &beginTime, const QString &endTime, const QString &department,
                   const QString &destination = {});

protected:
    using w_regquery::w_regquery;

    std::optional<Condition> presetCondition() const override;
    void afterCustomRetrieve() override;
};

} // namespace regqueries
