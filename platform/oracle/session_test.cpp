/*
 * Runs Oracle SQL through sessions on a test server and checks the rows, the ORA- codes and what a
 * second session can see. The fixture opens two sessions, a and b, on one server file, so that
 * work pending in one is checked against the other's view. The busy timeout lives in that file,
 * which is why tests that change it connect again before relying on it. The tests outside the
 * fixture build their own server, because they delete or replace its files, look at their
 * permissions or need other tables. SQL goes in as text, and failures come back in an Error or in
 * the statement's own error().
 */
#include "platform/oracle/session.h"

#include "platform/testing/testserver.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

// Two sessions on one server file, with a table and a sequence made through a. The column types
// matter to the tests: id rounds to a whole number and v to two decimals. The sequence hands out
// 10, 15, 20 and so on, whichever session asks.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = server.connect();
        b = server.connect();
        ASSERT_TRUE(a && b);
        // No commit is needed before b can use these, since DDL commits by itself.
        TestServer::run(*a, {"CREATE TABLE t (id NUMBER(10) PRIMARY KEY, v NUMBER(8,2))",
                             "CREATE SEQUENCE seq_t START WITH 10 INCREMENT BY 5"});
    }

    // Each row comes back as one string, its columns joined by "|" and NULL shown as "~", so (4,
    // NULL) reads "4|~". A failed query is reported with its SQL but does not end the test. The
    // error is local, so a caller's own Error keeps what it held.
    QStringList rows(Session &s, const char *sql)
    {
        Error error;
        const QStringList out = TestServer::rows(s, QString::fromUtf8(sql), {}, error);
        EXPECT_TRUE(error.ok()) << sql << "\n" << error.text.toStdString();
        return out;
    }

    // Writes the setting over a connection of its own. Call it while no session has a write
    // pending, as this insert needs the same write lock, and connect the sessions under test
    // afterwards.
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

    // Declared before the sessions, so it is destroyed after them and their files outlast them.
    TestServer server;
    std::unique_ptr<Session> a, b;
};

// A pending insert shows in its own session and nowhere else until the commit.
TEST_F(SessionTest, EachSessionSeesOnlyCommittedWork)
{
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 2.5)"), error)) << error.text.toStdString();
    EXPECT_EQ(rows(*a, "SELECT id, v FROM t"), QStringList{QStringLiteral("1|2.5")});
    // This read runs while a holds the write lock: it neither waits nor sees the pending row.
    EXPECT_TRUE(rows(*b, "SELECT id FROM t").isEmpty());
    ASSERT_TRUE(a->commit(error));
    EXPECT_EQ(rows(*b, "SELECT id FROM t"), QStringList{QStringLiteral("1")});

    // The row was committed, so the rollback has to bring it back rather than just drop a pending
    // insert.
    ASSERT_TRUE(a->execute(QStringLiteral("DELETE FROM t"), error));
    ASSERT_TRUE(a->rollback(error));
    EXPECT_EQ(rows(*a, "SELECT id FROM t"), QStringList{QStringLiteral("1")});
}

