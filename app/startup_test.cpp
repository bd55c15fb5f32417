#include "app/startup.h"
#include "app/startup_testing.h"
#include "db/demo/demo_database.h"
#include "platform/host/windows/w_main.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/signin/w_dbconnect.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace app {
namespace {

using testing::FakeWindows;
using testing::kKey;
using testing::storeConnection;

class StartupOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing::forgetConnections();
        host::gs_key = kKey;
        host::gi_xtxh = 3;
        host::gs_xtmc = QStringLiteral("澜星医务平台");
        host::gs_appversion = QStringLiteral("1.0.0");
        windows.registered = {QStringLiteral("w_dbconnect"), QStringLiteral("w_login")};
        auto session = server.connect();
        backend::Error error;
        ASSERT_TRUE(demo::runSqlFile(*session, QStringLiteral(EDIS_DB_DIR "/schema/upgrade.sql"), error))
            << error.text.toStdString();
    }
    void TearDown() override
    {
        if (host::w_main *frame = host::w_main::current())
            frame->close();
        QCoreApplication::processEvents();
        DatabaseConnections::disconnectAll();
        zivuz::login = zivuz::str_login();
    }
    void storeSqlca(const QString &password = QString::fromLatin1(oracle::testing::kPassword))
    {
        storeConnection(QStringLiteral("sqlca"), server.path, password);
    }
    // A program file of this system in the store, of that version.
    void storeProgramFile(const char *version)
    {
        auto session = server.connect();
        oracle::testing::TestServer::run(
            *session, {QStringLiteral("INSERT INTO filetable (xtmc, filegroupid, filename, version, filesize) "
                                      "VALUES ('澜星医务平台', '程序更新', 'edis-setup.exe', '%1', 10)")
                           .arg(QLatin1String(version))
                           .toUtf8()
                           .constData()});
    }

    rt::testing::FakeServices services;
    oracle::testing::TestServer server;
    FakeWindows windows;
};

TEST_F(StartupOrder, StoredSettingsLeadStraightToTheSignInAndTheFrame)
{
    storeSqlca();
    Startup startup(windows);
    const Startup::Result result = startup.run();
    ASSERT_TRUE(result.running) << result.reason.toStdString();
    // The system number reached the record before the sign-in window opened.
    EXPECT_EQ(windows.journal, QStringList{QStringLiteral("w_login system 3")});
    ASSERT_NE(startup.frame(), nullptr);
    EXPECT_EQ(startup.frame(), host::w_main::current());
    EXPECT_EQ(startup.frame()->menu(), &startup.menu().bar());
    EXPECT_EQ(zivuz::login.xtmc, QStringLiteral("澜星医务平台"));
    EXPECT_EQ(zivuz::login.database, QStringLiteral("ORACLE"));
}

TEST_F(StartupOrder, NothingStoredAsksTheConnectionDialogFirst)
{
    windows.connectDialog = [&](host::n_cst_tr &trans) { return testing::connectTo(trans, server.path); };
    Startup startup(windows);
    ASSERT_TRUE(startup.run().running);
    EXPECT_EQ(windows.journal,
              (QStringList{QStringLiteral("w_dbconnect sqlca"), QStringLiteral("w_login system 3")}));
}

// The first start has nothing stored: the real connection dialog connects
// sqlca and stores its settings, and the next start reads them without it.
TEST_F(StartupOrder, TheConnectionDialogStoresWhatTheNextStartReads)
{
    rt::testing::whenOpened(QStringLiteral("w_dbconnect"), [&](rt::Window &window) {
        auto &dialog = dynamic_cast<zivuz::w_dbconnect &>(window);
        rt::testing::click(dialog.cb_advanced);
        rt::testing::typeText(dialog.sle_servername, server.path);
        rt::testing::typeText(dialog.sle_logid, QString::fromLatin1(oracle::testing::kUser));
        rt::testing::typeText(dialog.sle_logpassword, QString::fromLatin1(oracle::testing::kPassword));
        rt::testing::click(dialog.cb_ok);
        if (dialog.isOpen())
            rt::testing::click(dialog.cb_cancel);
    });
    windows.registered = {QStringLiteral("w_login")};
    services.registry.values.clear();
    {
        Startup first(windows);
        const Startup::Result result = first.run();
        ASSERT_TRUE(result.running) << result.reason.toStdString()
                                    << (services.messageBox.shown.isEmpty()
                                            ? std::string()
                                            : services.messageBox.shown.last().text.toStdString());
        EXPECT_EQ(host::sqlca.serverName(), server.path);
        TearDown();
    }
    // A second dialog would be a stand-in now, and show.
    windows.missing = {QStringLiteral("w_dbconnect")};
    Startup second(windows);
    ASSERT_TRUE(second.run().running);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    EXPECT_EQ(windows.journal, (QStringList{QStringLiteral("w_login system 3"), QStringLiteral("w_login system 3")}));
}

TEST_F(StartupOrder, ARefusedConnectionThatIsCancelledEndsBeforeTheSignIn)
{
    storeSqlca(QStringLiteral("wrong"));
    Startup startup(windows);
    const Startup::Result result = startup.run();
    EXPECT_FALSE(result.running);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(windows.journal, QStringList{QStringLiteral("w_dbconnect sqlca")});
    EXPECT_EQ(host::w_main::current(), nullptr);
}

TEST_F(StartupOrder, LeavingTheSignInEndsTheProgram)
{
    storeSqlca();
    windows.signInAnswer = -1;
    Startup startup(windows);
    const Startup::Result result = startup.run();
    EXPECT_FALSE(result.running);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(host::w_main::current(), nullptr);
}

TEST_F(StartupOrder, WithoutTheSignInWindowAStandInEndsTheStartUp)
{
    storeSqlca();
    windows.missing = {QStringLiteral("w_login")};
    Startup startup(windows);
    const Startup::Result result = startup.run();
    EXPECT_FALSE(result.running);
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("w_login")));
    EXPECT_EQ(host::w_main::current(), nullptr);
}

// The upgrade window runs between the sign-in and the frame, only when a
// stored program file of this system has another version than the running one.
TEST_F(StartupOrder, TheUpgradeWindowRunsOnlyForAnotherVersion)
{
    struct Case
    {
        const char *stored;
        bool endsProgram;
        QStringList journal;
        bool frame;
    };
    const Case cases[] = {
        {"", false, {"w_login system 3"}, true},
        {"1.0.0", false, {"w_login system 3"}, true},
        {"1.0.1", false, {"w_login system 3", "w_upgradeprogram", "waited for w_upgradeprogram"}, true},
        {"1.0.1", true, {"w_login system 3", "w_upgradeprogram", "waited for w_upgradeprogram"}, false},
    };
    storeSqlca();
    windows.registered << QStringLiteral("w_upgradeprogram");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.endsProgram ? " ends" : ""));
        auto session = server.connect();
        oracle::testing::TestServer::run(*session, {"DELETE FROM filetable"});
        if (*c.stored)
            storeProgramFile(c.stored);
        windows.journal.clear();
        windows.upgradeEndsProgram = c.endsProgram;
        Startup startup(windows);
        const Startup::Result result = startup.run();
        EXPECT_EQ(windows.journal, c.journal);
        EXPECT_EQ(result.running, c.frame);
        EXPECT_EQ(host::w_main::current() != nullptr, c.frame);
        TearDown();
    }
}

} // namespace
} // namespace app
