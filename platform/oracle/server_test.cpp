/*
 * Checks logon, account management, name lookup and the guard on dictionary tables, each test on a
 * TestServer of its own. The first group calls Accounts and Server directly or goes through
 * connect; the later tests go through SqliteSession, where the authorizer is in force. Expected
 * results are mostly Oracle error numbers, so a refusal with the wrong code fails too. Steps
 * within a test build on one another: accounts are created, changed and disabled in order.
 */
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"

#include "platform/oracle/accounts.h"
#include "platform/testing/testserver.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

// An unknown user and a wrong password must give the same code and text, so that a reply does not
// show which names exist.
TEST(ServerLogon, ChecksNameAndPassword)
{
    TestServer server;
    struct Case { const char *user; const char *password; int code; };
    const Case cases[] = {
        {"edis", "s3cret-Pw", 0},
        {"EDIS", "s3cret-Pw", 0},       // user names ignore case
        {"edis", "S3CRET-PW", 1017},    // passwords do not
        {"edis", "", 1017},
        {"nobody", "s3cret-Pw", 1017},
    };
    for (const Case &c : cases) {
        Error error;
        auto s = connect(server.path, QString::fromLatin1(c.user), QString::fromLatin1(c.password), error);
        EXPECT_EQ(error.code, c.code) << c.user << "/" << c.password;
        EXPECT_EQ(bool(s), c.code == 0);
        if (c.code == 1017) {
            EXPECT_EQ(error.text.toStdString(), "ORA-01017: invalid username/password; logon denied");
        }
    }
}

// Follows one account through creation, a new password and disabling, on a handle with no session
// and so no authorizer around it.
TEST(ServerLogon, AccountsAreManaged)
{
    TestServer server;
    const QString admin = QString::fromLatin1(oracle::testing::kUser);
    sqlite3 *db = nullptr;
    Error error;
    ASSERT_TRUE(Server::open(server.path, db, error));
    ASSERT_TRUE(Accounts::create(db, admin, QStringLiteral("nurse"), QStringLiteral("first"), error));
    // Names are folded to upper case, so NURSE is the nurse just made and ORA-01920 is due.
    EXPECT_FALSE(Accounts::create(db, admin, QStringLiteral("NURSE"), QStringLiteral("x"), error));
    EXPECT_EQ(error.code, 1920);
    ASSERT_TRUE(Accounts::setPassword(db, admin, QStringLiteral("nurse"), QStringLiteral("second"), error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("first"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("second"), error));
    ASSERT_TRUE(Accounts::setEnabled(db, admin, QStringLiteral("nurse"), false, error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("second"), error));
    // The right password earns the more exact answer, ORA-28000, that the account is disabled.
    EXPECT_EQ(error.code, 28000);
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("wrong"), error));
    EXPECT_EQ(error.code, 1017);    // a wrong password tells nothing of the account
    EXPECT_FALSE(Accounts::setPassword(db, admin, QStringLiteral("ghost"), QStringLiteral("x"), error));
    EXPECT_EQ(error.code, 1918);

    // only a digest is stored
    sqlite3_stmt *st = nullptr;
    // The account was created as nurse but is stored as NURSE, so the query must use the
    // upper-case form.
    sqlite3_prepare_v2(db, "SELECT digest FROM ora_accounts WHERE username = 'NURSE'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const QString digest = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    EXPECT_TRUE(digest.startsWith(QLatin1String("$argon2id$"))) << digest.toStdString();
    EXPECT_FALSE(digest.contains(QLatin1String("second")));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(ServerLogon, ARememberedPasswordStaysTiedToItsDigest)
{
    // A password once checked is not checked by Argon2id again, but a changed
    // password, a wrong one or a disabled account are refused all the same.
    TestServer server;
    const QString admin = QString::fromLatin1(oracle::testing::kUser);
    sqlite3 *db = nullptr;
    Error error;
    ASSERT_TRUE(Server::open(server.path, db, error));
    ASSERT_TRUE(Accounts::create(db, admin, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    // The same check twice: the first fills the memory, the second is answered from it.
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("One"), error));
    EXPECT_EQ(error.code, 1017);
    // "one" has been remembered by now, yet the new digest must make it fail at once.
    ASSERT_TRUE(Accounts::setPassword(db, admin, QStringLiteral("clerk"), QStringLiteral("two"), error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("two"), error));
    ASSERT_TRUE(Accounts::setEnabled(db, admin, QStringLiteral("clerk"), false, error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("two"), error));
    EXPECT_EQ(error.code, 28000);
    sqlite3_close(db);
}

TEST(ServerLogon, ServersByNameThroughTheDirectory)
{
    TestServer server;
    const QString directory = server.dir.filePath(QStringLiteral("servers.ini"));
    // directoryPath reads the variable on each call, so it has to be set before addToDirectory,
    // and it is unset at the end so that later tests in this process see the usual directory.
    qputenv("EDIS_SERVER_DIRECTORY", directory.toUtf8());
    Error error;
    ASSERT_TRUE(Server::addToDirectory(QStringLiteral("jzyy"), server.path, error));
    QString path;
    // Added in lower case and asked for in upper case: lookup in the directory ignores case.
    EXPECT_TRUE(Server::resolve(QStringLiteral("JZYY"), path, error));
    EXPECT_EQ(path, server.path);
    EXPECT_TRUE(connect(QStringLiteral("jzyy"), QString::fromLatin1(oracle::testing::kUser),
                        QString::fromLatin1(oracle::testing::kPassword), error));

    // Three ways to fail in resolve: a name with no entry, a path whose '/' rules out the
    // directory, and an empty name. The bare text shows that resolve refused them, as openFile
    // would add the path and reason.
    for (const char *unknown : {"elsewhere", "/no/such/file.db", ""}) {
        EXPECT_FALSE(connect(QString::fromLatin1(unknown), QStringLiteral("edis"), QStringLiteral("x"), error));
        EXPECT_EQ(error.code, 12154) << unknown;
        EXPECT_EQ(error.text.toStdString(), "ORA-12154: TNS:could not resolve the connect identifier specified");
    }
    qunsetenv("EDIS_SERVER_DIRECTORY");
}

TEST(ServerLogon, CreateRefusesAnExistingFile)
{
    TestServer server;
    Error error;
    // The refusal must come from the exclusive creation, before create's cleanup, or the working
    // file would be deleted.
    EXPECT_FALSE(Server::create(server.path, QStringLiteral("a"), QStringLiteral("b"), error));
    EXPECT_FALSE(error.ok());
    EXPECT_TRUE(server.connect());     // and leaves it as it was
}

} // namespace

