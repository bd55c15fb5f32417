#pragma once

#include "zivuz/conditions/w_filterframe.h"

namespace zivuz {

// The sort dialog: the order of the target grid's rows, as lines of a column
// and a direction in dw_sort. Opened by the target grid's kfx_sortdlg with the
// grid in Message.PowerObjectParm; OK answers the sort text in
// Message.StringParm, each line's column name, a blank and "A" or "D",
// joined by ","; every way of cancelling answers "". The caller sorts.
//
// It has the frame of the filter dialog; its condition library buttons stay
// disabled, and it stores and loads nothing.
class w_sort : public w_filterframe
{
    Q_OBJECT
public:
    host::u_qbv_dw dw_sort;

    w_sort();

    void kfx_preopen() override;
    void cb_ok_clicked();
    void cb_cancel_clicked();
    qint32 dw_sort_itemchanged(qint32 row, const QString &dwo, const QString &data);
};

} // namespace zivuz
