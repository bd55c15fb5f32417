#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_mle.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// Asks the name under which a statistics condition is saved, showing its
// readable text (Message.StringParm) for the user to check. Answers the name
// in Message.StringParm, or "" when cancelled; the opener stores the
// condition. It proposes "统计条件" and the time the user signed in.
class w_tjtj_add : public host::w_base
{
    Q_OBJECT
public:
    host::u_qbv_mle mle_2;
    host::u_ownbtn cb_cancel{QStringLiteral("cb_cancel")};
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_qbv_mle mle_1;
    host::u_qbv_gb gb_1;
    host::u_qbv_gb gb_2;

    w_tjtj_add();

    void open();
    void cb_ok_clicked();
    void cb_cancel_clicked();

private:
    void createControls();
};

} // namespace zivuz
