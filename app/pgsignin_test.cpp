#include "app/connectionsettings.h"
#include "app/program.h"
#include "app/startup_testing.h"
#include "platform/host/settings/storedconnection.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/connect.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/pgcluster.h"
#include "zivuz/rights/windowrights.h"
#include "zivuz/signin/w_dbconnect.h"
#include "zivuz/signin/w_login.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace app {
namespace {

const QString kAccount = QStringLiteral("edis");
const QString kAccountPassword = QStringLiteral("Ward-db-2026");
const QString kUserPassword = QStringLiteral("Demo-2026");

// A department on a PostgreSQL server as its administrator sets it up: the
// server's administrator makes the database and its owner, `orasql --init`
// makes it ready and names it "ward" in the server directory, and the demo's
// tables and a small department's data go in. Nothing of the program's
// connection settings is stored yet.
class PgSignIn : public oracle::testing::PgClusterTest
{
protected:
    void SetUp() override
    {
        PgClusterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        qputenv("EDIS_SERVER_DIRECTORY", folder.filePath(QStringLiteral("servers.ini")).toUtf8());
        static int made = 0;
        const QString database = QStringLiteral("signin%1").arg(++made);
        QString why;
        ASSERT_TRUE(cluster().createOwnedDatabase(database, kAccount, kAccountPassword, why)) << why.toStdString();
        initialise(database);
        if (HasFatalFailure())
            return;

        backend::Error error;
        auto session = oracle::connect(QStringLiteral("ward"), kAccount, kAccountPassword, error);
        ASSERT_TRUE(session) << error.text.toStdString();
        ASSERT_TRUE(testing::buildSmallDemo(*session, kUserPassword, error)) << error.text.toStdString();

        testing::forgetConnections();
        host::HostConfiguration config = host::HostConfiguration::defaults();
        config.programFolder = folder.filePath(QStringLiteral("program"));
        config.settingsKeyFile = folder.filePath(QStringLiteral("settings.key"));
        QString message;
        ASSERT_TRUE(host::gnv_app.of_init(config, message)) << message.toStdString();
    }

    void TearDown() override
    {
        rt::testing::clearWhenOpened();
        if (host::w_main *frame = host::w_main::current())
            frame->close();
        QCoreApplication::processEvents();
        DatabaseConnections::disconnectAll();
        zivuz::login = zivuz::str_login();
        QString message;
        host::gnv_app.of_init(host::HostConfiguration::defaults(), message);
        qunsetenv("EDIS_SERVER_DIRECTORY");
    }

    // orasql --init, its password from a file only this user reads.
    void initialise(const QString &database)
    {
        const QString pw = folder.filePath(QStringLiteral("pw"));
        QFile f(pw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(kAccountPassword.toUtf8() + '\n');
        f.close();
        QProcess orasql;
        orasql.setProcessChannelMode(QProcess::MergedChannels);
        orasql.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../platform/oracle/orasql"),
                     {QStringLiteral("--init"), QStringLiteral("postgresql:") + cluster().conninfo(database),
                      QStringLiteral("-u"), kAccount, QStringLiteral("-p"), pw, QStringLiteral("--name"),
                      QStringLiteral("ward")});
        ASSERT_TRUE(orasql.waitForFinished(60000));
        QFile::remove(pw);
        ASSERT_EQ(orasql.exitCode(), 0) << orasql.readAll().toStdString();
    }

    // Answers the connection dialog with the server's name and the account,
    // as a user types them.
    static void answerConnectionDialog(const QString &password)
    {
        rt::testing::whenOpened(QStringLiteral("w_dbconnect"), [password](rt::Window &w) {
            auto &dialog = static_cast<zivuz::w_dbconnect &>(w);
            dialog.sle_servername.setText(QStringLiteral("ward"));
            dialog.sle_logid.setText(kAccount);
            dialog.sle_logpassword.setText(password);
            rt::testing::click(dialog.cb_ok);
            if (dialog.isOpen())
                rt::testing::pressKey(dialog, Qt::Key_Escape);
        });
    }

    // Signs the demo's administrator in, as a user types it.
    static void answerSignIn(const QString &password)
    {
        rt::testing::whenOpened(QStringLiteral("w_login"), [password](rt::Window &w) {
            auto &window = static_cast<zivuz::w_login &>(w);
            rt::testing::typeText(window.sle_yh, QStringLiteral("0001"));
            rt::testing::pressKey(window.sle_yh, Qt::Key_Return);
            rt::testing::typeText(window.sle_mm, password);
            rt::testing::pressKey(window.sle_mm, Qt::Key_Return);
            if (window.isOpen())
                rt::testing::click(window.cb_exit);
        });
    }

    // Starts the program as a workstation does, the demo's administrator
    // signing in, and checks that the frame opened for that user.
    void startsToTheFrame()
    {
        answerSignIn(kUserPassword);
        testing::FakeWindows windows;
        Options options;
        Program program(options, &windows);
        EXPECT_EQ(program.start(), -1);
        ASSERT_NE(host::w_main::current(), nullptr) << "the frame did not open";
        EXPECT_EQ(zivuz::login.userid, QStringLiteral("0001"));
    }

