/*
 * Checks which transactions start-up connects, when it asks the dialog, and what it reports when a
 * connection can't be made. Each test puts settings into a fake registry, runs connectAll()
 * against a test server, and then looks at the global transactions and at the journal of windows
 * opened. The windows are fakes too, so a test can play the user's part in the dialog through a
 * callback. The transactions are global, so each test has to leave them disconnected for the next.
 */
#include "app/connectionsettings.h"
#include "app/databaseconnections.h"
#include "app/startup_testing.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using testing::FakeWindows;
using testing::kKey;
using testing::storeConnection;

class Connections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // connectAll() deciphers the stored settings with this key, so it has to be set before a
        // test runs.
        host::gs_key = kKey;
        windows.registered = {QStringLiteral("w_dbconnect")};
    }
    void TearDown() override
    {
        // connectAll() passes over connected transactions, so one left open here would change the
        // result of the next test.
        DatabaseConnections::disconnectAll();
        testing::forgetConnections();
    }
    QString password() const { return QString::fromLatin1(oracle::testing::kPassword); }

    rt::testing::FakeServices services;
    oracle::testing::TestServer server;
    FakeWindows windows;
    // Keeps a reference to windows, so it is declared after it and destroyed before it.
    DatabaseConnections connections{windows};
};

TEST_F(Connections, StoredSettingsConnectWithoutTheDialog)
{
    storeConnection(QStringLiteral("sqlca"), server.path, password());
    ASSERT_TRUE(connections.connectAll()) << connections.reason().toStdString();
    // An empty journal means that no window was opened.
    EXPECT_TRUE(windows.journal.isEmpty());
    EXPECT_TRUE(host::sqlca.isConnected());
    // sqlca2 and updatetrans have none of their own and follow sqlca; histrans
    // is connected only where it is configured.
    EXPECT_TRUE(host::sqlca2.isConnected());
    EXPECT_TRUE(host::updatetrans.isConnected());
    // The server's path can only have come from sqlca, since nothing was stored for updatetrans.
    EXPECT_EQ(host::updatetrans.serverName(), server.path);
    EXPECT_FALSE(host::histrans.isConnected());
    EXPECT_FALSE(host::sqlca.autoCommit());
}

TEST_F(Connections, HistransConnectsWhereItIsConfigured)
{
    storeConnection(QStringLiteral("sqlca"), server.path, password());
    storeConnection(QStringLiteral("histrans"), server.path, password());
    ASSERT_TRUE(connections.connectAll());
    EXPECT_TRUE(host::histrans.isConnected());
    EXPECT_TRUE(windows.journal.isEmpty());
}

TEST_F(Connections, NothingStoredOpensTheDialogForSqlcaOnly)
{
    QString nameInTitle;
    // Runs in place of the dialog and gets the transaction that the dialog would connect; the
    // return value says whether it did.
    windows.connectDialog = [&](host::n_cst_tr &trans) {
        nameInTitle = host::gs_transname;
        EXPECT_EQ(&trans, &host::sqlca);
        EXPECT_EQ(host::gs_key, kKey);
        return testing::connectTo(trans, server.path);
    };
    ASSERT_TRUE(connections.connectAll()) << connections.reason().toStdString();
    // A single entry: once the dialog has connected sqlca, the transactions after it borrow its
    // settings and need no dialog of their own.
    EXPECT_EQ(windows.journal, QStringList{QStringLiteral("w_dbconnect sqlca")});
    EXPECT_EQ(nameInTitle, QStringLiteral("主数据库"));
    EXPECT_TRUE(host::sqlca2.isConnected());
    EXPECT_TRUE(host::updatetrans.isConnected());
}

