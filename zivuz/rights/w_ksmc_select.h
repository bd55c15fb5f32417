#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_tv.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The department picker "选择父类科室": a tree of the departments, from which
// the user picks one. Opened modally with its place as "x^y" (window units
// of the screen) in Message.StringParm; answers in Message.StringParm the
// picked department's code, name, code path and name path, each followed by
// "^" (the paths run from the department up to the topmost one,
// "|K2|K1|"), four "^" alone when nothing is selected, and an empty text
// when it is left through "退出(&E)" or Esc.
class w_ksmc_select : public host::w_base
{
    Q_OBJECT
public:
    w_ksmc_select();

    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_tv tv_1;

    void open();
    void kfx_postopen() override;
    void cb_ok_clicked();
    void cb_exit_clicked();

    void wf_buildtree(qint64 al_unused);

private:
    void createControls();
};

} // namespace zivuz
