/*
 * Exercises the embedded and dynamic SQL layer end to end, through transactions connected to a
 * server file created for the test at hand. The tests share a small seeded table and check four
 * things together: the returned code, the code and error number left on the transaction, the row
 * count, and what became of the host variables. Code 0 means success, 100 no row and -1 an error
 * with its ORA number. Several tests open a second connection to show what an open cursor sees
 * while other work commits. Within a test the statements build on one another, so their order
 * matters.
 */
#include "platform/runtime/sql/sql_testing.h"
#include "platform/runtime/value.h"

namespace {

using rt::Type;
using rt::Value;
using rt::testing::at;
using rt::testing::SqlFixture;

// Seeds three rows that the tests count on, all with xtxh 1: one named 统一账户安全认证 with an amount and
// a date, and two named A. Adding a row here shifts the expected counts, such as the 4 that
// follows one more insert.
class EmbeddedSql : public SqlFixture {
protected:
    void SetUp() override
    {
        // The base fixture creates the server and connects sqlca, which the statements below need.
        SqlFixture::SetUp();
        run(sqlca, QStringLiteral("CREATE TABLE xtcsb (xtxh NUMBER(4), csmc VARCHAR2(40), csz1 VARCHAR2(200), "
                                  "sl NUMBER(12,2), rq DATE)"));
        run(sqlca, QStringLiteral("CREATE TABLE files (name VARCHAR2(50), source BLOB)"));
        run(sqlca, QStringLiteral("INSERT INTO xtcsb VALUES (1, '统一账户安全认证', '启用', 2.5, "
                                  "TO_DATE('2024-02-29 08:30:00', 'yyyy-mm-dd hh24:mi:ss'))"));
        run(sqlca, QStringLiteral("INSERT INTO xtcsb VALUES (1, 'A', 'x', 1, NULL)"));
        // Shares its name with the row before, so a lookup of A finds two rows, and leaves sl NULL
        // so that one fetch meets a NULL amount.
        run(sqlca, QStringLiteral("INSERT INTO xtcsb VALUES (1, 'A', 'y', NULL, NULL)"));
        // Committed so that a second connection sees the rows and a later rollback in a test does
        // not remove them.
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

TEST_F(EmbeddedSql, ExecuteReportsTheRowsItTouched)
{
    struct Case {
        const char *sql;
        rt::SqlValues values;
        int code;
        long rows;
        long dbCode;
    };
    // The cases run in order on one table: the first inserts the row with xtxh 2 that the DELETE
    // then removes. An UPDATE that matches nothing is still code 0 with 0 rows, not 100. Too few
    // values give 1008 and too many 1036. In the last case :v stands twice but takes a single
    // value, because a repeated name is one placeholder.
    const Case cases[] = {
        {"INSERT INTO xtcsb (xtxh, csmc) VALUES (:xtxh, :csmc)", {2, "B"}, 0, 1, 0},
        {"UPDATE xtcsb SET csz1 = :v WHERE csmc = :c", {"z", "A"}, 0, 2, 0},
        {"UPDATE xtcsb SET csz1 = :v WHERE csmc = :c", {"z", "none"}, 0, 0, 0},
        {"DELETE FROM xtcsb WHERE xtxh = :x", {2}, 0, 1, 0},
        {"CREATE TABLE t2 (a NUMBER)", {}, 0, 0, 0},
        {"INSERT INTO missing VALUES (1)", {}, -1, 0, 942},
        {"INSERT INTO xtcsb (xtxh) VALUES (:a)", {}, -1, 0, 1008},
        {"INSERT INTO xtcsb (xtxh) VALUES (:a)", {1, 2}, -1, 0, 1036},
        {"UPDATE xtcsb SET csz1 = :v WHERE csz1 = :v", {"same"}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(sqlca.execute(sql, c.values), c.code) << c.sql;
        EXPECT_EQ(sqlca.sqlCode(), c.code) << c.sql;
        EXPECT_EQ(sqlca.sqlNRows(), c.rows) << c.sql;
        EXPECT_EQ(sqlca.sqlDbCode(), c.dbCode) << c.sql << ": " << sqlca.sqlErrText().toStdString();
        // The number is padded to five digits, so 942 must appear as ORA-00942.
        if (c.code < 0) {
            EXPECT_TRUE(sqlca.sqlErrText().startsWith(QStringLiteral("ORA-%1").arg(c.dbCode, 5, 10, QLatin1Char('0'))))
                << sqlca.sqlErrText().toStdString();
        }
    }
}

TEST_F(EmbeddedSql, SingletonSelectFindsExactlyOneRow)
{
    // A marker value: the lookups that find no row or fail must leave it untouched, so it is set
    // again after the one that succeeds.
    QString ls_csz1 = QStringLiteral("kept");
    const qint16 li_xtxh = 1;

    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT csz1 INTO :ls_csz1 FROM xtcsb "
                                              "WHERE xtxh = :li_xtxh AND csmc = :as_name"),
                               {&ls_csz1}, {li_xtxh, QStringLiteral("统一账户安全认证")}),
              0);
    EXPECT_EQ(ls_csz1, QStringLiteral("启用"));
    EXPECT_EQ(sqlca.sqlNRows(), 1);

