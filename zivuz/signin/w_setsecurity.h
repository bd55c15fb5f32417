#pragma once

#include "zivuz/signin/passwordchangewindow.h"

namespace zivuz {

// Changes the administrator lock's password, the parameter "SECURITYPWD" of
// xtcsb that w_security checks.
//
// Opened by class name without a parameter, as a response window; it sets no
// answer:
//     rt::openWindow("w_setsecurity");
// It checks the old value of the running system's row (gi_xtxh) through
// sqlca, refuses an empty new value, and stores the new one as a digest with
// its letter case through sqlca2 into the row of login's xtxh; the row must
// exist, it is never inserted. login stays unchanged.
class w_setsecurity : public PasswordChangeWindow
{
public:
    w_setsecurity();

protected:
    std::optional<Statement> wf_storedvalue() const override;
    Statement wf_update(const QString &as_stored) const override;
};

} // namespace zivuz
