#pragma once

#include "platform/runtime/menu.h"

namespace regqueries {

class w_jzlqxxdjcx0;

// The departure query's pop-ups: m_export and m_print, each with the
// departure summary (read afresh into the hidden dw_report over the period
// of the window's last retrieve) and the list dw_1. Exports pass the
// administrator lock; prints the printer set-up.
class m_jzlqxxdjcx0 : public rt::Menu
{
    Q_OBJECT
public:
    m_jzlqxxdjcx0();

    rt::Menu m_export;
    rt::Menu m_dcjzlgbasyhzcx;
    rt::Menu m_dcjzlqxxdjcx;
    rt::Menu m_print;
    rt::Menu m_dyjzlgbasyhzcx;
    rt::Menu m_dyjzlqxxdjcx;

private:
    // The summary in one of its two forms, inside the wait box.
    static void retrieveSummary(w_jzlqxxdjcx0 &w, const QString &form);
    static void exportSummary();
    static void printSummary();
};

} // namespace regqueries
