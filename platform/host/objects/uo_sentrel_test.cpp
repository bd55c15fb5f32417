#include "platform/host/objects/uo_sentrel.h"
#include "platform/testing/securityserver.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace host {
namespace {

// The wrapper on the library as built, over a security server of its own.
class SentrelWrapper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ready) << server.error.text.toStdString();
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash("Doctor1", QCryptographicHash::Md5).toHex());
        ASSERT_TRUE(server.run({QStringLiteral("insert into gyzd_rsgl_zgda_dlkl (zggh, dlkl) values ('0101', '%1')")
                                    .arg(digest)}))
            << server.error.text.toStdString();
        qputenv("SENTREL_SETTINGS", server.settingsFile.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("SENTREL_SETTINGS"); }

    libsentrel::testing::SecurityServerFixture server{QStringLiteral(SENTREL_SCHEMA)};
    uo_sentrel luo_sentrel{QStringLiteral(SENTREL_LIBRARY)};
};

TEST_F(SentrelWrapper, HandsOutTheVaultsPassword)
{
    QString password = QString(100, u' ');
    QString result = QString(400, u' ');
    EXPECT_EQ(luo_sentrel.get_database_password(QStringLiteral("verify"), QStringLiteral("orcl"),
                                                QStringLiteral("急诊"), password, result),
              0);
    EXPECT_EQ(result, QStringLiteral("应用程序错误【错误代码：000120】！"));
    EXPECT_EQ(password, QString(100, u' '));

    // Stored through the same wrapper: the texts pass through whatever the operation.
    QString stored = QStringLiteral("Db#急诊2026");
    result = QString(400, u' ');
    ASSERT_EQ(luo_sentrel.get_database_password(QStringLiteral("PassWorD"), QStringLiteral("orcl"),
                                                QStringLiteral("急诊"), stored, result),
              1)
        << result.toStdString();

    password = QString(100, u' ');
    result = QString(400, u' ');
    EXPECT_EQ(luo_sentrel.get_database_password(QStringLiteral("verify"), QStringLiteral("orcl"),
                                                QStringLiteral("急诊"), password, result),
              1);
    EXPECT_EQ(password, QStringLiteral("Db#急诊2026"));
    EXPECT_EQ(result, QStringLiteral("取密码成功！"));
}

TEST_F(SentrelWrapper, ChecksAStaffSignIn)
{
    struct Case { const char *user; const char *password; bool valid; };
    const Case cases[] = {{"0101", "Doctor1", true}, {"0101", "doctor1", false}, {"0999", "Doctor1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user + std::string(" ") + c.password);
        QString password = QString::fromLatin1(c.password);
        QString result = QString(400, u' ');
        EXPECT_EQ(luo_sentrel.login_database(QStringLiteral("LOGIN"), QString(), QString::fromLatin1(c.user),
                                             password, result),
                  c.valid);
        EXPECT_EQ(password, QString::fromLatin1(c.password));
        EXPECT_EQ(result.startsWith(QStringLiteral("查询成功")), c.valid) << result.toStdString();
    }
}

TEST_F(SentrelWrapper, SaysWhenTheLibraryCannotBeLoaded)
{
    uo_sentrel missing(server.dir.filePath(QStringLiteral("libsentrel.so")));
    QString password = QString(100, u' ');
    QString result = QString(400, u' ');
    EXPECT_EQ(missing.get_database_password(QStringLiteral("verify"), QStringLiteral("orcl"), QStringLiteral("edis"),
                                            password, result),
              -1);
    EXPECT_TRUE(result.contains(QStringLiteral("libsentrel.so"))) << result.toStdString();
    EXPECT_FALSE(missing.login_database(QStringLiteral("LOGIN"), QString(), QStringLiteral("0101"), password, result));
}

} // namespace
} // namespace host
