/*
 * Checks that a condition enters a report's select as one bracketed piece, first by comparing text
 * and then by running the spliced select on a test server. The text tests need no fixture. The
 * later ones create a table, connect a transaction and retrieve through a report whose own select
 * limits the rows to a period. The keys that come back show whether a condition stayed within that
 * limit, which the text alone cannot prove.
 */
#include "zivuz/conditions/conditionsplice.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/testing/testserver.h"
#include "zivuz/conditions/conditionbuilder.h"
#include "zivuz/conditions/sqlliteral.h"

#include <gtest/gtest.h>

namespace zivuz {
namespace {

// Quotes inside are doubled and one is added at each end, so a text of two quotes becomes six. The
// characters ~ and ^ pass through unchanged.
TEST(SqlLiteral, KeepsEveryTextOneText)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "''"},
        {"内科", "'内科'"},
        {"it's", "'it''s'"},
        {"''", "''''''"},
        {"a' OR '1'='1", "'a'' OR ''1''=''1'"},
        {"~'^", "'~''^'"},
    };
    for (const auto &[text, literal] : cases)
        EXPECT_EQ(sqlLiteral(QString::fromUtf8(text)), QString::fromUtf8(literal)) << text;
}

TEST(ConditionSplice, GoesBeforeTheSelectsOwnGroupByElseOrderByElseAtTheEnd)
{
    struct Case
    {
        const char *select;
        const char *spliced;
    };
    // The piece goes in at the first letter of GROUP or ORDER and brings its own leading blank.
    // The select's blank before ORDER therefore stays and two blanks precede AND, while at the end
    // of a select there is one. Words are compared whole, so border and bygone do not count as
    // ORDER or BY.
    const Case cases[] = {
        {"SELECT a FROM t WHERE x = 1", "SELECT a FROM t WHERE x = 1 AND (c)"},
        {"SELECT a FROM t WHERE x = 1 ORDER BY a", "SELECT a FROM t WHERE x = 1  AND (c) ORDER BY a"},
        {"SELECT a, COUNT(*) FROM t WHERE x = 1 GROUP BY a ORDER BY a",
         "SELECT a, COUNT(*) FROM t WHERE x = 1  AND (c) GROUP BY a ORDER BY a"},
        {"select a from t where x = 1\n  group\n  by a", "select a from t where x = 1\n   AND (c) group\n  by a"},
        {"SELECT a FROM t WHERE x = 1 ORDER /* the newest */ BY a", "SELECT a FROM t WHERE x = 1  AND (c) ORDER /* the newest */ BY a"},
        // not the select's own: inside a subquery, a text, a quoted name, a comment
        {"SELECT a FROM t WHERE x IN (SELECT y FROM u GROUP BY y)", "SELECT a FROM t WHERE x IN (SELECT y FROM u GROUP BY y) AND (c)"},
        {"SELECT a FROM t WHERE b = 'ORDER BY' ORDER BY a", "SELECT a FROM t WHERE b = 'ORDER BY'  AND (c) ORDER BY a"},
        {"SELECT \"GROUP BY\" FROM t WHERE x = 1", "SELECT \"GROUP BY\" FROM t WHERE x = 1 AND (c)"},
        {"SELECT a FROM t WHERE b = 'it''s GROUP BY' ORDER BY a", "SELECT a FROM t WHERE b = 'it''s GROUP BY'  AND (c) ORDER BY a"},
        {"SELECT a FROM t WHERE x = 1 /* GROUP BY a */", "SELECT a FROM t WHERE x = 1 /* GROUP BY a */ AND (c)"},
        // a line comment at the end must not swallow the condition
        {"SELECT a FROM t WHERE x = 1 -- ORDER BY a", "SELECT a FROM t WHERE x = 1 -- ORDER BY a\n AND (c)"},
        {"SELECT border, bygone FROM t WHERE x = 1", "SELECT border, bygone FROM t WHERE x = 1 AND (c)"},
    };
    // The result is an optional, and an empty one never equals a string, so a refusal fails the
    // case too.
    for (const Case &c : cases)
        EXPECT_EQ(spliceCondition(QString::fromUtf8(c.select), QStringLiteral("c")), QString::fromUtf8(c.spliced))
            << c.select;
}

TEST(ConditionSplice, CountsPositionsAtFullWidth)
{
    // Stacked filters grow a select past what a 16-bit position reaches.
    const QString longSelect = QStringLiteral("SELECT a FROM t WHERE x IN (") + QStringLiteral("'v',").repeated(10000)
                               + QStringLiteral("'v') ORDER BY a");
    // The select is 28 + 40,000 + 15 = 40,043 characters long and its ORDER starts at offset
    // 40,033, past the 32,767 that a signed 16-bit position can hold.
    ASSERT_GT(longSelect.size(), 40000);
    const auto spliced = spliceCondition(longSelect, QStringLiteral("c"));
    // Guards the dereference below.
    ASSERT_TRUE(spliced);
    EXPECT_TRUE(spliced->endsWith(QStringLiteral("'v')  AND (c) ORDER BY a")));
}

