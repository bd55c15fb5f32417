#pragma once

#include "platform/base/backend.h"
#include "sentrel/settings.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The library's statements on its own security account: one connection per call
// of the exported function, opened by sec_connect and ended by sec_release.
// Outcomes are reported as an embedded-SQL runtime reports them: SQLCODE 0 on
// success, the negated Oracle error number on an error, 1403 for a query that
// found no row, with the error text cut to 70 bytes.
namespace libsentrel {

using Connector = std::function<std::unique_ptr<backend::Session>(
    const QString &server, const QString &user, const QString &password, backend::Error &error)>;

class SecurityAccount
{
public:
    explicit SecurityAccount(Connector connector);

    // 0 when connected as "sentrel" to the settings' server, -1 when not.
    int sec_connect(const Settings &settings);
    // Rolls back the open work and ends the connection; nothing when closed.
    int sec_release();
    // True when the commit went through; false, with a message, when it did not.
    bool sec_commit(QString &message);

    // Inputs are GBK texts; the statements trim them.
    bool sec_check_login(const QByteArray &staffNumber, const QByteArray &digest, QString &message);
    // Replaces the pair's row. A failed deletion or insert rolls back and ends the
    // connection before it returns false.
    bool sec_store_password(const QByteArray &server, const QByteArray &login,
                            const QByteArray &password, QString &message);
    // The stored text (GBK) of the pair, or false with a message.
    bool sec_fetch_password(const QByteArray &server, const QByteArray &login,
                            QByteArray &stored, QString &message);

    bool isOpen() const { return m_session != nullptr; }

private:
    struct Outcome;
    Outcome run(const QString &sql, std::initializer_list<QByteArray> inputs);
    Outcome selectOne(const QString &sql, std::initializer_list<QByteArray> inputs);

    Connector m_connect;
    std::unique_ptr<backend::Session> m_session;
};

} // namespace libsentrel
