/*
 * Proves a transaction's settings by connecting with them once, then writes them enciphered to the
 * registry, one value after another. Nothing is written unless the connection succeeded, and the
 * transaction is left disconnected.
 */
#include "app/connectionsettings.h"

#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/settings/settingscipher.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/sql/transaction.h"

#include <QList>
#include <QPair>

namespace app {

bool storeConnectionSettings(rt::Transaction &trans, const QString &transPath, QString &message)
{
    if (trans.connect() != 0) {
        message = QStringLiteral("cannot connect %1: %2").arg(trans.serverName(), trans.sqlErrText());
        return false;
    }
    trans.disconnect();
    // For the path sqlca the key ends in \Database\sqlca, so each transaction has a record of its
    // own.
    const QString key = host::gnv_app.of_getappkey() + QStringLiteral("\\Database\\") + transPath;
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("DBMS"), trans.dbms()},
        {QStringLiteral("Database"), trans.database()},
        {QStringLiteral("LogID"), trans.logId()},
        {QStringLiteral("LogPassWord"), trans.logPass()},
        {QStringLiteral("ServerName"), trans.serverName()},
        {QStringLiteral("Lock"), trans.lock()},
        {QStringLiteral("DBParm"), trans.dbParm()},
        {QStringLiteral("AutoCommit"), trans.autoCommit() ? QStringLiteral("1") : QStringLiteral("0")},
    };
    for (const auto &[name, value] : values) {
        const QString enciphered = host::settingscipher::encipher(value, host::gs_key);
        // A null result means that enciphering failed, and registrySet answers 1 on success. The
        // first value that fails ends the loop, and the message names it.
        if (enciphered.isNull() || rt::registrySet(key, name, enciphered) != 1) {
            message = QStringLiteral("cannot store the setting %1 under %2").arg(name, key);
            return false;
        }
    }
    return true;
}

} // namespace app