TEST_F(SessionTest, WaitingTooLongForALockFailsWithOra54)
{
    setBusyTimeout(200);
    // Only b has to wait for the lock in this test, so a may keep its old timeout.
    b = server.connect();
    Error error;
    // Left uncommitted on purpose: from here on a holds the write lock.
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 1)"), error));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(b->execute(QStringLiteral("INSERT INTO t VALUES (2, 2)"), error));
    EXPECT_EQ(error.code, 54);
    // The bound is far above the 200 ms set, to leave room for a slow machine, yet it still
    // catches a session that waits on without regard to the timeout.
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
    // The table is empty, so MAX(id) is NULL and NVL makes it 0, which gives 1 as the first
    // number.
    EXPECT_EQ(rows(*b, "SELECT NVL(MAX(id), 0) + 1 FROM t"), QStringList{QStringLiteral("1")});
    ASSERT_TRUE(a->execute(QStringLiteral("LOCK TABLE t IN EXCLUSIVE MODE"), error)) << error.text.toStdString();
    // The lock mode makes no difference: the file has one write lock, and a holds it.
    EXPECT_FALSE(b->execute(QStringLiteral("LOCK TABLE t IN SHARE ROW EXCLUSIVE MODE"), error));
    EXPECT_EQ(error.code, 54);
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 0)"), error));
    ASSERT_TRUE(a->commit(error));
    ASSERT_TRUE(b->execute(QStringLiteral("lock table t in row exclusive mode"), error)) << error.text.toStdString();
    // b now has the lock and counts a's committed row 1, so the next number is 2.
    EXPECT_EQ(rows(*b, "SELECT NVL(MAX(id), 0) + 1 FROM t"), QStringList{QStringLiteral("2")});
    // Row exclusive mode lets others write in Oracle, but here it keeps them out like the other
    // modes do.
    EXPECT_FALSE(a->execute(QStringLiteral("INSERT INTO t VALUES (3, 0)"), error));
    EXPECT_EQ(error.code, 54);
    // b changed nothing, yet its transaction has to end before a can write.
    ASSERT_TRUE(b->rollback(error));
    EXPECT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (3, 0)"), error)) << error.text.toStdString();

    struct Refused
    {
        const char *sql;
        int code;
    };
    // 942 is an unknown table, 905 a missing or wrong keyword and 933 text after the end of the
    // statement. NOWAIT falls under the last, although Oracle accepts it.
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
    // The statements must all succeed; the rollback is then judged by its code and by the rows
    // left.
    struct Case
    {
        const char *name;
        QStringList statements;
        const char *rollback;
        int code;               // of the rollback: 0 done, else the ORA- number
        QStringList pending;    // what a then sees
    };
    // In "set again, it moves" the second SAVEPOINT s comes after row 2, so rolling back drops row
    // 3 alone and leaves 1 and 2. In "a later one goes" s was set with nothing pending, so going
    // back to it undoes both inserts and passes over the later savepoint. In the last case COMMIT
    // has discarded s, hence 1086, while row 1 stays because it is committed.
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
        // Read by a itself, so rows still pending count as well as committed ones.
        EXPECT_EQ(rows(*a, "SELECT id FROM t ORDER BY id"), c.pending);
        // Drops the 1086 of a refused rollback before the object is used again.
        error = {};
        ASSERT_TRUE(a->rollback(error));
        // The case with a COMMIT leaves its row behind after the rollback, and the next case
        // inserts id 1 again, which would break the key.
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

// Numbers are shared by all sessions and are not given back by a rollback, while CURRVAL belongs
// to the session that asked.
TEST_F(SessionTest, SequencesIgnoreTransactionsAndPendingWrites)
{
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 1)"), error));   // a holds the write lock
    // Must succeed although a holds the write lock of the server file; sequence numbers are kept
    // in a file of their own, named with "-seq".
    EXPECT_EQ(rows(*b, "SELECT seq_t.NEXTVAL FROM dual"), QStringList{QStringLiteral("10")});
    EXPECT_EQ(rows(*a, "SELECT seq_t.nextval FROM dual"), QStringList{QStringLiteral("15")});
    ASSERT_TRUE(a->rollback(error));
    // a's rollback did not return 15, so the next number is 20. NEXTVAL and CURRVAL in one query
    // give the same number.
    EXPECT_EQ(rows(*b, "SELECT seq_t.NEXTVAL, seq_t.CURRVAL FROM dual"), QStringList{QStringLiteral("20|20")});
    // b has taken 20 meanwhile, but a still sees the last number it took itself.
    EXPECT_EQ(rows(*a, "SELECT seq_t.CURRVAL FROM dual"), QStringList{QStringLiteral("15")});

    // A session that has not taken a number has no CURRVAL and gets 8002, which is distinct from
    // 2289 for a sequence that does not exist.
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
    // Names are folded to upper case. The "?" is named "1" although it is the third parameter, so
    // its name is not its position: below it is bound by position 3.
    EXPECT_EQ(st->parameterNames(), (QStringList{QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("1")}));
    const QDateTime at(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);
    // An unknown name is refused by bind itself and leaves 1006 in the statement's error, before
    // any step.
    EXPECT_FALSE(st->bind(QStringLiteral("nosuch"), Datum(qint64(1))));
    EXPECT_EQ(st->error().code, 1006);
    EXPECT_EQ(st->step(), Statement::Step::Failed);     // nothing bound yet
    EXPECT_EQ(st->error().code, 1008);
    ASSERT_TRUE(st->bind(QStringLiteral("n"), Datum(2.5)));
    ASSERT_TRUE(st->bind(QStringLiteral("d"), Datum(at)));
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    ASSERT_TRUE(st->bind(3, Datum(QByteArray("\x00\x01", 2))));
    EXPECT_EQ(st->step(), Statement::Step::Done);
    EXPECT_EQ(st->rowsAffected(), 1);
    st->reset();
    // Only n is bound again: after reset() the step does not ask for new binds of d and b.
    ASSERT_TRUE(st->bind(1, Datum(QString())));
    EXPECT_EQ(st->step(), Statement::Step::Done);

    auto q = a->prepare(QStringLiteral("SELECT n, d, b FROM v ORDER BY n"), error);
    ASSERT_TRUE(q);
    // 2.5 comes first because Oracle sorts NULL last in ascending order; SQLite by default would
    // put the NULL row first.
    ASSERT_EQ(q->step(), Statement::Step::Row);
    // Columns count from 0, whereas bind positions count from 1.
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

