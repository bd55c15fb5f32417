#include "platform/testing/pgcluster.h"

#include <QDir>
#include <QFileInfo>

#include <libpq-fe.h>

#include <gtest/gtest.h>

namespace {

using oracle::testing::PgClusterTest;

using Cluster = PgClusterTest;

PGconn *connectAs(const QString &conninfo, const QString &user, const QString &password)
{
    const QByteArray info = conninfo.toUtf8(), u = user.toUtf8(), pw = password.toUtf8();
    const char *keys[] = {"dbname", "user", "password", nullptr};
    const char *values[] = {info.constData(), u.constData(), pw.constData(), nullptr};
    return PQconnectdbParams(keys, values, 1);
}

// The cluster the tests start is theirs alone: no network, a socket only its
// owner may reach, and the superuser's password checked like any other.
TEST_F(Cluster, ListensOnItsOwnSocketOnlyAndChecksPasswords)
{
    PGconn *c = connectAs(cluster().conninfo(), cluster().superuser(), cluster().superuserPassword());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PGresult *r = PQexec(c, "SHOW listen_addresses");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "");
    PQclear(r);
    const QString socketDir = QString::fromUtf8(PQhost(c));
    PQfinish(c);
    EXPECT_EQ(QFileInfo(socketDir).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther
                                                    | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
    // nothing of the password stays on disk beside the cluster
    EXPECT_FALSE(QFileInfo::exists(QDir(socketDir).filePath(QStringLiteral("pw"))));

    c = connectAs(cluster().conninfo(), cluster().superuser(), QStringLiteral("wrong"));
    EXPECT_EQ(PQstatus(c), CONNECTION_BAD);
    EXPECT_NE(QString::fromUtf8(PQerrorMessage(c)).indexOf(QStringLiteral("password authentication failed")), -1)
        << PQerrorMessage(c);
    PQfinish(c);
}

} // namespace
