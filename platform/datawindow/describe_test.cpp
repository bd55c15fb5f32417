/*
 * Checks reading and changing a definition through its textual property paths. The tests parse one
 * YAML text into a fresh definition, apply changes through modify or setProperty where they need
 * them, and read the outcome back with describe. Expected answers therefore depend on the YAML as
 * well as on the defaults of describe, and an edit to either can shift several tables of cases.
 */
#include "platform/datawindow/describe.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/modify.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// The cases lean on details here: three columns, so #4 is out of range; st_tjtj without a text;
// orientation 2, which differs from the default 0. The raw string leaves \t to the YAML parser,
// which turns it into a tab inside double quotes. In the background colour that tab separates the
// plain value from the expression.
const char *kGrid = R"yaml(name: d_entry
processing: grid
arguments:
  - {name: RQ1, type: datetime}
select: |
  SELECT jz_jzlqxxdjb.jlxh jlxh, jz_jzlqxxdjb.yjjlxh yjjlxh, NVL(jz_jzlqxxdjb.lstd,0) lstd
    FROM jz_jzlqxxdjb WHERE jz_jzlqxxdjb.lqsj >= :RQ1
update: {table: JZ_JZLQXXDJB}
columns:
  - {name: jlxh, dbname: jz_jzlqxxdjb.jlxh, type: "decimal(0)", key: true}
  - {name: yjjlxh, dbname: jz_jzlqxxdjb.yjjlxh, type: char(18), update: true,
     background: {color: "16777215\tif(mod(getrow(),2)=0, rgb(236,242,249), 16777215)"}}
  - name: lstd
    dbname: NVL(jz_jzlqxxdjb.lstd,0)
    type: number
    values: "\t1/\t0/"
    edit: {style: checkbox}
    checkbox: {on: 1, off: 0}
bands:
  header: {height: 280}
objects:
  - {type: text, name: yjjlxh_t, band: header, text: 预检记录序号}
  - {type: text, name: st_tjtj, band: header}
  - {type: compute, name: compute_1, band: header, expression: "count(jlxh for all)"}
print:
  orientation: 2
)yaml";

// EXPECT is used because ASSERT returns without a value and does not compile in a function that
// returns one. After a parse failure the test goes on with an empty definition, so later
// mismatches may merely follow from the first message.
Definition fixture()
{
    QString error;
    auto d = parseDefinition(kGrid, QStringLiteral("d_entry.dw.yaml"), error);
    EXPECT_TRUE(d) << error.toStdString();
    return d ? *d : Definition{};
}