TEST_F(SessionTest, AFailedChangeIsUndoneAloneAndTheTransactionGoesOn)
{
    Error error;
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (1, 1)"), error)) << error.text.toStdString();
    // its second row breaks the key: neither of its rows stays, the first insert does
    EXPECT_FALSE(a->execute(QStringLiteral("INSERT INTO t SELECT 2, 2 FROM dual UNION ALL SELECT 1, 3 FROM dual"),
                            error));
    EXPECT_EQ(error.code, 1);
    // The division fails on row 1, which must keep its v of 1.
    EXPECT_FALSE(a->execute(QStringLiteral("UPDATE t SET v = 1 / 0"), error));
    EXPECT_EQ(error.code, 1476);
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (3, 3)"), error)) << error.text.toStdString();
    // a savepoint of the account's own still marks its place across a failed statement
    ASSERT_TRUE(a->execute(QStringLiteral("SAVEPOINT s"), error)) << error.text.toStdString();
    ASSERT_TRUE(a->execute(QStringLiteral("INSERT INTO t VALUES (4, 4)"), error)) << error.text.toStdString();
    // Repeats key 4. Undoing this statement must leave both the pending row 4 and the savepoint s,
    // which the next rollback needs.
    EXPECT_FALSE(a->execute(QStringLiteral("INSERT INTO t VALUES (4, 5)"), error));
    EXPECT_EQ(error.code, 1);
    ASSERT_TRUE(a->execute(QStringLiteral("ROLLBACK TO SAVEPOINT s"), error)) << error.text.toStdString();
    ASSERT_TRUE(a->commit(error)) << error.text.toStdString();
    // Row 4 went with the rollback to s. Reading from b shows that rows 1 and 3 were really
    // committed.
    EXPECT_EQ(rows(*b, "SELECT id, v FROM t ORDER BY id"), (QStringList{QStringLiteral("1|1"), QStringLiteral("3|3")}));
}

TEST_F(SessionTest, ASequenceAtItsLimitAnswersOra8004)
{
    // One sequence and what successive NEXTVAL calls must answer.
    struct Case {
        const char *create;
        std::vector<const char *> answers;   // NEXTVAL after NEXTVAL: a number, or the error
    };
    // The message gives the name in upper case, although the sequence is created in lower case.
    const char *exceeds = "ORA-08004: sequence S_LIMIT.NEXTVAL exceeds MAXVALUE and cannot be instantiated";
    const char *below = "ORA-08004: sequence S_LIMIT.NEXTVAL goes below MINVALUE and cannot be instantiated";
    // With START 1, INCREMENT 5 and MAXVALUE 12 the numbers are 1, 6 and 11; the next would be 16,
    // so it fails. The first case asks twice past the end, to show that the error repeats. Without
    // a MAXVALUE the last number given is 9223372036854775806, one short of the largest 64-bit
    // integer.
    const Case cases[] = {
        {"CREATE SEQUENCE s_limit START WITH 9 MAXVALUE 10", {"9", "10", exceeds, exceeds}},
        {"CREATE SEQUENCE s_limit START WITH 1 INCREMENT BY 5 MAXVALUE 12", {"1", "6", "11", exceeds}},
        {"CREATE SEQUENCE s_limit START WITH -9 INCREMENT BY -1 MINVALUE -10", {"-9", "-10", below}},
        // the largest whole number a column holds: never wrapped round, never handed out twice
        {"CREATE SEQUENCE s_limit START WITH 9223372036854775805", {"9223372036854775805", "9223372036854775806", exceeds}},
        {"CREATE SEQUENCE s_limit START WITH -9223372036854775807 INCREMENT BY -1",
         {"-9223372036854775807", below}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.create);
        TestServer::run(*a, {c.create});
        QString last;
        for (const char *answer : c.answers) {
            Error error;
            const QStringList got = TestServer::rows(*a, QStringLiteral("SELECT s_limit.NEXTVAL FROM dual"), {}, error);
            // Compares the number on success and the full error text on failure, so one list can
            // hold both.
            EXPECT_EQ(error.ok() ? got.value(0).toStdString() : error.text.toStdString(), answer);
            if (error.ok())
                last = got.value(0);
        }
        // CURRVAL stays the last number handed out
        EXPECT_EQ(rows(*a, "SELECT s_limit.CURRVAL FROM dual"), QStringList{last});
        // Each case creates the same name again, so it has to be gone by then.
        TestServer::run(*a, {"DROP SEQUENCE s_limit"});
    }
}

