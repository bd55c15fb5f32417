#pragma once

#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/host/controls/uo_calendar.h"

namespace roompresence {

// Day by day over a period: the patients present in the rooms at each day's
// end, in total and per department counted in statistics, the day's entries
// and its departures per destination. Every retrieve puts the presence of
// the period's days in front of the design's entries and departures.
class w_jzmrllqrsfktj : public triagestats::w_statwindow
{
    Q_OBJECT
public:
    host::uo_calendar uo_1;

    QString is_oldselect;

    w_jzmrllqrsfktj();

    void open();
    void cb_js_clicked() override;
};

} // namespace roompresence
