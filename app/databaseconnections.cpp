/*
 * Connects the host's global transactions in a fixed order at start-up and disconnects them in
 * reverse at exit. For each one the stored settings are read, or borrowed from sqlca where that is
 * allowed, and tried; if that gives no connection, the user is asked through the dialog. A
 * required transaction that fails ends the run and leaves its reason, while any other failure only
 * adds a note.
 */
#include "app/databaseconnections.h"

#include "app/standin.h"
#include "app/windowopener.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/settings/storedconnection.h"

namespace app {

namespace {

const QString kDialog = QStringLiteral("w_dbconnect");

// Copies the settings only, not the connection: the receiving transaction still has to connect
// itself.
void copySettings(const rt::Transaction &from, rt::Transaction &to)
{
    to.setDbms(from.dbms());
    to.setDatabase(from.database());
    to.setLogId(from.logId());
    to.setLogPass(from.logPass());
    to.setServerName(from.serverName());
    to.setUserId(from.userId());
    to.setDbPass(from.dbPass());
    to.setLock(from.lock());
    to.setDbParm(from.dbParm());
    to.setAutoCommit(from.autoCommit());
}

QString storedProblem(host::storedconnection::Outcome outcome)
{
    if (outcome == host::storedconnection::Outcome::Unreadable)
        return QStringLiteral("存储的连接设置无法读取（已被改动，或不是用本机的密钥写入的）");
    return QStringLiteral("没有存储的连接设置");
}

} // namespace

DatabaseConnections::DatabaseConnections(WindowOpener &windows)
    : m_windows(windows)
{
}

bool DatabaseConnections::connectAll()
{
    using host::histrans;
    using host::sqlca;
    using host::sqlca2;
    using host::updatetrans;
    // The order matters: sqlca comes first because the two slots after it can borrow its settings
    // only once it is connected.
    const Slot table[] = {
        {&sqlca, QStringLiteral("sqlca"), QStringLiteral("主数据库"), Need::Required, nullptr},
        {&sqlca2, QStringLiteral("sqlca2"), QStringLiteral("主数据库（第二连接）"), Need::Required, &sqlca},
        {&updatetrans, QStringLiteral("updatetrans"), QStringLiteral("程序升级数据库"), Need::Optional, &sqlca},
        {&histrans, QStringLiteral("histrans"), QStringLiteral("医院信息系统数据库"), Need::WhenStored, nullptr},
    };
    for (const Slot &slot : table) {
        // A transaction that is already connected is left as it is, so a repeated call tries only
        // the others.
        if (slot.trans->isConnected())
            continue;
        const Outcome outcome = connectOne(slot);
        if (outcome == Outcome::Failed && slot.need == Need::Required)
            return false;
        if (outcome == Outcome::Failed)
            m_notes << QStringLiteral("%1 (%2) is not connected").arg(slot.path, slot.name);
    }
    return true;
}

DatabaseConnections::Outcome DatabaseConnections::connectOne(const Slot &slot)
{
    using host::storedconnection::Outcome;
    const Outcome stored =
        host::storedconnection::read(*slot.trans, host::gnv_app.of_getappkey(), slot.path, host::gs_key);
    bool haveSettings = stored == Outcome::Read;
    // Borrowing needs a connected fallback, whose settings have therefore just worked. Unreadable
    // settings are not replaced this way; they go to the user.
    if (stored == Outcome::NothingStored && slot.fallback && slot.fallback->isConnected()) {
        copySettings(*slot.fallback, *slot.trans);
        haveSettings = true;
    }
    // Having no settings is normal for such a transaction, so it is skipped without a dialog or a
    // note.
    if (!haveSettings && stored == Outcome::NothingStored && slot.need == Need::WhenStored)
        return DatabaseConnections::Outcome::Skipped;
    if (!haveSettings)
        return askUser(slot, storedProblem(stored));
    if (slot.trans->connect() == 0)
        return DatabaseConnections::Outcome::Connected;
    return askUser(slot, slot.trans->sqlErrText());
}

DatabaseConnections::Outcome DatabaseConnections::askUser(const Slot &slot, const QString &why)
{
    const QString what = QStringLiteral("cannot connect %1 (%2): %3").arg(slot.path, slot.name, why);
    // Checked before anything is shown, since a message box would wait for a user just as the
    // dialog does.
    if (m_unattended) {
        m_reason = what;
        return Outcome::Failed;
    }
    if (!m_windows.isRegistered(kDialog)) {
        showStandIn(QStringLiteral("连接数据库(%1)").arg(slot.name), kDialog,
                    QStringLiteral("无法连接%1：%2\n\n连接参数无法在此输入。请先存储连接设置，再重新启动程序。")
                        .arg(slot.name, why));
        m_reason = what + QStringLiteral("; the connection dialog w_dbconnect is not there");
        return Outcome::Failed;
    }
    // The dialog reads these three for the transaction it is given.
    host::gs_transname = slot.name;
    host::gs_transpath = slot.path;
    m_windows.open(kDialog, rt::OpenParm(static_cast<rt::PowerObject *>(slot.trans)));
    // 0 is also what a dialog closed without an answer leaves: only a
    // connected transaction counts.
    if (rt::message().DoubleParm == 0 && slot.trans->isConnected())
        return Outcome::Connected;
    m_reason = QStringLiteral("the connection of %1 (%2) was cancelled").arg(slot.path, slot.name);
    return Outcome::Failed;
}

void DatabaseConnections::disconnectAll()
{
    // The reverse of the connecting order, so sqlca, whose settings the others may have borrowed,
    // goes last.
    for (host::n_cst_tr *trans : {&host::histrans, &host::updatetrans, &host::sqlca2, &host::sqlca}) {
        if (trans->isConnected())
            trans->of_disconnect();
    }
}

} // namespace app
