#pragma once

#include <QString>

namespace host {

// The wrapper of the native library libsentrel.so: the password vault for the
// connection dialog and the unified staff sign-in for the sign-in window. The
// library is loaded at the first call, from the configured path (the host
// configuration's sentrel_library, by default beside the program), and stays
// loaded. The five texts go to its one exported function as the contract
// gives them: zero-terminated GBK texts, the password in a buffer of at least
// 100 characters and the result in one of at least 400; what the library
// writes there comes back in the by-reference texts.
class uo_sentrel
{
public:
    // The library named by gnv_app's configuration.
    uo_sentrel();
    explicit uo_sentrel(const QString &libraryPath);

    // "LOGIN": true when the staff number and password match.
    bool login_database(const QString &operation, const QString &serverName, const QString &userName,
                        QString &password, QString &result);
    // "verify": 1 with the vault's password in password; 0 when the library
    // said no (result says why), -1 when the library cannot be loaded (result
    // says so too).
    int get_database_password(const QString &operation, const QString &serverName, const QString &userName,
                              QString &password, QString &result);

private:
    int call(const QString &operation, const QString &serverName, const QString &userName, QString &password,
             QString &result);

    QString m_libraryPath;
};

} // namespace host
