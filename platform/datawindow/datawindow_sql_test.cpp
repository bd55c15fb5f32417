/*
 * Runs retrieves and saves against a test server, to pin down how arguments are bound, which
 * errors are reported and what becomes of the row states. Each test starts from the same three-row
 * table, a connected transaction and a definition parsed from text. Error texts are gathered in a
 * list, which the tests check along with the return values. What a save left in the table is read
 * over a connection of its own.
 */
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// The arguments are declared in upper case while the select writes :rq1 in lower case, so every
// retrieve with this select depends on matching names without case. The last column is an
// expression and not marked for update, so it is only read.
const char *kEntries = R"yaml(name: d_entries
arguments:
  - {name: RQ1, type: datetime}
  - {name: RQ2, type: datetime}
select: |
  SELECT jz_jzlqxxdjb.jlxh jlxh, jz_jzlqxxdjb.yjjlxh yjjlxh, jz_jzlqxxdjb.lqsj lqsj,
         jz_jzlqxxdjb.ksmc ksmc, NVL(jz_jzlqxxdjb.lstd,0) lstd
    FROM jz_jzlqxxdjb
   WHERE jz_jzlqxxdjb.lqsj BETWEEN :rq1 AND :RQ2
  ORDER BY jz_jzlqxxdjb.lqsj DESC
update: {table: jz_jzlqxxdjb}
columns:
  - {name: jlxh, dbname: jz_jzlqxxdjb.jlxh, type: "decimal(0)", key: true, update: true}
  - {name: yjjlxh, dbname: jz_jzlqxxdjb.yjjlxh, type: char(18), update: true}
  - {name: lqsj, dbname: jz_jzlqxxdjb.lqsj, type: datetime, update: true}
  - {name: ksmc, dbname: jz_jzlqxxdjb.ksmc, type: char(20), update: true}
  - {name: lstd, dbname: "NVL(jz_jzlqxxdjb.lstd,0)", type: number}
)yaml";

QDateTime at(int day, int hour) { return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC); }

class DataWindowSql : public ::testing::Test
{
protected:
    // Declared before the transaction and the data window, so it is destroyed after both.
    oracle::testing::TestServer server;
    rt::Transaction sqlca;
    DataWindow dw;
    std::vector<QString> errors;

