/*
 * Checks crosstab DataWindows from definition to result: YAML fixtures are parsed, source rows are
 * pivoted from memory or retrieved from a test server, and the outcome is read back through items,
 * describe() answers and evaluated expressions. A definition has to be set before pivot() or
 * retrieve(), which then return the number of pivoted rows, or -1 on refusal. Generated columns
 * and objects take the design's name for the first group and numbered names for later ones, and
 * the expected values lean on that. The helpers write a null as "-", which keeps an empty cell
 * apart from a cell holding 0.
 */
#include "platform/base/gbk.h"
#include "platform/datawindow/crosstab.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/saveas.h"
#include "platform/runtime/fontfaces.h"
#include "platform/runtime/units.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/testing/testserver.h"

#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace dw;

// Triage visits per department and day: emergency and consultation visits
// side by side under each department, with the day's and the period's totals.
const char *kVisits = R"yaml(name: d_jzrcfktj
processing: crosstab
arguments:
  - {name: RQ1, type: datetime}
  - {name: RQ2, type: datetime}
select: |
  SELECT xh, ksmc, rysj, jzrc, hzrc FROM visits ORDER BY xh DESC
columns:
  - {name: rysj, type: char(20), x: 10, width: 300}
  - {name: jzrc, type: number, x: 320, width: 100}
  - {name: hzrc, type: number, x: 430, width: 100}
objects:
  - {type: text, name: rysj_t, band: header, x: 10, text: "日期\\科室"}
  - {type: text, name: ksmc_t, band: header, x: 320, crosstab: {repeat: yes},
     text: "科    室\tif(rowcount() > 0, '@ksmc', '科    室')"}
  - {type: text, name: t_5, band: header, x: 320, crosstab: {repeat: yes}, text: "急"}
  - {type: text, name: t_6, band: header, x: 430, crosstab: {repeat: yes}, text: "会"}
  - {type: text, name: t_1, band: header, x: 540, text: "小计"}
  - {type: compute, name: val1, band: detail, x: 540, expression: "crosstabsum(1)"}
  - {type: compute, name: val2, band: detail, x: 650, expression: "crosstabsum(2)"}
  - {type: compute, name: hj, band: detail, x: 760, expression: "crosstabsum(1) + crosstabsum(2)"}
  - {type: text, name: t_11, band: summary, x: 10, text: "合    计"}
  - {type: compute, name: compute_1, band: summary, x: 320, crosstab: {repeat: yes},
     expression: "sum(jzrc for all)"}
  - {type: compute, name: compute_2, band: summary, x: 430, crosstab: {repeat: yes},
     expression: "sum(hzrc for all)"}
  - {type: compute, name: compute_3, band: summary, x: 540, expression: "sum(val1 for all)"}
  - {type: compute, name: compute_5, band: summary, x: 760, expression: "sum(hj for all)"}
crosstab:
  columns: xh, ksmc
  rows: rysj
  source: [xh, ksmc, rysj, jzrc, hzrc]
  values: ["sum(jzrc for crosstab)", "sum(hzrc for crosstab)"]
)yaml";

// Triage visits per time-of-day interval: one row per registration, counted
// by the crosstab; the value column shares its name with the interval key.
const char *kIntervals = R"yaml(name: d_jzrcfstj
processing: crosstab
arguments:
  - {name: RQ1, type: datetime}
  - {name: RQ2, type: datetime}
  - {name: MIN, type: number}
select: |
  SELECT rysj, label FROM visits
columns:
  - {name: compute_0001, type: char(20), x: 10, width: 300}
  - {name: compute_0002, type: number, x: 320, width: 200}
objects:
  - {type: text, name: compute_0001_t, band: header, x: 10, text: "日期\\时间段"}
  - {type: text, name: compute_0002_t, band: header, x: 320,
     text: "时间段\tif( rowcount() > 0,\"@compute_0002\",\"时间段\")"}
  - {type: text, name: grand_count_val_t, band: header, x: 530, text: "合  计"}
  - {type: compute, name: grand_count_val, band: detail, x: 530, expression: "crosstabsum(1)"}
  - {type: compute, name: compute_1, band: summary, x: 320, crosstab: {repeat: yes},
     expression: "sum(compute_0002 for all )"}
crosstab:
  columns: compute_0002
  rows: compute_0001
  source: [compute_0001, compute_0002 char(11)]
  values: "count(compute_0001 for crosstab)"
)yaml";

// Monthly single-day figures: three values per department.
const char *kMonthly = R"yaml(name: d_jzyjrjrcfktj
processing: crosstab
columns:
  - {name: month, type: char(20)}
  - {name: rc, type: number}
  - {name: rc_1, type: number}
  - {name: rc_2, type: number}
objects:
  - {type: text, name: rc_t, band: header, text: "小"}
  - {type: text, name: rc_1_t, band: header, text: "大"}
  - {type: text, name: rc_2_t, band: header, text: "均"}
crosstab:
  columns: xh, ksmc
  rows: month
  source: [xh number, month char(7), day char(10), ksmc char(20), rc number]
  values: ["min(rc for crosstab)", "max(rc for crosstab)", "round(avg(rc for crosstab),0)"]
)yaml";

