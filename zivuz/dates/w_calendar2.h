#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The date-range dialog: the host's period object uo_calendar2 in a group box
// captioned with the text the opener passes in Message.StringParm. The dialog
// only frames the object: it reads nothing back from it, and both buttons
// (and Esc) close it with the empty text as its answer.
class w_calendar2 : public host::w_base
{
    Q_OBJECT
public:
    w_calendar2();

    host::u_ownbtn cb_cancel{QStringLiteral("cb_cancel")};
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::uo_calendar2 uo_1;
    host::u_qbv_gb gb_1;

    void open();
    void cb_ok_clicked();
    void cb_cancel_clicked();

private:
    void createControls();
};

} // namespace zivuz
