#include "sentrel/export.h"

#include "platform/base/gbk.h"
#include "sentrel/cipher.h"
#include "sentrel/md5.h"
#include "sentrel/security_testing.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace libsentrel {
namespace {

using testing::FakeSecurityServer;
using testing::Kind;

const CipherKeys kKeys{"edisvault1", "edissecure"};

QByteArray gbk(const char *utf8)
{
    return gbk::encode(QString::fromUtf8(utf8));
}

QByteArray code(const char *digits)
{
    return gbk("应用程序错误【错误代码：") + digits + gbk("】！");
}

QByteArray enciphered(const QByteArray &text)
{
    QByteArray hex;
    triple_encrypt(text, kKeys, hex);
    return hex;
}

// The library's settings in a private file, and a fake security server behind
// the connector; each test calls the export's work as the host would.
class SentrelCall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeSettings("security_account_password = Sec0nd2024\ncipher_key1 = edisvault1\n"
                      "cipher_key2 = edissecure\n");
        qputenv("SENTREL_SETTINGS", settingsFile().toLocal8Bit());
        server.staff = {{"0101", QString::fromLatin1(md5_hex("Doctor1"))}};
    }
    void TearDown() override { qunsetenv("SENTREL_SETTINGS"); }

    QString settingsFile() const { return dir.filePath("sentrel.conf"); }
    void writeSettings(const QByteArray &content, QFile::Permissions extra = {})
    {
        QFile file(settingsFile());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | extra);
    }

    unsigned char callRaw(const char *operation, const char *serverName, const char *user,
                          char *password, bool withResult = true)
    {
        std::memset(result, ' ', sizeof result);
        result[sizeof result - 1] = '\0';
        const Connector connector = [this](const QString &, const QString &u, const QString &pw,
                                           backend::Error &e) { return server.connect(u, pw, e); };
        return run_sentrel(operation, serverName, user, password, withResult ? result : nullptr, connector);
    }
    unsigned char call(const char *operation, const char *serverName, const char *user, const char *password)
    {
        qstrncpy(passwordText, password, sizeof passwordText);
        return callRaw(operation, serverName, user, passwordText);
    }
    unsigned char verify(const char *serverName, const char *user)
    {
        std::memset(passwordText, ' ', sizeof passwordText);
        passwordText[100] = '\0';
        return callRaw("verify", serverName, user, passwordText);
    }
    QByteArray message() const { return QByteArray(result); }

    QTemporaryDir dir;
    FakeSecurityServer server;
    char result[401];
    char passwordText[101];
};

