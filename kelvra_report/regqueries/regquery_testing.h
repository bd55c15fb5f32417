#pragma once

// For the tests of the registration queries: a small department on a server
// file of its own (the schema of db/schema, the seed's parameters), its clock
// fixed at kServerNow, sqlca connected to it and the host's globals set for
// system 1.

#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "zivuz/signin/signin_testing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace regqueries::testing {

inline const QDateTime kServerNow(QDate(2024, 3, 1), QTime(10, 30, 0), Qt::UTC);
inline constexpr char kInstitution[] = "示范市人民医院";

class Department : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString db = zivuz::testing::dbFolder();
        ASSERT_TRUE(server.ready && server.runScript(db + QStringLiteral("/schema/emergency.sql"))
                    && server.runScript(db + QStringLiteral("/seed/parameters.sql"))
                    && server.run({QStringLiteral("ALTER SYSTEM SET CLOCK = 'FIXED %1'")
                                       .arg(kServerNow.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))}))
            << server.error.text.toStdString();
        host::sqlca.setDbms(QStringLiteral("O84 Oracle8/8i"));
        host::sqlca.setServerName(server.path);
        host::sqlca.setLogId(QStringLiteral("sentrel"));
        host::sqlca.setLogPass(QString::fromLatin1(libsentrel::testing::SecurityServerFixture::kAccountPassword));
        host::sqlca.setAutoCommit(false);
        ASSERT_EQ(host::sqlca.connect(), 0) << host::sqlca.sqlErrText().toStdString();
        host::gi_xtxh = 1;
        host::gi_yjfjms = 1;
        host::gnv_app.is_user = QString::fromUtf8(kInstitution);
    }

    void TearDown() override
    {
        rt::testing::clearWhenOpened();
        for (rt::Window *w : rt::openWindows())
            w->close();
        QCoreApplication::processEvents();
        if (host::sqlca.of_isconnected())
            host::sqlca.of_disconnect();
    }

    // Statements that must succeed, committed, on a session of their own.
    void run(const QStringList &statements) { ASSERT_TRUE(server.run(statements)) << server.error.text.toStdString(); }

    static QString date(const char *text) { return QStringLiteral("TO_DATE('%1', 'yyyy-mm-dd hh24:mi:ss')").arg(QLatin1String(text)); }

    // A triage registration with its vital signs; the other columns as given
    // ("column = value" pairs, values as SQL).
    QString triage(const QString &jlxh, const char *rysj, const char *yjfj,
                   const QStringList &more = {}) const
    {
        QStringList columns{QStringLiteral("jlxh"), QStringLiteral("rysj"), QStringLiteral("yjfj"),
                            QStringLiteral("brxm"), QStringLiteral("csrq"), QStringLiteral("cbzd"),
                            QStringLiteral("tw"), QStringLiteral("mb"), QStringLiteral("ssy"), QStringLiteral("hx"),
                            QStringLiteral("xybhd"), QStringLiteral("avpu")};
        QStringList values{QLatin1Char('\'') + jlxh + QLatin1Char('\''), date(rysj),
                           QStringLiteral("'%1'").arg(QString::fromUtf8(yjfj)), QStringLiteral("'病人%1'").arg(jlxh),
                           date("1980-05-06 00:00:00"), QStringLiteral("'腹痛'"), QStringLiteral("36.8"),
                           QStringLiteral("80"), QStringLiteral("120"), QStringLiteral("18"), QStringLiteral("0.97"),
                           QStringLiteral("'A'")};
        for (const QString &pair : more) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString column = pair.left(eq).trimmed();
            const qsizetype at = columns.indexOf(column);
            if (at >= 0)
                values[at] = pair.mid(eq + 1).trimmed();
            else {
                columns << column;
                values << pair.mid(eq + 1).trimmed();
            }
        }
        return QStringLiteral("INSERT INTO jz_jzyjbrdjb (%1) VALUES (%2)").arg(columns.join(u','), values.join(u','));
    }

    // The main database: the framework tables, the registrations, the seed's parameters.
    libsentrel::testing::SecurityServerFixture server{zivuz::testing::dbFolder() + QStringLiteral("/schema/framework.sql")};
};

} // namespace regqueries::testing
