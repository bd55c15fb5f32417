#pragma once

#include "kelvra_report/visitgraphs/w_visitgraph.h"

#include <optional>
#include <utility>

namespace visitgraphs {

// The triage visits of one department, or of the whole centre ("JZZX"),
// drawn as a monthly trend (d_akstjjzrctxfx) or over the days of the week
// (d_aksaxqfbtjjzrctxfx) as a pie or as columns. The department comes from
// the picker dw_2; the hidden grid dw_3 lends the triage registrations'
// columns to the filter dialog of the custom retrieve.
//
// The graph's title changes only when a retrieve goes ahead.
class w_akstjjzrctxfx : public w_visitgraph
{
    Q_OBJECT
public:
    host::u_qbv_dw dw_3;
    host::u_ownbtn cb_zsfx{QStringLiteral("cb_zsfx")};
    host::u_qbv_dw dw_2;

    w_akstjjzrctxfx();

    void open();
    // Retrieve by period of the data object dw_1 holds.
    void cb_js_clicked() override;
    // The period with one condition, for this one retrieve.
    void cb_zdyjs_clicked() override;
    // Another data object and graph type, then the retrieve by period.
    void switchGraph(const QString &dataObject, int graphType);
    void cb_print_clicked();

private:
    void createControls();
    // The chosen department's code and name; nullopt after telling the user
    // to choose one.
    std::optional<std::pair<QString, QString>> chosenDepartment();
    // The graph's heading for the data object dw_1 holds.
    QString heading() const;
};

} // namespace visitgraphs
