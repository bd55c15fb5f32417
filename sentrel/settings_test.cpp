#include "sentrel/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace libsentrel {
namespace {

class SettingsFile : public ::testing::Test
{
protected:
    QString write(const QByteArray &content, QFile::Permissions permissions =
                                                 QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = dir.filePath("sentrel.conf");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    QTemporaryDir dir;
};

const QByteArray kComplete = "# security account\n"
                             "security_server = /srv/edis/security.db\n"
                             "security_account_password=Sec0nd2024\n"
                             "\n"
                             "cipher_key1 = edisvault1\n"
                             "cipher_key2 = edissecure\n";

TEST_F(SettingsFile, ReadsTheFourSettings)
{
    Settings settings;
    QString message;
    ASSERT_TRUE(loadSettings(write(kComplete), settings, message)) << message.toStdString();
    EXPECT_EQ(settings.server, "/srv/edis/security.db");
    EXPECT_EQ(settings.accountPassword, "Sec0nd2024");
    EXPECT_EQ(settings.keys.key1, "edisvault1");
    EXPECT_EQ(settings.keys.key2, "edissecure");
}

TEST_F(SettingsFile, ServerDefaultsToTheSecurityService)
{
    Settings settings;
    QString message;
    ASSERT_TRUE(loadSettings(write("security_account_password=x\ncipher_key1=edisvault1\ncipher_key2=edissecure\n"),
                             settings, message))
        << message.toStdString();
    EXPECT_EQ(settings.server, "security");
}

TEST_F(SettingsFile, RefusesWhatItCannotTrust)
{
    struct Case { const char *name; QByteArray content; QFile::Permissions permissions; const char *says; };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    const Case cases[] = {
        {"group can read", kComplete, owner | QFile::ReadGroup, "只能由其所有者读写"},
        {"others can read", kComplete, owner | QFile::ReadOther, "只能由其所有者读写"},
        {"missing key", "security_account_password=x\ncipher_key1=a\n", owner, "cipher_key2"},
        {"unknown name", kComplete + "cipher_key3 = c\n", owner, "第7行"},
        {"no equals sign", "security_account_password\n", owner, "第1行"},
        // the second of two lines would win unseen
        {"a setting given twice", kComplete + "security_account_password = Other2024x\n", owner,
         "第7行重复设置security_account_password"},
        {"a short first key", "security_account_password=x\ncipher_key1=edisvaul\ncipher_key2=edissecure\n", owner,
         "cipher_key1不足10个字符"},
        {"a short second key", "security_account_password=x\ncipher_key1=edisvault1\ncipher_key2=急诊科钥匙一二三四\n",
         owner, "cipher_key2不足10个字符"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.accountPassword = "kept";
        QString message;
        EXPECT_FALSE(loadSettings(write(c.content, c.permissions), settings, message));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(settings.accountPassword, "kept");
    }
}

TEST_F(SettingsFile, OnlyTheUsersOwnRegularFileIsRead)
{
    // Each is refused from the file opened, at once: a FIFO with no writer
    // would hold a blocking open for ever.
    struct Case { const char *name; std::function<QString()> make; const char *says; };
    const Case cases[] = {
        {"a link to a private file",
         [&] {
             const QString link = dir.filePath("link.conf");
             QFile::link(write(kComplete), link);
             return link;
         },
         "不能是符号链接"},
        {"a FIFO",
         [&] {
             const QString fifo = dir.filePath("fifo.conf");
             ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
             return fifo;
         },
         "不是普通文件"},
        {"a folder",
         [&] {
             QDir(dir.path()).mkdir("folder.conf");
             ::chmod(QFile::encodeName(dir.filePath("folder.conf")).constData(), 0700);
             return dir.filePath("folder.conf");
         },
         "不是普通文件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        QString message;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(loadSettings(c.make(), settings, message));
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
    }
}

TEST_F(SettingsFile, AnotherUsersFileIsRefused)
{
    const QString path = write(kComplete);
    if (::chown(QFile::encodeName(path).constData(), ::geteuid() + 1, uid_t(-1)) != 0)
        GTEST_SKIP() << "only the superuser can give a file away";
    Settings settings;
    QString message;
    EXPECT_FALSE(loadSettings(path, settings, message));
    EXPECT_TRUE(message.contains(QStringLiteral("不属于当前用户"))) << message.toStdString();
}

TEST_F(SettingsFile, MissingFileIsAnError)
{
    Settings settings;
    QString message;
    EXPECT_FALSE(loadSettings(dir.filePath("none.conf"), settings, message));
    EXPECT_FALSE(message.isEmpty());
}

TEST(SettingsPath, EnvironmentFirstElseBesideTheLibrary)
{
    const QByteArray saved = qgetenv("SENTREL_SETTINGS");
    qputenv("SENTREL_SETTINGS", "/etc/edis/sentrel.conf");
    EXPECT_EQ(settingsPath(), "/etc/edis/sentrel.conf");
    qunsetenv("SENTREL_SETTINGS");
    EXPECT_TRUE(settingsPath().endsWith("/sentrel.conf"));
    if (!saved.isNull())
        qputenv("SENTREL_SETTINGS", saved);
}

} // namespace
} // namespace libsentrel