    ls_csz1 = QStringLiteral("kept");
    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT csz1 INTO :ls_csz1 FROM xtcsb WHERE csmc = :n"),
                               {&ls_csz1}, {"nobody"}),
              100);
    EXPECT_EQ(sqlca.sqlCode(), 100);
    EXPECT_EQ(sqlca.sqlNRows(), 0);
    EXPECT_EQ(ls_csz1, QStringLiteral("kept"));

    // Two rows are named A, and a singleton select treats that as an error instead of handing over
    // the first of them.
    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT csz1 INTO :ls_csz1 FROM xtcsb WHERE csmc = :n"),
                               {&ls_csz1}, {"A"}),
              -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 1422);
    EXPECT_EQ(sqlca.sqlErrText(), QStringLiteral("ORA-01422: exact fetch returns more than requested number of rows"));
    EXPECT_EQ(ls_csz1, QStringLiteral("kept"));

    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT nothing INTO :ls_csz1 FROM xtcsb"), {&ls_csz1}), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 904);

    // No row is named B here, so a select that got as far as running would answer 100; -1 shows
    // that the mismatch of two names against one variable is what counts.
    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT csz1, sl INTO :a, :b FROM xtcsb WHERE csmc = 'B'"),
                               {&ls_csz1}),
              -1)
        << "the INTO list and the variables given must agree";

    double sl = 0;
    // A row with sl 2.5 exists, so the failure comes from two variables facing one column and not
    // from an empty result.
    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT csz1 FROM xtcsb WHERE sl = :sl"), {&ls_csz1, &sl}, {2.5}),
              -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 947) << "more variables than columns";
}

TEST_F(EmbeddedSql, NullsRoundTripThroughHostVariables)
{
    // Three ways of giving a NULL: a typed null Value, a Value without a type, and an invalid
    // QDateTime.
    run(sqlca, QStringLiteral("INSERT INTO xtcsb VALUES (:a, :b, :c, :d, :e)"),
        {Value::null(Type::Integer), "N", Value::null(Type::String), Value(), QDateTime()});
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM xtcsb WHERE csmc = 'N' AND xtxh IS NULL "
                                          "AND csz1 IS NULL AND sl IS NULL AND rq IS NULL")),
              1);
    // A null QString and an empty literal are both stored as NULL, so the count below finds both
    // rows.
    run(sqlca, QStringLiteral("INSERT INTO xtcsb (xtxh, csmc, csz1) VALUES (9, 'E', :c)"), {QString()});
    run(sqlca, QStringLiteral("INSERT INTO xtcsb (xtxh, csmc, csz1) VALUES (9, 'E2', :c)"), {""});
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM xtcsb WHERE xtxh = 9 AND csz1 IS NULL")), 2)
        << "an empty text is NULL";

    // The variables start with real values, so that a NULL which failed to arrive would show as
    // the old value.
    Value xtxh(qint16(5)), csz1(QStringLiteral("old")), sl(2.0), rq(at(2000, 1, 1)), any(qint32(1));
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT xtxh, csz1, sl, rq, csz1 INTO :a, :b, :c, :d, :e "
                                              "FROM xtcsb WHERE csmc = 'N'"),
                               {&xtxh, &csz1, &sl, &rq, &any}),
              0)
        << sqlca.sqlErrText().toStdString();
    EXPECT_EQ(xtxh, Value::null(Type::Integer));
    EXPECT_EQ(csz1, Value::null(Type::String));
    EXPECT_EQ(sl, Value::null(Type::Double));
    EXPECT_EQ(rq, Value::null(Type::DateTime));
    // The column is text, but the variable held a Long: a NULL takes on the type of the variable
    // that receives it, not that of the column.
    EXPECT_EQ(any, Value::null(Type::Long));
}

