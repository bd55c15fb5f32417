#pragma once

#include "kelvra_report/proportions/proportionstatements.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_cbx.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_rb.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/statictext.h"

#include <QString>

#include <array>

namespace proportions {

// The proportion condition dialog "急诊人次比例选择": which registration
// tables the part (项值) and the whole (总值) count, a filter condition on
// each counted table, built in the filter dialog over that table's hidden
// query grid, and the time base of both. OK answers the two counting
// statements and their texts joined by "^" (ProportionStatements::answer),
// or keeps the dialog open with a notice for a choice that cannot count;
// "退出" and Esc answer "".
class w_jzrcbltxfx_xz : public host::w_base
{
    Q_OBJECT
public:
    host::u_qbv_gb gb_2;
    host::u_qbv_cbx cbx_1, cbx_2, cbx_3;
    host::u_qbv_rb rb_1, rb_2, rb_3;
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};
    host::u_ownbtn cb_2{QStringLiteral("cb_2")};
    host::u_ownbtn cb_3{QStringLiteral("cb_3")};
    rt::StaticText st_1, st_2, st_3;
    host::u_qbv_gb gb_1;
    host::u_qbv_cbx cbx_4, cbx_5, cbx_6;
    host::u_ownbtn cb_4{QStringLiteral("cb_4")};
    host::u_ownbtn cb_5{QStringLiteral("cb_5")};
    host::u_ownbtn cb_6{QStringLiteral("cb_6")};
    rt::StaticText st_4, st_5, st_6;
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_dw dw_1, dw_2, dw_3;

    // The conditions, by table and side as the controls are numbered (1 to 3
    // the part's, 4 to 6 the whole's); empty for none.
    QString is_syntax1, is_syntax2, is_syntax3, is_syntax4, is_syntax5, is_syntax6;

    w_jzrcbltxfx_xz();

    void open();
    // The condition of a table on a side (n 1 to 6) from the filter dialog.
    void filter_clicked(int n);
    // A table's box changed: its condition and label go when it is cleared,
    // and a part table's time base follows its box.
    void box_clicked(int n);
    void cb_ok_clicked();
    void cb_exit_clicked();

    // What the controls say now.
    ProportionChoice choice() const;

private:
    // The controls of the table and side n (1 to 6).
    struct Row
    {
        host::u_qbv_cbx &box;
        host::u_ownbtn &button;
        rt::StaticText &label;
        QString &condition;
        host::u_qbv_dw &grid;
        host::u_qbv_rb *timeBase;   // the part's only
    };
    void createControls();
    void placeRow(const Row &row, int x, int y, const QString &caption);

    // By n - 1: the part's three rows, then the whole's.
    const std::array<Row, 6> m_rows;
};

} // namespace proportions
