/*
 * Tests account management and sign-in through real sessions, comparing the Oracle error code of
 * each step with the expected one, where 0 stands for success. The first fixture runs its tests on
 * both a server file and PostgreSQL, the second covers what concerns PostgreSQL alone. Most tests
 * walk a table of cases in order on shared sessions, so an earlier case can set the state a later
 * one needs. Closing checks then sign in again or read data back, to show what the cases really
 * changed.
 */
#include "platform/oracle/accountsession.h"
#include "platform/oracle/connect.h"

#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace oracle;
using oracle::testing::kPassword;
using oracle::testing::kUser;
using oracle::testing::TestServer;

enum class Backend { ServerFile, PostgreSql };

// Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string backendName(const ::testing::TestParamInfo<Backend> &info)
{
    return info.param == Backend::ServerFile ? "ServerFile" : "PostgreSql";
}

// The administrator and a nurse, each with a session, on a server file or a
// department's PostgreSQL database; a clerk's account beside them.
class Accounts : public ::testing::TestWithParam<Backend> {
protected:
    // Runs once after the suite's last test, not after each one, so the tests can share one
    // cluster.
    static void TearDownTestSuite() { oracle::testing::stopSharedCluster(); }

    void SetUp() override
    {
        if (GetParam() == Backend::PostgreSql) {
            QString why;
            const oracle::testing::PgCluster *cluster = oracle::testing::sharedCluster(why);
            // Without a cluster the test is skipped only if skipWithoutPostgres allows it;
            // otherwise the assertion below fails with the reason.
            if (!cluster && oracle::testing::skipWithoutPostgres())
                GTEST_SKIP() << why.toStdString();
            ASSERT_TRUE(cluster) << why.toStdString();
            // The tests share a cluster, so the counter gives each its own department: accounts1,
            // then accounts2.
            static int made = 0;
            target = cluster->createDepartment(QStringLiteral("accounts%1").arg(++made), QString::fromLatin1(kUser),
                                               QString::fromLatin1(kPassword), why);
            ASSERT_FALSE(target.isEmpty()) << why.toStdString();
        } else {
            server = std::make_unique<TestServer>();
            target = server->path;
        }
        // Signing in the administrator comes first, because the accounts below are created through
        // this session.
        admin = open(QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
        ASSERT_TRUE(admin);
        Error error;
        ASSERT_TRUE(accounts(*admin).createAccount(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"), error))
            << error.text.toStdString();
        ASSERT_TRUE(accounts(*admin).createAccount(QStringLiteral("clerk"), QStringLiteral("Clerk-pw1"), error))
            << error.text.toStdString();
        nurse = open(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"));
        ASSERT_TRUE(nurse);
    }

    // Copies the error out on success too, so a caller that reuses one Error does not see the code
    // of an earlier attempt.
    std::unique_ptr<Session> open(const QString &user, const QString &password, Error *failure = nullptr) const
    {
        Error error;
        std::unique_ptr<Session> s = oracle::connect(target, user, password, error);
        if (failure)
            *failure = error;
        return s;
    }

    // Throws std::bad_cast if the session does not manage accounts, which fails the test at that
    // call.
    static AccountSession &accounts(Session &s) { return dynamic_cast<AccountSession &>(s); }

    // Members are destroyed in reverse order, so both sessions close before the server goes. It
    // stays null when the test runs on PostgreSQL.
    std::unique_ptr<TestServer> server;
    QString target;
    std::unique_ptr<Session> admin;
    std::unique_ptr<Session> nurse;
};

TEST_P(Accounts, OnlyTheAdministratorManagesOtherAccountsAndTheClock)
{
    struct Case {
        const char *name;
        Session *actor;
        std::function<bool(Session &, Error &)> act;
        int code;
    };
    // Keeps only the pointer to the setting, which is enough because the callers pass string
    // literals.
    const auto clock = [](const char *setting) {
        return [setting](Session &s, Error &e) {
            return s.execute(QStringLiteral("ALTER SYSTEM SET CLOCK = '%1'").arg(QString::fromLatin1(setting)), e);
        };
    };
    // The order matters: PORTER is refused with 1920 only because porter was created in the case
    // before, and the nurse tries to enable the clerk while that account is still enabled. The
    // nurse's new password and the administrator's clock setting are checked after the loop.
    const Case cases[] = {
        {"a nurse creates an account", nurse.get(),
         [](Session &s, Error &e) { return accounts(s).createAccount(QStringLiteral("intruder"), QStringLiteral("x1"), e); },
         1031},
        {"a nurse disables the administrator", nurse.get(),
         [](Session &s, Error &e) { return accounts(s).setAccountEnabled(QStringLiteral("EDIS"), false, e); }, 1031},
        {"a nurse sets the administrator's password", nurse.get(),
         [](Session &s, Error &e) {
             return accounts(s).setAccountPassword(QStringLiteral("edis"), QStringLiteral("x1"), e);
         },
         1031},
        {"a nurse enables another account", nurse.get(),
         [](Session &s, Error &e) { return accounts(s).setAccountEnabled(QStringLiteral("clerk"), true, e); }, 1031},
        {"a nurse alters the system clock", nurse.get(), clock("FIXED 2024-01-01 00:00:00"), 1031},
        {"a nurse sets her own password", nurse.get(),
         [](Session &s, Error &e) {
             return accounts(s).setAccountPassword(QStringLiteral("NURSE"), QStringLiteral("Nurse-pw2"), e);
         },
         0},
        {"the administrator disables an account", admin.get(),
         [](Session &s, Error &e) { return accounts(s).setAccountEnabled(QStringLiteral("clerk"), false, e); }, 0},
        {"the administrator creates one", admin.get(),
         [](Session &s, Error &e) {
             return accounts(s).createAccount(QStringLiteral("porter"), QStringLiteral("Porter-pw1"), e);
         },
         0},
        {"the administrator creates one that exists", admin.get(),
         [](Session &s, Error &e) { return accounts(s).createAccount(QStringLiteral("PORTER"), QStringLiteral("x1"), e); },
         1920},
        {"the administrator sets the password of no account", admin.get(),
         [](Session &s, Error &e) { return accounts(s).setAccountPassword(QStringLiteral("ghost"), QStringLiteral("x1"), e); },
         1918},
        {"the administrator alters the clock", admin.get(), clock("FIXED 2024-02-29 08:30:00"), 0},
    };
    for (const Case &c : cases) {
        // A new Error for each case keeps the code of a refused case from being read as the result
        // of the next.
        Error error;
        EXPECT_EQ(c.act(*c.actor, error), c.code == 0) << c.name;
        EXPECT_EQ(error.code, c.code) << c.name << "\n" << error.text.toStdString();
    }
    Error error;
    // From here on the sign-ins check the effects: a refused call must have left no trace, so the
    // administrator's old password still works and intruder has no account.
    EXPECT_TRUE(open(QString::fromLatin1(kUser), QString::fromLatin1(kPassword), &error))
        << "the administrator kept its password: " << error.text.toStdString();
    EXPECT_TRUE(open(QStringLiteral("nurse"), QStringLiteral("Nurse-pw2"), &error)) << error.text.toStdString();
    EXPECT_FALSE(open(QStringLiteral("intruder"), QStringLiteral("x1"), &error));
    EXPECT_FALSE(open(QStringLiteral("clerk"), QStringLiteral("Clerk-pw1"), &error));
    // This is the code of the clerk's sign-in just above: the password is right, but the account
    // was disabled in the loop.
    EXPECT_EQ(error.code, 28000);
    EXPECT_TRUE(open(QStringLiteral("porter"), QStringLiteral("Porter-pw1"), &error)) << error.text.toStdString();
    EXPECT_EQ(TestServer::rows(*admin, QStringLiteral("SELECT SYSDATE FROM dual"), {}, error),
              QStringList{QStringLiteral("D:2024-02-29 08:30:00")})
        << error.text.toStdString();
    // an account made by the administrator is no administrator itself
    auto porter = open(QStringLiteral("porter"), QStringLiteral("Porter-pw1"));
    ASSERT_TRUE(porter);
    // Starts as the opposite of the expected answer, so a call that leaves it untouched fails the
    // check that follows.
    bool administrator = true;
    EXPECT_TRUE(accounts(*porter).isAdministrator(administrator, error));
    EXPECT_FALSE(administrator);
    EXPECT_TRUE(accounts(*admin).isAdministrator(administrator, error));
    EXPECT_TRUE(administrator);
    EXPECT_FALSE(accounts(*porter).createAccount(QStringLiteral("another"), QStringLiteral("x1"), error));
    EXPECT_EQ(error.code, 1031);
}

// A wrong password and an unknown name read alike; a disabled account is
// told so only to who knows its password.
TEST_P(Accounts, SignInTellsOnlyWhatThePasswordEarns)
{
    Error error;
    // Only the clerk is disabled, which gives the last two cases their difference: 28000 with the
    // right password, 1017 with a wrong one.
    ASSERT_TRUE(accounts(*admin).setAccountEnabled(QStringLiteral("clerk"), false, error)) << error.text.toStdString();
    struct Case {
        const char *user;
        const char *password;
        int code;
    };
    const Case cases[] = {
        {"nurse", "Nurse-pw1", 0},
        {"NURSE", "Nurse-pw1", 0},       // account names ignore case
        {"nurse", "NURSE-PW1", 1017},    // passwords do not
        {"nurse", "", 1017},
        {"nobody", "Nurse-pw1", 1017},
        {"nurse/x", "Nurse-pw1", 1017},
        {"clerk", "Clerk-pw1", 28000},
        {"clerk", "wrong", 1017},
    };
    for (const Case &c : cases) {
        // One Error serves all cases, since open overwrites it each time, with code 0 after a
        // successful sign-in.
        const auto s = open(QString::fromUtf8(c.user), QString::fromUtf8(c.password), &error);
        EXPECT_EQ(bool(s), c.code == 0) << c.user << "/" << c.password;
        EXPECT_EQ(error.code, c.code) << c.user << "/" << c.password << "\n" << error.text.toStdString();
    }
}

// Runs each TEST_P above once per backend, with backendName supplying the ending.
INSTANTIATE_TEST_SUITE_P(Servers, Accounts, ::testing::Values(Backend::ServerFile, Backend::PostgreSql), backendName);

// Departments sharing a PostgreSQL cluster, whose roles are one name space.
class PgAccounts : public oracle::testing::PgClusterTest {
protected:
    // Each department gets an administrator of the same name, so only the password and the
    // database tell them apart. An empty result means the department could not be made, which the
    // tests check before connecting.
    QString department(const char *prefix, const QString &password) const
    {
        return newDepartment(QString::fromLatin1(prefix), QString::fromLatin1(kUser), password);
    }

    // Hands error straight to connect, so a caller that reuses one has to reset it first.
    static std::unique_ptr<Session> open(const QString &target, const QString &user, const QString &password,
                                         Error &error)
    {
        return oracle::connect(target, user, password, error);
    }

    static AccountSession &accounts(Session &s) { return dynamic_cast<AccountSession &>(s); }
};

TEST_F(PgAccounts, DepartmentsOnOneClusterKeepTheirAccountsApart)
{
    const QString admin = QString::fromLatin1(kUser);
    const QString a = department("warda", QString::fromLatin1(kPassword));
    // a database's name reaches the server only quoted, whatever it holds
    const QString b = department("ward$$b'", QStringLiteral("Other-pw1"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    Error error;
    auto adminA = open(a, admin, QString::fromLatin1(kPassword), error);
    auto adminB = open(b, admin, QStringLiteral("Other-pw1"), error);
    ASSERT_TRUE(adminA && adminB) << error.text.toStdString();
    ASSERT_TRUE(accounts(*adminA).createAccount(QStringLiteral("nurse"), QStringLiteral("Nurse-A1"), error))
        << error.text.toStdString();
    ASSERT_TRUE(accounts(*adminB).createAccount(QStringLiteral("nurse"), QStringLiteral("Nurse-B1"), error))
        << "the same account name in another department: " << error.text.toStdString();
    // Disables the nurse in the first department only. The cases below then sign in to both, where
    // a shared account would show the same state and password twice.
    ASSERT_TRUE(accounts(*adminA).setAccountEnabled(QStringLiteral("nurse"), false, error)) << error.text.toStdString();
    struct Case {
        // Refers to the test's own strings a and b, which outlive the table.
        const QString &target;
        QString user;
        const char *password;
        int code;
    };
    const Case cases[] = {
        {a, QStringLiteral("nurse"), "Nurse-A1", 28000},    // disabled in its own department
        {b, QStringLiteral("nurse"), "Nurse-B1", 0},        // and not in the other
        {b, QStringLiteral("nurse"), "Nurse-A1", 1017},
        {a, admin, "Other-pw1", 1017},                       // each administrator its own password
        {b, admin, kPassword, 1017},
        {a, admin, kPassword, 0},
    };
    for (const Case &c : cases) {
        error = {};
        const auto s = open(c.target, c.user, QString::fromLatin1(c.password), error);
        EXPECT_EQ(bool(s), c.code == 0) << c.target.toStdString() << " " << c.user.toStdString();
        EXPECT_EQ(error.code, c.code) << c.target.toStdString() << " " << c.user.toStdString() << "\n"
                                      << error.text.toStdString();
    }
    // an administrator reaches only its own department's accounts
    EXPECT_FALSE(accounts(*adminB).setAccountPassword(QStringLiteral("warda/nurse"), QStringLiteral("x1"), error));
    // 911 is Oracle's invalid-character error: the name with a slash is refused as a name, instead
    // of being looked up and reported as 1918.
    EXPECT_EQ(error.code, 911);
}

// An account reads and changes the department's data, but defines nothing:
// the tables are the administrator's, who made the database ready.
TEST_F(PgAccounts, AnAccountChangesDataButDefinesNothing)
{
    const QString target = department("wardc", QString::fromLatin1(kPassword));
    ASSERT_FALSE(target.isEmpty());
    Error error;
    auto admin = open(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
    ASSERT_TRUE(admin) << error.text.toStdString();
    ASSERT_TRUE(accounts(*admin).createAccount(QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"), error));
    // The administrator makes the table, one row and a sequence starting at 1, which the nurse's
    // insert below draws from.
    TestServer::run(*admin, {"CREATE TABLE jz (jlxh NUMBER(10) PRIMARY KEY, xm VARCHAR2(20))",
                             "CREATE SEQUENCE seq_jz START WITH 1", "INSERT INTO jz VALUES (1, '张三')"});
    auto nurse = open(target, QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"), error);
    ASSERT_TRUE(nurse) << error.text.toStdString();
    struct Case {
        const char *sql;
        int code;
    };
    // The first three cases add, rename and delete row 2, leaving the table as it was. The fourth
    // draws 1 from the sequence and inserts 1 + 10 = 11. The definitions that follow are all
    // refused within the same transaction.
    const Case cases[] = {
        {"INSERT INTO jz VALUES (2, '李四')", 0},
        {"UPDATE jz SET xm = '王五' WHERE jlxh = 2", 0},
        {"DELETE FROM jz WHERE jlxh = 2", 0},
        {"INSERT INTO jz SELECT seq_jz.NEXTVAL + 10, 'x' FROM dual", 0},
        {"LOCK TABLE jz IN EXCLUSIVE MODE", 0},
        {"CREATE TABLE own (a NUMBER)", 1031},
        {"CREATE SEQUENCE seq_own", 1031},
        {"CREATE INDEX ix_jz_xm ON jz (xm)", 1031},
        {"ALTER TABLE jz ADD (bz VARCHAR2(10))", 1031},
        {"DROP TABLE jz", 1031},
        {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-01-01 00:00:00'", 1031},
    };
    for (const Case &c : cases) {
        error = {};
        EXPECT_EQ(nurse->execute(QString::fromUtf8(c.sql), error), c.code == 0) << c.sql;
        EXPECT_EQ(error.code, c.code) << c.sql << "\n" << error.text.toStdString();
    }
    // The administrator reads through another session and sees the nurse's rows only after this
    // commit.
    ASSERT_TRUE(nurse->commit(error)) << error.text.toStdString();
    // Rows 1 and 11 show that the permitted changes were kept and that the refused definitions did
    // not undo them.
    EXPECT_EQ(TestServer::rows(*admin, QStringLiteral("SELECT jlxh, xm FROM jz ORDER BY jlxh"), {}, error),
              (QStringList{QStringLiteral("1|张三"), QStringLiteral("11|x")}))
        << error.text.toStdString();
}

// Passwords reach the server only as SCRAM verifiers: a server that logs
// every statement logs none of them.
TEST_F(PgAccounts, NoPasswordReachesTheServersLog)
{
    const QString target = department("logged", QString::fromLatin1(kPassword));
    ASSERT_FALSE(target.isEmpty());
    // Takes the text after "dbname=" up to the next space: "host=h dbname=x user=u" gives "x
    // user=u" and then "x".
    const QString database = target.section(QStringLiteral("dbname="), 1).section(QLatin1Char(' '), 0, 0);
    QString why;
    // A setting made with ALTER DATABASE applies to sessions that start afterwards, so this has to
    // come before the administrator signs in.
    ASSERT_TRUE(cluster().run(QStringLiteral("postgres"),
                              {QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(database)}, why))
        << why.toStdString();
    Error error;
    auto admin = open(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
    ASSERT_TRUE(admin) << error.text.toStdString();
    // Two different passwords, one sent when the account is created and one when its password is
    // changed, so that both paths are searched for in the log.
    const QString first = QStringLiteral("Plain-9f3a1"), second = QStringLiteral("Plain-7c2e4");
    ASSERT_TRUE(accounts(*admin).createAccount(QStringLiteral("nurse"), first, error)) << error.text.toStdString();
    ASSERT_TRUE(accounts(*admin).setAccountPassword(QStringLiteral("nurse"), second, error)) << error.text.toStdString();
    // Signing in with the second password shows that the server accepts what was sent in its
    // place.
    EXPECT_TRUE(open(target, QStringLiteral("nurse"), second, error)) << error.text.toStdString();
    QFile log(cluster().logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.errorString().toStdString();
    const QString text = QString::fromUtf8(log.readAll());
    // These two checks give the next two their meaning: a log without the statements would contain
    // no password either.
    EXPECT_TRUE(text.contains(QStringLiteral("ALTER ROLE"))) << "the server logged the statements";
    EXPECT_TRUE(text.contains(QStringLiteral("SCRAM-SHA-256$")));
    EXPECT_FALSE(text.contains(first));
    EXPECT_FALSE(text.contains(second));
}

} // namespace