TEST_F(EmbeddedSql, DatesKeepTheirSeconds)
{
    const QDateTime when = at(2024, 2, 29, 23, 59, 59);
    // One second before midnight on a leap day: a lost time part or a shift of zone would change
    // the value, and the equality in the next select would miss the row.
    run(sqlca, QStringLiteral("UPDATE xtcsb SET rq = :rq WHERE csmc = 'A' AND csz1 = 'x'"), {when});
    QDateTime dt;
    QDate d;
    Value v = Value::null(Type::DateTime);
    QString text;
    // One column is read into four kinds of variable; the QDate drops the time, while the text
    // made by the server proves that the seconds were stored.
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT rq, rq, rq, TO_CHAR(rq, 'yyyy-mm-dd hh24:mi:ss') "
                                              "FROM xtcsb WHERE rq = :rq"),
                               {&dt, &d, &v, &text}, {when}),
              0)
        << sqlca.sqlErrText().toStdString();
    EXPECT_EQ(dt, when);
    EXPECT_EQ(d, QDate(2024, 2, 29));
    EXPECT_EQ(v, Value(when));
    EXPECT_EQ(text, QStringLiteral("2024-02-29 23:59:59"));

    // Two rows qualify, at 08:30:00 and 23:59:59 on that day. Had the date been bound with a later
    // hour, say noon, the first would be missing.
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM xtcsb WHERE rq >= :d"), {QDate(2024, 2, 29)}), 2)
        << "a date binds as its midnight";
}

