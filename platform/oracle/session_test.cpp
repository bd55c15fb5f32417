#include "platform/oracle/session.h"

#include "platform/testing/testserver.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = server.connect();
        b = server.connect();
        ASSERT_TRUE(a && b);
        TestServer::run(*a, {"CREATE TABLE t (id NUMBER(10) PRIMARY KEY, v NUMBER(8,2))",
                             "CREATE SEQUENCE seq_t START WITH 10 INCREMENT BY 5"});
    }

    QStringList rows(Session &s, const char *sql)
    {
        Error error;
        const QStringList out = TestServer::rows(s, QString::fromUtf8(sql), {}, error);
        EXPECT_TRUE(error.ok()) << sql << "\n" << error.text.toStdString();
        return out;
    }

    void setBusyTimeout(int ms)
    {
        sqlite3 *db = nullptr;
        Error error;
        ASSERT_TRUE(Server::open(server.path, db, error));
        sqlite3_exec(db,
                     QStringLiteral("INSERT OR REPLACE INTO ora_settings VALUES ('busy_timeout_ms', '%1')")
                         .arg(ms)
                         .toUtf8()
                         .constData(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    TestServer server;
    std::unique_ptr<Session> a, b;
};

TEST_F(SessionTest, EachSessionSeesOnlyCommittedWork)
{
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 2.5)"), error)) << error.text.toStdString();
    EXPECT_EQ(rows(*a, "SELECT id, v FROM t"), QStringList{QStringLiteral("1|2.5")});
    EXPECT_TRUE(rows(*b, "SELECT id FROM t").isEmpty());
    ASSERT_TRUE(a->commit(error));
    EXPECT_EQ(rows(*b, "SELECT id FROM t"), QStringList{QStringLiteral("1")});

    ASSERT_TRUE(a->execute(QStringLiteral("DELETE FROM t"), error));
    ASSERT_TRUE(a->rollback(error));
    EXPECT_EQ(rows(*a, "SELECT id FROM t"), QStringList{QStringLiteral("1")});
}

TEST_F(SessionTest, WaitingTooLongForALockFailsWithOra54)
{
    setBusyTimeout(200);
    b = server.connect();
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 1)"), error));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(b->execute(QStringLiteral("INSERT INTO t VALUES (2, 2)"), error));
    EXPECT_EQ(error.code, 54);
    EXPECT_LT(timer.elapsed(), 3000);
    // the waiting session is not left half inside a transaction
    ASSERT_TRUE(a->commit(error));
    EXPECT_TRUE(b->execute(QStringLiteral("INSERT INTO t VALUES (2, 2)"), error)) << error.text.toStdString();
    EXPECT_TRUE(b->commit(error));
    EXPECT_EQ(rows(*a, "SELECT count(*) FROM t"), QStringList{QStringLiteral("2")});
}

// A read after LOCK TABLE counts what every other session committed, and no
// other session writes until the lock's transaction ends: the way to number
// rows by the largest number plus one.
TEST_F(SessionTest, LockTableHoldsTheWriteLockUntilTheTransactionEnds)
{
    setBusyTimeout(200);
    a = server.connect();
    b = server.connect();
    Error error;
    EXPECT_EQ(rows(*b, "SELECT NVL(MAX(id), 0) + 1 FROM t"), QStringList{QStringLiteral("1")});
    ASSERT_TRUE(a->execute(QStringLiteral("LOCK TABLE t IN EXCLUSIVE MODE"), error)) << error.text.toStdString();
    EXPECT_FALSE(b->execute(QStringLiteral("LOCK TABLE t IN SHARE ROW EXCLUSIVE MODE"), error));
    EXPECT_EQ(error.code, 54);
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 0)"), error));
    ASSERT_TRUE(a->commit(error));
    ASSERT_TRUE(b->execute(QStringLiteral("lock table t in row exclusive mode"), error)) << error.text.toStdString();
    EXPECT_EQ(rows(*b, "SELECT NVL(MAX(id), 0) + 1 FROM t"), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(a->execute(QStringLiteral("INSERT INTO t VALUES (3, 0)"), error));
    EXPECT_EQ(error.code, 54);
    ASSERT_TRUE(b->rollback(error));
    EXPECT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (3, 0)"), error)) << error.text.toStdString();

    struct Refused
    {
        const char *sql;
        int code;
    };
    for (const Refused &r : {Refused{"LOCK TABLE nosuch IN EXCLUSIVE MODE", 942},
                             Refused{"LOCK TABLE t IN EXCLUSIVE", 905},
                             Refused{"LOCK TABLE t IN SOLE MODE", 905},
                             Refused{"LOCK TABLE t IN EXCLUSIVE MODE NOWAIT", 933}}) {
        EXPECT_FALSE(a->execute(QString::fromLatin1(r.sql), error)) << r.sql;
        EXPECT_EQ(error.code, r.code) << r.sql << ": " << error.text.toStdString();
    }
}