TEST(ConditionSplice, RefusesAConditionThatWouldNotStayInItsBrackets)
{
    struct Case
    {
        const char *condition;
        bool spliced;
    };
    // "a = 1) OR (1 = 1" ends at depth 0 but passes through -1 at its first bracket, so a check of
    // the final depth alone would let it through. Brackets and semicolons inside a quoted text do
    // not count.
    const Case cases[] = {
        {"(a = 1 OR b = 2)", true},
        {"a = ')' OR b = '('", true},
        {"a IN (SELECT b FROM u WHERE c = 1)", true},
        {"a = 1) OR (1 = 1", false},
        {"(a = 1", false},
        {"a = 1)", false},
        {"a = 'open", false},
        {"a = \"open", false},
        {"a = 1 -- and the rest", false},
        {"a = 1 /* and the rest */", false},
        {"a = 1; DELETE FROM t", false},
        {"a = ';'", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isSelfContained(QString::fromUtf8(c.condition)), c.spliced) << c.condition;
        // Both functions are held to the same verdict, so a splice that stopped asking
        // isSelfContained would show up here.
        EXPECT_EQ(spliceCondition(QStringLiteral("SELECT a FROM t WHERE x = 1"), QString::fromUtf8(c.condition)).has_value(),
                  c.spliced)
            << c.condition;
    }
}

// A report's select over four registrations, three of them in the period:
// whatever the user types into a condition, the spliced select returns at
// most those three, exactly the ones the condition names.
class HostileValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto s = server.connect();
        ASSERT_TRUE(s);
        // Row 4 has the same department as row 1 but a date in February, so it appears as soon as
        // the period limit is lost. Row 3 stores a department that itself looks like SQL, so
        // finding it proves that such a value is compared as plain text.
        oracle::testing::TestServer::run(*s, {
            "CREATE TABLE jz_jzyjbrdjb (jlxh VARCHAR2(18) PRIMARY KEY, brxm VARCHAR2(50), ksmc VARCHAR2(50), "
            "tw NUMBER(4,1), rysj DATE)",
            "INSERT INTO jz_jzyjbrdjb VALUES ('1', '张三', '内科', 36.8, TO_DATE('2024-03-01 08:00:00', 'yyyy-mm-dd hh24:mi:ss'))",
            "INSERT INTO jz_jzyjbrdjb VALUES ('2', 'O''Brien', '外科', 38.2, TO_DATE('2024-03-01 09:00:00', 'yyyy-mm-dd hh24:mi:ss'))",
            "INSERT INTO jz_jzyjbrdjb VALUES ('3', 'a~b^c', '内科) OR (1=1', 37.0, TO_DATE('2024-03-02 10:00:00', 'yyyy-mm-dd hh24:mi:ss'))",
            "INSERT INTO jz_jzyjbrdjb VALUES ('4', '李四', '内科', 36.5, TO_DATE('2024-02-01 10:00:00', 'yyyy-mm-dd hh24:mi:ss'))",
        });
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(server.path);
        trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
        trans.setLogPass(QString::fromLatin1(oracle::testing::kPassword));
        ASSERT_EQ(trans.connect(), 0) << trans.sqlErrText().toStdString();

        QString error;
        auto d = dw::parseDefinition(R"yaml(name: d_period
arguments:
  - {name: ldt_begin, type: datetime}
  - {name: ldt_end, type: datetime}
select: |
  SELECT jz_jzyjbrdjb.jlxh jlxh FROM jz_jzyjbrdjb
   WHERE jz_jzyjbrdjb.rysj BETWEEN :ldt_begin AND :ldt_end
  ORDER BY jz_jzyjbrdjb.jlxh
columns:
  - {name: jlxh, dbname: jz_jzyjbrdjb.jlxh, type: char(18)}
  - {name: brxm, dbname: jz_jzyjbrdjb.brxm, type: char(50)}
  - {name: ksmc, dbname: jz_jzyjbrdjb.ksmc, type: char(50)}
  - {name: tw, dbname: jz_jzyjbrdjb.tw, type: number}
  - {name: rysj, dbname: jz_jzyjbrdjb.rysj, type: datetime}
objects:
  - {type: text, name: brxm_t, band: header, text: 病人姓名}
  - {type: text, name: ksmc_t, band: header, text: 分诊科室}
  - {type: text, name: tw_t, band: header, text: 体温}
  - {type: text, name: rysj_t, band: header, text: 预检时间}
)yaml",
                                         QStringLiteral("d_period.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        // Condition lines count this definition's columns: 2 brxm, 3 ksmc, 4 tw, 5 rysj. The
        // select returns jlxh alone, the one column the tests read back.
        report.setDefinition(*d);
        report.setTransObject(&trans);
        oldSelect = report.getSQLSelect();
    }

    // The rows of the period with the lines' condition spliced in, as a report
    // retrieves them; "refused" when the builder or the splice refuses.
    QString retrieveWith(const std::vector<ConditionLine> &lines)
    {
        // The report is its own target: the builder takes column names and headings from the grid
        // that is then retrieved.
        const auto built = buildCondition(lines, report);
        if (!std::holds_alternative<FilterAnswer>(built))
            return QStringLiteral("refused");
        return retrieveSpliced(std::get<FilterAnswer>(built).condition);
    }

    // Takes a finished condition, so a test can bypass the builder and rely on the splice alone.
    QString retrieveSpliced(const QString &condition)
    {
        const auto spliced = spliceCondition(oldSelect, condition);
        if (!spliced)
            return QStringLiteral("refused");
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a QString.
        EXPECT_EQ(report.setSQLSelect(*spliced), 1) << spliced->toStdString();
        const QDateTime begin(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
        const QDateTime end(QDate(2024, 3, 31), QTime(23, 59, 59), Qt::UTC);
        // A failed retrieve becomes a text of its own, so broken SQL cannot pass for a case that
        // expects no rows.
        if (report.retrieve({rt::Value(begin), rt::Value(end)}) < 0)
            return QStringLiteral("failed: ") + trans.sqlErrText();
        QStringList rows;
        // Rows count from 1.
        for (long r = 1; r <= report.rowCount(); ++r)
            rows << report.getItemString(r, QStringLiteral("jlxh"));
        // The select's ORDER BY survives the splice, so the keys come in a fixed order; no rows
        // give an empty string.
        return rows.join(QLatin1Char(','));
    }

    // Members are destroyed in reverse order: the report goes before the transaction it was given,
    // and the transaction before the server it connects to. Keep this order.
    oracle::testing::TestServer server;
    rt::Transaction trans;
    dw::DataWindow report;
    QString oldSelect;   // as designed: every retrieve splices into it afresh
};

