#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"

#include "platform/oracle/accounts.h"
#include "platform/testing/testserver.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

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

TEST(ServerLogon, AccountsAreManaged)
{
    TestServer server;
    sqlite3 *db = nullptr;
    Error error;
    ASSERT_TRUE(Server::open(server.path, db, error));
    ASSERT_TRUE(Accounts::create(db, QStringLiteral("nurse"), QStringLiteral("first"), error));
    EXPECT_FALSE(Accounts::create(db, QStringLiteral("NURSE"), QStringLiteral("x"), error));
    EXPECT_EQ(error.code, 1920);
    ASSERT_TRUE(Accounts::setPassword(db, QStringLiteral("nurse"), QStringLiteral("second"), error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("first"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("second"), error));
    ASSERT_TRUE(Accounts::setEnabled(db, QStringLiteral("nurse"), false, error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("second"), error));
    EXPECT_EQ(error.code, 28000);
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("nurse"), QStringLiteral("wrong"), error));
    EXPECT_EQ(error.code, 1017);    // a wrong password tells nothing of the account
    EXPECT_FALSE(Accounts::setPassword(db, QStringLiteral("ghost"), QStringLiteral("x"), error));
    EXPECT_EQ(error.code, 1918);

    // only a digest is stored
    sqlite3_stmt *st = nullptr;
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
    sqlite3 *db = nullptr;
    Error error;
    ASSERT_TRUE(Server::open(server.path, db, error));
    ASSERT_TRUE(Accounts::create(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("One"), error));
    EXPECT_EQ(error.code, 1017);
    ASSERT_TRUE(Accounts::setPassword(db, QStringLiteral("clerk"), QStringLiteral("two"), error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("one"), error));
    EXPECT_TRUE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("two"), error));
    ASSERT_TRUE(Accounts::setEnabled(db, QStringLiteral("clerk"), false, error));
    EXPECT_FALSE(Accounts::verify(db, QStringLiteral("clerk"), QStringLiteral("two"), error));
    EXPECT_EQ(error.code, 28000);
    sqlite3_close(db);
}

TEST(ServerLogon, ServersByNameThroughTheDirectory)
{
    TestServer server;
    const QString directory = server.dir.filePath(QStringLiteral("servers.ini"));
    qputenv("EDIS_SERVER_DIRECTORY", directory.toUtf8());
    Error error;
    ASSERT_TRUE(Server::addToDirectory(QStringLiteral("jzyy"), server.path, error));
    QString path;
    EXPECT_TRUE(Server::resolve(QStringLiteral("JZYY"), path, error));
    EXPECT_EQ(path, server.path);
    EXPECT_TRUE(connect(QStringLiteral("jzyy"), QString::fromLatin1(oracle::testing::kUser),
                        QString::fromLatin1(oracle::testing::kPassword), error));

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
    EXPECT_FALSE(Server::create(server.path, QStringLiteral("a"), QStringLiteral("b"), error));
    EXPECT_FALSE(error.ok());
    EXPECT_TRUE(server.connect());     // and leaves it as it was
}

} // namespace
