#include "sentrel/statements.h"

#include "sentrel/security_testing.h"

#include <gtest/gtest.h>

namespace libsentrel {
namespace {

using testing::FakeSecurityServer;
using testing::Kind;

class SecurityStatements : public ::testing::Test
{
protected:
    SecurityStatements()
        : account([this](const QString &, const QString &user, const QString &pw, backend::Error &e) {
              return server.connect(user, pw, e);
          })
    {
        settings.accountPassword = server.password;
        server.vault.push_back({"s1", "l1", "cipher", {}});
    }

    FakeSecurityServer server;
    Settings settings;
    SecurityAccount account;
};

TEST_F(SecurityStatements, ConnectsAsTheLibraryAccountAndReleases)
{
    EXPECT_EQ(account.sec_connect(settings), 0);
    EXPECT_EQ(server.openSessions, 1);
    EXPECT_EQ(account.sec_release(), 0);
    EXPECT_EQ(server.openSessions, 0);
    EXPECT_EQ(account.sec_release(), 0);

    settings.accountPassword = "wrong";
    EXPECT_EQ(account.sec_connect(settings), -1);
    EXPECT_FALSE(account.isOpen());
}

TEST_F(SecurityStatements, FetchReportsWhatASingletonSelectReports)
{
    struct Case { const char *name; std::function<void(FakeSecurityServer &)> arrange; const char *message; };
    const Case cases[] = {
        {"no row", [](FakeSecurityServer &s) { s.vault.clear(); },
         "查询不成功！SQLCODE：1403|SQLERRTEXT：ORA-01403: no data found"},
        {"two rows", [](FakeSecurityServer &s) { s.vault.push_back(s.vault.front()); },
         "查询不成功！SQLCODE：-1422|SQLERRTEXT：ORA-01422: exact fetch returns more than requested number of rows"},
        {"null password", [](FakeSecurityServer &s) { s.vault.front().a003.clear(); },
         "查询不成功！SQLCODE：-1405|SQLERRTEXT：ORA-01405: fetched column value is NULL"},
        {"database error", [](FakeSecurityServer &s) {
             s.failures[Kind::Fetch] = {942, "ORA-00942: table or view does not exist"}; },
         "查询不成功！SQLCODE：-942|SQLERRTEXT：ORA-00942: table or view does not exist"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.vault = {{"s1", "l1", "cipher", {}}};
        server.failures.clear();
        c.arrange(server);
        ASSERT_EQ(account.sec_connect(settings), 0);
        QByteArray stored = "kept";
        QString message;
        EXPECT_FALSE(account.sec_fetch_password("s1", "l1", stored, message));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(stored, "kept");
        account.sec_release();
    }
}

TEST_F(SecurityStatements, ErrorTextIsCutToSeventyBytes)
{
    const QString longText = "ORA-20001: " + QString(100, u'x');
    server.failures[Kind::CheckLogin] = {20001, longText};
    ASSERT_EQ(account.sec_connect(settings), 0);
    QString message;
    EXPECT_FALSE(account.sec_check_login("u", "d", message));
    EXPECT_EQ(message, "查询不成功！SQLCODE：-20001|SQLERRTEXT：" + longText.left(70));
}

TEST_F(SecurityStatements, FailedStoreRollsBackAndEndsTheConnection)
{
    for (Kind failing : {Kind::Delete, Kind::Insert}) {
        server.failures = {{failing, {1, "ORA-00001: unique constraint (SENTREL.PK) violated"}}};
        server.statements.clear();
        ASSERT_EQ(account.sec_connect(settings), 0);
        QString message;
        EXPECT_FALSE(account.sec_store_password("s1", "l1", "new", message));
        EXPECT_EQ(message, "更新不成功！SQLCODE：-1|SQLERRTEXT：ORA-00001: unique constraint (SENTREL.PK) violated");
        EXPECT_FALSE(account.isOpen());
        EXPECT_EQ(server.vault.size(), 1u);
        EXPECT_EQ(server.vault.front().a003, "cipher");
        // A failed deletion stops before the insert.
        EXPECT_EQ(server.statements.size(), failing == Kind::Delete ? 1u : 2u);
    }
}

} // namespace
} // namespace libsentrel
