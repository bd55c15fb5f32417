#pragma once

// For the tests of the sign-in windows and functions: a server file with the
// framework tables and the seed's parameters and groups, sqlca and sqlca2
// connected to it, the host's globals set for system 1, and the service fakes.

#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/securityserver.h"
#include "platform/testing/testserver.h"
#include "zivuz/signin/str_login.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace zivuz::testing {

// The repository's db folder, as the build names it.
inline QString dbFolder()
{
    return QStringLiteral(EDIS_DB_DIR);
}

class SigninTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ready && server.runScript(dbFolder() + QStringLiteral("/seed/parameters.sql"))
                    && server.runScript(dbFolder() + QStringLiteral("/seed/rights.sql")))
            << server.error.text.toStdString();
        for (host::n_cst_tr *trans : {&host::sqlca, &host::sqlca2})
            connect(*trans);
        host::gi_xtxh = 1;
        login = str_login();
        login.xtxh = 1;
        login.database = QStringLiteral("ORACLE");
    }

    void TearDown() override
    {
        rt::testing::clearWhenOpened();
        for (rt::Window *w : rt::openWindows())
            w->close();
        QCoreApplication::processEvents();
        for (host::n_cst_tr *trans : {&host::sqlca, &host::sqlca2})
            if (trans->of_isconnected())
                trans->of_disconnect();
        login = str_login();
        if (security)
            qunsetenv("SENTREL_SETTINGS");
    }

    // Points the host at the native library as built, over a security server
    // of its own (the tables of db/schema/security.sql), for an institution
    // and the vault hospital of the deployment.
    void useSentrel(const QString &institution = QString(), const QString &vaultHospital = QString())
    {
        security = std::make_unique<libsentrel::testing::SecurityServerFixture>(dbFolder()
                                                                                + QStringLiteral("/schema/security.sql"));
        ASSERT_TRUE(security->ready) << security->error.text.toStdString();
        qputenv("SENTREL_SETTINGS", security->settingsFile.toLocal8Bit());
        host::HostConfiguration config = host::HostConfiguration::defaults();
        config.programFolder = folder.filePath(QStringLiteral("program"));
        config.settingsKeyFile = folder.filePath(QStringLiteral("settings.key"));
        config.systemNumber = QStringLiteral("1");
        config.institution = institution;
        config.vaultHospital = vaultHospital;
        config.sentrelLibrary = QCoreApplication::applicationDirPath() + QStringLiteral("/../sentrel/libsentrel.so");
        QString message;
        ASSERT_TRUE(host::gnv_app.of_init(config, message)) << message.toStdString();
    }

    void connect(host::n_cst_tr &trans) const
    {
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(server.path);
        trans.setLogId(QStringLiteral("sentrel"));
        trans.setLogPass(QString::fromLatin1(libsentrel::testing::SecurityServerFixture::kAccountPassword));
        trans.setAutoCommit(false);
        ASSERT_EQ(trans.connect(), 0) << trans.sqlErrText().toStdString();
    }

    // Fixes the server's clock ("2026-12-26 10:00:00"); sqlca connects again,
    // since a session reads the clock when it starts.
    void fixClock(const char *at)
    {
        run({QStringLiteral("ALTER SYSTEM SET CLOCK = 'FIXED %1'").arg(QLatin1String(at))});
        host::sqlca.of_disconnect();
        connect(host::sqlca);
    }

    static QDateTime at(const char *text)
    {
        if (!*text)
            return {};
        QDateTime dt = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        dt.setTimeSpec(Qt::UTC);
        return dt;
    }

    // Statements that must succeed, committed, on a session of their own.
    void run(const QStringList &statements)
    {
        ASSERT_TRUE(server.run(statements)) << server.error.text.toStdString();
    }

    // Rows of a query as text, values joined by "|", NULL as "~".
    QStringList rows(const QString &sql)
    {
        auto session = server.connect();
        if (!session)
            return {QStringLiteral("no session: ") + server.error.text};
        backend::Error error;
        const QStringList out = oracle::testing::TestServer::rows(*session, sql, {}, error);
        EXPECT_TRUE(error.ok()) << error.text.toStdString();
        return out;
    }

    // The texts of the message boxes shown so far.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const rt::MessageBoxRequest &r : services.messageBox.shown)
            texts << r.title + QLatin1Char('|') + r.text;
        return texts;
    }

    // The main database: the framework tables, the seed's parameters and groups.
    libsentrel::testing::SecurityServerFixture server{dbFolder() + QStringLiteral("/schema/framework.sql")};
    rt::testing::FakeServices services;
    QTemporaryDir folder;
    std::unique_ptr<libsentrel::testing::SecurityServerFixture> security;
};

} // namespace zivuz::testing
