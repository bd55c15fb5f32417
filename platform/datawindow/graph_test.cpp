/*
 * Takes the department graph from its YAML definition through to printed pages, and checks the
 * texts, numbers and picture sizes at the stages between. definition() parses the YAML and fill()
 * inserts the sample rows; graphData() then turns a DataWindow into GraphData, which the tests
 * compare as text or feed to GraphTexts, while graphPages() draws from the DataWindow itself.
 * Other tests read and change graph properties through describe() and modify(). The definition is
 * set before the rows are filled in, because the columns that setItem() names come from it.
 */
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/graphdefinition.h"
#include "platform/datawindow/graphobject.h"
#include "platform/datawindow/graphprint.h"
#include "platform/datawindow/graphtexts.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_pagination.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// Visits per department, as the department graph counts them: rows ordered
// by visits, two departments sharing the short name 内科.
const char *kDepartments = R"yaml(name: d_visits
processing: graph
columns:
  - {name: ksmc, type: char(4)}
  - {name: jzrc, type: number}
  - {name: hzrc, type: number}
  - {name: xq, type: char(6)}
objects:
  - type: graph
    name: gr_1
    graphtype: 13
    category: ksmc
    values: jzrc
    title: 急诊人次按科室分类图形分析
    title.font: {face: 楷体_GB2312, height: -12, weight: 700}
    category.label: 科室名称
    values.label: 急诊人次（单位：人次）
    legend: 2
    legend.display: "category + '(' + sumforcategory + ')'"
    label.display: "if(categorynumber <= 12, category + ' ---------------' + string(percentofseries, '0.0%'), ' ')"
)yaml";

struct Row
{
    const char *ksmc;
    int jzrc;
    int hzrc;
    const char *xq;
};

// 内科 stands in rows 2 and 4, so it tests merging: 30 + 10 gives 40 visits, and the total is 100,
// which makes shares easy to read. 眼科 has 0 visits, so a zero value can be told from a category
// without a value.
const std::vector<Row> kRows = {
    {"外科", 40, 2, "星期一"}, {"内科", 30, 5, "星期二"}, {"儿科", 20, 0, "星期一"},
    {"内科", 10, 1, "星期一"}, {"眼科", 0, 3, "星期三"},
};

// A parse failure is reported but does not stop the test: the caller goes on with an empty
// Definition.
Definition definition(const char *yaml = kDepartments)
{
    QString error;
    auto d = parseDefinition(yaml, QStringLiteral("d_visits.dw.yaml"), error);
    EXPECT_TRUE(d) << error.toStdString();
    return d ? *d : Definition{};
}

void fill(DataWindow &dw, const std::vector<Row> &rows = kRows)
{
    for (const Row &r : rows) {
        // insertRow(0) adds at the end and answers the new row's number, so rows 1 to 5 follow the
        // order of kRows.
        const long n = dw.insertRow(0);
        dw.setItem(n, "ksmc", rt::Value(r.ksmc));
        dw.setItem(n, "jzrc", rt::Value(double(r.jzrc)));
        dw.setItem(n, "hzrc", rt::Value(double(r.hzrc)));
        dw.setItem(n, "xq", rt::Value(r.xq));
    }
}

// The graph as text: "series: category=value …" per series.
QString layout(const GraphData &g)
{
    QStringList out;
    for (int s = 1; s <= g.seriesCount(); ++s) {
        QStringList points;
        for (int c = 1; c <= g.categoryCount(); ++c) {
            // A missing value prints as null and a zero as 0. The unnamed series of the default
            // definition leaves nothing before the colon, hence the expected texts that open with
            // a colon.
            const auto v = g.value(s, c);
            points.append(g.categories()[c - 1] + "=" + (v ? QString::number(*v) : QStringLiteral("null")));
        }
        out.append(g.series()[size_t(s - 1)].name + ": " + points.join(' '));
    }
    return out.join(" | ");
}