TEST_F(SessionTest, AReadOnlyStatementIsRefusedWhenItWouldWrite)
{
    TestServer::run(*a, {"INSERT INTO t VALUES (1, 1)"});
    struct Case { const char *sql; int code; };
    // 1456 answers whatever would write, including a lock, a sequence number and COMMIT. The
    // accounts table answers 942, as if it did not exist, even when read inside a WITH query; an
    // ordinary WITH query passes.
    const Case cases[] = {
        {"SELECT id, v FROM t", 0},
        {"SELECT table_name FROM user_tables", 0},
        {"INSERT INTO t VALUES (2, 2)", 1456},
        {"UPDATE t SET v = 9", 1456},
        {"DELETE FROM t", 1456},
        {"SELECT id FROM t FOR UPDATE", 1456},
        {"LOCK TABLE t IN EXCLUSIVE MODE", 1456},
        {"SELECT seq_t.NEXTVAL FROM dual", 1456},   // a number taken for good
        {"CREATE TABLE u (a NUMBER)", 1456},
        {"DROP TABLE t", 1456},
        {"COMMIT", 1456},
        {"ALTER SYSTEM SET CLOCK = 'REAL'", 1456},
        {"SELECT digest FROM ora_accounts", 942},
        {"WITH c AS (SELECT id FROM t) SELECT c.id FROM c, c d WHERE c.id = d.id", 0},
        {"WITH c AS (SELECT digest FROM ora_accounts) SELECT digest FROM c", 942},
    };
    for (const Case &c : cases) {
        Error error;
        // The refusal may come from preparing or from the first step, and either one counts.
        std::unique_ptr<Statement> st = a->prepareReadOnly(QString::fromUtf8(c.sql), error);
        if (st && st->step() == Statement::Step::Failed)
            error = st->error();
        EXPECT_EQ(error.code, c.code) << c.sql << "\n" << error.text.toStdString();
    }
    EXPECT_EQ(rows(*b, "SELECT id, v FROM t"), QStringList{QStringLiteral("1|1")});
    // Still the first number: the refused NEXTVAL took none.
    EXPECT_EQ(rows(*b, "SELECT seq_t.NEXTVAL FROM dual"), QStringList{QStringLiteral("10")});
}