// Counts per day and column title, with plain "@title" headings.
const char *kTitles = R"yaml(name: d_jzmrlqrcfktj
processing: crosstab
columns:
  - {name: rysj, type: char(20)}
  - {name: lqrc, type: number}
objects:
  - {type: text, name: lqrc_t, band: header, text: "@title"}
  - {type: text, name: t_8, band: header, crosstab: {repeat: yes},
     text: "科  室\tif(rowcount() > 0, '@title', '科  室')"}
  - {type: compute, name: compute_2, band: summary, crosstab: {repeat: yes},
     expression: "if(sum(lqrc for all ) > 0,String(sum(lqrc for all )),'')"}
crosstab:
  columns: xh, title
  rows: rysj
  source: [xh number, title char(20), rysj char(10), lqrc number]
  values: "sum(lqrc for crosstab)"
)yaml";

Definition definitionOf(const char *yaml)
{
    QString error;
    // A fixture that does not parse fails the test with the parser's message, yet the helper still
    // returns an empty definition, so the caller runs on to its own checks.
    auto d = parseDefinition(yaml, QStringLiteral("fixture.dw.yaml"), error);
    EXPECT_TRUE(d) << error.toStdString();
    return d ? *d : Definition{};
}

using Row = std::vector<Cell>;

// The cells of each row must stand in the order of types, which is also the order of the
// definition's crosstab source list, since the rows carry no column names.
DataSet sourceOf(std::vector<ColumnType> types, const std::vector<Row> &rows)
{
    DataSet source(std::move(types));
    for (const Row &r : rows)
        source.appendRetrieved(r);
    return source;
}

ColumnType number() { return *ColumnType::parse(QStringLiteral("number")); }
// Days and months are passed as text too; written year first with leading zeros, they sort as text
// in calendar order.
ColumnType text() { return *ColumnType::parse(QStringLiteral("char(20)")); }

Cell n(double v) { return Cell{v}; }
Cell s(const char *v) { return Cell{QString::fromUtf8(v)}; }