    QTemporaryDir folder;
    rt::testing::FakeServices services;
};

// The program starts with nothing stored: the connection dialog takes the
// PostgreSQL entry, the sign-in checks the user against the department's
// tables there, and the frame opens on it.
TEST_F(PgSignIn, TheConnectionDialogAndTheSignInReachTheFrame)
{
    answerConnectionDialog(kAccountPassword);
    startsToTheFrame();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(host::sqlca.isConnected());
    // the user's rights, read there by a data window, offer the frame's menus
    EXPECT_TRUE(zivuz::UserRights::ofSignedInUser(host::sqlca).grants(QStringLiteral("m_jzrcfstj")))
        << host::sqlca.sqlErrText().toStdString();
    // what the dialog stored is the entry's name, and the next start reads it
    host::n_cst_tr again;
    ASSERT_EQ(host::storedconnection::read(again, host::gnv_app.of_getappkey(), QStringLiteral("sqlca"), host::gs_key),
              host::storedconnection::Outcome::Read);
    EXPECT_EQ(again.serverName(), QStringLiteral("ward"));
    EXPECT_EQ(again.connect(), 0) << again.sqlErrText().toStdString();
    again.disconnect();
}

// What edis-connection stores for the entry signs in as the dialog's does; a
// wrong password is refused with Oracle's code and stores nothing.
TEST_F(PgSignIn, StoredSettingsOfTheEntryLeadToTheFrame)
{
    host::n_cst_tr trans;
    trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
    trans.setServerName(QStringLiteral("ward"));
    trans.setLogId(kAccount);
    trans.setLogPass(QStringLiteral("wrong"));
    QString message;
    EXPECT_FALSE(storeConnectionSettings(trans, QStringLiteral("sqlca"), message));
    EXPECT_TRUE(message.contains(QStringLiteral("ORA-01017"))) << message.toStdString();
    trans.setLogPass(kAccountPassword);
    ASSERT_TRUE(storeConnectionSettings(trans, QStringLiteral("sqlca"), message)) << message.toStdString();

    startsToTheFrame();
}

// edis-connection as an administrator runs it on a workstation, with the
// host configuration this test's program reads and a configuration folder
// of its own: the password only in its environment.
class PgEdisConnection : public PgSignIn
{
protected:
    struct Run {
        int exitCode = -1;
        QByteArray output;
    };

    Run storeWith(const QString &password)
    {
        const QString conf = folder.filePath(QStringLiteral("edis.conf"));
        if (!QFile::exists(conf)) {
            QFile f(conf);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            f.write("program_folder = " + folder.filePath(QStringLiteral("program")).toUtf8() + "\nsettings_key_file = "
                    + folder.filePath(QStringLiteral("settings.key")).toUtf8() + '\n');
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("EDIS_CONFIG"), conf);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("EDIS_ORACLE_PASSWORD"), password);
        arguments = {QStringLiteral("--server"), QStringLiteral("ward"), QStringLiteral("--user"), kAccount};
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/edis-connection"), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        return {program.exitCode(), program.readAll()};
    }

    QString registryFile() const { return folder.filePath(QStringLiteral("config/edis/registry.ini")); }

    // What edis-connection stored, read as the program reads it at start-up.
    host::storedconnection::Outcome readStored(host::n_cst_tr &trans)
    {
        const QSettings stored(registryFile(), QSettings::IniFormat);
        services.registry.values.clear();
        for (const QString &key : stored.allKeys())
            services.registry.values.insert(key, stored.value(key).toString());
        return host::storedconnection::read(trans, host::gnv_app.of_getappkey(), QStringLiteral("sqlca"), host::gs_key);
    }

    // Every file in the test's folder, the settings among them, without the text.
    void expectNowhereOnDisk(const QByteArray &text)
    {
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            EXPECT_FALSE(f.readAll().contains(text)) << f.fileName().toStdString();
        }
    }

    QStringList arguments;
};

// The program stores the PostgreSQL entry only when its account connects
// with the password: a wrong one is refused with Oracle's code and stores
// nothing, nor replaces settings stored before. The password is never on its
// command line, in what it writes or in the settings in the clear.
TEST_F(PgEdisConnection, StoresTheEntryOnlyWithTheRightPassword)
{
    const Run wrong = storeWith(QStringLiteral("Not-the-password"));
    EXPECT_EQ(wrong.exitCode, 1) << wrong.output.toStdString();
    EXPECT_TRUE(wrong.output.contains("ORA-01017")) << wrong.output.toStdString();
    EXPECT_FALSE(QFile::exists(registryFile()));
    host::n_cst_tr nothing;
    EXPECT_EQ(readStored(nothing), host::storedconnection::Outcome::NothingStored);

    const Run right = storeWith(kAccountPassword);
    ASSERT_EQ(right.exitCode, 0) << right.output.toStdString();
    EXPECT_FALSE(right.output.contains(kAccountPassword.toUtf8())) << right.output.toStdString();
    EXPECT_FALSE(arguments.join(QLatin1Char(' ')).contains(kAccountPassword));
    host::n_cst_tr stored;
    ASSERT_EQ(readStored(stored), host::storedconnection::Outcome::Read);
    EXPECT_EQ(stored.serverName(), QStringLiteral("ward"));
    EXPECT_EQ(stored.logId(), kAccount);
    EXPECT_EQ(stored.connect(), 0) << stored.sqlErrText().toStdString();
    stored.disconnect();
    expectNowhereOnDisk(kAccountPassword.toUtf8());

    QFile before(registryFile());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray settings = before.readAll();
    const Run again = storeWith(QStringLiteral("Not-the-password"));
    EXPECT_EQ(again.exitCode, 1) << again.output.toStdString();
    EXPECT_FALSE(again.output.contains("Not-the-password")) << again.output.toStdString();
    QFile after(registryFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), settings);
}

} // namespace
} // namespace app