TEST_F(EmbeddedSql, BlobsOfEverySizeRoundTrip)
{
    // Runs from an empty blob through two neighbouring lengths up to 1048576 bytes, each written
    // and read back on a fresh row.
    for (const int size : {0, 32765, 32766, 1 << 20}) {
        QByteArray bytes(size, '\0');
        // The block number is added because i * 7 alone repeats every 256 bytes. Byte 0 is 0, and
        // byte 256 is 1792 + 1, which is 1 after wrapping, so blocks that swapped places would be
        // noticed.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 256);
        run(sqlca, QStringLiteral("DELETE FROM files"));
        // UPDATEBLOB fills a row that exists and does not create one, hence the insert with a NULL
        // source first.
        run(sqlca, QStringLiteral("INSERT INTO files (name, source) VALUES ('f', NULL)"));
        ASSERT_EQ(sqlca.updateBlob(QStringLiteral("UPDATEBLOB files SET source = :lb WHERE name = :n"), {bytes, "f"}),
                  0)
            << size << ": " << sqlca.sqlErrText().toStdString();
        EXPECT_EQ(sqlca.sqlNRows(), 1);

        // Starts with other content, so that the empty blob must actually clear the variable to
        // pass.
        QByteArray back("stale");
        ASSERT_EQ(sqlca.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb FROM files WHERE name = :n"), &back,
                                   {"f"}),
                  0)
            << size << ": " << sqlca.sqlErrText().toStdString();
        EXPECT_EQ(back.size(), size);
        EXPECT_TRUE(back == bytes) << size;
    }

    QByteArray none("kept");
    EXPECT_EQ(sqlca.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb FROM files WHERE name = :n"), &none,
                               {"nobody"}),
              100);
    EXPECT_LT(sqlca.sqlNRows(), 1);
    EXPECT_EQ(none, QByteArray("kept"));
    // Unlike the select, which answers 100, an update that finds no row returns 0. Only sqlNRows
    // tells the caller that nothing was stored.
    EXPECT_EQ(sqlca.updateBlob(QStringLiteral("UPDATEBLOB files SET source = :lb WHERE name = :n"),
                               {QByteArray("x"), "nobody"}),
              0);
    EXPECT_LT(sqlca.sqlNRows(), 1);

    EXPECT_EQ(sqlca.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb FROM missing"), &none), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 942);
    EXPECT_EQ(sqlca.updateBlob(QStringLiteral("UPDATEBLOB missing SET source = :lb"), {QByteArray("x")}), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 942);
    QString text;
    EXPECT_EQ(sqlca.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb FROM files"), &text), -1)
        << "a blob does not go into a text";
    EXPECT_EQ(sqlca.sqlDbCode(), 932);
}

// Follows a cursor through its life: fetch before open, fetch to the end, close, and open again
// with new values. The codes at the edges matter, since callers loop while fetchInto returns 0.
TEST_F(EmbeddedSql, CursorsFetchUntilOneHundred)
{
    rt::Cursor cur = sqlca.declareCursor(
        QStringLiteral("SELECT csz1, sl FROM xtcsb WHERE xtxh = :x AND csmc = :c ORDER BY csz1"));
    QString csz1;
    // The Decimal type is given in advance because the variable's own type decides what it
    // receives: the first row gives Decimal 1, the second a NULL that is still Decimal.
    Value sl = Value::null(Type::Decimal);

    EXPECT_EQ(cur.fetchInto({&csz1, &sl}), -1) << "not open yet";
    ASSERT_EQ(cur.open({1, "A"}), 0);
    EXPECT_TRUE(cur.isOpen());
    ASSERT_EQ(cur.fetchInto({&csz1, &sl}), 0);
    EXPECT_EQ(csz1, QStringLiteral("x"));
    EXPECT_EQ(sl, Value(rt::Decimal(1)));
    ASSERT_EQ(sqlca.commit(), 0) << "a commit leaves the cursor open";
    ASSERT_EQ(cur.fetchInto({&csz1, &sl}), 0) << sqlca.sqlErrText().toStdString();
    EXPECT_EQ(csz1, QStringLiteral("y"));
    EXPECT_EQ(sl, Value::null(Type::Decimal));
    EXPECT_EQ(cur.fetchInto({&csz1, &sl}), 100);
    // A further fetch must repeat 100 and not start the query over, and it leaves the variables
    // with the last row.
    EXPECT_EQ(cur.fetchInto({&csz1, &sl}), 100) << "past the end stays at the end";
    EXPECT_EQ(csz1, QStringLiteral("y"));
    EXPECT_EQ(cur.close(), 0);
    EXPECT_EQ(cur.fetchInto({&csz1, &sl}), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 1001);
    // Closing twice is an error, as is fetching after the close, which reports 1001.
    EXPECT_EQ(cur.close(), -1);

    ASSERT_EQ(cur.open({1, "统一账户安全认证"}), 0) << "reopened with other values";
    // The query has two columns and one variable is given: fewer variables than columns is
    // allowed, more is not.
    ASSERT_EQ(cur.fetchInto({&csz1}), 0);
    EXPECT_EQ(csz1, QStringLiteral("启用"));
    EXPECT_EQ(cur.fetchInto({&csz1}), 100);

    // Declaring yields no code to check, so the missing table comes to light at open.
    rt::Cursor bad = sqlca.declareCursor(QStringLiteral("SELECT a FROM missing"));
    EXPECT_EQ(bad.open(), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 942);
}

TEST_F(EmbeddedSql, AnOpenCursorKeepsTheRowsOfItsOpenWhileItsSessionWorksOn)
{
    rt::Transaction sqlca2;
    ASSERT_EQ(connect(sqlca2), 0);
    // In this order the seeded rows come as x, y, 启用, which is the sequence the open cursor has to
    // deliver whatever happens in between.
    rt::Cursor cur = sqlca.declareCursor(QStringLiteral("SELECT csz1 FROM xtcsb WHERE xtxh = 1 ORDER BY csz1"));
    QString csz1;
    ASSERT_EQ(cur.open(), 0);
    ASSERT_EQ(cur.fetchInto({&csz1}), 0);
    EXPECT_EQ(csz1, QStringLiteral("x"));

    // The value w sorts before x, and the row meets the cursor's condition, so it would belong to
    // the result if the cursor were opened now.
    run(sqlca2, QStringLiteral("INSERT INTO xtcsb (xtxh, csmc, csz1) VALUES (1, 'C', 'w')"));
    ASSERT_EQ(sqlca2.commit(), 0);
    // Rewrites the rows x and y, the second of which the cursor has not yet delivered.
    EXPECT_EQ(sqlca.execute(QStringLiteral("UPDATE xtcsb SET csz1 = 'changed' WHERE csmc = 'A'")), 0)
        << "the session writes while its cursor is open: " << sqlca.sqlErrText().toStdString();
    // Three seeded rows and the one committed by the other connection make 4.
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM xtcsb")), 4) << "and sees the other's commit";

    ASSERT_EQ(cur.fetchInto({&csz1}), 0);
    EXPECT_EQ(csz1, QStringLiteral("y")) << "the cursor delivers the rows as they were when it opened";
    // Undoes the change to x and y but not the row w, which the other connection committed. The
    // list read after reopening therefore holds w along with the old values.
    ASSERT_EQ(sqlca.rollback(), 0);
    ASSERT_EQ(cur.fetchInto({&csz1}), 0) << "a rollback leaves the cursor open";
    EXPECT_EQ(csz1, QStringLiteral("启用"));
    EXPECT_EQ(cur.fetchInto({&csz1}), 100);

    ASSERT_EQ(cur.open(), 0) << "reopened, it sees what is there now";
    QStringList seen;
    while (cur.fetchInto({&csz1}) == 0)
        seen << csz1;
    EXPECT_EQ(seen, QStringList({QStringLiteral("w"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("启用")}));
}

TEST_F(EmbeddedSql, DynamicSqlFormatsOneToThree)
{
    EXPECT_EQ(sqlca.executeImmediate(QStringLiteral("CREATE TABLE dyn (a NUMBER, b VARCHAR2(10))")), 0)
        << sqlca.sqlErrText().toStdString();
    EXPECT_EQ(sqlca.executeImmediate(QStringLiteral("DROP TABLE missing")), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 942);

    rt::DynamicStagingArea sqlsa;
    ASSERT_EQ(sqlsa.prepare(QStringLiteral("INSERT INTO dyn VALUES (?, ?)"), sqlca), 0);
    EXPECT_EQ(sqlsa.execute({1, "one"}), 0);
    EXPECT_EQ(sqlca.sqlNRows(), 1);
    EXPECT_EQ(sqlsa.execute({2, "two"}), 0) << "a prepared statement runs again";
    // One value for two placeholders fails with 1008 and inserts nothing, which the count further
    // down relies on.
    EXPECT_EQ(sqlsa.execute({3}), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 1008);

    // Declared while the staging area still holds the INSERT; the cursor opens whatever is
    // prepared there at the time of open.
    rt::Cursor c1(sqlsa);
    ASSERT_EQ(sqlsa.prepare(QStringLiteral("SELECT COUNT(*) FROM dyn WHERE a >= ?"), sqlca), 0);
    // The table holds 1 and 2, so a >= 2 counts one row.
    ASSERT_EQ(c1.open({2}), 0);
    qint64 n = 0;
    ASSERT_EQ(c1.fetchInto({&n}), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(c1.close(), 0);

    // A failed prepare also discards the statement prepared before it, so open, fetch and execute
    // fail instead of running the old text.
    EXPECT_EQ(sqlsa.prepare(QStringLiteral("SELECT FROM"), sqlca), -1);
    EXPECT_EQ(c1.open(), -1) << "a statement that cannot be prepared does not open";
    EXPECT_EQ(c1.fetchInto({&n}), -1);
    EXPECT_EQ(sqlsa.execute(), -1);
}

TEST_F(EmbeddedSql, DynamicSqlFormatFourDescribesAndReadsByType)
{
    rt::DynamicStagingArea sqlsa;
    rt::DynamicDescriptionArea sqlda;
    rt::Cursor my_curs(sqlsa);
    // Sorted by csz1, the rows arrive as A with amount 1, A with a NULL amount, and then the named
    // row with amount and date.
    ASSERT_EQ(sqlsa.prepare(QStringLiteral("SELECT csmc, sl, rq, xtxh FROM xtcsb WHERE xtxh = ? ORDER BY csz1"),
                            sqlca),
              0);
    ASSERT_EQ(sqlsa.describe(sqlda), 0);
    EXPECT_EQ(sqlda.numInputs(), 1);
    EXPECT_EQ(sqlda.numOutputs(), 4);
    EXPECT_EQ(sqlda.outParmType(1), rt::ParmType::TypeString);
    EXPECT_EQ(sqlda.outParmType(2), rt::ParmType::TypeDecimal);
    EXPECT_EQ(sqlda.outParmType(3), rt::ParmType::TypeDateTime);
    // Outputs are numbered from 1 to 4; a number past the end gives TypeUnknown.
    EXPECT_EQ(sqlda.outParmType(5), rt::ParmType::TypeUnknown);

    EXPECT_TRUE(sqlda.setDynamicParm(1, 1));
    // The statement has one input, so a second is refused.
    EXPECT_FALSE(sqlda.setDynamicParm(2, 1));
    ASSERT_EQ(my_curs.open(sqlda), 0);
    ASSERT_EQ(my_curs.fetch(sqlda), 0);
    EXPECT_EQ(sqlda.getDynamicString(1), QStringLiteral("A"));
    EXPECT_EQ(sqlda.getDynamicNumber(2), 1.0);
    EXPECT_TRUE(sqlda.isDynamicNull(3));
    EXPECT_FALSE(sqlda.getDynamicDateTime(3).isValid());
    EXPECT_EQ(sqlda.getDynamicNumber(4), 1.0);

    // The cursor stays open while the user looks at the page and other work
    // runs on the same connection and on another.
    rt::Transaction sqlca2;
    ASSERT_EQ(connect(sqlca2), 0);
    run(sqlca2, QStringLiteral("INSERT INTO xtcsb (xtxh, csmc) VALUES (3, 'C')"));
    ASSERT_EQ(sqlca2.commit(), 0);
    // The new row counts here, though its xtxh of 3 keeps it out of the open cursor's result.
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM xtcsb")), 4);

    ASSERT_EQ(my_curs.fetch(sqlda), 0) << sqlca.sqlErrText().toStdString();
    EXPECT_EQ(sqlda.getDynamicString(1), QStringLiteral("A"));
    EXPECT_TRUE(sqlda.isDynamicNull(2));
    // A NULL reads as an empty text, so isDynamicNull is what tells the two apart.
    EXPECT_EQ(sqlda.getDynamicString(2), QString());
    ASSERT_EQ(my_curs.fetch(sqlda), 0);
    EXPECT_EQ(sqlda.getDynamicString(1), QStringLiteral("统一账户安全认证"));
    EXPECT_EQ(sqlda.getDynamicDate(3), QDate(2024, 2, 29));
    EXPECT_EQ(sqlda.getDynamicDateTime(3), at(2024, 2, 29, 8, 30));
    EXPECT_EQ(sqlda.getDynamicString(3), QStringLiteral("2024-02-29 08:30:00"));
    EXPECT_EQ(sqlda.getDynamicNumber(2), 2.5);
    EXPECT_EQ(my_curs.fetch(sqlda), 100);
    EXPECT_EQ(my_curs.close(), 0);

    rt::DynamicStagingArea update;
    ASSERT_EQ(update.prepare(QStringLiteral("UPDATE xtcsb SET csz1 = ? WHERE csmc = ?"), sqlca), 0);
    // The description area is used again: describing the UPDATE replaces the earlier layout with
    // two inputs and no outputs.
    ASSERT_EQ(update.describe(sqlda), 0);
    EXPECT_EQ(sqlda.numInputs(), 2);
    EXPECT_EQ(sqlda.numOutputs(), 0);
    sqlda.setDynamicParm(1, "w");
    sqlda.setDynamicParm(2, "A");
    EXPECT_EQ(update.execute(sqlda), 0);
    EXPECT_EQ(sqlca.sqlNRows(), 2);
}

// Calling a procedure fails with 6550 and a message naming it in capitals, and a fetch afterwards
// fails too. Closing it still returns 0, unlike closing a cursor that is not open.
TEST_F(EmbeddedSql, StoredProceduresAreNotThere)
{
    rt::Procedure proc = sqlca.declareProcedure(QStringLiteral("pkg_yb.jy(:as_jyxx, :as_data)"));
    EXPECT_EQ(proc.execute({"1^1^1^1", "<xml/>"}), -1);
    EXPECT_EQ(sqlca.sqlCode(), -1);
    EXPECT_EQ(sqlca.sqlDbCode(), 6550);
    EXPECT_TRUE(sqlca.sqlErrText().startsWith(QStringLiteral("ORA-06550: ")));
    EXPECT_TRUE(sqlca.sqlErrText().contains(QStringLiteral("'PKG_YB.JY'")));
    QString out;
    EXPECT_EQ(proc.fetchInto({&out}), -1);
    EXPECT_EQ(proc.close(), 0);
}

TEST_F(EmbeddedSql, ValuesNeverBecomeStatementText)
{
    // Put between quotes in the statement text, this would read as csmc = 'x' OR '1'='1' and match
    // all seeded rows. As a bound value it is compared whole and matches none, and it is stored
    // and read back unchanged.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(count(sqlca, QStringLiteral("SELECT COUNT(*) FROM xtcsb WHERE csmc = :c"), {hostile}), 0);
    run(sqlca, QStringLiteral("INSERT INTO xtcsb (xtxh, csmc) VALUES (5, :c)"), {hostile});
    QString back;
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT csmc FROM xtcsb WHERE xtxh = 5"), {&back}), 0);
    EXPECT_EQ(back, hostile);
}

} // namespace
