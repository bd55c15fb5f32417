/*
 * Checks that a data window definition read from YAML has the expected typed fields and dotted
 * properties, and that faulty input yields an error text with its position. One large YAML text
 * drives the success case, and the other tests mostly loop over small tables of input and expected
 * result. Column types and properties are also tested alone, since the definition is built from
 * them. Failed loads are seen as an empty optional plus a filled error string.
 */
#include "platform/datawindow/loader.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// The raw string leaves backslashes alone, so the YAML parser is what turns "\t" in double quotes
// into the tab that splits a value from its expression. The columns write values both as a list of
// pairs and as one text, so both forms get read. The assertions below depend on these names,
// numbers and positions.
const char *kTriageGrid = R"yaml(name: d_sample
processing: grid
arguments:
  - {name: RQ1, type: datetime}
  - {name: RQ2, type: datetime}
  - {name: yjfjms, type: number}
select: |
  SELECT jz_jzyjbrdjb.jlxh jlxh, jz_jzyjbrdjb.tw tw, NVL(jz_jzyjbrdjb.csbz,0) csbz
    FROM jz_jzyjbrdjb
   WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2
  ORDER BY jz_jzyjbrdjb.rysj DESC
update: {table: JZ_JZYJBRDJB, where: key}
columns:
  - name: jlxh
    dbname: jz_jzyjbrdjb.jlxh
    type: char(18)
    key: true
    x: 9
    width: 350
    background: {color: "16777215\tif(mod(getrow(),2)=0, rgb(236,242,249), rgb(255,255,255))"}
  - name: tw
    dbname: jz_jzyjbrdjb.tw
    type: decimal(1)
    values: [["不升", "-1"]]
    edit: {style: editmask, mask: "#,###.0"}
  - name: csbz
    dbname: NVL(JZ_JZYJBRDJB.CSBZ,0)
    type: number
    values: "\t1/\t0/"
    checkbox: {on: 1, off: 0}
bands:
  header: {height: 300}
  detail: {height: 72}
objects:
  - {type: text, name: st_title, band: header, text: 急诊预检病人登记查询, font: {face: 楷体_GB2312, height: -18}}
  - {type: compute, name: compute_1, band: header, expression: "'合计人次： ' + string(count(jlxh for all))"}
print:
  orientation: 1
  margin: {left: 110}
  preview: {zoom: 100}
)yaml";

TEST(DefinitionLoader, ReadsEverySection)
{
    QString error;
    const auto d = parseDefinition(kTriageGrid, QStringLiteral("d_sample.dw.yaml"), error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->name, "d_sample");
    EXPECT_EQ(processingCode(d->processing), "1");
    ASSERT_EQ(d->arguments.size(), 3u);
    EXPECT_EQ(d->arguments[2].type, Argument::Type::Number);
    // A YAML literal block keeps its last line break, so this match at the very end also shows
    // that the loader drops it.
    EXPECT_TRUE(d->select.endsWith("ORDER BY jz_jzyjbrdjb.rysj DESC"));
    EXPECT_EQ(d->update.table, "JZ_JZYJBRDJB");

    // Column numbers start at 1 and names match in any case: tw is the second column, so "TW"
    // gives 2.
    EXPECT_EQ(d->columnNumber("TW"), 2);
    const Column *jlxh = d->column("JLXH");
    ASSERT_TRUE(jlxh);
    EXPECT_TRUE(jlxh->key);
    EXPECT_EQ(jlxh->type.text(), "char(18)");
    // The nested map background: {color: …} is found under one dotted path, already cut at the tab
    // into value and expression.
    const Property *bg = jlxh->props.find("Background.Color");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->value, "16777215");
    EXPECT_EQ(bg->expression, "if(mod(getrow(),2)=0, rgb(236,242,249), rgb(255,255,255))");

    // A written pair is shown text first, data value second, and each entry ends in a slash when
    // turned back into text.
    EXPECT_EQ(d->column("tw")->valuesText(), QString::fromUtf8("不升\t-1/"));
    EXPECT_EQ(d->column("tw")->props.value("edit.style"), "editmask");
    // Nothing stands before either tab, so both entries have an empty shown text and just the data
    // values 1 and 0.
    EXPECT_EQ(d->column("csbz")->values, (std::vector<CodeEntry>{{"", "1"}, {"", "0"}}));

    const DwObject *title = d->object("st_title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->band, "header");
    EXPECT_EQ(title->props.value("font.face"), QString::fromUtf8("楷体_GB2312"));
    EXPECT_EQ(d->band("header")->props.intValue("height"), 300);
    EXPECT_TRUE(d->band("summary")) << "every fixed band exists, empty when not written";
    EXPECT_EQ(d->props.value("print.margin.left"), "110");
    EXPECT_EQ(d->props.intValue("Print.Preview.Zoom"), 100);
}

