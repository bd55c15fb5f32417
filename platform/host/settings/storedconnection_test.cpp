/*
 * Checks that the stored connection settings come back into a transaction, and that incomplete or
 * undecipherable ones leave it alone. store() plays the connection dialog's part by enciphering
 * values into the registry, and storedconnection::read() then reads them under the same
 * application key. Passing store() another key text yields values that read() cannot open.
 */
#include "platform/host/objects/n_cst_tr.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/settings/storedconnection.h"
#include "platform/runtime/registry.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

namespace host {
namespace {

const QString kAppKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\edis\\急诊信息系统");
const QString kKey = QStringLiteral("a-key-of-this-installation");

// Writes the values as the connection dialog does: each enciphered on its own.
void store(const QString &path, const QList<QPair<const char *, const char *>> &values,
           const QString &key = kKey)
{
    const n_tpn_publicfunction inv_function;
    for (const auto &[name, value] : values)
        rt::registrySet(kAppKey + QStringLiteral("\\Database\\") + path, QString::fromLatin1(name),
                        inv_function.uf_encrypt(QString::fromUtf8(value), key, 1));
}

TEST(StoredConnection, ReadsWhatTheConnectionDialogStored)
{
    rt::testing::FakeServices services;
    // Database and Lock are stored as enciphered empty texts. They must decipher to empty; if they
    // counted as failures, the whole read would be Unreadable.
    store(QStringLiteral("sqlca"), {{"DBMS", "O84 Oracle8/8i"}, {"Database", ""}, {"LogID", "edis"},
                                    {"LogPassWord", "Db#2026"}, {"ServerName", "edis"}, {"Lock", ""},
                                    {"DBParm", "CommitOnDisconnect='No'"}, {"AutoCommit", "1"}});
    n_cst_tr trans;
    ASSERT_EQ(storedconnection::read(trans, kAppKey, QStringLiteral("sqlca"), kKey), storedconnection::Outcome::Read);
    EXPECT_EQ(trans.dbms(), QStringLiteral("O84 Oracle8/8i"));
    EXPECT_EQ(trans.logId(), QStringLiteral("edis"));
    EXPECT_EQ(trans.logPass(), QStringLiteral("Db#2026"));
    EXPECT_EQ(trans.serverName(), QStringLiteral("edis"));
    EXPECT_EQ(trans.dbParm(), QStringLiteral("CommitOnDisconnect='No'"));
    EXPECT_TRUE(trans.autoCommit());

    // The vault holds this one's password: none is stored.
    store(QStringLiteral("sqlca2"), {{"DBMS", "O84 Oracle8/8i"}, {"LogID", "edis"}, {"ServerName", "edis"},
                                     {"AutoCommit", "0"}});
    // A fresh transaction, so no value of the first read can pass for one of this read.
    n_cst_tr second;
    ASSERT_EQ(storedconnection::read(second, kAppKey, QStringLiteral("sqlca2"), kKey),
              storedconnection::Outcome::Read);
    EXPECT_TRUE(second.logPass().isEmpty());
    EXPECT_FALSE(second.autoCommit());
}

// One transaction goes through four refused reads, so the checks at the end cover them all.
TEST(StoredConnection, TakesNothingThatIsMissingOrDoesNotDecipher)
{
    rt::testing::FakeServices services;
    n_cst_tr trans;
    EXPECT_EQ(storedconnection::read(trans, kAppKey, QStringLiteral("updatetrans"), kKey),
              storedconnection::Outcome::NothingStored);

    // DBMS is there but ServerName is not, and both are required.
    store(QStringLiteral("histrans"), {{"DBMS", "O84 Oracle8/8i"}, {"LogID", "his"}});
    EXPECT_EQ(storedconnection::read(trans, kAppKey, QStringLiteral("histrans"), kKey),
              storedconnection::Outcome::NothingStored);

    // Three values under the right key and a password under another. read() has already deciphered
    // DBMS when it meets the password, so this catches a version that would fill the transaction
    // as it goes.
    store(QStringLiteral("sqlca"), {{"DBMS", "O84 Oracle8/8i"}, {"ServerName", "edis"}, {"LogID", "edis"}});
    store(QStringLiteral("sqlca"), {{"LogPassWord", "Db#2026"}}, QStringLiteral("another installation"));
    EXPECT_EQ(storedconnection::read(trans, kAppKey, QStringLiteral("sqlca"), kKey),
              storedconnection::Outcome::Unreadable);
    // Replaces the password with its plain text, which lacks the mark of an enciphered value. It
    // must be refused, not taken as it stands.
    rt::registrySet(kAppKey + QStringLiteral("\\Database\\sqlca"), QStringLiteral("LogPassWord"),
                    QStringLiteral("Db#2026"));
    EXPECT_EQ(storedconnection::read(trans, kAppKey, QStringLiteral("sqlca"), kKey),
              storedconnection::Outcome::Unreadable);
    // All or none: nothing of the refused settings reached the transaction.
    EXPECT_TRUE(trans.dbms().isEmpty());
    EXPECT_TRUE(trans.serverName().isEmpty());
}

} // namespace
} // namespace host
