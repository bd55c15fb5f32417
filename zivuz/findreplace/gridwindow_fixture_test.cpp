/*
 * Gives the tests of the grid dialogs a real window with a grid of patients. SetUp() opens the
 * window and hands the parsed kPatients to its grid; setRows() needs that definition and so can
 * only follow it. setRows() turns text cells into typed values in a separate DataWindow and then
 * copies them into the grid together.
 */
#include "zivuz/findreplace/gridwindow_fixture_test.h"

#include "platform/datawindow/loader.h"
#include "platform/runtime/text.h"

namespace zivuz::testing {

namespace {
// SetUp() opens the window by this name, so it has to be registered before a test runs.
const rt::WindowClass<w_testgrid> registered(QStringLiteral("w_testgrid"));
}

w_testgrid::w_testgrid()
{
    declareClass(QStringLiteral("w_testgrid"));
    setTitle(QStringLiteral("病人"));
    resize(3000, 1600);
    dw_1.setGeometry(0, 0, 2900, 1500);
    addControl(dw_1);
}

// Headings are tied to columns by name, column plus "_t". Those of tw and bz hold a line break and
// quotation marks, which a dialog has to clean before listing them. Being a raw string, the text
// hands \t and \r\n to the YAML parser as written, and the double quotes there turn them into a
// tab and a line break.
const char *const kPatients = R"yaml(name: d_patients
processing: grid
columns:
  - {name: brxm, type: char(20), x: 10, width: 300, tabsequence: 10}
  - {name: brxmpy, type: char(20), x: 320, width: 300, tabsequence: 20}
  - {name: nl, type: long, x: 630, width: 150, tabsequence: 30}
  - {name: tw, type: number, x: 790, width: 150, tabsequence: 40}
  - {name: fy, type: decimal(2), x: 950, width: 200, tabsequence: 50}
  - {name: csrq, type: date, x: 1160, width: 300, tabsequence: 60, format: yyyy-mm-dd}
  - {name: rysj, type: datetime, x: 1470, width: 400, tabsequence: 70, format: "yyyy-mm-dd hh:mm"}
  - {name: jzsj, type: time, x: 1880, width: 200, tabsequence: 80}
  - {name: xb, type: char(1), x: 2090, width: 150, tabsequence: 90, edit: {style: ddlb}, values: "男\t1/女\t2/"}
  - {name: kh, type: char(10), x: 2250, width: 200, tabsequence: 100, edit: {style: editmask, mask: "##-##"}}
  - {name: bz, type: char(40), x: 2460, width: 400, tabsequence: 110, protect: 1}
  - {name: jlxh, type: char(18), x: 2870, width: 200}
bands:
  header: {height: 80}
  detail: {height: 72}
objects:
  - {type: text, name: brxm_t, band: header, x: 10, y: 4, width: 300, height: 72, text: 姓名}
  - {type: text, name: brxmpy_t, band: header, x: 320, y: 4, width: 300, height: 72, text: 姓名拼音}
  - {type: text, name: nl_t, band: header, x: 630, y: 4, width: 150, height: 72, text: 年龄}
  - {type: text, name: tw_t, band: header, x: 790, y: 4, width: 150, height: 72, text: "体温\r\n(℃)"}
  - {type: text, name: fy_t, band: header, x: 950, y: 4, width: 200, height: 72, text: 费用}
  - {type: text, name: csrq_t, band: header, x: 1160, y: 4, width: 300, height: 72, text: 出生日期}
  - {type: text, name: rysj_t, band: header, x: 1470, y: 4, width: 400, height: 72, text: 入室时间}
  - {type: text, name: jzsj_t, band: header, x: 1880, y: 4, width: 200, height: 72, text: 就诊时刻}
  - {type: text, name: xb_t, band: header, x: 2090, y: 4, width: 150, height: 72, text: 性别}
  - {type: text, name: kh_t, band: header, x: 2250, y: 4, width: 200, height: 72, text: 卡号}
  - {type: text, name: bz_t, band: header, x: 2460, y: 4, width: 400, height: 72, text: "\"备注\""}
)yaml";

void GridWindowFixture::SetUp()
{
    DialogFixture::SetUp();
    // A failed ASSERT leaves SetUp() at once, and the test body is then skipped, so tests may use
    // window and grid() without checking them.
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_testgrid")), 1);
    window = static_cast<w_testgrid *>(rt::findWindow(QStringLiteral("w_testgrid")));
    ASSERT_NE(window, nullptr);
    QString error;
    auto d = dw::parseDefinition(kPatients, QStringLiteral("d_patients.dw.yaml"), error);
    // Checked before *d below, which needs a parsed definition; the parser's message explains a
    // failure.
    ASSERT_TRUE(d) << error.toStdString();
    window->dw_1.setDefinition(*d);
}

void GridWindowFixture::TearDown()
{
    DialogFixture::TearDown();
}

// Cell c of a row belongs to columns[c]. The shorter of the two lists ends the row, so cells left
// out at the end stay null like empty ones.
void GridWindowFixture::setRows(const QList<QStringList> &rows, const QStringList &columns)
{
    // Filled apart and copied in at once: the grid lays its rows out once.
    dw::DataWindow staging;
    // Staging shares the grid's definition, so that the copied rows fit column for column.
    staging.setDefinition(grid().definition());
    for (const QStringList &cells : rows) {
        // Row 0 means after the last row, which keeps the rows in the order of the list.
        const long row = staging.insertRow(0);
        for (qsizetype c = 0; c < columns.size() && c < cells.size(); ++c) {
            if (cells[c].isEmpty())
                continue;
            // Column numbers count from 1, the definition's list from 0: column 3 is columns[2].
            const int column = staging.columnNumber(columns[c]);
            const auto type = staging.definition().columns[size_t(column - 1)].type;
            // Text stays as it is. Date and Time are asked for by kind before isDateLike(), which
            // is left to catch the columns holding both.
            rt::Value value(cells[c]);
            if (type.isNumber())
                value = rt::Value(rt::text::number(cells[c]));
            else if (type.kind == dw::ColumnType::Kind::Date)
                value = rt::Value(rt::text::date(cells[c]));
            else if (type.kind == dw::ColumnType::Kind::Time)
                value = rt::Value(rt::text::time(cells[c]));
            else if (type.isDateLike())
                value = rt::Value(rt::text::dateTime(cells[c]));
            EXPECT_EQ(staging.setItem(row, column, value), 1) << columns[c].toStdString() << " " << cells[c].toStdString();
        }
    }
    // Rows of an earlier call go first; an empty list then simply leaves the grid empty.
    grid().reset();
    if (!rows.isEmpty())
        staging.rowsCopy(1, staging.rowCount(), dw::Buffer::Primary, grid(), 0, dw::Buffer::Primary);
    // Clears the change marks the filling left, so that a test sees only the changes made after
    // it.
    grid().resetUpdate();
    grid().setRow(1);
}

} // namespace zivuz::testing