TEST(DefinitionLoader, ReportsWhatIsWrongAndWhere)
{
    struct Case
    {
        const char *yaml;
        const char *expected;   // start of the error text
    };
    const Case cases[] = {
        {"name: d_x\ncolumns:\n  - {name: a, type: varchar2(3)}\n",
         "d_x.dw.yaml:3:21: unknown column type \"varchar2(3)\""},
        {"name: d_x\ncolumns:\n  - {name: a}\n", "d_x.dw.yaml:3:5: column \"a\" needs a type"},
        {"name: d_x\ncolour: 1\ncolumns:\n  - {name: a, type: long}\n",
         "d_x.dw.yaml:2:1: unknown key \"colour\""},
        {"name: d_x\nprocessing: pivot\ncolumns:\n  - {name: a, type: long}\n",
         "d_x.dw.yaml:2:13: unknown processing \"pivot\""},
        {"name: d_x\ncolumns:\n  - {name: a, type: long}\n  - {name: A, type: long}\n",
         "d_x.dw.yaml:1:1: the name \"A\" is used twice"},
        {"name: d_x\nprocessing: crosstab\ncolumns:\n  - {name: a, type: long}\n",
         "d_x.dw.yaml:1:1: a crosstab data window needs a crosstab section"},
        {"name: d_x\ncolumns:\n  - {name: a, type: long}\nobjects:\n  - {type: text, name: t, band: middle}\n",
         "d_x.dw.yaml:5:33: unknown band \"middle\""},
        {"name: d_x\ncolumns: [\n", "d_x.dw.yaml:"},
        {"name: d_x\n", "d_x.dw.yaml:1:1: the data window object needs columns"},
    };
    for (const Case &c : cases) {
        // A fresh string per case, so that no earlier error text can satisfy the check.
        QString error;
        EXPECT_FALSE(parseDefinition(c.yaml, QStringLiteral("d_x.dw.yaml"), error)) << c.yaml;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.expected)))
            << "got: " << error.toStdString() << "\nwanted: " << c.expected;
    }
}

TEST(DefinitionLoader, UnknownObjectNameIsAnError)
{
    QString error;
    EXPECT_FALSE(loadDefinition(QStringLiteral("d_no_such_object"), error));
    EXPECT_EQ(error, "data window object \"d_no_such_object\" does not exist");
}

// Parsing ignores case and inner blanks, and text() gives back one normal spelling: "CHAR( 9 )"
// becomes "char(9)" and "integer" becomes "int". A length on number is refused.
TEST(ColumnType, ParsesAndAnswersColType)
{
    struct Case
    {
        const char *text;
        const char *colType;   // nullptr: refused
    };
    const Case cases[] = {
        {"char(18)", "char(18)"}, {"CHAR( 9 )", "char(9)"}, {"decimal(2)", "decimal(2)"},
        {"number", "number"},     {"long", "long"},         {"datetime", "datetime"},
        {"date", "date"},         {"time", "time"},         {"integer", "int"},
        {"real", "real"},         {"number(3)", nullptr},   {"char(x)", nullptr},
        {"float", nullptr},       {"", nullptr},
    };
    for (const Case &c : cases) {
        const auto t = ColumnType::parse(QString::fromLatin1(c.text));
        if (!c.colType) {
            EXPECT_FALSE(t) << c.text;
            continue;
        }
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->text(), c.colType);
    }
}

// The first tab alone separates the two parts; a later one stays inside the expression, as the
// last case shows.
TEST(Property, SplitsValueAndExpression)
{
    struct Case
    {
        const char *text;
        const char *value;
        const char *expression;
    };
    const Case cases[] = {
        {"100", "100", ""},
        {"0\tif(ghjlxh > 0, rgb(0,0,255), 0)", "0", "if(ghjlxh > 0, rgb(0,0,255), 0)"},
        {"'hand.cur'", "'hand.cur'", ""},
        {"16777215\tif(a, 1, 2)\tb", "16777215", "if(a, 1, 2)\tb"},
    };
    for (const Case &c : cases) {
        const Property p = Property::fromText(QString::fromLatin1(c.text));
        EXPECT_EQ(p.value, c.value) << c.text;
        EXPECT_EQ(p.expression, c.expression) << c.text;
    }
    EXPECT_EQ(Property::fromText("0\tx").text(), "0\tx");
}

// The second set replaces the value "dddw" but leaves the path listed once, as "Edit.Style".
TEST(PropertyMap, PathsIgnoreCaseAndKeepFirstSpelling)
{
    PropertyMap m;
    m.set("Edit.Style", "dddw");
    m.set("edit.style", "ddlb");
    m.set("font.face", QString::fromUtf8("宋体"));
    EXPECT_EQ(m.value("EDIT.STYLE"), "ddlb");
    EXPECT_EQ(m.paths(), (QStringList{"Edit.Style", "font.face"}));
    EXPECT_TRUE(m.remove("FONT.face"));
    EXPECT_FALSE(m.contains("font.face"));
    EXPECT_EQ(m.value("missing", "!"), "!");
}

} // namespace
