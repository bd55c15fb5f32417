#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/controls/statictext.h"

namespace zivuz {

// The administrator lock: asks for the lock password before an export, a long
// report period or another action that concerns the system's security.
//
// Opened by class name without a parameter, as a response window:
//     rt::openWindow("w_security");
//     if (!rt::message().StringParm.isEmpty()) … passed
// Answers "OK" in Message.StringParm when the password was right, an empty
// text when the user left (exit button, Esc or the close box).
//
// The password is the parameter "SECURITYPWD" (category "YWCS") of the running
// system, which w_setsecurity maintains. Under system number 5 the answer is
// the password followed by the minute and hour digits of the sign-in time.
class w_security : public host::w_base
{
public:
    rt::StaticText st_1;
    rt::SingleLineEdit sle_1;
    rt::StaticText st_2;
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};

    w_security();

    void open();
    void cb_ok_clicked();
    void cb_exit_clicked();

private:
    void createControls();
    // The lock password as stored, or nothing when it cannot be read.
    std::optional<QString> wf_lockpassword() const;
    bool wf_passes(const QString &answer, const QString &stored) const;
};

} // namespace zivuz