namespace {

using namespace oracle;
using oracle::testing::TestServer;

// The administrator and a nurse, each with a session.
class ServerAccounts : public ::testing::Test {
protected:
    // Only the administrator may create accounts, so its session comes first. clerk gets an
    // account but no session. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        admin = open(QString::fromLatin1(oracle::testing::kUser), QString::fromLatin1(oracle::testing::kPassword));
        ASSERT_TRUE(admin);
        Error error;
        ASSERT_TRUE(admin->createAccount(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"), error))
            << error.text.toStdString();
        ASSERT_TRUE(admin->createAccount(QStringLiteral("clerk"), QStringLiteral("Clerk-pw1"), error));
        nurse = open(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"));
        ASSERT_TRUE(nurse);
    }

    // SqliteSession::open checks no password; logOn does, and the session is dropped when it
    // refuses. failure, when given, receives the error whatever the outcome, so a success clears
    // it.
    std::unique_ptr<SqliteSession> open(const QString &user, const QString &password, Error *failure = nullptr)
    {
        Error error;
        std::unique_ptr<SqliteSession> s = SqliteSession::open(server.path, user, error);
        if (s && !s->logOn(password, error))
            s.reset();
        if (failure)
            *failure = error;
        return s;
    }

    // Declared before the sessions and so destroyed after them: their handles close while the
    // server still exists.
    TestServer server;
    std::unique_ptr<SqliteSession> admin;
    std::unique_ptr<SqliteSession> nurse;
};

TEST_F(ServerAccounts, NoStatementReachesTheDictionaryOrSqlitesOwnTables)
{
    struct Case { const char *sql; int code; };
    // The cases take different roads to the same tables: a join, a subquery, data changes, DDL, a
    // lock and SQLite's schema table. 942 says that there is no such table, and 955 that the name
    // is already used.
    const Case cases[] = {
        {"SELECT username, digest FROM ora_accounts", 942},
        {"SELECT value FROM ora_settings", 942},
        {"SELECT a.digest FROM ora_accounts a, dual d WHERE d.dummy = 'X'", 942},
        {"SELECT (SELECT MAX(digest) FROM ora_accounts) FROM dual", 942},
        {"INSERT INTO ora_settings VALUES ('clock', 'garbage')", 942},
        {"UPDATE ora_accounts SET digest = (SELECT digest FROM ora_accounts WHERE username = 'NURSE') "
         "WHERE username = 'EDIS'",
         942},
        {"UPDATE ora_accounts SET enabled = 0", 942},
        {"DELETE FROM ora_accounts", 942},
        {"DROP TABLE ora_settings", 942},
        {"DROP TABLE ora_accounts", 942},
        {"TRUNCATE TABLE ora_accounts", 942},
        {"ALTER TABLE ora_accounts ADD (x NUMBER)", 942},
        {"CREATE INDEX ix_digest ON ora_accounts (digest)", 942},
        {"CREATE TABLE stolen AS SELECT * FROM ora_accounts", 942},
        {"CREATE VIEW stolen AS SELECT digest FROM ora_accounts", 942},
        {"COMMENT ON TABLE ora_accounts IS 'x'", 942},
        {"ANALYZE TABLE ora_accounts COMPUTE STATISTICS", 942},
        {"LOCK TABLE ora_accounts IN EXCLUSIVE MODE", 942},
        {"SELECT name, sql FROM sqlite_master", 942},
        {"SELECT COUNT(*) FROM sqlite_schema", 942},
        {"SELECT name FROM dbstat", 942},
        {"CREATE TABLE ora_mine (a NUMBER)", 955},
        {"CREATE TABLE user_tables (a NUMBER)", 955},
        // SQLite's own functions answer as unknown names
        {"SELECT sqlite_version() FROM dual", 904},
        {"SELECT fts3_tokenizer('simple') FROM dual", 904},
        {"SELECT randomblob(1000000000) FROM dual", 904},
    };
    // Being administrator gives no more access to these tables through SQL than the nurse has, so
    // both run the full list.
    for (SqliteSession *s : {admin.get(), nurse.get()}) {
        for (const Case &c : cases) {
            Error error;
            EXPECT_FALSE(s->execute(QString::fromUtf8(c.sql), error)) << c.sql;
            EXPECT_EQ(error.code, c.code) << c.sql << "\n" << error.text.toStdString();
            // Ends any transaction the case opened, so that no lock is left for the next case or
            // the other session.
            s->rollback(error);
        }
    }
    // Nothing of it happened: every account signs in, the clock reads.
    Error error;
    EXPECT_TRUE(open(QString::fromLatin1(oracle::testing::kUser), QString::fromLatin1(oracle::testing::kPassword), &error))
        << error.text.toStdString();
    auto again = open(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"));
    ASSERT_TRUE(again);
    EXPECT_EQ(TestServer::rows(*again, QStringLiteral("SELECT COUNT(*) FROM dual WHERE SYSDATE IS NOT NULL"), {}, error),
              QStringList{QStringLiteral("1")});

    // while the account's own tables work as ever, and its dictionary views show them alone
    TestServer::run(*nurse, {"CREATE TABLE own (a NUMBER)", "INSERT INTO own VALUES (1)",
                             "COMMENT ON TABLE own IS '自己的'", "ANALYZE TABLE own COMPUTE STATISTICS"});
    // The 1 comes from ANALYZE, which counted the single row inserted; no table of another account
    // or of the dictionary may appear.
    EXPECT_EQ(TestServer::rows(*nurse, QStringLiteral("SELECT table_name, num_rows FROM user_tables"), {}, error),
              QStringList{QStringLiteral("OWN|1")});
    EXPECT_EQ(TestServer::rows(*nurse, QStringLiteral("SELECT comments FROM user_tab_comments"), {}, error),
              QStringList{QStringLiteral("自己的")});
}

TEST(ServerFile, AFileFromBeforeAdministratorsMarksItsFirstAccount)
{
    TestServer server;
    {
        // as such a file was: a second account, and no administrator mark
        sqlite3 *db = nullptr;
        // Opened with plain sqlite3_open, because Server::open would run markAdministrator on the
        // file before it had been changed.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(server.path).constData(), &db), SQLITE_OK);
        // LATER is given EDIS's digest, so the same password signs in both.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO ora_accounts (username, digest, enabled) "
                               "SELECT 'LATER', digest, 1 FROM ora_accounts WHERE username = 'EDIS';"
                               "ALTER TABLE ora_accounts DROP COLUMN admin;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    Error error;
    // This open goes through Server::open, which puts the mark back; creating an account then
    // proves that EDIS has it.
    auto first = SqliteSession::open(server.path, QString::fromLatin1(oracle::testing::kUser), error);
    ASSERT_TRUE(first && first->logOn(QString::fromLatin1(oracle::testing::kPassword), error)) << error.text.toStdString();
    EXPECT_TRUE(first->createAccount(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"), error))
        << error.text.toStdString();
    auto later = SqliteSession::open(server.path, QStringLiteral("later"), error);
    ASSERT_TRUE(later && later->logOn(QString::fromLatin1(oracle::testing::kPassword), error)) << error.text.toStdString();
    EXPECT_FALSE(later->createAccount(QStringLiteral("other"), QStringLiteral("Other-pw1"), error));
    EXPECT_EQ(error.code, 1031);
}

} // namespace
