#pragma once

#include "zivuz/signin/passwordchangewindow.h"

namespace zivuz {

// The signed-in user changes their own password.
//
// Opened by class name without a parameter, as a response window; it sets no
// answer:
//     rt::openWindow("w_password");
// It checks the old password against the user's row of yhb (login's userid
// and xtxh) through sqlca, stores the new one as a digest through sqlca2 (an
// empty new password removes it) and puts it into login.userpwd. The fields
// force capitals, so a password stored as plain text is compared without
// regard to letter case, as the sign-in compares it.
class w_password : public PasswordChangeWindow
{
public:
    w_password();

protected:
    std::optional<Statement> wf_storedvalue() const override;
    Statement wf_update(const QString &as_stored) const override;
    void wf_changed(const QString &as_newpsw) override;
};

} // namespace zivuz
