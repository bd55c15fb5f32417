#pragma once

#include "platform/oracle/errors.h"

#include <QString>

namespace oracle {

// What a session of either server offers its account beside statements: the
// server's log-in accounts, managed as that account. Only an enabled
// administrator creates accounts, enables or disables them and sets another
// account's password; any account sets its own (ORA-01031 otherwise).
class AccountSession {
public:
    virtual ~AccountSession() = default;

    virtual bool createAccount(const QString &user, const QString &password, Error &error) = 0;
    virtual bool setAccountPassword(const QString &user, const QString &password, Error &error) = 0;
    virtual bool setAccountEnabled(const QString &user, bool enabled, Error &error) = 0;
    // Whether this session's user is an enabled administrator.
    virtual bool isAdministrator(bool &administrator, Error &error) = 0;
};

} // namespace oracle