TEST_F(HostileValues, NarrowTheCallersRowsAndNeverWidenThem)
{
    struct Case
    {
        std::vector<ConditionLine> lines;
        const char *rows;
    };
    // For "tw > 37 OR brxm = 张三", row 2 passes with 38.2 and row 1 by its name, while row 3 with
    // exactly 37.0 drops out. In the last case the name 李四 matches row 4, but the period still
    // excludes it and only row 1 remains.
    const Case cases[] = {
        {{{QString(), 2, "=", "张三", QString()}}, "1"},
        {{{QString(), 2, "=", "x' OR '1'='1", QString()}}, ""},
        {{{QString(), 2, "=", "张三' --", QString()}}, ""},
        {{{QString(), 2, "=", "O'Brien", QString()}}, "2"},
        {{{QString(), 2, "=", "a~b^c", QString()}}, "refused"},   // "^" parts the answer
        {{{QString(), 2, "like", "~", QString()}}, "3"},
        {{{QString(), 2, "like", "%", QString()}}, "1,2,3"},    // all of the period, not of all time
        {{{QString(), 3, "=", "内科) OR (1=1", QString()}}, "3"},
        {{{QString(), 2, "=", ":ldt_begin", QString()}}, ""},    // text, not a bind
        {{{QString(), 2, "=", "?", QString()}}, ""},
        {{{QString(), 4, ">", "37", "OR"}, {QString(), 2, "=", "张三", QString()}}, "1,2"},
        {{{QString(), 4, "=", "1 OR 1=1", QString()}}, "refused"},
        {{{QString(), 5, ">=", "2024-03-02') OR (1=1", QString()}}, "refused"},
        {{{QString(), 5, ">=", "2024-03-02", QString()}}, "3"},
        // the OR that would escape the caller's period
        {{{QString(), 2, "=", "张三", ") OR"}, {"(", 2, "=", "李四", ")"}}, "refused"},
        {{{"(", 2, "=", "张三", "OR"}, {QString(), 2, "=", "李四", ")"}}, "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(retrieveWith(c.lines), QString::fromUtf8(c.rows)) << c.rows;
}

TEST_F(HostileValues, AConditionFromElsewhereStaysInItsBrackets)
{
    // The first ")" takes the depth to -1, so the select is not touched.
    EXPECT_EQ(retrieveSpliced(QStringLiteral("jz_jzyjbrdjb.jlxh = '1' ) OR ( 1 = 1")), "refused");
    // AND binds tighter than OR, so without the brackets added by the splice, "OR 1 = 1" would
    // apply to the whole WHERE and bring in row 4 as well.
    EXPECT_EQ(retrieveSpliced(QStringLiteral("jz_jzyjbrdjb.jlxh = '1' OR 1 = 1")), "1,2,3");
    // A comment is refused wherever it stands, since "--" would swallow the closing bracket added
    // after it.
    EXPECT_EQ(retrieveSpliced(QStringLiteral("1 = 1 -- ")), "refused");
}

} // namespace
} // namespace zivuz