TEST(GraphData, CategoriesSeriesAndValuesFromRows)
{
    struct Case
    {
        const char *what;
        QString modify;
        const char *expected;
    };
    // The ascending case renames 眼科 to 中医 because 中 comes last of the four in GBK but first by
    // Unicode code point, so it fails if the sort compares code points. The two 内科 rows merge
    // except where category.key tells them apart by row number.
    const std::vector<Case> cases = {
        {"a plain value sums the rows of a category, in the rows' order", "", ": 外科=40 内科=40 儿科=20 眼科=0"},
        {"sum for graph gives the same", "gr_1.values='sum(jzrc for graph)'", ": 外科=40 内科=40 儿科=20 眼科=0"},
        {"count for graph counts a category's rows", "gr_1.values='count(jzrc for graph)'",
         ": 外科=1 内科=2 儿科=1 眼科=1"},
        {"an expression per row", "gr_1.values='jzrc + hzrc'", ": 外科=42 内科=46 儿科=20 眼科=3"},
        {"categories ascending, in GBK order", "gr_1.category=\"if(ksmc = '眼科', '中医', ksmc)\" gr_1.category.sort=1",
         ": 儿科=20 内科=40 外科=40 中医=0"},
        {"categories descending", "gr_1.category.sort=2", ": 眼科=0 外科=40 内科=40 儿科=20"},
        {"a series per weekday, a category without rows left null", "gr_1.series=xq",
         "星期一: 外科=40 内科=10 儿科=20 眼科=null | 星期二: 外科=null 内科=30 儿科=null 眼科=null"
         " | 星期三: 外科=null 内科=null 儿科=null 眼科=0"},
        {"a computed category", "gr_1.category='left(ksmc, 1)'", ": 外=40 内=40 儿=20 眼=0"},
        {"a category per row keeps two departments sharing a name apart", "gr_1.category.key='getrow()'",
         ": 外科=40 内科=30 儿科=20 内科=10 眼科=0"},
        {"a key and a sort: each keyed category sorted by its text", "gr_1.category.key='getrow()' gr_1.category.sort=1",
         ": 儿科=20 内科=30 内科=10 外科=40 眼科=0"},
    };
    // A new DataWindow per case keeps one case's modify() out of the next; modify() answers an
    // empty text on success.
    for (const Case &c : cases) {
        DataWindow dw;
        dw.setDefinition(definition());
        fill(dw);
        if (!c.modify.isEmpty()) {
            ASSERT_EQ(dw.modify(c.modify), "") << c.what;
        }
        GraphData g;
        QString error;
        ASSERT_TRUE(graphData(dw, *graphObject(dw.definition()), g, error)) << c.what << error.toStdString();
        EXPECT_EQ(layout(g), QString::fromUtf8(c.expected)) << c.what;
    }
}

// What a script reads when the user points at a data point: its own rows,
// also where two points show the same category text.
TEST(GraphData, RowsBehindEachPoint)
{
    struct Case
    {
        const char *what;
        QString modify;
        std::map<std::pair<int, int>, std::vector<long>> expected;
    };
    // The map goes from series and category number to the rows behind that point. With sort and
    // key together, points 2 and 3 both read 内科 and hold rows 2 and 4; a series and category with
    // no rows, such as 星期二 with 外科, has no entry.
    const std::vector<Case> cases = {
        {"rows of one text form one point", "", {{{1, 1}, {1}}, {{1, 2}, {2, 4}}, {{1, 3}, {3}}, {{1, 4}, {5}}}},
        {"a point per row", "gr_1.category.key='getrow()'",
         {{{1, 1}, {1}}, {{1, 2}, {2}}, {{1, 3}, {3}}, {{1, 4}, {4}}, {{1, 5}, {5}}}},
        {"sorted, a point keeps its rows", "gr_1.category.sort=1 gr_1.category.key='getrow()'",
         {{{1, 1}, {3}}, {{1, 2}, {2}}, {{1, 3}, {4}}, {{1, 4}, {1}}, {{1, 5}, {5}}}},
        {"series by weekday", "gr_1.series=xq",
         {{{1, 1}, {1}}, {{1, 2}, {4}}, {{1, 3}, {3}}, {{2, 2}, {2}}, {{3, 4}, {5}}}},
    };
    for (const Case &c : cases) {
        DataWindow dw;
        dw.setDefinition(definition());
        fill(dw);
        if (!c.modify.isEmpty()) {
            ASSERT_EQ(dw.modify(c.modify), "") << c.what;
        }
        GraphData g;
        GraphRows rows;
        QString error;
        ASSERT_TRUE(graphData(dw, *graphObject(dw.definition()), g, error, &rows)) << c.what << error.toStdString();
        EXPECT_EQ(rows, c.expected) << c.what;
    }
    DataWindow dw;
    dw.setDefinition(definition());
    EXPECT_TRUE(dw.modify("gr_1.category.key='sum(('").contains("sum((")) << "a key that is no expression";
    EXPECT_EQ(dw.describe("gr_1.category.key"), "");
}

