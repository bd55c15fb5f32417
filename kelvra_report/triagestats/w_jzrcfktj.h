#pragma once

#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/runtime/controls/checkbox.h"

namespace triagestats {

// Triage visits per department and day: emergency and consultation visits
// per department (d_jzrcfktj), or with cbx_1 ticked every registration once
// under its own department (d_jzrcfktj2).
class w_jzrcfktj : public w_statwindow
{
    Q_OBJECT
public:
    rt::CheckBox cbx_1;
    host::uo_calendar2 uo_1;

    // The design select of the layout shown: the base of the head-count
    // layout's custom retrieve; the visit layout runs the same rows counted
    // first (visitcounts.h).
    QString is_oldselect;

    w_jzrcfktj();

    void open();
    void cb_js_clicked() override;
    // The retrieve narrowed by a condition from the filter dialog.
    void cb_zdyjs_clicked();
    // The layout switch: the other report object, empty until a retrieve.
    void cbx_1_clicked();

private:
    bool showsVisits() const;
    void retrieveFor(const Period &period, const std::optional<QString> &select, const QString &addition);
};

} // namespace triagestats
