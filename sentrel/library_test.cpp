#include "platform/base/gbk.h"
#include "platform/testing/securityserver.h"
#include "sentrel/md5.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

namespace libsentrel {
namespace {

using Entry = unsigned char (*)(char *, char *, char *, char *, char *);

QByteArray gbk(const char *utf8)
{
    return gbk::encode(QString::fromUtf8(utf8));
}

QByteArray code(const char *digits)
{
    return gbk("应用程序错误【错误代码：") + digits + gbk("】！");
}

// The built libsentrel.so, loaded as the host loads it, on a security server file.
class SentrelLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        handle = dlopen(SENTREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(handle) << dlerror();
        entry = reinterpret_cast<Entry>(dlsym(handle, "sentrel"));
        ASSERT_TRUE(entry);
    }
    static void TearDownTestSuite() { dlclose(handle); }

    void SetUp() override
    {
        ASSERT_TRUE(server.ready) << server.error.code << " " << server.error.text.toStdString();
        ASSERT_TRUE(server.run({QStringLiteral("insert into gyzd_rsgl_zgda_dlkl (zggh, dlkl) values ('0101', '%1')")
                                    .arg(QString::fromLatin1(md5_hex("Doctor1"))),
                                QStringLiteral("insert into gyzd_rsgl_zgda_dlkl (zggh, dlkl) values ('0202', '%1')")
                                    .arg(QString::fromLatin1(md5_hex("Nurse2").toUpper()))}))
            << server.error.text.toStdString();
        qputenv("SENTREL_SETTINGS", server.settingsFile.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("SENTREL_SETTINGS"); }

    unsigned char call(const char *operation, const char *serverName, const char *user, const char *password)
    {
        QByteArray op(operation), s(serverName), u(user);
        std::memset(passwordText, ' ', sizeof passwordText - 1);
        passwordText[sizeof passwordText - 1] = '\0';
        if (password)
            qstrncpy(passwordText, password, sizeof passwordText);
        std::memset(result, ' ', sizeof result - 1);
        result[sizeof result - 1] = '\0';
        return entry(op.data(), s.data(), u.data(), passwordText, result);
    }

    QStringList vaultRows()
    {
        backend::Error error;
        QStringList rows;
        const std::unique_ptr<backend::Session> session = server.connect();
        const std::unique_ptr<backend::Statement> st =
            session->prepare(QStringLiteral("select a003 from security020223"), error);
        while (st && st->step() == backend::Statement::Step::Row)
            rows << std::get<QString>(st->value(0));
        return rows;
    }

    static inline void *handle = nullptr;
    static inline Entry entry = nullptr;
    testing::SecurityServerFixture server{QStringLiteral(SENTREL_SCHEMA)};
    char passwordText[101];
    char result[401];
};

TEST_F(SentrelLibrary, ExportsOnlyItsEntryPoint)
{
    EXPECT_TRUE(dlsym(handle, "sentrel"));
    // Neither its own functions nor the linked-in platform layer are visible to
    // the host, whose own copies they would otherwise clash with.
    for (const char *hidden : {"_ZN6oracle7connectERK7QStringS2_S2_RNS_5ErrorE",
                               "_ZN10libsentrel14triple_encryptERK10QByteArrayRKNS_10CipherKeysERS0_"}) {
        EXPECT_FALSE(dlsym(handle, hidden)) << hidden;
    }
}

TEST_F(SentrelLibrary, AnswersOfTheCodeTable)
{
    const QByteArray notFound = gbk("查询不成功！SQLCODE：0|SQLERRTEXT：找不到记录！\r\n") + code("000140") + ' ';
    struct Case { const char *name; const char *operation; const char *server; const char *user;
                  const char *password; unsigned char answer; QByteArray message;
                  QByteArray passwordAfter = {}; };
    const Case cases[] = {
        {"case of a letter", "Verify", "orcl", "edis", nullptr, 0, code("000010")},
        {"empty operation", "", "orcl", "edis", nullptr, 0, code("000010")},
        {"nothing stored", "verify", "orcl", "edis", nullptr, 0, code("000120"), QByteArray(100, ' ')},
        {"store", "PassWorD", "orcl", "edis", "Db#2026", 1, gbk("设置密码成功！")},
        {"stored", "verify", "orcl", "edis", nullptr, 1, gbk("取密码成功！"), "Db#2026"},
        {"store again", "PassWorD", "orcl", "edis", "Db#2027", 1, gbk("设置密码成功！")},
        {"login", "LOGIN", "", "0101", "Doctor1", 1, gbk("查询成功！")},
        {"login trims", "LOGIN", "", " 0101  ", "Doctor1", 1, gbk("查询成功！")},
        {"wrong password", "LOGIN", "", "0101", "doctor1", 0, notFound},
        {"empty staff number", "LOGIN", "", "", "Doctor1", 0, notFound},
        {"uppercase digest", "LOGIN", "", "0202", "Nurse2", 0, notFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(c.operation, c.server, c.user, c.password), c.answer);
        EXPECT_EQ(QByteArray(result), c.message);
        if (!c.passwordAfter.isEmpty()) {
            EXPECT_EQ(QByteArray(passwordText), c.passwordAfter);
        }
    }
    ASSERT_EQ(call("verify", "orcl", "edis", nullptr), 1);
    EXPECT_EQ(QByteArray(passwordText), "Db#2027");
    EXPECT_EQ(vaultRows().size(), 1);
}

TEST_F(SentrelLibrary, StoringAgainReplacesTheRowAtTheServersTime)
{
    auto storeAt = [&](const char *time, const char *password) {
        ASSERT_TRUE(server.run({QStringLiteral("ALTER SYSTEM SET CLOCK = 'FIXED %1'").arg(QLatin1String(time))}))
            << server.error.text.toStdString();
        ASSERT_EQ(call("PassWorD", "orcl", "edis", password), 1);
    };
    storeAt("2026-03-01 08:30:00", "first");
    storeAt("2026-03-02 09:45:10", "second");
    backend::Error error;
    const std::unique_ptr<backend::Session> session = server.connect();
    const std::unique_ptr<backend::Statement> st =
        session->prepare(QStringLiteral("select to_char(a004, 'yyyy-mm-dd hh24:mi:ss') from security020223"), error);
    ASSERT_TRUE(st) << error.text.toStdString();
    ASSERT_EQ(st->step(), backend::Statement::Step::Row);
    EXPECT_EQ(std::get<QString>(st->value(0)), "2026-03-02 09:45:10");
    EXPECT_EQ(st->step(), backend::Statement::Step::Done);
    ASSERT_EQ(call("verify", "orcl", "edis", nullptr), 1);
    EXPECT_EQ(QByteArray(passwordText), "second");
}

TEST_F(SentrelLibrary, MissingArgumentAndResult)
{
    char password[101] = "Doctor1";
    char op[] = "LOGIN", user[] = "0101";
    EXPECT_EQ(entry(op, nullptr, user, password, result), 0);
    EXPECT_EQ(QByteArray(result), code("000020"));
    EXPECT_EQ(entry(op, nullptr, user, password, nullptr), 0);
}

TEST_F(SentrelLibrary, AccountThatCannotConnect)
{
    server.writeSettings(QStringLiteral("wrong-password"));
    for (const char *operation : {"verify", "PassWorD", "LOGIN"}) {
        EXPECT_EQ(call(operation, "orcl", "0101", "Doctor1"), 0);
        EXPECT_EQ(QByteArray(result), code("000040"));
    }
}

TEST_F(SentrelLibrary, FailedStoreCarriesTheDatabaseMessage)
{
    ASSERT_TRUE(server.run({QStringLiteral("drop table security020223")})) << server.error.text.toStdString();
    EXPECT_EQ(call("PassWorD", "orcl", "edis", "Db#2026"), 0);
    EXPECT_EQ(QByteArray(result), gbk("更新不成功！SQLCODE：-942|SQLERRTEXT：ORA-00942: table or view does not exist\r\n")
                                      + code("000130") + ' ');
}

} // namespace
} // namespace libsentrel