    void SetUp() override
    {
        auto s = server.connect();
        ASSERT_TRUE(s);
        // The three dates lie apart so that a range can pick out some of the rows, and the empty
        // flag in row 2 is there for NVL to replace.
        oracle::testing::TestServer::run(*s, {
            "CREATE TABLE jz_jzlqxxdjb (jlxh NUMBER(12) PRIMARY KEY, yjjlxh VARCHAR2(18) NOT NULL, "
            "lqsj DATE, ksmc VARCHAR2(20), lstd NUMBER(1))",
            "INSERT INTO jz_jzlqxxdjb VALUES (1, 'T1', TO_DATE('2026-12-01 08:00:00', 'yyyy-mm-dd hh24:mi:ss'), '内科', 1)",
            "INSERT INTO jz_jzlqxxdjb VALUES (2, 'T2', TO_DATE('2026-12-02 09:00:00', 'yyyy-mm-dd hh24:mi:ss'), '外科', NULL)",
            "INSERT INTO jz_jzlqxxdjb VALUES (3, 'T3', TO_DATE('2026-12-05 10:00:00', 'yyyy-mm-dd hh24:mi:ss'), '儿科', 0)",
        });
        sqlca.setDbms("O84 Oracle8/8i");
        sqlca.setServerName(server.path);
        sqlca.setLogId(oracle::testing::kUser);
        sqlca.setLogPass(oracle::testing::kPassword);
        ASSERT_EQ(sqlca.connect(), 0) << sqlca.sqlErrText().toStdString();

        QString error;
        auto d = parseDefinition(kEntries, "d_entries.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        dw.setDefinition(*d);
        dw.setTransObject(&sqlca);
        // The handler holds a pointer to the fixture, which outlives the data window as its
        // member.
        dw.events.dbError = [this](long, const QString &text, const QString &, Buffer, long) {
            errors.push_back(text);
            return 1L;
        };
    }

    QStringList rowsInTable()
    {
        // This is a session apart from sqlca, so changes made through sqlca show here only once
        // they are committed.
        auto s = server.connect();
        backend::Error error;
        const QStringList rows = oracle::testing::TestServer::rows(
            *s, "SELECT jlxh, yjjlxh, ksmc FROM jz_jzlqxxdjb ORDER BY jlxh", {}, error);
        EXPECT_TRUE(error.ok()) << error.text.toStdString();
        return rows;
    }
};

TEST_F(DataWindowSql, RetrieveBindsArgumentsByNameAndMakesRowOneCurrent)
{
    std::vector<long> focus;
    dw.events.rowFocusChanged = [&](long row) { focus.push_back(row); };
    // BETWEEN includes its ends: the range from 1 December 8:00 to 2 December 23:00 takes in T1,
    // stamped exactly 8:00, and T2, but not T3 of 5 December.
    EXPECT_EQ(dw.retrieve({rt::Value(at(1, 8)), rt::Value(at(2, 23))}), 2);
    EXPECT_EQ(dw.getItemString(1, "yjjlxh"), "T2") << "newest first, as the select orders";
    EXPECT_EQ(dw.getItem(1, "lqsj"), rt::Value(at(2, 9)));
    EXPECT_EQ(dw.getItem(1, "lstd"), rt::Value(0.0)) << "NVL gives 0 for the missing flag";
    EXPECT_EQ(dw.getItem(2, "jlxh"), rt::Value(rt::Decimal(1)));
    EXPECT_EQ(dw.getItemDate(1, "lqsj"), rt::Value(QDate(2026, 12, 2)));
    EXPECT_EQ(dw.getItemTime(1, "lqsj"), rt::Value(QTime(9, 0)));
    EXPECT_EQ(dw.getItemDecimal(2, "jlxh"), rt::Value(rt::Decimal(1)));
    // Row 9 does not exist, and reading it gives null rather than an error.
    EXPECT_TRUE(dw.getItemDateTime(9, "lqsj").isNull());
    // One event for the whole retrieve, not one for each row read.
    EXPECT_EQ(focus, (std::vector<long>{1}));
    EXPECT_EQ(dw.getItemStatus(1, 0), ItemStatus::NotModified);

    // No entry falls in this range. Finding nothing is a result of 0, not a failure, and it takes
    // the current row from 1 to 0.
    EXPECT_EQ(dw.retrieve({rt::Value(at(10, 0)), rt::Value(at(11, 0))}), 0);
    EXPECT_EQ(dw.getRow(), 0);
    EXPECT_TRUE(errors.empty());
}

// A wait box counts the rows as they arrive: each is there when it is told.
TEST_F(DataWindowSql, RetrieveTellsEachRowAsItIsRead)
{
    std::vector<std::pair<long, QString>> told;
    dw.events.retrieveRow = [&](long rows) { told.emplace_back(rows, dw.getItemString(rows, "yjjlxh")); };
    // The range covers all three entries. The handler reads row n while n is being told, which
    // works only if the row is stored before the event.
    EXPECT_EQ(dw.retrieve({rt::Value(at(1, 0)), rt::Value(at(9, 0))}), 3);
    EXPECT_EQ(told, (std::vector<std::pair<long, QString>>{{1, "T3"}, {2, "T2"}, {3, "T1"}}));
}

TEST_F(DataWindowSql, AnArgumentRepeatedOrInAnotherCaseIsOneArgument)
{
    // As report windows write them: the same argument several times, and the
    // select upper-cased by a script before it is set.
    dw.setSQLSelect("SELECT JZ_JZLQXXDJB.JLXH, JZ_JZLQXXDJB.YJJLXH, JZ_JZLQXXDJB.LQSJ, JZ_JZLQXXDJB.KSMC, 0 "
                    "FROM JZ_JZLQXXDJB WHERE JZ_JZLQXXDJB.LQSJ >= :RQ1 AND JZ_JZLQXXDJB.LQSJ < :rq1 + 2 "
                    "AND :Rq2 >= :RQ1 ORDER BY JZ_JZLQXXDJB.LQSJ");
    // The range runs from 1 December up to, but not including, 3 December, so T1 and T2 are found.
    // This select sorts upwards, which puts T2 second.
    EXPECT_EQ(dw.retrieve({rt::Value(at(1, 0)), rt::Value(at(9, 0))}), 2);
    EXPECT_EQ(dw.getItemString(2, "yjjlxh"), "T2");
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

TEST_F(DataWindowSql, SaveSendsChangesAndKeepsRowsOnFailure)
{
    ASSERT_EQ(dw.retrieve({rt::Value(at(1, 0)), rt::Value(at(31, 0))}), 3);
    // The select sorts newest first, so row 3 is jlxh 1. It is changed before the delete, which
    // moves it up to row 2.
    dw.setItem(3, "ksmc", rt::Value(QString::fromUtf8("急诊内科")));   // jlxh 1
    dw.deleteRow(2);                                                     // jlxh 2
    // Inserting at 0 appends, so the new row is the third after the delete.
    const long row = dw.insertRow(0);
    dw.setItem(row, "jlxh", rt::Value(rt::Decimal(4)));
    dw.setItem(row, "yjjlxh", rt::Value("T4"));

    ASSERT_EQ(dw.update(true, false), 1) << (errors.empty() ? "" : errors[0].toStdString());
    // The two are the changed row and the inserted one.
    EXPECT_EQ(dw.modifiedCount(), 2) << "update(true, false) keeps the row states";
    EXPECT_EQ(dw.deletedCount(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    // ksmc was never set in the new row, and its null is listed as ~.
    EXPECT_EQ(rowsInTable(), (QStringList{"1|T1|急诊内科", "3|T3|儿科", "4|T4|~"}));

    // Saving the same states again finds the deleted row gone: the save fails
    // and the rows stay as they were, for the caller to roll back.
    EXPECT_EQ(dw.update(), -1);
    // One error, because a save stops at the first statement that fails.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(dw.deletedCount(), 1);
    EXPECT_EQ(dw.modifiedCount(), 2);
    sqlca.rollback();

    // Forgets the earlier changes, so that the next save carries only the change to row 1 and the
    // error can come from nothing else.
    dw.resetUpdate();
    // The data window takes 19 characters for a char(18) column; it is the server that refuses
    // them at the save.
    dw.setItem(1, "yjjlxh", rt::Value(QString(19, QLatin1Char('X'))));   // over the column's width
    EXPECT_EQ(dw.update(), -1);
    EXPECT_TRUE(errors.back().startsWith("ORA-12899")) << errors.back().toStdString();
    EXPECT_EQ(dw.getItemStatus(1, 0), ItemStatus::DataModified);
}

TEST_F(DataWindowSql, ARetrieveOnlyReads)
{
    // Whatever a select came to say (a condition spliced into it, a definition
    // changed), retrieving it changes no data and takes no number.
    auto s = server.connect();
    oracle::testing::TestServer::run(*s, {"CREATE SEQUENCE seq_entries START WITH 100"});
    // Besides plain changes the list has a select that locks rows, one that draws a sequence
    // number, a DROP and a COMMIT, as each of these does more than read.
    const char *selects[] = {
        "DELETE FROM jz_jzlqxxdjb",
        "UPDATE jz_jzlqxxdjb SET ksmc = 'x' WHERE lqsj > :rq1",
        "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh) SELECT jlxh + 10, yjjlxh FROM jz_jzlqxxdjb",
        "SELECT jlxh, yjjlxh, lqsj, ksmc, lstd FROM jz_jzlqxxdjb FOR UPDATE",
        "SELECT seq_entries.NEXTVAL, 'T9', lqsj, ksmc, lstd FROM jz_jzlqxxdjb",
        "DROP TABLE jz_jzlqxxdjb",
        "COMMIT",
    };
    for (const char *select : selects) {
        // Cleared for each statement, so that the count of 1 below speaks for this one alone.
        errors.clear();
        dw.setSQLSelect(QString::fromUtf8(select));
        EXPECT_EQ(dw.retrieve({rt::Value(at(1, 0))}), -1) << select;
        ASSERT_EQ(errors.size(), 1u) << select;
        // ORA-01456 is Oracle's refusal of a change inside a read-only transaction.
        EXPECT_TRUE(errors[0].startsWith("ORA-01456")) << select << "\n" << errors[0].toStdString();
    }
    EXPECT_EQ(rowsInTable(), (QStringList{"1|T1|内科", "2|T2|外科", "3|T3|儿科"}));
    oracle::Error error;
    // The sequence still gives its start value, so the refused NEXTVAL above used up no number.
    EXPECT_EQ(oracle::testing::TestServer::rows(*s, "SELECT seq_entries.NEXTVAL FROM dual", {}, error),
              QStringList{"100"});
}

TEST_F(DataWindowSql, RetrieveReportsDatabaseErrors)
{
    dw.setSQLSelect("SELECT jlxh FROM no_such_table WHERE lqsj > :RQ1");
    EXPECT_EQ(dw.retrieve({rt::Value(at(1, 0))}), -1);
    ASSERT_EQ(errors.size(), 1u);
    // ORA-00942 says that the table or view does not exist.
    EXPECT_TRUE(errors[0].startsWith("ORA-00942")) << errors[0].toStdString();
    EXPECT_EQ(sqlca.sqlCode(), -1);

    dw.setSQLSelect("SELECT jlxh FROM jz_jzlqxxdjb WHERE lqsj > :undeclared");
    EXPECT_EQ(dw.retrieve({}), -1);
    // The name comes back in upper case although the select wrote it in lower case, which is why
    // arguments are compared without case.
    EXPECT_EQ(errors.back(), "retrieval argument :UNDECLARED is not declared by d_entries");

    DataWindow unbound;
    unbound.setDefinition(dw.definition());
    // It has a definition but no transaction. It also has no dbError handler, so the return value
    // is all that tells of the failure.
    EXPECT_EQ(unbound.retrieve({}), -1);
}

} // namespace
