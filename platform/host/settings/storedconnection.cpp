/*
 * Loads a transaction's connection settings from the registry in two stages. read() first
 * deciphers the stored values into a local table, and only when none is unreadable and the
 * required ones are there does it set the transaction. An early return therefore leaves the
 * transaction untouched.
 */
#include "platform/host/settings/storedconnection.h"

#include "platform/host/settings/settingscipher.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/sql/transaction.h"

#include <QHash>

#include <optional>

namespace host::storedconnection {

namespace {

const QStringList &valueNames()
{
    static const QStringList names = {
        QStringLiteral("DBMS"),       QStringLiteral("Database"), QStringLiteral("LogID"),
        QStringLiteral("LogPassWord"), QStringLiteral("ServerName"), QStringLiteral("Lock"),
        QStringLiteral("DBParm"),     QStringLiteral("AutoCommit"),
    };
    return names;
}

} // namespace

Outcome read(rt::Transaction &trans, const QString &appKey, const QString &transPath, const QString &key)
{
    const QString registryKey = appKey + QStringLiteral("\\Database\\") + transPath;
    QHash<QString, QString> values;
    for (const QString &name : valueNames()) {
        QString stored;
        // A value that is not there is skipped, and later reads as empty; only one that is there
        // but does not decipher ends the read.
        if (rt::registryGet(registryKey, name, stored) != 1)
            continue;
        const std::optional<QString> plain = settingscipher::decipher(stored, key);
        if (!plain)
            return Outcome::Unreadable;
        values.insert(name, *plain);
    }
    // Checked after the loop, so an unreadable value is reported even when the server name is
    // missing too.
    if (values.value(QStringLiteral("DBMS")).isEmpty() || values.value(QStringLiteral("ServerName")).isEmpty())
        return Outcome::NothingStored;
    trans.setDbms(values.value(QStringLiteral("DBMS")));
    trans.setDatabase(values.value(QStringLiteral("Database")));
    trans.setLogId(values.value(QStringLiteral("LogID")));
    trans.setLogPass(values.value(QStringLiteral("LogPassWord")));
    trans.setServerName(values.value(QStringLiteral("ServerName")));
    trans.setLock(values.value(QStringLiteral("Lock")));
    trans.setDbParm(values.value(QStringLiteral("DBParm")));
    // Only the exact text "1" turns it on; a missing value turns it off.
    trans.setAutoCommit(values.value(QStringLiteral("AutoCommit")) == QLatin1String("1"));
    return Outcome::Read;
}

} // namespace host::storedconnection