// ROLLBACK TO SAVEPOINT undoes what followed the savepoint and keeps what
// came before it pending; a savepoint set with nothing pending gives the
// write lock back when rolled back to.
TEST_F(SessionTest, RollingBackToASavepointKeepsTheWorkBeforeIt)
{
    struct Case
    {
        const char *name;
        QStringList statements;
        const char *rollback;
        int code;               // of the rollback: 0 done, else the ORA- number
        QStringList pending;    // what a then sees
    };
    const Case cases[] = {
        {"work before and after", {"INSERT INTO t VALUES (1, 0)", "SAVEPOINT s", "INSERT INTO t VALUES (2, 0)"},
         "ROLLBACK TO SAVEPOINT s", 0, {"1"}},
        {"without the word", {"INSERT INTO t VALUES (1, 0)", "SAVEPOINT s", "INSERT INTO t VALUES (2, 0)"},
         "rollback work to s", 0, {"1"}},
        {"set again, it moves", {"INSERT INTO t VALUES (1, 0)", "SAVEPOINT s", "INSERT INTO t VALUES (2, 0)",
                                 "SAVEPOINT s", "INSERT INTO t VALUES (3, 0)"},
         "ROLLBACK TO s", 0, {"1", "2"}},
        {"a later one goes", {"SAVEPOINT s", "INSERT INTO t VALUES (1, 0)", "SAVEPOINT later",
                              "INSERT INTO t VALUES (2, 0)"},
         "ROLLBACK TO s", 0, {}},
        {"never set", {"INSERT INTO t VALUES (1, 0)"}, "ROLLBACK TO SAVEPOINT s", 1086, {"1"}},
        {"ended by a commit", {"SAVEPOINT s", "INSERT INTO t VALUES (1, 0)", "COMMIT"}, "ROLLBACK TO s", 1086, {"1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Error error;
        for (const QString &sql : c.statements)
            ASSERT_TRUE(a->execute(sql, error)) << sql.toStdString() << ": " << error.text.toStdString();
        EXPECT_EQ(a->execute(QString::fromLatin1(c.rollback), error), c.code == 0);
        EXPECT_EQ(error.code, c.code) << error.text.toStdString();
        EXPECT_EQ(rows(*a, "SELECT id FROM t ORDER BY id"), c.pending);
        error = {};
        ASSERT_TRUE(a->rollback(error));
        TestServer::run(*a, {"DELETE FROM t"});
    }

    // Nothing was pending at the savepoint: the other session may write at once.
    setBusyTimeout(200);
    a = server.connect();
    b = server.connect();
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("SAVEPOINT s"), error));
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 0)"), error));
    ASSERT_TRUE(a->execute(QStringLiteral("ROLLBACK TO SAVEPOINT s"), error)) << error.text.toStdString();
    EXPECT_TRUE(b->execute(QStringLiteral("INSERT INTO t VALUES (2, 0)"), error)) << error.text.toStdString();
}

TEST_F(SessionTest, SequencesIgnoreTransactionsAndPendingWrites)
{
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 1)"), error));   // a holds the write lock
    EXPECT_EQ(rows(*b, "SELECT seq_t.NEXTVAL FROM dual"), QStringList{QStringLiteral("10")});
    EXPECT_EQ(rows(*a, "SELECT seq_t.nextval FROM dual"), QStringList{QStringLiteral("15")});
    ASSERT_TRUE(a->rollback(error));
    EXPECT_EQ(rows(*b, "SELECT seq_t.NEXTVAL, seq_t.CURRVAL FROM dual"), QStringList{QStringLiteral("20|20")});
    EXPECT_EQ(rows(*a, "SELECT seq_t.CURRVAL FROM dual"), QStringList{QStringLiteral("15")});

    auto fresh = server.connect();
    EXPECT_TRUE(TestServer::rows(*fresh, QStringLiteral("SELECT seq_t.CURRVAL FROM dual"), {}, error).isEmpty());
    EXPECT_EQ(error.code, 8002);
    error = {};
    TestServer::rows(*fresh, QStringLiteral("SELECT nosuch.NEXTVAL FROM dual"), {}, error);
    EXPECT_EQ(error.code, 2289);
}