TEST_F(SessionTest, AStatementLimitedToTablesReadsNothingElse)
{
    TestServer::run(*a, {"INSERT INTO t VALUES (1, 1)", "INSERT INTO t VALUES (2, 5)",
                         "CREATE TABLE secrets (pw VARCHAR2(10))", "INSERT INTO secrets VALUES ('x')", "COMMIT"});
    struct Case { const char *sql; int code; };
    // Only T may be read. Another table answers 1031, even inside EXISTS or a WITH query, and so
    // does the dictionary view user_tables; writes answer 1456. A WITH query named secrets hides
    // the real table of that name, so it passes, whereas naming the real one beside c does not.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM t WHERE v BETWEEN :a AND :b", 0},
        {"SELECT COUNT(*) FROM T t1 WHERE t1.v > 0", 0},
        {"SELECT COUNT(*) FROM secrets", 1031},
        {"SELECT COUNT(*) FROM t WHERE EXISTS (SELECT 1 FROM secrets WHERE pw = 'x')", 1031},
        {"DELETE FROM t", 1456},
        {"UPDATE t SET v = 9", 1456},
        {"SELECT seq_t.NEXTVAL FROM t", 1456},
        {"DROP TABLE t", 1456},
        {"SELECT COUNT(*) FROM user_tables", 1031},
        // a factored subquery is no table to list: the tables it reads are
        {"WITH c AS (SELECT v FROM t) SELECT COUNT(*) FROM c, c d WHERE c.v = d.v", 0},
        {"WITH secrets AS (SELECT v FROM t) SELECT COUNT(*) FROM secrets", 0},
        {"WITH c AS (SELECT pw FROM secrets) SELECT COUNT(*) FROM c", 1031},
        {"WITH c AS (SELECT v FROM t) SELECT COUNT(*) FROM c, secrets", 1031},
    };
    for (const Case &c : cases) {
        Error error;
        // The list says T while the statements write both t and T: the match does not depend on
        // case.
        std::unique_ptr<Statement> st = a->prepareReadingTables(QString::fromUtf8(c.sql), {QStringLiteral("T")}, error);
        if (st) {
            // Only the first statement has binds: :a, reported as A, gets 0 and :b gets 9, which
            // makes the range 0 to 9.
            for (const QString &name : st->parameterNames())
                st->bind(name, Datum{qint64(name == QLatin1String("A") ? 0 : 9)});
            if (st->step() == Statement::Step::Failed)
                error = st->error();
        }
        EXPECT_EQ(error.code, c.code) << c.sql << "\n" << error.text.toStdString();
    }
    EXPECT_EQ(rows(*b, "SELECT id, v FROM t ORDER BY id"), (QStringList{QStringLiteral("1|1"), QStringLiteral("2|5")}));
}

} // namespace

namespace {

// A server file that is deleted, or replaced by another, while a session has
// it open: SQLite writes on into the file it holds, which nobody will read.
TEST(SessionFile, AServerFileDeletedOrReplacedFailsTheCommit)
{
    // The change is made between the insert and the commit, while the session has the file open.
    struct Case { const char *name; std::function<void(const TestServer &)> change; };
    const Case cases[] = {
        {"deleted", [](const TestServer &server) { QFile::remove(server.path); }},
        {"replaced",
         [](const TestServer &server) {
             // Builds a second complete server file in the same directory and renames it over the
             // first. The path then leads to a valid server, but not to the file the session
             // holds, so checking that a file exists there would not be enough.
             const QString other = server.dir.filePath(QStringLiteral("other.db"));
             Error error;
             ASSERT_TRUE(Server::create(other, QStringLiteral("someone"), QStringLiteral("else"), error));
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(server.path).constData()), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        auto s = server.connect();
        ASSERT_TRUE(s);
        TestServer::run(*s, {"CREATE TABLE t (id NUMBER)"});
        Error error;
        ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (1)"), error)) << error.text.toStdString();
        // The insert above is still pending, so the commit is the first to meet the changed file.
        c.change(server);
        EXPECT_FALSE(s->commit(error));
        EXPECT_EQ(error.code, 1116) << error.text.toStdString();
        EXPECT_TRUE(error.text.contains(server.path)) << error.text.toStdString();
        // and so does every later commit and DDL
        ASSERT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (2)"), error)) << error.text.toStdString();
        EXPECT_FALSE(s->commit(error));
        EXPECT_EQ(error.code, 1116);
        // DDL commits first, so it meets the same check as COMMIT.
        EXPECT_FALSE(s->execute(QStringLiteral("CREATE TABLE u (id NUMBER)"), error));
        EXPECT_EQ(error.code, 1116);
    }
}

TEST(SessionFile, ASequenceFileDeletedOrReplacedHandsOutNoNumber)
{
    // A number written into a file no later session reads would be handed out again.
    struct Case {
        const char *name;
        std::function<void(const QString &seq)> change;
        const char *afterError; // what the NEXTVAL after the failed one answers; null: a new number
    };
    // With the file deleted, the sequence itself is gone once the session looks again, hence 2289.
    // The copy still holds the sequence with 1 and 2 taken, so there a new number must follow.
    const Case cases[] = {
        {"deleted", [](const QString &seq) { QFile::remove(seq); }, "ORA-02289: sequence does not exist"},
        {"replaced by a copy from before",
         [](const QString &seq) {
             const QString copy = seq + QStringLiteral(".copy");
             ASSERT_TRUE(QFile::copy(seq, copy));
             ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(seq).constData()), 0);
         },
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        auto s = server.connect();
        ASSERT_TRUE(s);
        // written out of its log, so that a copy of the file holds the numbers taken
        TestServer::run(*s, {"CREATE SEQUENCE s_file START WITH 1"});
        const QString seq = server.path + QStringLiteral("-seq");
        // Takes one number and returns it as text, or the error text when that fails.
        const auto next = [&] {
            Error error;
            const QStringList got = TestServer::rows(*s, QStringLiteral("SELECT s_file.NEXTVAL FROM dual"), {}, error);
            return error.ok() ? got.value(0).toStdString() : error.text.toStdString();
        };
        EXPECT_EQ(next(), "1");
        EXPECT_EQ(next(), "2");
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(seq).constData(), &db), SQLITE_OK);
        // Moves what is still in the write-ahead log into the main file. The copy takes the main
        // file alone, so without this step it could lack the numbers already taken.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        c.change(seq);
        const std::string failed = next();
        // rfind from position 0 tests for a prefix. Even the copy with equal contents is refused,
        // as it is a different file.
        EXPECT_EQ(failed.rfind("ORA-01116", 0), 0u) << failed;
        const std::string after = next();
        // 1 and 2 are already handed out, so a new number must be above 2. An error text converts
        // to 0 and fails the check too.
        if (c.afterError)
            EXPECT_EQ(after, c.afterError);
        else
            EXPECT_GT(QString::fromStdString(after).toLongLong(), 2) << after;
    }
}

