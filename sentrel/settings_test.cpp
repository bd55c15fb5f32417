#include "sentrel/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    ASSERT_TRUE(loadSettings(write("security_account_password=x\ncipher_key1=a\ncipher_key2=b\n"),
                             settings, message));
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