TEST_F(SentrelCall, OperationIsMatchedExactlyBeforeAnythingElse)
{
    for (const char *operation : {"Verify", "PASSWORD", "login", "", "verify "}) {
        SCOPED_TRACE(operation);
        EXPECT_EQ(callRaw(operation, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(message(), code("000010"));
    }
    EXPECT_EQ(callRaw(nullptr, "s", "u", passwordText), 0);
    EXPECT_EQ(message(), code("000010"));
    EXPECT_EQ(server.connects, 0);
}

TEST_F(SentrelCall, MissingArgumentsAreRefusedWithoutConnecting)
{
    char password[101] = "x";
    const struct { const char *server; const char *user; char *password; } cases[] = {
        {nullptr, "u", password}, {"s", nullptr, password}, {"s", "u", nullptr}};
    for (const auto &c : cases) {
        EXPECT_EQ(callRaw("LOGIN", c.server, c.user, c.password), 0);
        EXPECT_EQ(message(), code("000020"));
    }
    // Without a result buffer there is nowhere to write: false, nothing else.
    EXPECT_EQ(callRaw("LOGIN", "", "0101", password, false), 0);
    EXPECT_EQ(server.connects, 0);
}

TEST_F(SentrelCall, InputsOverNinetyNineBytesAreRefused)
{
    const QByteArray tooLong(100, 'n');
    EXPECT_EQ(callRaw("verify", tooLong.constData(), "u", passwordText), 0);
    EXPECT_EQ(message(), code("000030"));
    EXPECT_EQ(call("PassWorD", "s", "u", tooLong.constData()), 0);
    EXPECT_EQ(message(), code("000030"));
    EXPECT_EQ(server.connects, 0);
    // The 100 blanks a caller passes as the "verify" password buffer are no input.
    EXPECT_EQ(call("PassWorD", QByteArray(99, 's').constData(), "u", "pw"), 1);
    EXPECT_EQ(verify(QByteArray(99, 's').constData(), "u"), 1);
}

TEST_F(SentrelCall, UnusableSettingsAreAnErrorOfTheirOwn)
{
    writeSettings("security_account_password = Sec0nd2024\n", QFile::ReadOther);
    EXPECT_EQ(call("LOGIN", "", "0101", "Doctor1"), 0);
    EXPECT_TRUE(message().endsWith(code("000035") + ' ')) << message().toStdString();
    qputenv("SENTREL_SETTINGS", dir.filePath("none.conf").toLocal8Bit());
    EXPECT_EQ(call("LOGIN", "", "0101", "Doctor1"), 0);
    EXPECT_TRUE(message().endsWith(code("000035") + ' '));
    EXPECT_EQ(server.connects, 0);
}

TEST_F(SentrelCall, EveryOperationReportsAFailedConnection)
{
    server.password = "changed";
    for (const char *operation : {"verify", "PassWorD", "LOGIN"}) {
        EXPECT_EQ(call(operation, "s", "u", "pw"), 0);
        EXPECT_EQ(message(), code("000040"));
    }
    EXPECT_EQ(server.openSessions, 0);
}

TEST_F(SentrelCall, StoredPasswordComesBackFromVerify)
{
    ASSERT_EQ(call("PassWorD", "orcl", "edis", "Db#2026"), 1);
    EXPECT_EQ(message(), gbk("设置密码成功！"));
    ASSERT_EQ(server.vault.size(), 1u);
    EXPECT_EQ(server.vault[0].a001, QString::fromLatin1(enciphered("orcl")));
    EXPECT_EQ(server.vault[0].a002, QString::fromLatin1(enciphered("edis")));
    EXPECT_EQ(server.vault[0].a003, QString::fromLatin1(enciphered("Db#2026")));

    ASSERT_EQ(verify("orcl", "edis"), 1);
    EXPECT_EQ(QByteArray(passwordText), "Db#2026");
    EXPECT_EQ(message(), gbk("取密码成功！"));

    // A second store replaces the pair's row.
    server.now = server.now.addDays(1);
    ASSERT_EQ(call("PassWorD", "orcl", "edis", gbk("新密码").constData()), 1);
    ASSERT_EQ(server.vault.size(), 1u);
    EXPECT_EQ(server.vault[0].a004, server.now);
    ASSERT_EQ(verify("orcl", "edis"), 1);
    EXPECT_EQ(QByteArray(passwordText), gbk("新密码"));
    EXPECT_EQ(server.openSessions, 0);
}

TEST_F(SentrelCall, VerifyFailsAloneWithCode120)
{
    server.vault.push_back({QString::fromLatin1(enciphered("orcl")), QString::fromLatin1(enciphered("edis")),
                            {}, {}});
    struct Case { const char *name; QString a003; };
    const Case cases[] = {
        {"no row", "unused"},
        {"wrong length", "0123456789abcde"},
        {"not whole blocks", QString::fromLatin1(enciphered("Db#2026")) + "00"},
        {"over 99 bytes", QString::fromLatin1(enciphered(QByteArray(120, 'p')))},   // comes back whole
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.vault[0].a003 = c.a003;
        EXPECT_EQ(verify(std::strcmp(c.name, "no row") == 0 ? "other" : "orcl", "edis"), 0);
        EXPECT_EQ(message(), code("000120"));
        EXPECT_EQ(QByteArray(passwordText), QByteArray(100, ' '));
    }
    server.failures[Kind::Fetch] = {942, "ORA-00942: table or view does not exist"};
    server.vault[0].a003 = QString::fromLatin1(enciphered("Db#2026"));
    EXPECT_EQ(verify("orcl", "edis"), 0);
    EXPECT_EQ(message(), code("000120"));
}

TEST_F(SentrelCall, VerifyTrimsWhiteSpaceAroundTheStoredText)
{
    server.vault.push_back({QString::fromLatin1(enciphered("orcl")), QString::fromLatin1(enciphered("edis")),
                            "\t" + QString::fromLatin1(enciphered("Db#2026")) + "\r\n", {}});
    ASSERT_EQ(verify("orcl", "edis"), 1);
    EXPECT_EQ(QByteArray(passwordText), "Db#2026");
}

TEST_F(SentrelCall, FailedStoreKeepsTheOldRowAndAddsCode130)
{
    const QByteArray tail = "\r\n" + code("000130") + ' ';
    struct Case { Kind failing; const char *message; };
    const Case cases[] = {
        {Kind::Delete, "更新不成功！SQLCODE：-54|SQLERRTEXT：ORA-00054: resource busy"},
        {Kind::Insert, "更新不成功！SQLCODE：-54|SQLERRTEXT：ORA-00054: resource busy"},
        {Kind::Commit, "更新不成功！SQLCODE：-54|SQLERRTEXT：ORA-00054: resource busy"},
    };
    ASSERT_EQ(call("PassWorD", "orcl", "edis", "old"), 1);
    for (const Case &c : cases) {
        server.failures = {{c.failing, {54, "ORA-00054: resource busy"}}};
        EXPECT_EQ(call("PassWorD", "orcl", "edis", "new"), 0);
        EXPECT_EQ(message(), gbk(c.message) + tail);
        server.failures.clear();
        ASSERT_EQ(server.vault.size(), 1u);
        ASSERT_EQ(verify("orcl", "edis"), 1);
        EXPECT_EQ(QByteArray(passwordText), "old");
        EXPECT_EQ(server.openSessions, 0);
    }
}

TEST_F(SentrelCall, StoreRefusesAPasswordTheCipherCannotGiveBack)
{
    // The middle cipher stage of "pw8" holds a zero byte.
    EXPECT_EQ(call("PassWorD", "orcl", "edis", "pw8"), 0);
    EXPECT_TRUE(message().endsWith("\r\n" + code("000130") + ' '));
    EXPECT_TRUE(server.vault.empty());
}

TEST_F(SentrelCall, LoginChecksTheDigestOfThePassword)
{
    const QByteArray notFound = gbk("查询不成功！SQLCODE：0|SQLERRTEXT：找不到记录！\r\n") + code("000140") + ' ';
    server.staff.push_back({"0202", QString::fromLatin1(md5_hex("Nurse2").toUpper())});
    struct Case { const char *user; const char *password; bool ok; };
    const Case cases[] = {
        {"0101", "Doctor1", true},
        {"  0101 ", "Doctor1", true},     // the statement trims the staff number
        {"0101", "doctor1", false},
        {"", "Doctor1", false},
        {"0202", "Nurse2", false},        // an uppercase digest never matches
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(call("LOGIN", "", c.user, c.password), c.ok ? 1 : 0);
        EXPECT_EQ(message(), c.ok ? gbk("查询成功！") : notFound);
    }
    server.failures[Kind::CheckLogin] = {942, "ORA-00942: table or view does not exist"};
    EXPECT_EQ(call("LOGIN", "", "0101", "Doctor1"), 0);
    EXPECT_EQ(message(), gbk("查询不成功！SQLCODE：-942|SQLERRTEXT：ORA-00942: table or view does not exist\r\n")
                             + code("000140") + ' ');
    EXPECT_EQ(server.openSessions, 0);
    EXPECT_TRUE(server.vault.empty());
}

TEST_F(SentrelCall, LongDatabaseTextsAreCutOnACharacterBoundary)
{
    // 70 bytes of "x" and two-byte characters end in half a character, which goes.
    server.failures[Kind::CheckLogin] = {20001, "x" + QString(300, u'错')};
    EXPECT_EQ(call("LOGIN", "", "0101", "Doctor1"), 0);
    EXPECT_EQ(message(), gbk("查询不成功！SQLCODE：-20001|SQLERRTEXT：x") + gbk(QString(34, u'错').toUtf8())
                             + "\r\n" + code("000140") + ' ');
}

} // namespace
} // namespace libsentrel