TEST_F(SessionTest, TypedBindsAndValues)
{
    TestServer::run(*a, {"CREATE TABLE v (n NUMBER, d DATE, b BLOB)"});
    Error error;
    auto st = a->prepare(QStringLiteral("INSERT INTO v (n, d, b) VALUES (:n, :D, ?)"), error);
    ASSERT_TRUE(st) << error.text.toStdString();
    EXPECT_EQ(st->parameterNames(), (QStringList{QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("1")}));
    const QDateTime at(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);
    EXPECT_FALSE(st->bind(QStringLiteral("nosuch"), Datum(qint64(1))));
    EXPECT_EQ(st->error().code, 1006);
    EXPECT_EQ(st->step(), Statement::Step::Failed);     // nothing bound yet
    EXPECT_EQ(st->error().code, 1008);
    ASSERT_TRUE(st->bind(QStringLiteral("n"), Datum(2.5)));
    ASSERT_TRUE(st->bind(QStringLiteral("d"), Datum(at)));
    ASSERT_TRUE(st->bind(3, Datum(QByteArray("\x00\x01", 2))));
    EXPECT_EQ(st->step(), Statement::Step::Done);
    EXPECT_EQ(st->rowsAffected(), 1);
    st->reset();
    ASSERT_TRUE(st->bind(1, Datum(QString())));
    EXPECT_EQ(st->step(), Statement::Step::Done);

    auto q = a->prepare(QStringLiteral("SELECT n, d, b FROM v ORDER BY n"), error);
    ASSERT_TRUE(q);
    ASSERT_EQ(q->step(), Statement::Step::Row);
    EXPECT_EQ(q->columnName(1), QStringLiteral("D"));
    EXPECT_EQ(q->columnKind(0), ColumnKind::Number);
    EXPECT_EQ(q->columnKind(1), ColumnKind::Date);
    EXPECT_EQ(q->columnKind(2), ColumnKind::Blob);
    EXPECT_EQ(std::get<double>(q->value(0)), 2.5);
    EXPECT_EQ(std::get<QDateTime>(q->value(1)), at);
    EXPECT_EQ(std::get<QByteArray>(q->value(2)), QByteArray("\x00\x01", 2));
    ASSERT_EQ(q->step(), Statement::Step::Row);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(q->value(0)));   // '' went in as NULL
    EXPECT_EQ(q->step(), Statement::Step::Done);
}

TEST_F(SessionTest, NumberScaleIsAppliedOnStore)
{
    TestServer::run(*a, {"INSERT INTO t VALUES (1, 2.345)", "INSERT INTO t VALUES (2, 7)",
                         "UPDATE t SET v = 1.005 WHERE id = 2", "INSERT INTO t (id, v) VALUES (3.6, NULL)"});
    EXPECT_EQ(rows(*a, "SELECT id, v FROM t ORDER BY id"),
              (QStringList{QStringLiteral("1|2.35"), QStringLiteral("2|1.01"), QStringLiteral("4|~")}));
}

} // namespace

namespace {

TEST(SessionRows, DatesAndTextsReadInPlaceMatchTheirValues)
{
    // A caller that stores rows itself reads dates as seconds and texts as
    // UTF-8 bytes; both must say exactly what value() says.
    TestServer server;
    auto s = server.connect();
    ASSERT_TRUE(s);
    TestServer::run(*s, {"CREATE TABLE d (t DATE, x VARCHAR2(20))"});
    const char *dates[] = {"1900-01-01 00:00:00", "1970-01-01 00:00:00", "1969-12-31 23:59:59",
                           "2024-02-29 12:30:45", "2026-12-31 23:59:59", "0001-01-01 00:00:00"};
    for (const char *d : dates) {
        Error error;
        auto ins = s->prepare(QStringLiteral("INSERT INTO d VALUES (TO_DATE(:1, 'yyyy-mm-dd hh24:mi:ss'), '急诊')"), error);
        ASSERT_TRUE(ins) << error.text.toStdString();
        ins->bind(1, QString::fromLatin1(d));
        ASSERT_NE(ins->step(), Statement::Step::Failed) << d;
    }
    Error error;
    auto st = s->prepare(QStringLiteral("SELECT t, x, t + 1 FROM d"), error);
    ASSERT_TRUE(st);
    int rows = 0;
    while (st->step() == Statement::Step::Row) {
        ++rows;
        for (int c : {0, 2}) {
            const QDateTime value = std::get<QDateTime>(st->value(c));
            qint64 seconds = 0;
            ASSERT_TRUE(st->dateSeconds(c, seconds)) << value.toString().toStdString();
            EXPECT_EQ(seconds, value.toSecsSinceEpoch()) << value.toString().toStdString();
        }
        QByteArrayView bytes;
        ASSERT_TRUE(st->utf8Text(1, bytes));
        EXPECT_EQ(QString::fromUtf8(bytes), std::get<QString>(st->value(1)));
        EXPECT_FALSE(st->utf8Text(0, bytes)) << "a date is not handed out as text";
        qint64 seconds = 0;
        EXPECT_FALSE(st->dateSeconds(1, seconds)) << "a text is not a date";
    }
    EXPECT_EQ(rows, 6);
}

} // namespace
