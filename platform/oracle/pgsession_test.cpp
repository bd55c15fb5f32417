#include "platform/oracle/connect.h"
#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgserver.h"
#include "platform/oracle/server.h"

#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace oracle;
using oracle::testing::kPassword;
using oracle::testing::kUser;
using oracle::testing::PgClusterTest;
using oracle::testing::TestServer;

// A department database of its own for each test.
class PgSessionTest : public PgClusterTest {
protected:
    void SetUp() override
    {
        PgClusterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        target = newDepartment(QStringLiteral("dept"), QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
        ASSERT_FALSE(target.isEmpty());
        s = connect();
        ASSERT_TRUE(s);
    }

    std::unique_ptr<Session> connect() const
    {
        Error error;
        std::unique_ptr<Session> session =
            oracle::connect(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
        EXPECT_TRUE(session) << error.text.toStdString();
        return session;
    }

    QString target;
    std::unique_ptr<Session> s;
};

TEST_F(PgSessionTest, ServerEntriesNameTheDatabaseButNeverAPassword)
{
    QTemporaryDir dir;
    const QString directory = dir.filePath(QStringLiteral("servers.ini"));
    qputenv("EDIS_SERVER_DIRECTORY", directory.toUtf8());
    {
        QSettings ini(directory, QSettings::IniFormat);
        ini.setValue(QStringLiteral("servers/ward"), target);
        ini.setValue(QStringLiteral("servers/leaky"), target + QStringLiteral(" password=") + QLatin1String(kPassword));
    }
    struct Case {
        const char *server;
        QString user;
        QString password;
        int error;
    };
    const QString user = QString::fromLatin1(kUser), password = QString::fromLatin1(kPassword);
    const std::vector<Case> cases = {
        {"ward", user, password, 0},
        {"WARD", user.toUpper(), password, 0},      // names of servers and accounts ignore case
        {"ward", user, QStringLiteral("wrong"), 1017},
        {"ward", QStringLiteral("nobody"), password, 1017},
        {"leaky", user, password, 12154},
        {"postgresql:host=/nonexistent dbname=x", user, password, 12541},
        {"postgresql:dbname='unterminated", user, password, 12154},
    };
    for (const Case &c : cases) {
        Error error;
        const std::unique_ptr<Session> session = oracle::connect(QString::fromLatin1(c.server), c.user, c.password, error);
        EXPECT_EQ(error.code, c.error) << c.server << " " << error.text.toStdString();
        EXPECT_EQ(bool(session), c.error == 0) << c.server;
    }
    qunsetenv("EDIS_SERVER_DIRECTORY");
}

// orasql makes a database ready and names it in the server directory; the
// password comes from a file, and the entry holds none.
TEST_F(PgSessionTest, OrasqlInitialisesTheDatabaseAndRunsStatementsOnIt)
{
    QTemporaryDir dir;
    const QString pw = dir.filePath(QStringLiteral("pw"));
    QFile f(pw);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(kPassword) + '\n');
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("EDIS_SERVER_DIRECTORY"), dir.filePath(QStringLiteral("servers.ini")));
    const auto orasql = [&](const QStringList &arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orasql"), arguments);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    const QStringList account = {QStringLiteral("-u"), QString::fromLatin1(kUser), QStringLiteral("-p"), pw};
    auto [code, text] = orasql(QStringList{QStringLiteral("--init"), target} + account
                               + QStringList{QStringLiteral("--name"), QStringLiteral("ward")});
    ASSERT_EQ(code, 0) << text.toStdString();
    std::tie(code, text) = orasql(QStringList{QStringLiteral("-S"), QStringLiteral("ward"), QStringLiteral("-c"),
                                              QStringLiteral("SELECT 6 * 7 AS n FROM dual")}
                                  + account);
    EXPECT_EQ(code, 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("42"))) << text.toStdString();
    // the administrator makes an account there, which then signs in
    const QString nursePw = dir.filePath(QStringLiteral("nurse-pw"));
    QFile n(nursePw);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("Nurse-pw1\n");
    n.close();
    std::tie(code, text) = orasql(QStringList{QStringLiteral("-S"), QStringLiteral("ward"), QStringLiteral("--create-user"),
                                              QStringLiteral("nurse"), QStringLiteral("--new-password-file"), nursePw}
                                  + account);
    EXPECT_EQ(code, 0) << text.toStdString();
    std::tie(code, text) = orasql({QStringLiteral("-S"), QStringLiteral("ward"), QStringLiteral("-u"),
                                   QStringLiteral("nurse"), QStringLiteral("-p"), nursePw, QStringLiteral("-c"),
                                   QStringLiteral("SELECT 6 * 7 AS n FROM dual")});
    EXPECT_EQ(code, 0) << text.toStdString();
    QFile ini(dir.filePath(QStringLiteral("servers.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(kPassword));
}

TEST_F(PgSessionTest, StatementsRunWithOraclesMeaning)
{
    TestServer::run(*s, {
        "CREATE TABLE ksdmb (ksdm VARCHAR2(10) PRIMARY KEY, ksmc VARCHAR2(40), xh NUMBER(4), je NUMBER(8,2))",
        "CREATE TABLE jz (jlxh NUMBER(10) PRIMARY KEY, rysj DATE, ksdm VARCHAR2(10))",
        "CREATE SEQUENCE seq_jz START WITH 10",
        "INSERT INTO ksdmb VALUES ('1', '内科', 1, 12.5)",
        "INSERT INTO ksdmb VALUES ('2', '外科', NULL, 3)",
        "INSERT INTO ksdmb VALUES ('3', '儿科', 3, NULL)",
        "INSERT INTO ksdmb VALUES ('4', '', 4, 1.005)",
        "INSERT INTO jz VALUES (1, '2024-01-01 08:00:00', '1')",
    });
    Error error;
    struct Case {
        const char *sql;
        std::vector<const char *> rows;
    };
    const std::vector<Case> cases = {
        // '' is NULL, written as a literal and as a bind
        {"SELECT ksdm FROM ksdmb WHERE ksmc IS NULL", {"4"}},
        {"SELECT count(*) FROM ksdmb WHERE ksmc = :empty", {"0"}},
        // NUMBER(8,2) rounds on store; whole numbers read as whole
        {"SELECT je FROM ksdmb ORDER BY ksdm", {"12.5", "3", "~", "1.01"}},
        // text sorts in GBK order (儿 < 内 < 外 by their GBK bytes), NULLs last ascending, first descending
        {"SELECT ksmc FROM ksdmb ORDER BY ksmc", {"儿科", "内科", "外科", "~"}},
        {"SELECT xh FROM ksdmb ORDER BY xh DESC", {"~", "4", "3", "1"}},
        // DECODE matches NULL with NULL; NVL
        {"SELECT ksdm, DECODE(xh, NULL, 'none', 1, 'one', 'other'), NVL(je, 0) FROM ksdmb ORDER BY ksdm",
         {"1|one|12.5", "2|none|3", "3|other|0", "4|other|1.01"}},
        // whole numbers divide exactly; a date plus days and minus a date are days
        {"SELECT 7 / 2, :seven / :two FROM dual", {"3.5|3.5"}},
        {"SELECT rysj + 1, rysj + 0.5 - rysj FROM jz", {"D:2024-01-02 08:00:00|0.5"}},
        {"SELECT 'a' || NULL || 'b', NULL || NULL FROM dual", {"ab|~"}},
        // (+) joins and ROWNUM
        {"SELECT k.ksdm, j.jlxh FROM ksdmb k, jz j WHERE k.ksdm = j.ksdm(+) ORDER BY k.ksdm",
         {"1|1", "2|~", "3|~", "4|~"}},
        {"SELECT ksdm FROM ksdmb WHERE ROWNUM <= 2 ORDER BY ksdm", {"1", "2"}},
        // sequences start where they were made
        {"SELECT seq_jz.NEXTVAL FROM dual", {"10"}},
        {"SELECT seq_jz.CURRVAL FROM dual", {"10"}},
        // the system's date pictures, TRUNC of dates, numbers as Oracle writes them
        {"SELECT TO_CHAR(rysj, 'yyyy-mm-dd hh24:mi:ss'), TO_CHAR(rysj, 'yyyymm'), TO_CHAR(rysj, 'hh24') FROM jz",
         {"2024-01-01 08:00:00|202401|08"}},
        {"SELECT TO_DATE('2024-02-29 23:59:59', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE(:day, 'yyyy-mm-dd') FROM dual",
         {"D:2024-02-29 23:59:59|D:2024-03-01 00:00:00"}},
        {"SELECT TRUNC(rysj), TRUNC(rysj, 'MM'), TRUNC(rysj, 'yyyy'), TRUNC(7.9) FROM jz",
         {"D:2024-01-01 00:00:00|D:2024-01-01 00:00:00|D:2024-01-01 00:00:00|7"}},
        {"SELECT TO_CHAR(je), 'n=' || je, TO_CHAR(0.5), TO_CHAR(-0.25) FROM ksdmb WHERE ksdm = '1'",
         {"12.5|n=12.5|.5|-.25"}},
    };
    const std::vector<std::pair<QString, Datum>> binds = {
        {QStringLiteral("empty"), QString()}, {QStringLiteral("seven"), qint64(7)}, {QStringLiteral("two"), qint64(2)},
        {QStringLiteral("day"), QStringLiteral("2024-03-01")}};
    for (const Case &c : cases) {
        Error e;
        const QStringList got = TestServer::rows(*s, QString::fromUtf8(c.sql), binds, e);
        EXPECT_TRUE(e.ok()) << c.sql << "\n" << e.text.toStdString();
        QStringList want;
        for (const char *r : c.rows)
            want << QString::fromUtf8(r);
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), want.join(QLatin1Char('\n')).toStdString()) << c.sql;
    }
}

TEST_F(PgSessionTest, FailuresCarryOraclesCodes)
{
    TestServer::run(*s, {
        "CREATE TABLE ksdmb (ksdm VARCHAR2(4) PRIMARY KEY, ksmc VARCHAR2(6) NOT NULL, xh NUMBER(2))",
        "CREATE TABLE jz (jlxh NUMBER(10) PRIMARY KEY, ksdm VARCHAR2(4) REFERENCES ksdmb (ksdm))",
        "INSERT INTO ksdmb VALUES ('1', '内科', 1)",
        "INSERT INTO jz VALUES (1, '1')",
    });
    struct Case {
        const char *sql;
        int error;
        const char *names;      // what the text must name, if anything
    };
    const std::vector<Case> cases = {
        {"INSERT INTO ksdmb VALUES ('1', '外科', 2)", 1, ""},
        {"INSERT INTO ksdmb (ksdm, xh) VALUES ('2', 2)", 1400, "\"KSDMB\".\"KSMC\""},
        {"INSERT INTO ksdmb VALUES ('2', '', 2)", 1400, "\"KSMC\""},
        // six GBK bytes fit, seven do not: 急诊科 is six, 急诊科a seven
        {"INSERT INTO ksdmb VALUES ('3', '急诊科a', 2)", 12899, "\"KSDMB\".\"KSMC\""},
        {"INSERT INTO ksdmb VALUES ('4', 'x', 123)", 1438, ""},
        {"INSERT INTO jz VALUES (2, '9')", 2291, ""},
        {"DELETE FROM ksdmb", 2292, ""},
        {"SELECT 1 / 0 FROM dual", 1476, ""},
        {"SELECT TO_NUMBER('x') FROM dual", 1722, ""},
        {"SELECT TO_DATE('2024', 'yyyy', 'NLS_DATE_LANGUAGE = AMERICAN') FROM dual", 3001, "TO_DATE"},
        // a picture PostgreSQL would read otherwise is refused, not run with other results
        {"SELECT TO_DATE('3月', 'MONTH') FROM dual", 3001, "TO_DATE"},
        {"ALTER SYSTEM SET CLOCK = 'SOMETIME'", 2065, ""},
        {"SELECT xh FROM ksdmb WHERE ksdm = 'a' + 1", 1722, ""},
        {"SELECT * FROM no_such_table", 942, ""},
        {"SELECT no_such_column FROM ksdmb", 904, "NO_SUCH_COLUMN"},
        // the engine's own catalog and functions are out of reach
        {"SELECT * FROM pg_authid", 942, ""},
        {"SELECT * FROM \"pg_class\"", 942, ""},
        {"SELECT version() FROM dual", 904, "VERSION"},
        {"SELECT pg_sleep(1) FROM dual", 904, "PG_SLEEP"},
    };
    for (const Case &c : cases) {
        Error error;
        TestServer::rows(*s, QString::fromUtf8(c.sql), {}, error);
        EXPECT_EQ(error.code, c.error) << c.sql << "\n" << error.text.toStdString();
        EXPECT_TRUE(error.text.contains(QString::fromUtf8(c.names))) << c.sql << "\n" << error.text.toStdString();
    }
    // the six-byte name fits
    Error error;
    EXPECT_TRUE(s->execute(QStringLiteral("INSERT INTO ksdmb VALUES ('3', '急诊科', 2)"), error)) << error.text.toStdString();
}

// SYSDATE reads the server's clock, which the administrator may fix or
// shift for every session at once.
TEST_F(PgSessionTest, TheServerClockIsSettable)
{
    Error error;
    ASSERT_TRUE(s->execute(QStringLiteral("ALTER SYSTEM SET CLOCK = 'FIXED 2024-05-06 07:08:09'"), error))
        << error.text.toStdString();
    const std::unique_ptr<Session> other = connect();
    ASSERT_TRUE(other);
    EXPECT_EQ(TestServer::rows(*other, QStringLiteral("SELECT SYSDATE, SYSDATE + 1 FROM dual"), {}, error),
              QStringList{"D:2024-05-06 07:08:09|D:2024-05-07 07:08:09"})
        << error.text.toStdString();
    ASSERT_TRUE(s->execute(QStringLiteral("ALTER SYSTEM SET CLOCK = 'OFFSET -86400'"), error)) << error.text.toStdString();
    const QStringList shifted = TestServer::rows(*other, QStringLiteral("SELECT SYSDATE FROM dual"), {}, error);
    ASSERT_EQ(shifted.size(), 1) << error.text.toStdString();
    const QDateTime day = QDateTime::fromString(shifted[0].mid(2), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_LE(std::abs(day.secsTo(QDateTime::currentDateTime().addDays(-1))), 120) << shifted[0].toStdString();
    // the setting itself is out of every statement's reach
    TestServer::rows(*other, QStringLiteral("SELECT * FROM \"ORA$CLOCK\""), {}, error);
    EXPECT_EQ(error.code, 942);
}

// A database made ready by an older program lacks functions a newer one
// installs: its statements say so and what mends it, and making the
// database ready again does.
TEST_F(PgSessionTest, AFunctionTheDatabaseLacksNamesTheMend)
{
    TestServer::run(*s, {"CREATE TABLE t (x VARCHAR2(20))", "INSERT INTO t VALUES ('2024/01/02')"});
    const QString database = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(target).captured(1);
    QString why;
    ASSERT_TRUE(cluster().run(database,
                              {QStringLiteral("DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT oid FROM pg_proc "
                                              "WHERE proname = 'ora_to_date' AND pronamespace = '\"EDIS$SYS\"'::regnamespace "
                                              "LOOP EXECUTE 'DROP FUNCTION ' || f || ' CASCADE'; END LOOP; END $$")},
                              why))
        << why.toStdString();
    const QString select = QStringLiteral("SELECT TO_CHAR(TO_DATE(x, 'yyyy/mm/dd'), 'yyyy-mm-dd') FROM t");
    Error error;
    const std::unique_ptr<Session> older = connect();
    ASSERT_TRUE(older);
    TestServer::rows(*older, select, {}, error);
    EXPECT_EQ(error.code, 904);
    EXPECT_TRUE(error.text.contains(QStringLiteral("orasql --init"))) << error.text.toStdString();

    ASSERT_TRUE(PgServer::initialise(Server::postgresConninfo(target), QString::fromLatin1(kUser),
                                     QString::fromLatin1(kPassword), error))
        << error.text.toStdString();
    const std::unique_ptr<Session> ready = connect();
    ASSERT_TRUE(ready);
    EXPECT_EQ(TestServer::rows(*ready, select, {}, error), QStringList{"2024-01-02"}) << error.text.toStdString();
    // a column or function the statement itself gets wrong is no such case
    TestServer::rows(*ready, QStringLiteral("SELECT no_such_column FROM t"), {}, error);
    EXPECT_FALSE(error.text.contains(QStringLiteral("orasql --init"))) << error.text.toStdString();
}

// As in Oracle, a failed statement undoes only itself; the transaction and
// what it did before stay, until commit or rollback.
TEST_F(PgSessionTest, AFailedStatementUndoesOnlyItself)
{
    TestServer::run(*s, {"CREATE TABLE t (a NUMBER PRIMARY KEY)"});
    Error error;
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (1)"), error)) << error.text.toStdString();
    EXPECT_FALSE(s->execute(QStringLiteral("INSERT INTO t VALUES (1)"), error));
    EXPECT_EQ(error.code, 1);
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (2)"), error)) << error.text.toStdString();
    // another session sees nothing before the commit
    const std::unique_ptr<Session> other = connect();
    ASSERT_TRUE(other);
    EXPECT_EQ(TestServer::rows(*other, QStringLiteral("SELECT count(*) FROM t"), {}, error), QStringList{"0"});
    ASSERT_TRUE(s->commit(error)) << error.text.toStdString();
    EXPECT_EQ(TestServer::rows(*other, QStringLiteral("SELECT a FROM t ORDER BY a"), {}, error),
              (QStringList{"1", "2"}));
    // a rollback to a savepoint keeps what came before it
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (3)"), error));
    ASSERT_TRUE(s->execute(QStringLiteral("SAVEPOINT sp"), error)) << error.text.toStdString();
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (4)"), error));
    ASSERT_TRUE(s->execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp"), error)) << error.text.toStdString();
    ASSERT_TRUE(s->commit(error));
    EXPECT_EQ(TestServer::rows(*other, QStringLiteral("SELECT a FROM t ORDER BY a"), {}, error),
              (QStringList{"1", "2", "3"}));
}

// A data window asks for a query's columns after binding and before the
// first row, as the server file tells them after preparing: the columns are
// there then, the rows follow from the first step, and a query that fails
// fails at that step.
TEST_F(PgSessionTest, AQuerysColumnsAreKnownBeforeItsFirstRow)
{
    TestServer::run(*s, {"CREATE TABLE yhzqx (yhzxh NUMBER(4), cdx VARCHAR2(50))",
                         "INSERT INTO yhzqx VALUES (1, 'm_aa')", "INSERT INTO yhzqx VALUES (1, 'm_bb')"});
    struct Case {
        const char *sql;
        Datum bound;
        QStringList columns;
        QStringList rows;
        int code;
    };
    const Case cases[] = {
        {"SELECT yhzxh, cdx FROM yhzqx WHERE yhzxh = :g ORDER BY cdx", Datum(qint64(1)), {"YHZXH", "CDX"},
         {"1|m_aa", "1|m_bb"}, 0},
        {"SELECT * FROM yhzqx WHERE yhzxh = :g", Datum(qint64(2)), {"YHZXH", "CDX"}, {}, 0},
        {"SELECT cdx, 1 / :g AS q FROM yhzqx", Datum(qint64(0)), {}, {}, 1476},
    };
    for (const Case &c : cases) {
        Error error;
        std::unique_ptr<Statement> st = s->prepareReadOnly(QString::fromUtf8(c.sql), error);
        ASSERT_TRUE(st) << c.sql << " " << error.text.toStdString();
        ASSERT_TRUE(st->bind(1, c.bound));
        QStringList columns;
        for (int i = 0; i < st->columnCount(); ++i)
            columns << st->columnName(i);
        EXPECT_EQ(columns, c.columns) << c.sql;
        QStringList rows;
        Statement::Step step;
        while ((step = st->step()) == Statement::Step::Row)
            rows << TestServer::show(st->value(0)) + QLatin1Char('|') + TestServer::show(st->value(1));
        EXPECT_EQ(step, c.code == 0 ? Statement::Step::Done : Statement::Step::Failed) << c.sql;
        EXPECT_EQ(st->error().code, c.code) << c.sql << " " << st->error().text.toStdString();
        EXPECT_EQ(rows, c.rows) << c.sql;
    }
}

// A data window stores texts and dates straight from the row: what the
// row hands out in place is exactly what value() says, for every kind of
// value, NULL and '' among them.
TEST_F(PgSessionTest, TextsAndDatesReadInPlaceAreTheirValues)
{
    TestServer::run(*s, {"CREATE TABLE d (t DATE, x VARCHAR2(20), n NUMBER(6,2))"});
    const char *dates[] = {"1900-01-01 00:00:00", "1969-12-31 23:59:59", "1970-01-01 00:00:00",
                           "2024-02-29 12:30:45", "2026-12-31 23:59:59", "0001-01-01 00:00:00"};
    const char *texts[] = {"急诊", "", "a|b", nullptr, "  ", "Ⅰ级"};
    for (size_t i = 0; i < std::size(dates); ++i) {
        Error error;
        auto ins = s->prepare(QStringLiteral("INSERT INTO d VALUES (TO_DATE(:1, 'yyyy-mm-dd hh24:mi:ss'), :2, :3)"),
                              error);
        ASSERT_TRUE(ins) << error.text.toStdString();
        ins->bind(1, QString::fromLatin1(dates[i]));
        ins->bind(2, texts[i] ? Datum(QString::fromUtf8(texts[i])) : Datum());
        ins->bind(3, Datum(double(i) + 0.5));
        ASSERT_NE(ins->step(), Statement::Step::Failed) << dates[i] << " " << ins->error().text.toStdString();
    }
    Error error;
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO d VALUES (NULL, NULL, NULL)"), error));
    auto st = s->prepare(QStringLiteral("SELECT t, x, n, t + 1, TO_CHAR(t, 'yyyy-mm-dd'), TRUNC(t), '', NULL FROM d"),
                         error);
    ASSERT_TRUE(st) << error.text.toStdString();
    int rows = 0, textsRead = 0, datesRead = 0;
    while (st->step() == Statement::Step::Row) {
        ++rows;
        for (int c = 0; c < st->columnCount(); ++c) {
            const Datum value = st->value(c);
            QByteArrayView bytes;
            const bool text = st->utf8Text(c, bytes);
            EXPECT_EQ(text, std::holds_alternative<QString>(value)) << TestServer::show(value).toStdString();
            if (text) {
                EXPECT_EQ(QString::fromUtf8(bytes), std::get<QString>(value));
                ++textsRead;
            }
            qint64 seconds = 0;
            const bool date = st->dateSeconds(c, seconds);
            EXPECT_EQ(date, std::holds_alternative<QDateTime>(value)) << TestServer::show(value).toStdString();
            if (date) {
                EXPECT_EQ(seconds, std::get<QDateTime>(value).toSecsSinceEpoch()) << TestServer::show(value).toStdString();
                ++datesRead;
            }
        }
    }
    EXPECT_EQ(st->error().code, 0) << st->error().text.toStdString();
    EXPECT_EQ(rows, 7);
    EXPECT_EQ(textsRead, 4 + 6);    // the texts that are not NULL, the TO_CHARs
    EXPECT_EQ(datesRead, 3 * 6);   // the dates, a day later and truncated
}

// A query's rows are read as the server sends them. Another statement on
// the session while one is half read, a query let go before its end, and
// one that fails after its first rows leave the rows and the transaction
// as a query read whole at once would.
TEST_F(PgSessionTest, AHalfReadQueryMakesWayForOtherStatements)
{
    TestServer::run(*s, {"CREATE TABLE t (a NUMBER PRIMARY KEY, b VARCHAR2(10))"});
    constexpr int kRows = 300;
    Error error;
    for (int i = 1; i <= kRows; ++i) {
        auto ins = s->prepare(QStringLiteral("INSERT INTO t VALUES (:1, :2)"), error);
        ASSERT_TRUE(ins && ins->bind(1, Datum(qint64(i))) && ins->bind(2, Datum(QString::number(i))));
        ASSERT_EQ(ins->step(), Statement::Step::Done) << ins->error().text.toStdString();
    }
    ASSERT_TRUE(s->commit(error));
    const std::unique_ptr<Session> other = connect();
    ASSERT_TRUE(other);
    qint64 next = 1000;
    for (const bool readOnly : {true, false}) {
        for (const bool pending : {false, true}) {
            const std::string label = std::string(readOnly ? "read-only" : "read") + (pending ? ", change pending" : "");
            qint64 before = kRows + next - 1000;
            if (pending) {
                ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (%1, 'pending')").arg(next++), error));
                ++before;
            }
            auto st = readOnly ? s->prepareReadOnly(QStringLiteral("SELECT a FROM t ORDER BY a"), error)
                               : s->prepare(QStringLiteral("SELECT a FROM t ORDER BY a"), error);
            ASSERT_TRUE(st) << error.text.toStdString();
            ASSERT_EQ(st->step(), Statement::Step::Row) << label;
            qint64 read = 1;
            // another read and a change meanwhile
            EXPECT_EQ(TestServer::rows(*s, QStringLiteral("SELECT count(*) FROM t"), {}, error),
                      QStringList{QString::number(before)})
                << label << " " << error.text.toStdString();
            ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (%1, 'meanwhile')").arg(next++), error))
                << label << " " << error.text.toStdString();
            // the rest of the first query, as of its start, in order
            qint64 last = std::get<qint64>(st->value(0));
            Statement::Step step;
            while ((step = st->step()) == Statement::Step::Row) {
                const qint64 a = std::get<qint64>(st->value(0));
                EXPECT_GT(a, last) << label;
                last = a;
                ++read;
            }
            EXPECT_EQ(step, Statement::Step::Done) << label << " " << st->error().text.toStdString();
            EXPECT_EQ(read, before) << label;
            // a query let go after its first row
            {
                auto dropped = s->prepareReadOnly(QStringLiteral("SELECT a FROM t"), error);
                ASSERT_TRUE(dropped);
                ASSERT_EQ(dropped->step(), Statement::Step::Row) << label;
            }
            ASSERT_TRUE(s->commit(error)) << label << " " << error.text.toStdString();
            EXPECT_EQ(TestServer::rows(*other, QStringLiteral("SELECT count(*) FROM t"), {}, error),
                      QStringList{QString::number(before + 1)})
                << label;
        }
    }
    // A query failing after some rows: the rows it sent, then the error;
    // only the query is undone.
    TestServer::run(*s, {"CREATE TABLE v (n NUMBER, t VARCHAR2(5))", "INSERT INTO v VALUES (1, '1')",
                         "INSERT INTO v VALUES (2, '2')", "INSERT INTO v VALUES (3, 'x')"});
    for (const bool pending : {false, true}) {
        if (pending) {
            ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (%1, 'pending')").arg(next++), error));
        }
        for (const bool readOnly : {true, false}) {
            auto st = readOnly ? s->prepareReadOnly(QStringLiteral("SELECT n, TO_NUMBER(t) FROM v"), error)
                               : s->prepare(QStringLiteral("SELECT n, TO_NUMBER(t) FROM v"), error);
            ASSERT_TRUE(st) << error.text.toStdString();
            qint64 n = 0;
            Statement::Step step;
            while ((step = st->step()) == Statement::Step::Row)
                EXPECT_EQ(std::get<qint64>(st->value(0)), ++n);
            EXPECT_EQ(step, Statement::Step::Failed);
            EXPECT_EQ(st->error().code, 1722) << st->error().text.toStdString();
            EXPECT_LE(n, 2);
        }
        ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (%1, 'after')").arg(next++), error))
            << error.text.toStdString();
        ASSERT_TRUE(s->commit(error)) << error.text.toStdString();
    }
    EXPECT_EQ(TestServer::rows(*other, QStringLiteral("SELECT count(*) FROM t"), {}, error),
              QStringList{QString::number(kRows + next - 1000)});
}

// A retrieve may only read: a change is refused before it runs, and a
// sequence number cannot be taken either.
TEST_F(PgSessionTest, ReadOnlyStatementsCannotChangeData)
{
    TestServer::run(*s, {"CREATE TABLE t (a NUMBER)", "CREATE SEQUENCE sq"});
    for (const char *sql : {"INSERT INTO t VALUES (1)", "SELECT a FROM t FOR UPDATE", "SELECT sq.NEXTVAL FROM dual"}) {
        Error error;
        std::unique_ptr<Statement> st = s->prepareReadOnly(QString::fromUtf8(sql), error);
        if (st && st->step() == Statement::Step::Failed)
            error = st->error();
        EXPECT_EQ(error.code, 1456) << sql << "\n" << error.text.toStdString();
    }
    // inside a transaction with changes pending, the read-only read leaves them be
    Error error;
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (5)"), error));
    std::unique_ptr<Statement> st = s->prepareReadOnly(QStringLiteral("SELECT a FROM t"), error);
    ASSERT_TRUE(st) << error.text.toStdString();
    ASSERT_EQ(st->step(), Statement::Step::Row) << st->error().text.toStdString();
    EXPECT_EQ(st->value(0), Datum(qint64(5)));
    ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (6)"), error)) << error.text.toStdString();
    ASSERT_TRUE(s->commit(error));
    EXPECT_EQ(TestServer::rows(*s, QStringLiteral("SELECT count(*) FROM t"), {}, error), QStringList{"2"});
}

// A write held up by another session's lock fails with ORA-00054 after the
// lock timeout, and the session goes on.
TEST_F(PgSessionTest, ALockWaitEndsInOra54NotAHang)
{
    TestServer::run(*s, {"CREATE TABLE t (a NUMBER PRIMARY KEY, b NUMBER)", "INSERT INTO t VALUES (1, 0)"});
    const std::unique_ptr<Session> other = connect();
    ASSERT_TRUE(other);
    Error error;
    ASSERT_TRUE(s->execute(QStringLiteral("UPDATE t SET b = 1 WHERE a = 1"), error));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(other->execute(QStringLiteral("UPDATE t SET b = 2 WHERE a = 1"), error));
    EXPECT_EQ(error.code, 54) << error.text.toStdString();
    EXPECT_LT(timer.elapsed(), 3 * PgConnection::kLockTimeoutMs);
    ASSERT_TRUE(s->commit(error));
    ASSERT_TRUE(other->execute(QStringLiteral("UPDATE t SET b = 2 WHERE a = 1"), error)) << error.text.toStdString();
    ASSERT_TRUE(other->commit(error));
    EXPECT_EQ(TestServer::rows(*s, QStringLiteral("SELECT b FROM t"), {}, error), QStringList{"2"});
}

// Twenty clients at once, each on a session of its own: every sequence
// number is handed out once, no update of the shared count is lost, and a
// client's failure stays its own.
TEST_F(PgSessionTest, TwentyClientsAtOnceLoseNothing)
{
    TestServer::run(*s, {"CREATE TABLE djb (jlxh NUMBER(10) PRIMARY KEY, client NUMBER(4))",
                         "CREATE TABLE tj (id NUMBER PRIMARY KEY, n NUMBER)", "CREATE SEQUENCE seq_djb",
                         "INSERT INTO tj VALUES (1, 0)"});
    constexpr int kClients = 20, kEach = 10;
    std::mutex m;
    std::set<qint64> numbers;
    std::vector<QString> failures;
    const auto client = [&](int who) {
        Error error;
        std::unique_ptr<Session> session =
            oracle::connect(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
        for (int i = 0; session && i < kEach; ++i) {
            const QStringList next = TestServer::rows(*session, QStringLiteral("SELECT seq_djb.NEXTVAL FROM dual"), {}, error);
            std::unique_ptr<Statement> insert =
                session->prepare(QStringLiteral("INSERT INTO djb VALUES (:jlxh, :client)"), error);
            const bool ok = next.size() == 1 && insert && insert->bind(1, Datum(next[0].toLongLong()))
                            && insert->bind(2, Datum(qint64(who))) && insert->step() == Statement::Step::Done
                            && session->execute(QStringLiteral("UPDATE tj SET n = n + 1 WHERE id = 1"), error)
                            && session->commit(error);
            const std::lock_guard<std::mutex> lock(m);
            if (ok)
                numbers.insert(next[0].toLongLong());
            else
                failures.push_back(insert && !insert->error().ok() ? insert->error().text : error.text);
        }
        if (!session)
            failures.push_back(error.text);
    };
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back(client, c);
    for (std::thread &t : threads)
        t.join();
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    EXPECT_EQ(numbers.size(), size_t(kClients * kEach));
    Error error;
    EXPECT_EQ(TestServer::rows(*s, QStringLiteral("SELECT n, (SELECT count(*) FROM djb) FROM tj"), {}, error),
              QStringList{QStringLiteral("%1|%1").arg(kClients * kEach)})
        << error.text.toStdString();
}

} // namespace