// A null is shown as "-", so the tables of expected values can tell a cell without source rows
// from a sum of 0.
QString shown(const DataWindow &dw, long row, const QString &column)
{
    const rt::Value v = dw.getItem(row, column);
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

// An evaluation error fails the test here; a null without an error is a valid result and is shown
// as "-".
QString evaluated(const DataWindow &dw, const QString &expression, long row)
{
    QString error;
    const rt::Value v = dw.evaluate(expression, row, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

// Five source rows over two days and three departments. One department has two rows on the second
// day, so that a cell has to add up, and two of the day and department pairs have no rows, so that
// empty cells occur.
class VisitsCrosstab : public ::testing::Test
{
protected:
    DataWindow dw;

    void SetUp() override
    {
        dw.setDefinition(definitionOf(kVisits));
        // 儿科 has order 10: numbers order numerically, so it comes last.
        const DataSet source = sourceOf({number(), text(), text(), number(), number()},
                                        {
                                            {n(2), s("外科"), s("2026-12-02"), n(3), n(0)},
                                            {n(1), s("内科"), s("2026-12-01"), n(5), n(1)},
                                            {n(10), s("儿科"), s("2026-12-01"), n(0), n(4)},
                                            {n(1), s("内科"), s("2026-12-02"), n(2), n(0)},
                                            {n(1), s("内科"), s("2026-12-02"), n(1), n(0)},
                                        });
        // One pivoted row for each distinct day. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(dw.pivot(source), 2);
    }
};

TEST_F(VisitsCrosstab, NamesAndOrdersTheGeneratedColumns)
{
    // One row key column and three groups of two value columns make 1 + 3 * 2 = 7 columns. The
    // first group keeps the design's names and the later groups append _1 and _2.
    QStringList names;
    for (int c = 1; c <= int(dw.definition().columns.size()); ++c)
        names << dw.columnName(c);
    EXPECT_EQ(names.join(u' '), "rysj jzrc hzrc jzrc_1 hzrc_1 jzrc_2 hzrc_2");
    // Groups count from 1, and a group's keys come as texts in the order of the definition's key
    // columns, so the numeric key 1 reads "1".
    ASSERT_EQ(dw.crosstab()->groupCount(), 3);
    EXPECT_EQ(dw.crosstab()->groupKeys(1), (QStringList{"1", "内科"}));
    EXPECT_EQ(dw.crosstab()->groupKeys(3), (QStringList{"10", "儿科"}));
}

TEST_F(VisitsCrosstab, FillsEveryCellFromItsSourceRows)
{
    const char *expected[][7] = {
        {"2026-12-01", "5", "1", "-", "-", "0", "4"},   // 外科 had no visit that day
        {"2026-12-02", "3", "0", "3", "0", "-", "-"},
    };
    // The value columns go in pairs, one pair for each group in key order. The second day's 3 for
    // 内科 is the sum of two source rows, 2 + 1; its 0 beside it is a real sum, while "-" marks
    // pairs with no source row.
    for (long row = 1; row <= 2; ++row) {
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(shown(dw, row, dw.columnName(c)), expected[row - 1][c - 1]) << row << " " << c;
    }
}

TEST_F(VisitsCrosstab, SummarisesEachRowAndEachColumn)
{
    struct Case
    {
        const char *expression;
        long row;
        const char *value;
    };
    // The argument is the number of the value, not of the column, and empty cells are left out. On
    // the first day value 1 is 5, empty and 0: the sum is 5, the count 2 and the average 5 / 2 =
    // 2.5, not 5 / 3. The definition has two values, so asking for a third gives null.
    const Case cases[] = {
        {"crosstabsum(1)", 1, "5"},   {"crosstabsum(2)", 1, "5"},   {"crosstabsum(1) + crosstabsum(2)", 2, "6"},
        {"crosstabmin(1)", 1, "0"},   {"crosstabmax(1)", 1, "5"},   {"crosstabavg(1)", 1, "2.5"},
        {"crosstabcount(1)", 1, "2"}, {"crosstabcount(2)", 2, "2"}, {"crosstabmin(3)", 1, "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(evaluated(dw, c.expression, c.row), c.value) << c.expression;

    // compute_1 adds 5 + 3 down the first group's column. compute_3 adds the row totals 5 + 6 =
    // 11, and compute_5 adds 10 + 6 = 16 over both values.
    const char *totals[][2] = {{"compute_1", "8"},   {"compute_1_1", "3"}, {"compute_1_2", "0"},
                               {"compute_2_2", "4"}, {"compute_3", "11"},  {"compute_5", "16"}};
    for (const auto &t : totals) {
        // The expression is taken from the generated object, so the check also fails when a copy
        // still names the first group's column.
        const DwObject *o = dw.definition().object(t[0]);
        ASSERT_TRUE(o) << t[0];
        EXPECT_EQ(evaluated(dw, o->props.value("expression"), 1), t[1]) << t[0];
    }
}

TEST_F(VisitsCrosstab, AnswersDescribeAsAnyDataWindow)
{
    struct Case
    {
        const char *request;
        const char *answer;
    };
    // A group reaches from 320 to 530, the end of its second column, so each further group lies
    // 210 to the right: jzrc_2 stands at 320 + 2 * 210 = 740, and val1 moves from 540 to 540 + 2 *
    // 210 = 960. Objects that are not repeated and stand left of the groups, such as rysj_t, keep
    // their place.
    const Case cases[] = {
        {"DataWindow.Processing", "4"},
        {"DataWindow.Column.Count", "7"},
        {"#1.Name", "rysj"},
        {"#4.Name", "jzrc_1"},
        {"#7.Name", "hzrc_2"},
        {"jzrc_2.X", "740"},
        {"ksmc_t.Text", "内科\tif(rowcount() > 0, '内科', '科    室')"},
        {"ksmc_t_1.Text", "外科\tif(rowcount() > 0, '外科', '科    室')"},
        {"t_5_2.Text", "急"},
        {"compute_2_1.Expression", "sum(hzrc_1 for all)"},
        {"val1.X", "960"},   // the totals stand right of the last group
        {"rysj_t.X", "10"},
        {"DataWindow.Crosstab.StaticMode", "no"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dw.describe(c.request), QString::fromUtf8(c.answer)) << c.request;
}

TEST_F(VisitsCrosstab, SavesAsAnyGrid)
{
    // The directory and the saved file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("visits.txt");
    QString error;
    // Ten fields are expected per line: the seven columns, then val1, val2 and hj. Nulls become
    // empty fields between tabs, and there is no heading line.
    ASSERT_EQ(saveAs(dw, file, SaveAsType::Text, false, &error), 1) << error.toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file's bytes are GBK, so they are decoded before comparing.
    EXPECT_EQ(gbk::decode(saved.readAll()),
              "2026-12-01\t5\t1\t\t\t0\t4\t5\t5\t10\r\n2026-12-02\t3\t0\t3\t0\t\t\t6\t0\t6\r\n")
        << "the day's totals are computed fields of the grid and are saved with it";
}

TEST(Crosstab, OrdersGroupsByEachKeyInTurn)
{
    struct Case
    {
        const char *name;
        ColumnType first;
        std::vector<Cell> firstKeys;
        std::vector<Cell> secondKeys;
        const char *order;   // group keys joined
    };
    // Each case gives three rows whose keys arrive out of order. As numbers 2, 9, 10 ascend; as
    // texts "10" comes before "9" because the first characters decide. In the case of two keys,
    // the equal first keys 1 are told apart by a and b. A null key joins as an empty text, so its
    // group reads just "x".
    const Case cases[] = {
        {"numbers numerically", number(), {n(10), n(9), n(2)}, {s("a"), s("a"), s("a")}, "2a 9a 10a"},
        {"texts as texts", text(), {s("b"), s("10"), s("9")}, {s("a"), s("a"), s("a")}, "10a 9a ba"},
        {"Chinese in GBK order", text(), {s("外科"), s("儿科"), s("内科")}, {s(""), s(""), s("")},
         "儿科 内科 外科"},
        {"then the next key", number(), {n(1), n(0), n(1)}, {s("b"), s("z"), s("a")}, "0z 1a 1b"},
        {"null first", number(), {n(1), Cell{}, n(0)}, {s("x"), s("x"), s("x")}, "x 0x 1x"},
    };
    for (const Case &c : cases) {
        // A new DataWindow for each case, so that no columns of an earlier pivot can carry over.
        DataWindow dw;
        dw.setDefinition(definitionOf(kTitles));
        std::vector<Row> rows;
        for (size_t i = 0; i < c.firstKeys.size(); ++i)
            rows.push_back({c.firstKeys[i], c.secondKeys[i], s("2026-12-01"), n(1)});
        // The rows share one day, so the pivot has a single row and each source row forms a group
        // of its own. The first column's type comes from the case, text in two of them, although
        // the definition declares xh as a number.
        ASSERT_EQ(dw.pivot(sourceOf({c.first, text(), text(), number()}, rows)), 1) << c.name;
        QStringList order;
        for (int g = 1; g <= dw.crosstab()->groupCount(); ++g)
            order << dw.crosstab()->groupKeys(g).join(QString());
        EXPECT_EQ(order.join(u' '), QString::fromUtf8(c.order)) << c.name;
    }
}

TEST(Crosstab, NamesHeadingsAfterTheirColumns)
{
    DataWindow dw;
    dw.setDefinition(definitionOf(kTitles));
    // The groups follow xh and not the order of the rows: 10 comes first and takes the plain name
    // lqrc, 20 takes lqrc_1 and 50 takes lqrc_2.
    const DataSet source = sourceOf({number(), text(), text(), number()},
                                    {
                                        {n(20), s("当日入抢"), s("2026-12-01"), n(2)},
                                        {n(10), s("前日留抢"), s("2026-12-01"), n(1)},
                                        {n(50), s("O'Brien ~ 病房"), s("2026-12-02"), n(4)},
                                    });
    ASSERT_EQ(dw.pivot(source), 2);
    // A heading that is just "@title" turns into the key text itself. In t_8 the key appears
    // twice, as plain text before the tab and inside a quoted literal after it, and only the
    // literal needs escaping.
    const char *cases[][2] = {
        {"#2.Name", "lqrc"},
        {"#3.Name", "lqrc_1"},
        {"#4.Name", "lqrc_2"},
        {"lqrc_t.Text", "前日留抢"},
        {"lqrc_t_1.Text", "当日入抢"},
        {"lqrc_t_2.Text", "O'Brien ~ 病房"},
        // The key goes into the literal escaped: it stays one text.
        {"t_8_2.Text", "O'Brien ~ 病房\tif(rowcount() > 0, 'O~'Brien ~~ 病房', '科  室')"},
        {"compute_2_1.Expression", "if(sum(lqrc_1 for all ) > 0,String(sum(lqrc_1 for all )),'')"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dw.describe(c[0]), QString::fromUtf8(c[1])) << c[0];
    // The sum runs over the whole column, so row 1 gives 4 although its own cell in that group is
    // empty. The result also shows that the renamed column works at both places in the expression.
    EXPECT_EQ(evaluated(dw, dw.definition().object("compute_2_2")->props.value("expression"), 1), "4");

    // A cell's column tells its keys, for a drill-down into the rows behind it.
    const Crosstab &x = *dw.crosstab();
    EXPECT_EQ(x.groupKeys(x.groupOf(dw.columnNumber("lqrc_1"))), (QStringList{"20", "当日入抢"}));
    // The row key column belongs to no group, which groupOf reports as 0; real groups start at 1.
    EXPECT_EQ(x.groupOf(dw.columnNumber("rysj")), 0);
}

// Two-line headings naming the department over each of its two columns, the
// row totals right of the groups, a repeated total under each column.
const char *kNamedHeadings = R"yaml(name: d_named
processing: crosstab
columns:
  - {name: rysj, type: char(20), x: 10, width: 300}
  - {name: jzrc, type: number, x: 320, width: 240}
  - {name: hzrc, type: number, x: 570, width: 240}
objects:
  - {type: text, name: jzrc_t, band: header, x: 320, width: 240, height: 72, font: {face: 宋体, height: -9},
     text: "科    室\r\n急\tif(rowcount() > 0, '@ksmc~r~n急', '科    室~r~n急')"}
  - {type: text, name: hzrc_t, band: header, x: 570, width: 240, height: 72, font: {face: 宋体, height: -9},
     text: "科    室\r\n会\tif(rowcount() > 0, '@ksmc~r~n会', '科    室~r~n会')"}
  - {type: text, name: t_7, band: header, x: 820, width: 200, text: "小计"}
  - {type: compute, name: compute_1, band: summary, x: 320, width: 240, crosstab: {repeat: yes},
     expression: "sum(jzrc for all)"}
crosstab:
  columns: xh, ksmc
  rows: rysj
  source: [xh number, ksmc char(20), rysj, jzrc, hzrc]
  values: ["sum(jzrc for crosstab)", "sum(hzrc for crosstab)"]
)yaml";

// A department name too long for the design's columns widens its group's
// columns and headings until it fits on its line; the groups after it and
// the row totals move right by as much, and short names keep the design.
TEST(Crosstab, LongKeyTextsWidenTheirGroupsColumnsToFitTheHeading)
{
    DataWindow dw;
    dw.setDefinition(definitionOf(kNamedHeadings));
    const char *longName = "急诊妇产科病区";
    // The long name sits in the middle group, so the test sees an unchanged group before it and a
    // moved one after it.
    ASSERT_EQ(dw.pivot(sourceOf({number(), text(), text(), number(), number()},
                                {{n(1), s("内科"), s("2026-12-01"), n(1), n(0)},
                                 {n(2), s(longName), s("2026-12-01"), n(2), n(1)},
                                 {n(3), s("外科"), s("2026-12-01"), n(3), n(0)}})),
              1);
    // This is the definition with the generated columns and objects, so it is read only after the
    // pivot.
    const Definition &d = dw.definition();
    // Looks for a column first and then for an object. The name must exist as one of them, because
    // the object is used without a check.
    const auto x = [&d](const char *name) {
        const Column *c = d.column(QLatin1String(name));
        return c ? c->props.intValue(QStringLiteral("x")) : d.object(QLatin1String(name))->props.intValue(QStringLiteral("x"));
    };
    const auto width = [&d](const char *name) {
        const Column *c = d.column(QLatin1String(name));
        return c ? c->props.intValue(QStringLiteral("width"))
                 : d.object(QLatin1String(name))->props.intValue(QStringLiteral("width"));
    };
    // The third group has to exist before its positions are read below.
    ASSERT_TRUE(d.column(QStringLiteral("hzrc_2")));

    // The first group's short name fits, so both of its columns keep the design's position and
    // width.
    EXPECT_EQ(std::vector<int>({x("jzrc"), width("jzrc"), x("hzrc"), width("hzrc")}), std::vector<int>({320, 240, 570, 240}));
    // The width depends on the fonts of the machine running the test, so it is read once and the
    // other positions are worked out from it instead of from fixed numbers.
    const int wide = width("jzrc_1");
    QFont font;
    font.setFamilies(rt::fontFamilies(QStringLiteral("宋体")));
    // The same face and point size as the fixture's headings, whose height is -9; another size
    // would measure the name wrongly.
    font.setPointSize(9);
    // The column width is converted to screen pixels first, since the font metrics measure in
    // pixels.
    EXPECT_GE(rt::Units::forScreen().xToPixels(wide), QFontMetrics(font).horizontalAdvance(QString::fromUtf8(longName)));
    // The first group ends at 570 + 240 = 810, and the second one starts there however wide it
    // becomes.
    EXPECT_EQ(x("jzrc_1"), 810);
    EXPECT_EQ(x("hzrc_1"), 810 + wide + 10) << "the gap between the columns stays";
    EXPECT_EQ(width("hzrc_1"), wide);
    // The repeated heading and the repeated total take over both position and width of the widened
    // column they belong to.
    for (const char *follows : {"jzrc_t_1", "compute_1_1"}) {
        EXPECT_EQ(x(follows), x("jzrc_1")) << follows;
        EXPECT_EQ(width(follows), wide) << follows;
    }
    // The widened group takes 2 * wide + 10, the 10 being the gap between its columns. The third
    // group starts after that with the design's width of 240 and its second column 250 further on.
    EXPECT_EQ(std::vector<int>({x("jzrc_2"), width("jzrc_2"), x("hzrc_2")}),
              std::vector<int>({810 + 2 * wide + 10, 240, 810 + 2 * wide + 10 + 250}));
    // The design already leaves room for one group. The widened second group adds 2 * wide + 10
    // and the third adds the design's 490.
    EXPECT_EQ(x("t_7"), 820 + (2 * wide + 10) + 490) << "the totals stand right of the last group";
}

TEST(Crosstab, TakesMinimumMaximumAndRoundedAverageOfTheDays)
{
    DataWindow dw;
    dw.setDefinition(definitionOf(kMonthly));
    // The single day is part of the source but neither a key nor a value, so the days of a month
    // fall together in one cell.
    const auto day = [](double xh, const char *month, const char *d, const char *ksmc, double rc) {
        return Row{n(xh), s(month), s(d), s(ksmc), n(rc)};
    };
    const DataSet source = sourceOf({number(), text(), text(), text(), number()},
                                    {
                                        day(1, "2026-11", "2026-11-03", "内科", 5),
                                        day(1, "2026-11", "2026-11-04", "内科", 1),
                                        day(1, "2026-11", "2026-11-09", "内科", 4),
                                        day(2, "2026-11", "2026-11-09", "外科", 7),
                                        day(2, "2026-12", "2026-12-01", "外科", 2),
                                        day(2, "2026-12", "2026-12-02", "外科", 3),
                                    });
    // Two months give two rows. In the first month 内科 has 5, 1 and 4: minimum 1, maximum 5,
    // average 10 / 3 rounded to 3. 外科 has a single day there, so its three values are all 7.
    ASSERT_EQ(dw.pivot(source), 2);
    EXPECT_EQ(dw.describe("DataWindow.Column.Count"), "7");
    // The design itself uses rc_1 and rc_2 for the second and third value, so the next group's
    // columns continue with rc_3 to rc_5 instead of repeating a name.
    const char *names[] = {"month", "rc", "rc_1", "rc_2", "rc_3", "rc_4", "rc_5"};
    const char *expected[][7] = {
        {"2026-11", "1", "5", "3", "7", "7", "7"},
        {"2026-12", "-", "-", "-", "2", "3", "3"},   // 2.5 rounds away from zero
    };
    for (long row = 1; row <= 2; ++row) {
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(dw.columnName(c + 1), names[c]);
            EXPECT_EQ(shown(dw, row, names[c]), expected[row - 1][c]) << row << " " << names[c];
        }
    }
    // Several requests in one describe() call are parted by spaces, and their answers by line
    // breaks.
    EXPECT_EQ(dw.describe("rc_t_3.Text rc_t_4.Text rc_t_5.Text"), "小\n大\n均");
    // These work on the pivoted cells of the first month, not on the source rows: the minimum of 1
    // and 7, the maximum of 5 and 7, and the average of the rounded averages, (3 + 7) / 2 = 5.
    EXPECT_EQ(evaluated(dw, "crosstabmin(1)", 1), "1");
    EXPECT_EQ(evaluated(dw, "crosstabmax(2)", 1), "7");
    EXPECT_EQ(evaluated(dw, "round(crosstabavg(3),0)", 1), "5");
}

// A share beside each count: the groups make room for the repeated cell of
// the detail as well as for the value column, and the row's total moves past
// the last of them.
TEST(Crosstab, MakesRoomForTheRepeatedCellsBesideEachValue)
{
    DataWindow dw;
    // The value column ends at 420, where the repeated share begins; the share ends at 520 and so
    // sets the width of a group.
    dw.setDefinition(definitionOf(R"yaml(name: d_shares
processing: crosstab
select: SELECT rysj, yjfj, rc FROM grades
columns:
  - {name: rysj, type: char(20), x: 10, width: 300}
  - {name: rc, type: number, x: 320, width: 100}
objects:
  - {type: compute, name: bl, band: detail, x: 420, width: 100, crosstab: {repeat: yes}, expression: "rc / grand_sum_rc"}
  - {type: compute, name: grand_sum_rc, band: detail, x: 540, width: 100, expression: "crosstabsum(1)"}
  - {type: compute, name: rc_xj, band: summary, x: 320, width: 100, crosstab: {repeat: yes}, expression: "sum(rc for all )"}
  - {type: compute, name: bl_xj, band: summary, x: 420, width: 100, crosstab: {repeat: yes}, expression: "rc_xj / rc_hj"}
  - {type: compute, name: rc_hj, band: summary, x: 540, width: 100, expression: "sum(grand_sum_rc for all )"}
crosstab:
  columns: yjfj
  rows: rysj
  source: [rysj, yjfj char(20), rc number]
  values: "sum(rc for crosstab)"
)yaml"));
    ASSERT_EQ(dw.pivot(sourceOf({text(), text(), number()}, {{s("2024-01"), s("Ⅰ级"), n(1)}, {s("2024-01"), s("Ⅱ级"), n(3)}})), 1);
    // A group spans 320 to 520, which is 200. The second group's value and share therefore stand
    // at 520 and 620, and the total moves from 540 to 740.
    const char *cases[][2] = {
        {"rc.X", "320"}, {"bl.X", "420"}, {"rc_1.X", "520"}, {"bl_1.X", "620"}, {"rc_xj_1.X", "520"},
        {"grand_sum_rc.X", "740"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dw.describe(c[0]), QString::fromUtf8(c[1])) << c[0];
    // The second group's share reads its own column but the common row total: 3 / (1 + 3) = 0.75.
    EXPECT_EQ(evaluated(dw, QStringLiteral("bl_1"), 1), "0.75");
    // Each group's share in the summary is over its own subtotal.
    EXPECT_EQ(dw.describe("bl_xj_1.Expression"), QStringLiteral("rc_xj_1 / rc_hj"));
    // rc_hj adds up the row totals to 4, which gives the groups 1 / 4 and 3 / 4. Only the names of
    // repeated objects change in the copies, so both expressions divide by the same rc_hj.
    EXPECT_EQ(evaluated(dw, dw.definition().object("bl_xj")->props.value("expression"), 1), "0.25");
    EXPECT_EQ(evaluated(dw, dw.definition().object("bl_xj_1")->props.value("expression"), 1), "0.75");
}

TEST(Crosstab, EmptyResultKeepsTheDesignWithItsDefaultHeading)
{
    DataWindow dw;
    dw.setDefinition(definitionOf(kIntervals));
    // No source rows is a valid result of 0 rows, not the -1 of a refusal.
    ASSERT_EQ(dw.pivot(sourceOf({text(), text()}, {})), 0);
    EXPECT_EQ(dw.describe("DataWindow.Column.Count"), "2");
    EXPECT_EQ(dw.describe("#2.Name"), "compute_0002");
    // Without a group the key's placeholder becomes an empty text, and the expression after the
    // tab falls back to the default heading because rowcount() is 0.
    EXPECT_EQ(dw.describe("compute_0002_t.Text"), "时间段\tif( rowcount() > 0,\"\",\"时间段\")");
    EXPECT_EQ(dw.crosstab()->groupCount(), 0);
}

TEST(Crosstab, CountsRowsPerInterval)
{
    DataWindow dw;
    dw.setDefinition(definitionOf(kIntervals));
    // The intervals are texts, so their leading hours order the groups: 00:00, 12:00, then 22:00.
    // The first interval is given twice on the same day to make a count of 2.
    const DataSet source = sourceOf({text(), text()},
                                    {
                                        {s("2026-12-01"), s("12:00至14:00")},
                                        {s("2026-12-01"), s("00:00至02:00")},
                                        {s("2026-12-01"), s("12:00至14:00")},
                                        {s("2026-12-02"), s("22:00至00:00")},
                                    });
    ASSERT_EQ(dw.pivot(source), 2);
    // The value column is named like the interval key, and its copies still get numbered names as
    // in other crosstabs.
    EXPECT_EQ(dw.describe("#2.Name #3.Name #4.Name"), "compute_0002\ncompute_0002_1\ncompute_0002_2");
    EXPECT_EQ(dw.describe("compute_0002_t.Text"),
              "00:00至02:00\tif( rowcount() > 0,\"00:00至02:00\",\"时间段\")");
    // The second group's heading is found under compute_t_0002_1, not compute_0002_t_1. Only the
    // part before the tab is compared, which is the plain heading text.
    EXPECT_EQ(dw.describe("compute_t_0002_1.Text").section(u'\t', 0, 0), "12:00至14:00");
    // A day without registrations in an interval has no cell, so the result there is null and not
    // a count of 0.
    const char *expected[][4] = {{"2026-12-01", "1", "2", "-"}, {"2026-12-02", "-", "-", "1"}};
    for (long row = 1; row <= 2; ++row) {
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(shown(dw, row, dw.columnName(c)), expected[row - 1][c - 1]);
    }
    // The row total adds the counts 1 and 2 of the first day and passes over the empty third cell.
    EXPECT_EQ(evaluated(dw, "crosstabsum(1)", 1), "3");
}

TEST(Crosstab, RefusesSourceRowsThatDoNotFit)
{
    DataWindow dw;
    dw.setDefinition(definitionOf(kVisits));
    QString reported;
    // The handler stores the latest message in reported, so each check below must directly follow
    // the pivot it belongs to.
    dw.events.dbError = [&](long, const QString &text, const QString &, Buffer, long) {
        reported = text;
        return 0L;
    };
    // The number of source columns is compared with the definition's list of five.
    EXPECT_EQ(dw.pivot(sourceOf({number(), text()}, {{n(1), s("内科")}})), -1);
    EXPECT_EQ(reported, "d_jzrcfktj expects 5 source columns, the rows have 2");

    // A changed copy of the definition is set each time, so every refusal has a single cause. This
    // one is refused although there are no source rows.
    Definition broken = definitionOf(kVisits);
    broken.crosstab->rows = {"nosuch"};
    dw.setDefinition(broken);
    EXPECT_EQ(dw.pivot(sourceOf({number(), text(), text(), number(), number()}, {})), -1);
    EXPECT_EQ(reported, "crosstab key \"nosuch\" of d_jzrcfktj is not a source column");

    Definition texts = definitionOf(kVisits);
    // The maximum of a department name is a text, while the first value column is a number.
    texts.crosstab->values[0] = "max(ksmc for crosstab)";
    dw.setDefinition(texts);
    EXPECT_EQ(dw.pivot(sourceOf({number(), text(), text(), number(), number()},
                                {{n(1), s("内科"), s("2026-12-01"), n(5), n(1)}})),
              -1);
    EXPECT_EQ(reported, "crosstab value \"max(ksmc for crosstab)\" does not fit its column");
    // A refused pivot leaves no rows behind.
    EXPECT_EQ(dw.rowCount(), 0);

    // A definition without a crosstab section cannot be pivoted, whatever rows it is given.
    DataWindow grid;
    grid.setDefinition(definitionOf(R"yaml(name: d_grid
columns:
  - {name: a, type: number}
)yaml"));
    EXPECT_EQ(grid.pivot(sourceOf({number()}, {})), -1);
}

TEST(Crosstab, ComputedFieldThatReadsItselfHasNoValue)
{
    DataWindow dw;
    Definition d = definitionOf(kVisits);
    // Adds a computed field to the detail band whose expression names the field itself, so
    // evaluating it would never end without a stop.
    d.objects.push_back(DwObject{"compute", "loop", "detail", {}});
    d.objects.back().props.set("expression", "loop + crosstabsum(1)");
    dw.setDefinition(d);
    ASSERT_EQ(dw.pivot(sourceOf({number(), text(), text(), number(), number()},
                                {{n(1), s("内科"), s("2026-12-01"), n(5), n(1)}})),
              1);
    // The self-reference ends in a null without an error, which the helper would have reported as
    // a failure.
    EXPECT_EQ(evaluated(dw, "loop", 1), "-");
    // Other computed fields of the same row still work: val1 is 5, so the result is 10.
    EXPECT_EQ(evaluated(dw, "val1 * 2", 1), "10");
}

// Runs the crosstab from a real SELECT instead of rows built in memory, so that column types and
// row order come from the query result.
class CrosstabRetrieve : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the DataWindow goes before the transaction it
    // points to, and the transaction before the server it is connected to.
    oracle::testing::TestServer server;
    rt::Transaction sqlca;
    DataWindow dw;

    void SetUp() override
    {
        auto session = server.connect();
        ASSERT_TRUE(session);
        // The table is filled through a session of its own before the transaction connects. The
        // SELECT sorts by xh descending, and Oracle puts nulls first in that order, so the row
        // without a number is the first one retrieved.
        oracle::testing::TestServer::run(*session, {
            "CREATE TABLE visits (xh NUMBER(4), ksmc VARCHAR2(20), rysj VARCHAR2(10), jzrc NUMBER, hzrc NUMBER)",
            "INSERT INTO visits VALUES (NULL, '会诊科室', '2026-12-02', 1, 0)",
            "INSERT INTO visits VALUES (2, '外科', '2026-12-01', 3, 1)",
            "INSERT INTO visits VALUES (10, '儿科', '2026-12-02', 0, 1)",
            "INSERT INTO visits VALUES (1, '内科', '2026-12-01', 2, 0)",
            "INSERT INTO visits VALUES (1, '内科', '2026-12-02', 4, 2)",
        });
        sqlca.setDbms("O84 Oracle8/8i");
        sqlca.setServerName(server.path);
        sqlca.setLogId(oracle::testing::kUser);
        sqlca.setLogPass(oracle::testing::kPassword);
        ASSERT_EQ(sqlca.connect(), 0) << sqlca.sqlErrText().toStdString();
        dw.setDefinition(definitionOf(kVisits));
        // The DataWindow gets a pointer to the transaction, which must therefore stay alive and
        // connected for each retrieve().
        dw.setTransObject(&sqlca);
    }

    // Adds a row between two retrieves, over a separate session. A fatal check in here ends only
    // this helper, not the calling test.
    void add(const char *statement)
    {
        auto session = server.connect();
        ASSERT_TRUE(session);
        oracle::testing::TestServer::run(*session, {statement});
    }
};

TEST_F(CrosstabRetrieve, PivotsTheSelectsRows)
{
    // Set on the three design columns before anything is retrieved, so the generated columns can
    // take the property over.
    for (int c = 1; c <= 3; ++c)
        ASSERT_TRUE(dw.setProperty(QStringLiteral("#%1.Pointer").arg(c), Property{"pic\\cur\\hand.cur", {}}));
    ASSERT_EQ(dw.retrieve(), 2);
    EXPECT_EQ(dw.describe("hzrc_1.Pointer"), "pic\\cur\\hand.cur");   // generated columns take it too
    // The select's first row has no order number: the order stays a number,
    // the department without one comes first and 10 comes after 2.
    EXPECT_EQ(dw.describe("DataWindow.Column.Count"), "9");
    // The headings in group order. The first group's heading has no suffix, so the loop asks for
    // ksmc_t and then for ksmc_t_1 to ksmc_t_3.
    const char *headings[] = {"会诊科室", "内科", "外科", "儿科"};
    for (int g = 0; g < 4; ++g) {
        const QString name = g == 0 ? QStringLiteral("ksmc_t") : QStringLiteral("ksmc_t_%1").arg(g);
        EXPECT_EQ(dw.describe(name + ".Text").section(u'\t', 0, 0), QString::fromUtf8(headings[g])) << g;
    }
    // Rows follow the days and groups the order numbers, so jzrc is the group without a number,
    // hzrc_1 belongs to 内科 and jzrc_2 to 外科.
    EXPECT_EQ(shown(dw, 2, "jzrc"), "1");
    EXPECT_EQ(shown(dw, 1, "jzrc_2"), "3");
    EXPECT_EQ(shown(dw, 2, "hzrc_1"), "2");
    // The first row is the current one after retrieving.
    EXPECT_EQ(dw.getRow(), 1);
}

TEST_F(CrosstabRetrieve, StaticModeKeepsTheColumnsOfTheLastBuild)
{
    EXPECT_EQ(dw.describe("DataWindow.Crosstab.StaticMode"), "no");
    // The first build sets the columns that static mode keeps later: four departments with two
    // values each, plus the day.
    ASSERT_EQ(dw.retrieve(), 2);
    dw.setObjectText("t_1", "小计人次");
    // The new row brings both a new department and a new day, which shows that static mode fixes
    // the columns but not the rows.
    add("INSERT INTO visits VALUES (3, '骨科', '2026-12-03', 1, 1)");

    ASSERT_TRUE(dw.setProperty("DataWindow.Crosstab.StaticMode", Property{"yes", {}}));
    // The third day gets its row, but its only visit belongs to the department without a column,
    // so the cells checked there are empty.
    ASSERT_EQ(dw.retrieve(), 3);
    EXPECT_EQ(dw.describe("DataWindow.Column.Count"), "9");   // 骨科 gets no column
    EXPECT_EQ(shown(dw, 3, "jzrc"), "-");
    // Departments that have columns are still filled from the newly retrieved rows.
    EXPECT_EQ(shown(dw, 2, "jzrc_1"), "4");

    ASSERT_TRUE(dw.setProperty("DataWindow.Crosstab.StaticMode", Property{"no", {}}));
    ASSERT_EQ(dw.retrieve(), 3);
    // With static mode off the columns are built anew: 1 + 5 * 2 = 11. The new department has
    // number 3 and comes after the null, 1 and 2, so its columns end in _3 and 儿科 with number 10
    // moves behind it.
    EXPECT_EQ(dw.describe("DataWindow.Column.Count"), "11");
    EXPECT_EQ(shown(dw, 3, "jzrc_3"), "1");
    EXPECT_EQ(dw.describe("t_1.Text"), "小计人次");   // what scripts set stays
    EXPECT_EQ(dw.describe("ksmc_t_3.Text").section(u'\t', 0, 0), "骨科");
}

} // namespace
