#pragma once

// Test support: the engines a statement of the Oracle dialect runs on, so
// that one table of cases runs on each (a test parameter, not copies).

#include "platform/oracle/connect.h"
#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace oracle::testing {

enum class Engine { Sqlite, PostgreSql };

inline std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::Sqlite ? std::string("Sqlite") : std::string("PostgreSql");
}

// A session on engine: the stand-in's server file, or a department database
// of its own on the tests' PostgreSQL cluster. Without PostgreSQL's programs
// the test is skipped (a failure on CI); the caller checks IsSkipped().
inline void connectTo(Engine engine, TestServer &server, std::unique_ptr<Session> &s)
{
    if (engine == Engine::Sqlite) {
        s = server.connect();
        ASSERT_TRUE(s);
        return;
    }
    QString why;
    const PgCluster *cluster = sharedCluster(why);
    if (!cluster && skipWithoutPostgres())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(cluster) << why.toStdString();
    static int made = 0;
    const QString user = QString::fromLatin1(kUser);
    const QString password = QString::fromLatin1(kPassword);
    const QString target = cluster->createDepartment(QStringLiteral("dialect%1").arg(++made), user, password, why);
    ASSERT_FALSE(target.isEmpty()) << why.toStdString();
    Error error;
    s = oracle::connect(target, user, password, error);
    ASSERT_TRUE(s) << error.text.toStdString();
}

} // namespace oracle::testing
