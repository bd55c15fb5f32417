/*
 * Builds small demo departments through buildDemoDatabase and compares what the databases then
 * hold. One test builds the same settings into a server file and into a PostgreSQL database and
 * compares row counts; the other takes a single PostgreSQL database through build, refusal,
 * replacement and discard. Both rely on the fixed seed: builds from equal settings must give equal
 * counts, so any difference comes from the database side.
 */
#include "db/demo/demo_database.h"
#include "db/demo/demo_postgres.h"

#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"
#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <QMap>

#include <gtest/gtest.h>

namespace demo {
namespace {

using oracle::testing::kPassword;
using oracle::testing::kUser;
using oracle::testing::TestServer;

// Three days from 2 March cover 2, 3 and 4 March, so now, 15:30 on the 4th, falls within the last
// day of the department. Both tests use these settings, and changing them changes every count that
// is compared.
DemoBuild smallDepartment()
{
    DemoBuild build;
    build.dbDir = QStringLiteral(EDIS_DB_DIR);
    build.department.now = QDateTime(QDate(2026, 3, 4), QTime(15, 30), Qt::UTC);
    build.department.days = 3;
    build.department.perDay = 25;
    build.department.firstDay = QDate(2026, 3, 2);
    build.department.seed = 77;
    build.userPassword = QStringLiteral("demo-user");
    build.lockPassword = QStringLiteral("Demo-Lock");
    return build;
}

// Rows of every table the stand-in's dictionary lists, counted on session.
QMap<QString, qint64> rowCounts(backend::Session &session, const QStringList &tables)
{
    QMap<QString, qint64> counts;
    for (const QString &table : tables) {
        backend::Error error;
        const QStringList n = TestServer::rows(session, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), {}, error);
        EXPECT_TRUE(error.ok()) << table.toStdString() << ": " << error.text.toStdString();
        // QStringList::value gives an empty string when the query returned no row, and that
        // converts to 0. A failed count is therefore reported by the expectation above and the
        // loop still goes on to the other tables.
        counts.insert(table, n.value(0).toLongLong());
    }
    return counts;
}

class DemoPostgresTest : public oracle::testing::PgClusterTest {};

// The department built into a PostgreSQL database holds what the same seed
// gives in a server file, table by table.
TEST_F(DemoPostgresTest, HoldsTheRowsOfTheServerFileBuiltFromTheSameSeed)
{
    const DemoBuild build = smallDepartment();
    TestServer file;
    std::unique_ptr<backend::Session> sqlite = file.connect();
    ASSERT_TRUE(sqlite);
    backend::Error error;
    DemoWriter::Counts fileCounts;
    ASSERT_TRUE(buildDemoDatabase(*sqlite, build, fileCounts, error)) << error.text.toStdString();

    QString why;
    const QString target = cluster().createDepartment(QStringLiteral("demo_rows"), QString::fromLatin1(kUser),
                                                      QString::fromLatin1(kPassword), why);
    ASSERT_FALSE(target.isEmpty()) << why.toStdString();
    std::unique_ptr<backend::Session> pg =
        oracle::connect(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
    ASSERT_TRUE(pg) << error.text.toStdString();
    DemoWriter::Counts pgCounts;
    ASSERT_TRUE(buildDemoDatabase(*pg, build, pgCounts, error)) << error.text.toStdString();

    EXPECT_EQ(pgCounts.visits, fileCounts.visits);
    // Two empty builds would agree on every count, so the comparison only means something once
    // there are visits.
    EXPECT_GT(fileCounts.visits, 0);
    // The table list comes from the server file and serves both sides, so the two maps have the
    // same keys and a table absent from PostgreSQL shows up as a failed count.
    const QStringList tables =
        TestServer::rows(*sqlite, QStringLiteral("SELECT table_name FROM user_tables ORDER BY table_name"), {}, error);
    ASSERT_FALSE(tables.isEmpty()) << error.text.toStdString();
    EXPECT_EQ(rowCounts(*pg, tables), rowCounts(*sqlite, tables));
}

// A database that holds a department keeps it unless the build is told to
// replace it; a build that failed leaves the database as initialised, ready
// for the next.
TEST_F(DemoPostgresTest, KeepsADepartmentUnlessToldToReplaceIt)
{
    QString why;
    const QString target = cluster().createDepartment(QStringLiteral("demo_replace"), QString::fromLatin1(kUser),
                                                      QString::fromLatin1(kPassword), why);
    ASSERT_FALSE(target.isEmpty()) << why.toStdString();
    const QString conninfo = oracle::Server::postgresConninfo(target);
    const QString user = QString::fromLatin1(kUser), password = QString::fromLatin1(kPassword);
    const QString visits = QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb");
    // Goes the way a caller does: prepare the schema, connect, then fill it. The error is cleared
    // first, so that a message from an earlier attempt cannot satisfy a later check.
    const auto build = [&](bool replace, backend::Error &error) {
        error = backend::Error();
        if (!preparePostgresDepartment(conninfo, user, password, replace, error))
            return false;
        std::unique_ptr<backend::Session> s = oracle::connect(target, user, password, error);
        DemoWriter::Counts counts;
        return s && buildDemoDatabase(*s, smallDepartment(), counts, error);
    };
    backend::Error error;
    ASSERT_TRUE(build(false, error)) << error.text.toStdString();
    std::unique_ptr<backend::Session> s = oracle::connect(target, user, password, error);
    ASSERT_TRUE(s);
    // The baseline for the rest of the test: a refused build must leave this count alone, and a
    // replacing build with the same seed must arrive at it again.
    const QStringList built = TestServer::rows(*s, visits, {}, error);

    EXPECT_FALSE(build(false, error));
    EXPECT_TRUE(error.text.contains(QStringLiteral("--replace"))) << error.text.toStdString();
    EXPECT_EQ(TestServer::rows(*s, visits, {}, error), built);
    // The session is closed before the schema is dropped: a transaction still open on it would
    // keep its locks on the tables it read, and DROP SCHEMA would wait for them.
    s.reset();

    EXPECT_TRUE(build(true, error)) << error.text.toStdString();
    s = oracle::connect(target, user, password, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(TestServer::rows(*s, visits, {}, error), built);
    s.reset();

    ASSERT_TRUE(discardPostgresDepartment(conninfo, user, password, error)) << error.text.toStdString();
    s = oracle::connect(target, user, password, error);
    ASSERT_TRUE(s);
    // COUNT(*) gives a row even for an empty table, so an empty list means that the statement
    // itself failed. Code 942 is Oracle's for a table that does not exist.
    EXPECT_TRUE(TestServer::rows(*s, visits, {}, error).isEmpty());
    EXPECT_EQ(error.code, 942) << error.text.toStdString();
    // The query on dual shows that the database was initialised again after the drop and not just
    // emptied.
    EXPECT_EQ(TestServer::rows(*s, QStringLiteral("SELECT dummy FROM dual"), {}, error), QStringList{"X"})
        << error.text.toStdString();
}

} // namespace
} // namespace demo