// A stored connection the server refuses, or stored settings that do not
// decipher under this installation's key: the dialog is asked each time, and
// cancelling it ends the start-up before sqlca2 is tried.
TEST_F(Connections, RefusedOrUnreadableSettingsAskTheDialogAndCancelEnds)
{
    struct Case
    {
        const char *name;
        std::function<void()> store;
        const char *errorShown;
    };
    const Case cases[] = {
        {"refused", [&] { storeConnection(QStringLiteral("sqlca"), server.path, QStringLiteral("wrong")); },
         "ORA-01017"},
        {"other key", [&] { storeConnection(QStringLiteral("sqlca"), server.path, password(), QStringLiteral("k2")); },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the registry and the journal are emptied before each.
        services.registry.values.clear();
        windows.journal.clear();
        c.store();
        QString errorText;
        windows.connectDialog = [&](host::n_cst_tr &trans) {
            // Captured while the dialog is open, because this is the text it would find on the
            // transaction.
            errorText = trans.sqlErrText();
            return false;
        };
        // A new object for each case, so the reason checked below belongs to this attempt.
        DatabaseConnections attempt(windows);
        EXPECT_FALSE(attempt.connectAll());
        // One entry only: with sqlca cancelled the loop ends, and sqlca2 never reaches the dialog.
        EXPECT_EQ(windows.journal, QStringList{QStringLiteral("w_dbconnect sqlca")});
        EXPECT_TRUE(errorText.startsWith(QString::fromLatin1(c.errorShown))) << errorText.toStdString();
        EXPECT_TRUE(attempt.reason().contains(QStringLiteral("cancelled")));
        EXPECT_FALSE(host::sqlca.isConnected());
        EXPECT_FALSE(host::sqlca2.isConnected());
    }
}

TEST_F(Connections, TheUpdateDatabaseMayBeLeftOut)
{
    storeConnection(QStringLiteral("sqlca"), server.path, password());
    // Settings of its own, though refused, keep updatetrans from borrowing those of sqlca, so it
    // goes to the dialog.
    storeConnection(QStringLiteral("updatetrans"), server.path, QStringLiteral("wrong"));
    ASSERT_TRUE(connections.connectAll());
    EXPECT_EQ(windows.journal, QStringList{QStringLiteral("w_dbconnect updatetrans")});
    EXPECT_FALSE(host::updatetrans.isConnected());
    // The failure of an optional transaction appears as a note that starts with its path, while
    // connectAll() still returns true.
    ASSERT_EQ(connections.notes().size(), 1);
    EXPECT_TRUE(connections.notes()[0].startsWith(QStringLiteral("updatetrans")));
}

TEST_F(Connections, WithoutTheDialogAStandInSaysWhatIsMissing)
{
    windows.missing = {QStringLiteral("w_dbconnect")};
    EXPECT_FALSE(connections.connectAll());
    // Just one message, because the first required transaction already ends the start-up.
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("w_dbconnect")));
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("没有存储的连接设置")));
    EXPECT_TRUE(connections.reason().contains(QStringLiteral("w_dbconnect")));
}

TEST_F(Connections, UnattendedNeverWaitsOnTheDialog)
{
    connections.setUnattended(true);
    EXPECT_FALSE(connections.connectAll());
    EXPECT_TRUE(windows.journal.isEmpty());
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    EXPECT_TRUE(connections.reason().startsWith(QStringLiteral("cannot connect sqlca")));
}

// What the set-up tool stores is what the start-up reads; a connection that
// fails is not stored at all.
TEST_F(Connections, SettingsStoredWithoutTheDialogAreReadAtStartUp)
{
    // A separate transaction and not host::sqlca, so the later connection can only come from what
    // was stored in the registry.
    host::n_cst_tr trans;
    trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
    trans.setServerName(server.path);
    trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
    trans.setLogPass(QStringLiteral("wrong"));
    QString message;
    EXPECT_FALSE(storeConnectionSettings(trans, QStringLiteral("sqlca"), message));
    EXPECT_TRUE(message.contains(QStringLiteral("ORA-01017")));
    // The trial connection comes before the first write, so a refused password leaves the registry
    // empty.
    EXPECT_TRUE(services.registry.values.isEmpty());

    trans.setLogPass(password());
    ASSERT_TRUE(storeConnectionSettings(trans, QStringLiteral("sqlca"), message)) << message.toStdString();
    // The trial connection is closed again, so the tool leaves nothing open.
    EXPECT_FALSE(trans.isConnected());
    ASSERT_TRUE(connections.connectAll());
    EXPECT_TRUE(windows.journal.isEmpty());
    EXPECT_TRUE(host::sqlca.isConnected());
}

} // namespace
} // namespace app