TEST(Describe, AnswersPropertiesAsTheRuntimeDoes)
{
    const Definition d = fixture();
    struct Case
    {
        const char *path;
        const char *answer;
    };
    // The pairs mark the borders between the answers. st_tjtj exists without a text and gives an
    // empty string, while jlxh_t does not exist and gives "!". lstd has no dddw property and gives
    // "?". JZ_JZLQXXDJB.JLXH.Key reaches a column by a database name that itself contains a dot,
    // in another case.
    const Case cases[] = {
        {"DataWindow.Column.Count", "3"},
        {"datawindow.processing", "1"},
        {"DataWindow.Table.UpdateTable", "JZ_JZLQXXDJB"},
        {"DataWindow.Header.Height", "280"},
        {"DataWindow.Detail.Height", "0"},
        {"datawindow.print.Orientation", "2"},
        {"datawindow.print.margin.left", "110"},
        {"datawindow.print.preview.zoom", "100"},
        {"DataWindow.NoSuchThing", "!"},
        {"#1.Name", "jlxh"},
        {"#2.dbName", "jz_jzlqxxdjb.yjjlxh"},
        {"#2.ColType", "char(18)"},
        {"#1.ColType", "decimal(0)"},
        {"#4.Name", "!"},
        {"#2.Protect", "0"},
        {"YJJLXH.Update", "yes"},
        {"JZ_JZLQXXDJB.JLXH.Key", "yes"},
        {"lstd.Edit.Style", "checkbox"},
        {"jlxh.Edit.Style", "edit"},
        {"lstd.Values", "\t1/\t0/"},
        {"lstd.CheckBox.On", "1"},
        {"lstd.dddw.DataColumn", "?"},
        {"yjjlxh.Background.Color",
         "16777215\tif(mod(getrow(),2)=0, rgb(236,242,249), 16777215)"},
        {"yjjlxh_t.Text", "预检记录序号"},
        {"st_tjtj.Text", ""},
        {"jlxh_t.Text", "!"},
        {"compute_1.Type", "compute"},
        {"compute_1.Band", "header"},
        {"nonsense", "!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(d, QString::fromUtf8(c.path)), QString::fromUtf8(c.answer)) << c.path;
}

TEST(Describe, SeveralPathsAndEvaluate)
{
    const Definition d = fixture();
    // Two blanks between the paths must not produce an empty answer between the two names.
    EXPECT_EQ(describe(d, "#1.Name  #2.Name"), "jlxh\nyjjlxh");

    DescribeContext context;
    QString seenExpression;
    // Starts at -1 so that the 3 checked below can only come from the call.
    long seenRow = -1;
    // The evaluator returns a fixed text and records its arguments, so what is tested is how the
    // request is taken apart, not any evaluation. The captured locals must outlive context, as
    // they are held by reference.
    context.evaluate = [&](const QString &expression, long row) {
        seenExpression = expression;
        seenRow = row;
        return QStringLiteral("内科");
    };
    EXPECT_EQ(describe(d, "Evaluate('LookUpDisplay(column_number)',3)", context), "内科");
    EXPECT_EQ(seenExpression, "LookUpDisplay(column_number)");
    EXPECT_EQ(seenRow, 3);
    // The blank before the 0 lies within parentheses and must not split the item; the next one,
    // outside them, must.
    EXPECT_EQ(describe(d, "Evaluate('PageCount()', 0) #1.Name", context), "内科\njlxh");
    // Without a context argument the evaluate function is empty, and the same well-formed request
    // is answered "!".
    EXPECT_EQ(describe(d, "Evaluate('PageCount()',0)"), "!") << "no evaluator";
    // The expression has to be quoted, even when an evaluator is there.
    EXPECT_EQ(describe(d, "Evaluate(PageCount(),0)", context), "!");
}

TEST(Modify, AppliesAssignmentsInOrder)
{
    struct Case
    {
        const char *text;
        const char *error;   // "" when taken
        const char *path;
        const char *value;
    };
    // An unquoted number ends where the next name begins: "size=9datawindow" gives 9 and starts a
    // new assignment. In quoted values ~' gives a quote and ~t a tab, while backslashes stay as
    // they are. Errors give the column from 1: in "yjjlxh_t.text='x' nosuch.text='y'" the first
    // assignment fills 17 characters and a blank follows, so nosuch starts at 19. The assignment
    // before the failing one stays in force.
    const Case cases[] = {
        // The page-setup restore writes numbers without a separator.
        {"datawindow.print.paper.size=9datawindow.print.Orientation=1datawindow.print.margin.top=96",
         "", "DataWindow.Print.Orientation", "1"},
        {"datawindow.print.color=0datawindow.print.preview=yes", "", "datawindow.print.preview", "yes"},
        {"datawindow.print.preview.zoom=75", "", "datawindow.print.preview.zoom", "75"},
        {"st_tjtj.text='附加条件：性别 = ~'男~''", "", "st_tjtj.Text", "附加条件：性别 = '男'"},
        {"st_tjtj.text=\"a ~\"b~\"\"", "", "st_tjtj.Text", "a \"b\""},
        {"#1.Pointer='pic\\cur\\hand.cur'", "", "jlxh.pointer", "pic\\cur\\hand.cur"},
        {"#2.Protect='1~tif(isnull(yjjlxh), 0, 1)'", "", "yjjlxh.protect", "1\tif(isnull(yjjlxh), 0, 1)"},
        {"JZ_JZLQXXDJB.YJJLXH.Update=No", "", "yjjlxh.update", "no"},
        {"JZ_JZLQXXDJB.JLXH.Key=No DataWindow.Table.UpdateTable='JZ_JZYJBRDJB' ", "",
         "DataWindow.Table.UpdateTable", "JZ_JZYJBRDJB"},
        {"datawindow.table.select='SELECT 1 FROM dual'", "", "DataWindow.Table.Select",
         "SELECT 1 FROM dual"},
        {"DataWindow.Header.Height=400", "", "DataWindow.Header.Height", "400"},
        {"yjjlxh_t.text='x' nosuch.text='y'", "Line 1 Column 19: unknown object or property \"nosuch.text\"",
         "yjjlxh_t.text", "x"},
        {"st_tjtj.text='open", "Line 1 Column 14: unterminated quoted value", "st_tjtj.text", ""},
        {"DataWindow.Column.Count=9",
         "Line 1 Column 1: the property DataWindow.Column.Count cannot be changed",
         "DataWindow.Column.Count", "3"},
        {"jlxh.key=maybe", "Line 1 Column 1: jlxh.key takes yes or no, not \"maybe\"", "jlxh.key", "yes"},
        {"st_tjtj.text", "Line 1 Column 1: \"=\" expected after st_tjtj.text", "st_tjtj.text", ""},
    };
    for (const Case &c : cases) {
        // A new definition for each case keeps the changes of one out of the next.
        Definition d = fixture();
        EXPECT_EQ(modify(d, QString::fromUtf8(c.text)), QString::fromUtf8(c.error)) << c.text;
        // Read back after failures too, to show which value the definition is left with.
        EXPECT_EQ(describe(d, QString::fromUtf8(c.path)), QString::fromUtf8(c.value)) << c.text;
    }
}

TEST(Modify, PrintSettingsTakeWholeNumbersWithinTheirRanges)
{
    struct Case
    {
        const char *path;
        const char *value;
        bool taken;
        const char *shown; // Describe afterwards
    };
    // Accepted and refused values sit next to each other at the limits, such as 256 and 257 for
    // the paper size. After a refusal the former answer must stand: 2 for the orientation, which
    // the YAML sets, and the default for the others. Blanks around a number are dropped, so " 254
    // " reads back as "254", whereas the document name takes free text.
    const Case cases[] = {
        {"datawindow.print.orientation", "1", true, "1"},
        {"datawindow.print.orientation", "3", false, "2"},
        {"datawindow.print.paper.size", "256", true, "256"},
        {"datawindow.print.paper.size", "257", false, "0"},
        {"datawindow.print.paper.source", "0", true, "0"},
        {"datawindow.print.margin.top", "254", true, "254"},
        {"datawindow.print.margin.top", " 254 ", true, "254"},
        {"datawindow.print.margin.left", "-1", false, "110"},
        {"datawindow.print.margin.bottom", "2.5", false, "96"},
        {"datawindow.print.columns", "", false, "1"},
        {"datawindow.print.columns", "101", false, "1"},
        {"datawindow.print.columns.width", "32768", true, "32768"},
        {"datawindow.print.quality", "4", true, "4"},
        {"datawindow.print.quality", "5", false, "0"},
        {"datawindow.print.scale", "abc", false, "100"},
        {"datawindow.print.color", "0", true, "0"},
        {"datawindow.print.color", "2", false, "1"},
        {"datawindow.print.documentname", "急诊 病人", true, "急诊 病人"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + "=" + c.value);
        Definition d = fixture();
        QString error;
        EXPECT_EQ(setProperty(d, QString::fromUtf8(c.path), Property{QString::fromUtf8(c.value), {}}, error), c.taken);
        // The error text must be filled exactly when the value is refused, so callers can rely on
        // either sign.
        EXPECT_EQ(error.isEmpty(), c.taken) << error.toStdString();
        EXPECT_EQ(describe(d, QString::fromUtf8(c.path)), QString::fromUtf8(c.shown));
    }
    Definition d = fixture();
    QString error;
    // The value "1" would be accepted alone; it is the expression beside it that makes the setting
    // fail.
    EXPECT_FALSE(setProperty(d, "datawindow.print.orientation", Property{"1", "if(1 = 1, 1, 2)"}, error))
        << "pages are laid out once, by a value, not per row";
}

TEST(Modify, TypedSetterTakesAnyTextUnquoted)
{
    Definition d = fixture();
    QString error;
    // A user's text with quotes, tildes and blanks reaches the property as it is.
    const QString text = QString::fromUtf8("性别 = '男' ~t and \"x\"");
    // ASSERT ends the test here, since comparing the text after a failed change would say nothing
    // more.
    ASSERT_TRUE(setProperty(d, "st_tjtj.Text", Property{text, {}}, error)) << error.toStdString();
    EXPECT_EQ(describe(d, "st_tjtj.Text"), text);
    // There is no ninth column, and the message repeats the path just as it was passed.
    EXPECT_FALSE(setProperty(d, "#9.Text", Property{"x", {}}, error));
    EXPECT_EQ(error, "unknown object or property \"#9.Text\"");
}

} // namespace
