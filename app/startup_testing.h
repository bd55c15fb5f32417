#pragma once

// Test support for the start-up: a server file, stored connection settings
// and a window opener that stands in for the framework's windows.

#include "app/windowopener.h"
#include "db/demo/demo_database.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/settings/settingscipher.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/testserver.h"
#include "zivuz/signin/str_login.h"

#include <QSet>
#include <QStringList>

#include <functional>

namespace app::testing {

inline const QString kKey = QStringLiteral("a-key-of-this-installation");

// Writes a transaction's settings as the connection dialog does.
inline void storeConnection(const QString &path, const QString &server, const QString &password,
                            const QString &key = kKey)
{
    const QString registryKey = host::gnv_app.of_getappkey() + QStringLiteral("\\Database\\") + path;
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("DBMS"), QStringLiteral("O84 Oracle8/8i")},
        {QStringLiteral("LogID"), QString::fromLatin1(oracle::testing::kUser)},
        {QStringLiteral("LogPassWord"), password},
        {QStringLiteral("ServerName"), server},
        {QStringLiteral("DBParm"), QStringLiteral("CommitOnDisconnect='No'")},
        {QStringLiteral("AutoCommit"), QStringLiteral("0")},
    };
    for (const auto &[name, value] : values)
        rt::registrySet(registryKey, name, host::settingscipher::encipher(value, key));
}

// The framework's windows of the start-up as fakes: each open is written to
// the journal ("w_dbconnect sqlca"), and each window answers as the test says.
// Classes it does not fake (w_main) are opened for real.
class FakeWindows : public WindowOpener
{
public:
    QSet<QString> registered;      // the fake classes that are "there"
    QSet<QString> missing;         // classes that are not, even where the library has them
    QStringList journal;
    // The connection dialog: the answer for the transaction it is given.
    std::function<bool(host::n_cst_tr &)> connectDialog = [](host::n_cst_tr &) { return false; };
    double signInAnswer = 1;
    QString signInUser = QStringLiteral("0001");   // who signs in
    bool upgradeEndsProgram = false;

    bool isRegistered(const QString &className) const override
    {
        if (missing.contains(className))
            return false;
        return registered.contains(className) || rt::WindowRegistry::instance().contains(className);
    }

    int open(const QString &className, const rt::OpenParm &parm) override
    {
        if (!registered.contains(className))
            return rt::openWindow(className, parm);
        parm.applyTo(rt::message());
        if (className == QLatin1String("w_dbconnect")) {
            journal << className + u' ' + host::gs_transpath;
            auto *trans = rt::message().PowerObjectParm.object<host::n_cst_tr>();
            rt::message().DoubleParm = trans && connectDialog(*trans) ? 0 : -1;
        } else if (className == QLatin1String("w_login")) {
            // As the window does: the record it is given becomes login, and
            // a sign-in writes the user into it.
            zivuz::login = rt::message().PowerObjectParm.structure<zivuz::str_login>().value_or(zivuz::str_login());
            journal << QStringLiteral("w_login system %1").arg(zivuz::login.xtxh);
            if (signInAnswer == 1)
                zivuz::login.userid = signInUser;
            rt::message().DoubleParm = signInAnswer;
        } else {
            journal << className;
        }
        return 1;
    }

    bool waitWhileOpen(const QString &className) override
    {
        journal << QStringLiteral("waited for ") + className;
        return !upgradeEndsProgram;
    }
};

// The demo department of a program test, on whichever server the session is:
// two days of twenty visits up to 2026-12-26 08:30, its users' and the lock's
// password the one given.
inline bool buildSmallDemo(backend::Session &session, const QString &password, backend::Error &error)
{
    demo::DemoBuild build;
    build.dbDir = QStringLiteral(EDIS_DB_DIR);
    build.department.now = QDateTime(QDate(2026, 12, 26), QTime(8, 30), Qt::UTC);
    build.department.firstDay = QDate(2026, 12, 25);
    build.department.days = 2;
    build.department.perDay = 20;
    build.userPassword = password;
    build.lockPassword = password;
    demo::DemoWriter::Counts counts;
    return demo::buildDemoDatabase(session, build, counts, error);
}

// The transactions as a fresh program has them: nothing set.
inline void forgetConnections()
{
    for (host::n_cst_tr *trans : {&host::sqlca, &host::sqlca2, &host::updatetrans, &host::histrans}) {
        trans->setDbms(QString());
        trans->setServerName(QString());
        trans->setLogId(QString());
        trans->setLogPass(QString());
        trans->setDbParm(QString());
    }
}

// Points a transaction at the test server, as a user types it into the dialog.
inline bool connectTo(host::n_cst_tr &trans, const QString &server)
{
    trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
    trans.setServerName(server);
    trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
    trans.setLogPass(QString::fromLatin1(oracle::testing::kPassword));
    return trans.connect() == 0;
}

} // namespace app::testing
