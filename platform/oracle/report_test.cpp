// The report statements of the triage and observation-room windows, written as
// the windows write them, over a small department whose answers were worked
// out by hand.

#include "platform/oracle/backends_testing.h"
#include "platform/testing/reportstatements.h"

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::Engine;
using oracle::testing::TestServer;

// The text is ASCII, so Latin-1 reads it whole; text that doesn't match the picture gives an
// invalid QDateTime.
QDateTime at(const char *text)
{
    QDateTime dt = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // fromString yields local time. Setting the spec relabels it without moving the clock reading,
    // so "2024-01-01 00:00:00" stays midnight whatever zone the machine is in.
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

// Fixture that connects a session to the backend engine() names and loads the department before
// each test. SetUp runs after construction, so an override of engine() in a derived fixture is the
// one called.
class ReportTest : public ::testing::Test {
protected:
    // Runs once after the last test of a suite, not after each test, so the tests of a suite can
    // share the cluster.
    static void TearDownTestSuite() { oracle::testing::stopSharedCluster(); }
    virtual Engine engine() const { return Engine::Sqlite; }

    void SetUp() override
    {
        // A fatal assertion inside connectTo leaves only connectTo; the wrapper makes SetUp return
        // as well, so s isn't dereferenced below without a connection.
        ASSERT_NO_FATAL_FAILURE(oracle::testing::connectTo(engine(), server, s));
        // A skip raised inside connectTo likewise ends only that call, so it has to be asked for
        // here before the data is loaded.
        if (IsSkipped())
            return;
        TestServer::run(*s, oracle::testing::reportDepartment());
    }

    // Runs sql and gives one string per row, columns parted by '|' and NULL shown as ~. Pass
    // sorted where the order of the rows is not under test.
    QStringList rows(const QString &sql, const std::vector<std::pair<QString, Datum>> &binds, bool sorted = false)
    {
        Error error;
        QStringList got = TestServer::rows(*s, sql, binds, error);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. The caller's comparison still runs after a failure.
        EXPECT_TRUE(error.ok()) << error.text.toStdString() << "\n" << sql.left(400).toStdString();
        // Sorted as text, by character code: "10000|" comes before "1|" because '0' is below '|',
        // and a row starting with ~ comes after the digits. Expected lists must be written in that
        // order.
        if (sorted)
            got.sort();
        return got;
    }

    static QStringList list(std::initializer_list<const char *> items)
    {
        QStringList out;
        for (const char *i : items)
            out << QString::fromUtf8(i);
        return out;
    }

    // Two whole days: the end is the last second of the second day, not the midnight after it.
    const std::vector<std::pair<QString, Datum>> period = {{QStringLiteral("RQ1"), at("2024-01-01 00:00:00")},
                                                            {QStringLiteral("RQ2"), at("2024-01-02 23:59:59")}};
    // Declared before s, so it is destroyed after the session.
    TestServer server;
    std::unique_ptr<Session> s;
};

// The reports on each backend.
class ReportOnBackend : public ReportTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

// Each TEST_P runs once per engine against the same expected rows, so both backends must give
// identical answers.
INSTANTIATE_TEST_SUITE_P(Backends, ReportOnBackend, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         oracle::testing::engineName);

// Triage visits per department and day, both layouts.
TEST_P(ReportOnBackend, VisitsPerDepartmentAndDay)
{
    const QString visits = oracle::testing::visitsPerDepartmentAndDay();
    EXPECT_EQ(rows(visits, period, true), list({"1|内科|2024-01-01|1|0", "1|内科|2024-01-02|0|1",
                                                "2|外科|2024-01-01|1|1", "3|儿科|2024-01-01|0|1",
                                                "3|儿科|2024-01-02|0|1"}));

    const QString heads = oracle::testing::departmentsOfTheDay();
    // Not sorted, so the order in which the statement returns its rows is checked too.
    EXPECT_EQ(rows(heads, {{QStringLiteral("ADT_RQ1"), at("2024-01-01 00:00:00")},
                           {QStringLiteral("ADT_RQ2"), at("2024-01-02 23:59:59")}}),
              list({"1|2024-01-01|内科|1", "2|2024-01-01|外科|1", "5|2024-01-02|眼科|1",
                    "99|2024-01-02|会诊科室|1"}));
}

// Triage visits per time-of-day interval: nine '?' for the interval, then the period.
TEST_P(ReportOnBackend, VisitsPerTimeOfDayInterval)
{
    const QString sql = oracle::testing::visitsPerTimeOfDay();
    struct Case { qint64 minutes; std::initializer_list<const char *> rows; };
    // Intervals count from midnight. A visit at 13:40 is minute 820: 820 / 120 is 6, so it falls
    // in 12:00 to 14:00, and with 480 in 08:00 to 16:00. An interval ending at midnight shows
    // 00:00 as its end.
    const Case cases[] = {
        {120, {"2024-01-01|12:00至14:00", "2024-01-01|22:00至00:00", "2024-01-02|00:00至02:00",
               "2024-01-02|14:00至16:00"}},
        {10, {"2024-01-01|13:40至13:50", "2024-01-01|23:30至23:40", "2024-01-02|00:00至00:10",
              "2024-01-02|14:00至14:10"}},
        {480, {"2024-01-01|08:00至16:00", "2024-01-01|16:00至00:00", "2024-01-02|00:00至08:00",
               "2024-01-02|08:00至16:00"}},
    };
    for (const Case &c : cases) {
        std::vector<std::pair<QString, Datum>> binds;
        // Positional binds are named by their place, counted from 1; the names 10 and 11 below
        // depend on this loop's bound.
        for (int i = 1; i <= 9; ++i)
            binds.emplace_back(QString::number(i), Datum(c.minutes));
        binds.emplace_back(QStringLiteral("10"), Datum(at("2024-01-01 00:00:00")));
        binds.emplace_back(QStringLiteral("11"), Datum(at("2024-01-02 23:59:59")));
        EXPECT_EQ(rows(sql, binds, true), list(c.rows)) << c.minutes;
    }
}

// Daily observation-room counts, the statement built day by day ("现有留抢").
TEST_P(ReportOnBackend, DailyRoomCountsBuiltDayByDay)
{
    const QString sql = oracle::testing::dailyRoomCounts(1);   // day indexes 0 and 1
    // The 9999 rows are the day's totals: on 2024-01-02, 1 for 外科 and 1 for the row whose code is
    // NULL make 2.
    EXPECT_EQ(rows(sql, period, true),
              list({"1|内科|2024-01-01|1", "2|外科|2024-01-01|1", "2|外科|2024-01-02|1", "9999|合计|2024-01-01|2",
                    "9999|合计|2024-01-02|2", "~|观察|2024-01-02|1"}));
}

// Daily room presence with entries and departures: the day blocks, the filler
// and the stored select, ordered over the whole union.
TEST_P(ReportOnBackend, DailyPresenceEntriesAndDepartures)
{
    const QString sql = oracle::testing::dailyPresence();
    const QStringList got = rows(sql, period);
    QStringList keys;
    for (const QString &row : got)
        keys << row.section(QLatin1Char('|'), 0, 0);
    // Keys must come in numeric order; as text, 10000 would stand before 2. Only keys are compared
    // here, so rows sharing a key may come either way round.
    EXPECT_EQ(keys, list({"-1", "-1", "1", "2", "2", "999", "9999", "10000", "10001"}));
    QStringList sorted = got;
    sorted.sort();
    // The full rows are then compared regardless of order, joined into one string so that a
    // failure prints readable lines.
    EXPECT_EQ(sorted.join(QLatin1Char('\n')).toStdString(), list({"-1|合计|2024-01-01|2", "-1|合计|2024-01-02|1", "10000|转院|2024-01-01|1",
                            "10001|住院|2024-01-02|1", "1|内科|2024-01-01|1", "2|外科|2024-01-01|1",
                            "2|外科|2024-01-02|1", "9999|留抢|2024-01-01|1", "999|~|2024-01-02|0"})
                                                            .join(QLatin1Char('\n'))
                                                            .toStdString());
}

// The table manager keeps tableinfo in step with the dictionary.
// On the stand-in alone: these read dictionary views the PostgreSQL server has not yet.
TEST_F(ReportTest, TableManagerStatements)
{
    // The order matters: the comment must exist before the INSERT copies it, GONE gives the DELETE
    // a row to remove, and ANALYZE must precede the update that copies last_analyzed.
    TestServer::run(*s, {
        "COMMENT ON TABLE ksdmb IS '科室代码表'",
        "INSERT INTO tableinfo ( table_id , tablespace_name , comments , last_analyzed , xtxh ) SELECT a.table_name , "
        "a.tablespace_name , b.comments , a.last_analyzed , 1 FROM user_tables a , user_tab_comments b WHERE "
        "a.table_name =b.table_name AND NOT EXISTS ( SELECT *FROM tableinfo WHERE table_id =a.table_name )",
        "INSERT INTO tableinfo (table_id, xtxh) VALUES ('GONE', 1)",
        "DELETE FROM tableinfo a WHERE NOT EXISTS ( SELECT *FROM user_tables WHERE table_name =a.table_id )",
        "ANALYZE TABLE ksdmb COMPUTE STATISTICS",
        "update tableinfo a SET a.last_analyzed =( SELECT b.last_analyzed FROM user_tables b WHERE b.table_name "
        "=a.table_id )",
        "UPDATE tableinfo SET count = (SELECT COUNT(*) FROM KSDMB),count_date = sysdate WHERE table_id = 'KSDMB'",
        "UPDATE tableinfo SET count = (SELECT COUNT(*) FROM GYDMB),count_date = sysdate WHERE table_id = 'GYDMB'",
    });
    // NULL counts first in descending order, as Oracle puts them
    const QString sql = QStringLiteral(
        "SELECT decode(a.table_name,null,a.table_id) table_name,\r\n       a.comments comments,\r\n"
        "       a.tablespace_name tablespace_name,\r\n       b.last_analyzed last_analyzed,\r\n"
        "       a.count count,\r\n       a.count_date count_date,\r\n       a.table_id table_id,\r\n       1 flag\r\n"
        "  FROM tableinfo a,user_tables b\r\n WHERE a.table_id = b.table_name \r\n   AND a.xtxh = 1\r\n"
        "ORDER BY count desc,table_name");
    // The four tables without a count come first, ordered by name, then 4 before 3. Only KSDMB was
    // analyzed, so the others show ~ for that date.
    EXPECT_EQ(rows(sql, {}).join(QLatin1Char('\n')).toStdString(),
              list({"JZ_JZLQXXDJB|~|USERS|~|~|~|JZ_JZLQXXDJB|1",
                    "JZ_JZLQXXDJB0|~|USERS|~|~|~|JZ_JZLQXXDJB0|1", "JZ_JZYJBRDJB|~|USERS|~|~|~|JZ_JZYJBRDJB|1",
                    "TABLEINFO|~|USERS|~|~|~|TABLEINFO|1",
                    "KSDMB|科室代码表|USERS|D:2024-03-01 09:00:00|4|D:2024-03-01 09:00:00|KSDMB|1",
                    "GYDMB|~|USERS|~|3|D:2024-03-01 09:00:00|GYDMB|1"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

} // namespace
