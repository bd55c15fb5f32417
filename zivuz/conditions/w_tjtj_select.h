#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_cbx.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The saved-condition picker for one data window object (Message.StringParm):
// the signed-in user's own conditions, or with "只显示其它用户" ticked those
// of the other users (their automatic entries left out: they hold one user's
// last condition, in find mode patients' card numbers and names). OK answers
// the chosen condition's record number in Message.DoubleParm; cancelling
// answers "" and no number. A user deletes only his own conditions.
class w_tjtj_select : public host::w_base
{
    Q_OBJECT
public:
    host::u_qbv_cbx cbx_1;
    host::u_ownbtn cb_2{QStringLiteral("cb_2")};
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_qbv_gb gb_1;
    host::u_qbv_dw dw_1;

    QString is_dataobject;

    w_tjtj_select();

    void open();
    void cbx_1_clicked();
    qint32 dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);
    void cb_ok_clicked();
    void cb_1_clicked();
    void cb_2_clicked();

private:
    void createControls();
    void wf_showowner(bool others);
};

} // namespace zivuz