TEST(SessionFile, ServerFilesAreTheOwnersAlone)
{
    TestServer server;
    auto s = server.connect();
    ASSERT_TRUE(s);
    TestServer::run(*s, {"CREATE TABLE t (id NUMBER)", "CREATE SEQUENCE s_t", "INSERT INTO t VALUES (1)"});
    Error error;
    // Takes a number so that the sequence file and its log are in use before the modes are read.
    TestServer::rows(*s, QStringLiteral("SELECT s_t.NEXTVAL FROM dual"), {}, error);
    ASSERT_TRUE(error.ok()) << error.text.toStdString();
    // The empty suffix is the server file itself. SQLite normally removes the -wal and -shm files
    // when the last connection closes, so s has to stay open during the loop.
    for (const char *suffix : {"", "-wal", "-shm", "-seq", "-seq-wal", "-seq-shm"}) {
        const QString path = server.path + QString::fromLatin1(suffix);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // The mask drops the file type bits; what remains must be exactly read and write for the
        // owner, with nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path.toStdString();
    }
}

TEST(SessionRows, DatesAndTextsReadInPlaceMatchTheirValues)
{
    // A caller that stores rows itself reads dates as seconds and texts as
    // UTF-8 bytes; both must say exactly what value() says.
    TestServer server;
    auto s = server.connect();
    ASSERT_TRUE(s);
    TestServer::run(*s, {"CREATE TABLE d (t DATE, x VARCHAR2(20))"});
    // Covers both sides of 1970, where seconds are counted from: 1969-12-31 23:59:59 must give -1,
    // not 0 or a positive number. The leap day, the last second of a year and year 1 test the
    // calendar arithmetic.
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
    // The third column is computed from a date and must still read as one. No order is asked for,
    // since each row is checked against itself.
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
        // The view is compared at once, before the next step moves on from the row.
        QByteArrayView bytes;
        ASSERT_TRUE(st->utf8Text(1, bytes));
        EXPECT_EQ(QString::fromUtf8(bytes), std::get<QString>(st->value(1)));
        EXPECT_FALSE(st->utf8Text(0, bytes)) << "a date is not handed out as text";
        qint64 seconds = 0;
        EXPECT_FALSE(st->dateSeconds(1, seconds)) << "a text is not a date";
    }
    // The loop ends on a failed step just as on the last row, so the count shows that all six
    // dates were compared.
    EXPECT_EQ(rows, 6);
}

} // namespace
