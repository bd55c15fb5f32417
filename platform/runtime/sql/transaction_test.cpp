/*
 * Runs transactions against the test server that SqlFixture provides, with sqlca as the connected
 * main session and further transactions as rival sessions. What one session has committed is
 * judged by counting rows from another, because a session also sees its own pending work. The
 * cases go from logging on, through commit, rollback, AutoCommit and locks, to cursors whose
 * session or transaction has gone.
 */
#include "platform/runtime/sql/sql_testing.h"

#include <QElapsedTimer>

namespace {

using rt::testing::SqlFixture;

class TransactionTest : public SqlFixture {
protected:
    void SetUp() override
    {
        SqlFixture::SetUp();
        run(sqlca, QStringLiteral("CREATE TABLE t (id NUMBER(10) PRIMARY KEY, name VARCHAR2(20))"));
        // Commits the new table, so that other sessions find it and no work of the setup is
        // pending when a test starts.
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

// The code is matched without regard to case, as "o84" shows, and needs no description behind it.
// A refusal names the whole DBMS text, "OLE DB", though its first word alone was looked up.
TEST_F(TransactionTest, ConnectsByTheOracleDbmsCodesOnly)
{
    struct Case {
        const char *dbms;
        bool connects;
        const char *text;
    };
    const Case cases[] = {
        {"O73 Oracle 7.3", true, ""},
        {"O84 Oracle8/8i", true, ""},
        {"O90 Oracle9i", true, ""},
        {"O10 Oracle10g", true, ""},
        {"o84", true, ""},
        {"OLE DB", false, "DBMS OLE DB is not supported in your current installation"},
        {"ODBC", false, "DBMS ODBC is not supported in your current installation"},
        {"", false, "DBMS is not specified"},
    };
    for (const Case &c : cases) {
        // A new transaction for each case, since connect() refuses one that is already connected.
        rt::Transaction trans;
        trans.setDbms(QString::fromUtf8(c.dbms));
        trans.setServerName(m_server);
        trans.setLogId(rt::testing::kUser);
        trans.setLogPass(rt::testing::kPassword);
        EXPECT_EQ(trans.connect(), c.connects ? 0 : -1) << c.dbms;
        EXPECT_EQ(trans.isConnected(), c.connects) << c.dbms;
        EXPECT_EQ(trans.sqlCode(), c.connects ? 0 : -1) << c.dbms;
        EXPECT_EQ(trans.sqlErrText(), QString::fromUtf8(c.text)) << c.dbms;
    }
}

TEST_F(TransactionTest, ARefusedLogOnLeavesTheTransactionDisconnected)
{
    rt::Transaction trans;
    EXPECT_EQ(connect(trans, QStringLiteral("wrong")), -1);
    EXPECT_FALSE(trans.isConnected());
    EXPECT_EQ(trans.sqlCode(), -1);
    EXPECT_EQ(trans.sqlDbCode(), 1017);
    EXPECT_TRUE(trans.sqlErrText().startsWith(QStringLiteral("ORA-01017"))) << trans.sqlErrText().toStdString();

    // The failed logon has kept the other settings, so changing the password is all that a second
    // try needs.
    trans.setLogPass(rt::testing::kPassword);
    EXPECT_EQ(trans.connect(), 0) << "the same transaction connects once the password is right";
}

// Each call has to fail through its return value, without a crash, when there is no session.
// Declaring the cursor is allowed even then; the failure comes with open().
TEST_F(TransactionTest, StatementsNeedAConnection)
{
    rt::Transaction trans;
    QString name;
    EXPECT_EQ(trans.execute(QStringLiteral("DELETE FROM t")), -1);
    EXPECT_EQ(trans.sqlErrText(), QStringLiteral("Transaction not connected"));
    EXPECT_EQ(trans.selectInto(QStringLiteral("SELECT name FROM t"), {&name}), -1);
    EXPECT_EQ(trans.commit(), -1);
    EXPECT_EQ(trans.rollback(), -1);
    EXPECT_EQ(trans.disconnect(), -1);
    rt::Cursor cursor = trans.declareCursor(QStringLiteral("SELECT name FROM t"));
    EXPECT_EQ(cursor.open(), -1);
    EXPECT_EQ(trans.sqlCode(), -1);

    // The refused second connect() must leave the existing session in place, which the last check
    // confirms.
    EXPECT_EQ(sqlca.connect(), -1) << "a connected transaction is not connected again";
    EXPECT_EQ(sqlca.sqlErrText(), QStringLiteral("Transaction already connected"));
    EXPECT_TRUE(sqlca.isConnected());
}

TEST_F(TransactionTest, TwoConnectionsAreTwoSessions)
{
    rt::Transaction sqlca2;
    ASSERT_EQ(connect(sqlca2), 0);

    run(sqlca, QStringLiteral("INSERT INTO t VALUES (1, 'a')"));
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM t")), 1);
    EXPECT_EQ(count(sqlca2, QStringLiteral("SELECT COUNT(*) FROM t")), 0) << "not committed yet";

    // Commits the session that has changed nothing. The row must stay hidden from it, as it is
    // still pending in sqlca.
    ASSERT_EQ(sqlca2.commit(), 0);
    EXPECT_EQ(count(sqlca2, QStringLiteral("SELECT COUNT(*) FROM t")), 0)
        << "a commit on one session never commits the other's work";

    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(count(sqlca2, QStringLiteral("SELECT COUNT(*) FROM t")), 1);

    run(sqlca, QStringLiteral("DELETE FROM t"));
    ASSERT_EQ(sqlca.rollback(), 0);
    // The count is back at 1 because the rollback undid the delete, while the insert had been
    // committed before.
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM t")), 1);
}

TEST_F(TransactionTest, DisconnectCommitsOrRollsBackAsTheDbParmSays)
{
    struct Case {
        const char *dbParm;
        qint64 rowsKept;
    };
    const Case cases[] = {
        {"", 1},
        {"CommitOnDisconnect='Yes'", 1},
        {"CommitOnDisconnect='No',PBCatalogOwner=''", 0},
        {"commitondisconnect='no'", 0},
    };
    // A separate session does the counting, as trans is already disconnected by then and only
    // committed rows show here.
    rt::Transaction other;
    ASSERT_EQ(connect(other), 0);
    for (const Case &c : cases) {
        rt::Transaction trans;
        trans.setDbParm(QString::fromUtf8(c.dbParm));
        ASSERT_EQ(connect(trans), 0);
        run(trans, QStringLiteral("INSERT INTO t VALUES (7, 'x')"));
        EXPECT_EQ(trans.disconnect(), 0) << c.dbParm;
        EXPECT_FALSE(trans.isConnected());
        EXPECT_EQ(count(other, QStringLiteral("SELECT COUNT(*) FROM t WHERE id = 7")), c.rowsKept) << c.dbParm;
        // Clears the table for the next case, which inserts id 7 again and would otherwise break
        // the primary key. The commit after it releases the lock that would block that insert.
        run(other, QStringLiteral("DELETE FROM t"));
        ASSERT_EQ(other.commit(), 0);
    }
}

// The other session sees the row although commit() was never called on sqlca.
TEST_F(TransactionTest, AutoCommitCommitsEachStatement)
{
    rt::Transaction other;
    ASSERT_EQ(connect(other), 0);
    sqlca.setAutoCommit(true);
    run(sqlca, QStringLiteral("INSERT INTO t VALUES (1, 'a')"));
    EXPECT_EQ(count(other, QStringLiteral("SELECT COUNT(*) FROM t")), 1);

    EXPECT_EQ(sqlca.execute(QStringLiteral("INSERT INTO t VALUES (1, 'dup')")), -1);
    // ORA-00001, the primary key refusing a second id 1. The error is still readable after the
    // rollback that AutoCommit runs for a failed statement.
    EXPECT_EQ(sqlca.sqlDbCode(), 1);
    run(other, QStringLiteral("INSERT INTO t VALUES (2, 'b')"));
    EXPECT_EQ(other.commit(), 0) << "a failed statement under AutoCommit holds no lock";
    // Rows 1 and 2 are there; the refused duplicate left nothing behind.
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM t")), 2);
}

// The two inserts use different ids, so it is the uncommitted work of sqlca that blocks the other
// session, not the primary key.
TEST_F(TransactionTest, ALockHeldByTheOtherSessionEndsInOra00054)
{
    rt::Transaction other;
    ASSERT_EQ(connect(other), 0);
    run(sqlca, QStringLiteral("INSERT INTO t VALUES (1, 'a')"));

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(other.execute(QStringLiteral("INSERT INTO t VALUES (2, 'b')")), -1);
    // The 3000 ms on top of the busy timeout leave room for a slow machine. It is an upper bound
    // only, so an earlier refusal passes too.
    EXPECT_LT(timer.elapsed(), oracle::Server::kDefaultBusyTimeoutMs + 3000) << "waits no longer than the busy timeout";
    EXPECT_EQ(other.sqlDbCode(), 54);
    EXPECT_TRUE(other.sqlErrText().startsWith(QStringLiteral("ORA-00054"))) << other.sqlErrText().toStdString();

    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(other.rollback(), 0);
    EXPECT_EQ(other.execute(QStringLiteral("INSERT INTO t VALUES (2, 'b')")), 0)
        << "the lock went with the commit: " << other.sqlErrText().toStdString();
}

TEST_F(TransactionTest, DisconnectClosesOpenCursors)
{
    run(sqlca, QStringLiteral("INSERT INTO t VALUES (1, 'a')"));
    rt::Cursor cursor = sqlca.declareCursor(QStringLiteral("SELECT name FROM t"));
    ASSERT_EQ(cursor.open(), 0);
    ASSERT_EQ(sqlca.disconnect(), 0);
    // The cursor object lives on, but its statement was closed by disconnect(). A fetch then fails
    // with ORA-01001 and touches no session.
    EXPECT_FALSE(cursor.isOpen());
    QString name;
    EXPECT_EQ(cursor.fetchInto({&name}), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 1001);
}

// Destroying the transaction detaches the open statement, so the cursor must not use its old
// transaction again. Both fetching and opening have to answer -1, as there is no longer a
// transaction to hold the error.
TEST_F(TransactionTest, ACursorMayOutliveItsTransaction)
{
    auto trans = std::make_unique<rt::Transaction>();
    ASSERT_EQ(connect(*trans), 0);
    rt::Cursor cursor = trans->declareCursor(QStringLiteral("SELECT name FROM t"));
    ASSERT_EQ(cursor.open(), 0);
    trans.reset();
    QString name;
    EXPECT_EQ(cursor.fetchInto({&name}), -1);
    EXPECT_EQ(cursor.open(), -1);
    EXPECT_FALSE(cursor.isOpen());
}

} // namespace
