#pragma once

#include "kelvra_report/visitgraphs/graphsteps.h"
#include "kelvra_report/visitgraphs/w_visitgraph.h"

namespace visitgraphs {

// The triage visits of a period per department, drawn as columns or as a
// pie (d_jzrcaksfltxfx), with a filter and a custom retrieve over the triage
// registrations' columns, which the hidden grid dw_2 lends the filter dialog.
//
// The graph's title changes only when a retrieve goes ahead: a refused or
// cancelled click leaves it describing the graph on screen.
class w_jzrcaksfltxfx : public w_visitgraph
{
    Q_OBJECT
public:
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};
    host::u_qbv_dw dw_2;

    // The select of d_jzrcaksfltxfx as designed, the base of every retrieve
    // by period and custom retrieve.
    QString is_oldselect;

    w_jzrcaksfltxfx();

    void open();
    void cb_js_clicked() override;
    // One more condition on the select the graph now has.
    void cb_1_clicked();
    // The period with one condition on the designed select.
    void cb_zdyjs_clicked() override;
    void cb_print_clicked();

private:
    void createControls();
    // Puts the select into dw_1 and retrieves the period; false when the
    // select was refused or the retrieve failed.
    bool retrieveWith(const QString &select, const Period &period, const QString &title);
};

} // namespace visitgraphs