TEST(GraphData, NoRowsMakeAnEmptyGraphAndBadExpressionsFail)
{
    DataWindow dw;
    dw.setDefinition(definition());
    GraphData g;
    QString error;
    // Having no rows is a valid state and not an error: the call succeeds and gives no categories.
    ASSERT_TRUE(graphData(dw, *graphObject(dw.definition()), g, error));
    EXPECT_EQ(g.categoryCount(), 0);

    fill(dw);
    Definition d = dw.definition();
    // The expression goes straight into a copy of the definition, past modify(), so that the
    // failure comes from graphData(), whose error must name the unknown column.
    d.object("gr_1")->props.set("values", "nosuchcolumn * 2");
    dw.setDefinition(d);
    fill(dw);
    EXPECT_FALSE(graphData(dw, *graphObject(dw.definition()), g, error));
    EXPECT_TRUE(error.contains("nosuchcolumn")) << error.toStdString();
}

TEST(GraphTexts, LabelsAndLegendsOverTheGraphTerms)
{
    DataWindow dw;
    dw.setDefinition(definition());
    fill(dw);
    GraphData g;
    QString error;
    ASSERT_TRUE(graphData(dw, *graphObject(dw.definition()), g, error));
    const GraphStyle style = graphStyle(*graphObject(dw.definition()));
    GraphTexts texts;
    struct Case
    {
        QString expression;
        int category;
        const char *expected;
    };
    // Shares are taken of the series total of 100: 外科 with 40 gives 40.0%, 儿科 with 20 gives
    // 20.00%. The last expression yields just 3, since the graph's one series has no name.
    const std::vector<Case> cases = {
        {style.legendExpression, 2, "内科(40)"},
        {style.labelExpression, 1, "外科 ---------------40.0%"},
        {style.labelExpression, 4, "眼科 ---------------0.0%"},
        {"category+\"(\"+ sumforcategory  +\"/\" + sumforgraph + \")\" + \" ---------- \" + "
         "string(percentofseries,\"0.00%\")", 3, "儿科(20/100) ---------- 20.00%"},
        {"string(categorynumber) + series", 3, "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts.text(c.expression, g, 1, c.category), QString::fromUtf8(c.expected)) << c.expression.toStdString();

    // Halves stay halves in a text.
    GraphData sample;
    const int s = sample.addSeries("急诊人次比例分析（样板）");
    sample.addData(s, "所占比例", 0.5);
    sample.addData(s, "其它比例", 0.5);
    EXPECT_EQ(texts.text("category + '(' + sumforcategory + '/' + sumforgraph + ')'", sample, 1, 1), "所占比例(0.5/1)");
    EXPECT_EQ(texts.text("series", sample, 1, 2), "急诊人次比例分析（样板）");
    // An expression that does not parse yields an empty text and says why through the error
    // argument.
    EXPECT_EQ(texts.text("category +", sample, 1, 1, &error), "");
    EXPECT_FALSE(error.isEmpty());
}

TEST(GraphData, PointsColoursAndSums)
{
    GraphData g;
    // The refused call must not leave its category behind either: the first accepted point below
    // gets number 1.
    EXPECT_EQ(g.addData(1, "x", 1), -1);   // no series yet
    const int s = g.addSeries("part");
    EXPECT_EQ(g.addData(s, "所占比例", 25), 1);
    EXPECT_EQ(g.addData(s, "其它比例", 75), 2);
    EXPECT_EQ(g.setColor(s, 1, QColor(255, 128, 0)), 1);
    EXPECT_EQ(g.setColor(s, 3, Qt::red), -1);
    EXPECT_EQ(g.color(s, 1), QColor(255, 128, 0));
    EXPECT_FALSE(g.color(s, 2));
    EXPECT_DOUBLE_EQ(g.percentOfSeries(s, 1), 0.25);
    EXPECT_DOUBLE_EQ(g.sumForGraph(), 100);
    GraphData empty;
    EXPECT_DOUBLE_EQ(empty.percentOfSeries(1, 1), 0);
}

TEST(GraphProperties, DescribeAndModify)
{
    DataWindow dw;
    dw.setDefinition(definition());
    EXPECT_EQ(dw.describe("DataWindow.Processing"), "3");
    // Object names match in either case, as Gr_1 finds gr_1. The title comes back in quotes, while
    // the properties asked for next come back bare, one to a line.
    EXPECT_EQ(dw.describe("Gr_1.title"), "\"急诊人次按科室分类图形分析\"");
    EXPECT_EQ(dw.describe("gr_1.graphtype gr_1.category gr_1.values.label gr_1.type"),
              "13\nksmc\n急诊人次（单位：人次）\ngraph");
    EXPECT_EQ(dw.modify("Gr_1.graphtype = 7"), "");
    EXPECT_EQ(dw.describe("gr_1.graphtype"), "7");

    // The title a script reads, extends and sets again, as the filter does.
    EXPECT_EQ(dw.modify("Gr_1.title = '急诊人次\r\n按预检时间为 say \"x\"'"), "");
    QString title = dw.describe("Gr_1.title");
    EXPECT_EQ(title, "\"急诊人次\r\n按预检时间为 say ~\"x~\"\"");
    // Dropping the closing quote leaves an open literal that the script can extend and close
    // again. The quotes within the title stay escaped with a tilde and so survive the round trip,
    // which the last check reads from the stored property.
    title.chop(1);
    EXPECT_EQ(dw.modify("Gr_1.title = " + title + "\r\n附加统计条件：男\""), "");
    EXPECT_EQ(graphObject(dw.definition())->props.value("title"), "急诊人次\r\n按预检时间为 say \"x\"\r\n附加统计条件：男");

    struct Refused
    {
        const char *modify;
        const char *why;
    };
    for (const Refused &r : std::vector<Refused>{{"gr_1.graphtype=14", "not one this system draws"},
                                                {"gr_1.graphtype=column", "not one this system draws"},
                                                {"gr_1.legend=9", "from 0 to 4"},
                                                {"gr_1.values=''", "needs an expression"},
                                                {"gr_1.category='sum(('", "sum(("}}) {
        const QString error = dw.modify(r.modify);
        EXPECT_TRUE(error.contains(r.why)) << r.modify << ": " << error.toStdString();
    }
    // Still 7 from the change above: the refused changes left the graph type alone.
    EXPECT_EQ(dw.describe("gr_1.graphtype"), "7");
}

TEST(GraphProperties, LoaderRefusesAGraphItCannotDraw)
{
    struct Case
    {
        QString from;
        QString to;
        const char *why;
    };
    // Each case spoils the good YAML by one replacement: an undrawn type, no values line, or a
    // graph definition whose object is a text.
    const std::vector<Case> cases = {
        {"graphtype: 13", "graphtype: 1", "not one this system draws"},
        {"    values: jzrc\n", "", "needs values"},
        {"- type: graph", "- type: text", "needs a graph object"},
    };
    for (const Case &c : cases) {
        QString yaml = QString::fromUtf8(kDepartments);
        yaml.replace(c.from, c.to);
        QString error;
        EXPECT_FALSE(parseDefinition(yaml.toUtf8(), "d_visits.dw.yaml", error)) << c.why;
        EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
    }
}

TEST(GraphPages, OnePageWithTheGraphAcrossThePrintableWidth)
{
    DataWindow dw;
    dw.setDefinition(definition());
    fill(dw);
    const PageSetup setup = PageSetup::of(dw.definition());
    // The printable width is the paper's less both side margins; the picture must fill it whatever
    // size it was drawn for.
    const double width = setup.paperPoints().width() - setup.margins.left() - setup.margins.right();
    struct Case
    {
        QSizeF drawn;
        double ratio;
    };
    // Without a drawn size the graph is 4 wide to 3 high; 900 by 300 keeps its own ratio of 3. The
    // tolerances allow for the whole-number bounding rectangle.
    for (const Case &c : std::vector<Case>{{{}, 4.0 / 3}, {{900, 300}, 3.0}}) {
        const QList<QPicture> pages = graphPages(dw, c.drawn);
        ASSERT_EQ(pages.size(), 1);
        const QRect r = pages[0].boundingRect();
        EXPECT_NEAR(r.left(), setup.margins.left(), 1);
        EXPECT_NEAR(r.top(), setup.margins.top(), 1);
        EXPECT_NEAR(r.width(), width, 1);
        EXPECT_NEAR(double(r.width()) / r.height(), c.ratio, 0.02);
    }
    // Print, PDF and preview take their pages from printPages.
    const QList<QPicture> printed = printPages(dw);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].boundingRect(), graphPages(dw)[0].boundingRect());

    Definition grid = dw.definition();
    grid.processing = Processing::Grid;
    grid.objects.clear();
    dw.setDefinition(grid);
    EXPECT_TRUE(graphPages(dw).isEmpty());
}

} // namespace
