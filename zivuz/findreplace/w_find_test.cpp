/*
 * Drives the find dialog over a grid of five rows and checks the expression it builds, the row it
 * finds, the selection it leaves and the settings it brings back. The fixture fills the grid
 * before each test, withFind opens the dialog for the test's script, and choose sets up a search.
 * The grid outlives the dialog within a test, so its selection and remembered settings pass from
 * one case or opening to the next.
 */
#include "zivuz/findreplace/gridwindow_fixture_test.h"
#include "zivuz/findreplace/w_find.h"

#include "platform/runtime/message.h"

namespace zivuz {
namespace {

// Each row of kRows holds its values in this order, and the dialog lists the headings in the same
// order, so a position here, counted from 1, is also the list item: nl is item 3, bz item 11.
const QStringList kColumns = {"brxm", "brxmpy", "nl", "tw", "fy", "csrq", "rysj", "jzsj", "xb", "kh", "bz"};

// Five patients; the values repeat where a search must skip or find again.
const QList<QStringList> kRows = {
    {"张三", "zhang san", "35", "37.5", "12.5", "1980-01-02", "2014-04-23 10:30:00", "10:30:00", "1", "1234", "It's ok"},
    {"李四", "li si", "8", "36.8", "100", "2010-05-06", "2014-04-23 23:59:00", "23:59:00", "2", "5678", "ABCabc"},
    {"王五", "wang wu", "35", "38", "0.5", "1980-01-02", "2014-04-24 00:00:00", "00:00:00", "1", "2300", "xxabcxx"},
    {"Abel", "abel", "60", "37", "1", "1955-12-31", "2014-04-25 08:00:00", "08:00:00", "2", "9923", "a~b"},
    {"赵六", "zhao liu", "35", "36.5", "2", "2000-02-29", "2014-04-26 12:00:00", "12:00:00", "1", "1111", ""},
};

class FindDialog : public testing::GridWindowFixture
{
protected:
    void SetUp() override
    {
        GridWindowFixture::SetUp();
        setRows(kRows, kColumns);
    }

    // Opens a new dialog on each call, so a test that calls it twice sees in the second what the
    // grid kept of the first.
    void withFind(std::function<void(w_find &)> script)
    {
        withDialog<w_find>("kfx_finddlg", QStringLiteral("w_find"), std::move(script));
    }

    // Sets is_column directly, with no list item chosen and no event raised. Both radio buttons
    // are set, which leaves exactly one checked whatever the case before had chosen.
    static void choose(w_find &w, const QString &column, const QString &value, bool matchCase, bool wholeCell,
                       bool up = false)
    {
        w.is_column = column;
        w.sle_value.setText(value);
        w.cbx_matchcase.setChecked(matchCase);
        w.cbx_wholeword.setChecked(wholeCell);
        w.rb_up.setChecked(up);
        w.rb_down.setChecked(!up);
    }
};

TEST_F(FindDialog, BuildsTheExpressionOfEachKindOfColumn)
{
    struct Case
    {
        const char *column;
        const char *value;
        bool matchCase;
        bool wholeCell;
        const char *expression;
    };
    // The first four cases cross the two options: match case off folds both sides to lower case,
    // whole cell off turns = into Pos. An expected ! means that the value is refused.
    const Case cases[] = {
        {"brxm", "Ab", true, true, "brxm='Ab'"},
        {"brxm", "Ab", true, false, "Pos(brxm,'Ab') > 0"},
        {"brxm", "Ab", false, true, "Lower(brxm)='ab'"},
        {"brxm", "Ab", false, false, "Pos(Lower(brxm),'ab') > 0"},
        // The quote and the tilde are the language's to escape, both of them.
        {"bz", "It's", false, false, "Pos(Lower(bz),'it~'s') > 0"},
        {"bz", "a~b", true, true, "bz='a~~b'"},
        {"bz", "x'+brxm+'", true, false, "Pos(bz,'x~'+brxm+~'') > 0"},
        // A drop-down is searched in the text it shows.
        {"xb", "男", false, false, "Pos(Lower(LookUpDisplay(xb)),'男') > 0"},
        {"xb", "男", true, true, "LookUpDisplay(xb)='男'"},
        // Numbers, dates and times compare as such, whatever the options.
        {"nl", "35", false, false, "nl = 35"},
        {"nl", "  35", true, true, "nl = 35"},
        {"nl", "12a", false, false, "!"},
        {"nl", "35 or 1=1", false, false, "!"},
        {"tw", "37.5", false, false, "tw = 37.5"},
        {"fy", "12.50", false, false, "fy = 12.5"},
        {"csrq", "2014-04-23", false, false, "csrq = Date ('2014-04-23')"},
        {"csrq", "2014-13-45", false, false, "!"},
        {"rysj", "2014-04-23", false, false, "Date (rysj) = Date ('2014-04-23')"},
        {"rysj", "2014-04-23 10:30", false, false, "rysj = DateTime ('2014-04-23 10:30')"},
        {"jzsj", "10:30", false, false, "jzsj = Time ('10:30')"},
        {"jzsj", "25:99", false, false, "!"},
        {"brxm", "", false, false, "!"},
        {" ", "张三", false, false, "!"},
    };
    withFind([&](w_find &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.value);
            // is_column has to be set before the expression is built: the kind of column is taken
            // from it, while the name in the expression comes from the argument.
            choose(w, QString::fromUtf8(c.column), QString::fromUtf8(c.value), c.matchCase, c.wholeCell);
            EXPECT_EQ(w.wf_buildexpre(w.is_column, w.sle_value.text()), QString::fromUtf8(c.expression));
        }
    });
}

TEST_F(FindDialog, FindsTheNextRowInTheChosenDirectionWithoutWrapping)
{
    struct Case
    {
        const char *column;
        const char *value;
        bool matchCase;
        bool wholeCell;
        bool up;
        long selected; // 0: none
        qint32 found;
    };
    // 35 stands in rows 1, 3 and 5. Going down starts one row after the selected one, so from 1
    // the answer is 3; going up starts one before, so from 5 it is also 3. Numbers compare by
    // value: 37 finds row 4 and passes the 37.5 of row 1, which 37.50 does find. In the text
    // column kh, 30 is found inside 2300. A result of 0 means no match, -1 a refused value.
    const Case cases[] = {
        {"nl", "35", false, false, false, 0, 1},
        {"nl", "35", false, false, false, 1, 3},
        {"nl", "35", false, false, false, 3, 5},
        // The last row selected going down is tested again, alone.
        {"nl", "35", false, false, false, 5, 5},
        {"nl", "8", false, false, false, 5, 0},
        {"nl", "35", false, false, true, 5, 3},
        {"nl", "35", false, false, true, 3, 1},
        // Going up with nothing selected, or from row 1, tests row 1 alone.
        {"nl", "35", false, false, true, 1, 1},
        {"nl", "60", false, false, true, 0, 0},
        {"tw", "37", false, false, false, 0, 4},
        {"tw", "37.50", false, false, false, 0, 1},
        {"fy", "100", false, false, false, 0, 2},
        {"brxm", "abel", false, true, false, 0, 4},
        {"brxm", "abel", true, true, false, 0, 0},
        {"bz", "abc", false, false, false, 0, 2},
        {"bz", "ABC", true, false, false, 2, 0},
        {"bz", "abc", false, true, false, 0, 0},
        {"bz", "it's", false, false, false, 0, 1},
        {"bz", "a~b", true, true, false, 0, 4},
        {"xb", "女", false, true, false, 0, 2},
        {"xb", "2", false, false, false, 0, 0},
        {"kh", "30", false, false, false, 0, 3},
        {"csrq", "1980-01-02", false, false, false, 1, 3},
        {"rysj", "2014-04-23", false, false, false, 0, 1},
        {"rysj", "2014-04-23", false, false, false, 1, 2},
        {"rysj", "2014-04-23", false, false, false, 2, 0},
        {"rysj", "2014-04-23 23:59", false, false, false, 0, 2},
        {"jzsj", "00:00", false, false, false, 0, 3},
        {"nl", "12a", false, false, false, 0, -1},
        {"nl", "   ", false, false, false, 0, -1},
    };
    withFind([&](w_find &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.value + (c.up ? " up from " : " down from ")
                         + std::to_string(c.selected));
            choose(w, QString::fromUtf8(c.column), QString::fromUtf8(c.value), c.matchCase, c.wholeCell, c.up);
            // Row 0 stands for all rows here: the selection of the case before is cleared, because
            // the first selected row decides where the search starts.
            grid().selectRow(0, false);
            if (c.selected > 0)
                grid().selectRow(c.selected, true);
            EXPECT_EQ(w.triggerEvent(QStringLiteral("kfx_find")).toLong(), c.found);
        }
    });
}

TEST_F(FindDialog, AHitBecomesTheOnlySelectedRowAndTheNextSearchGoesOnFromIt)
{
    // Two rows are selected to show which one counts: 35 stands in rows 3 and 5, so a search that
    // started after row 4 would answer 5 instead of 3.
    grid().selectRow(2, true);
    grid().selectRow(4, true);
    withFind([&](w_find &w) {
        w.ddlb_column.selectItem(3);
        w.ddlb_column.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(3))});
        ASSERT_EQ(w.is_column, QStringLiteral("nl"));
        rt::testing::typeText(w.sle_value, QStringLiteral("35"));
        ASSERT_TRUE(w.cb_ok.enabled());
        rt::testing::click(w.cb_ok);
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(grid().getRow(), 3) << "the search starts after the first selected row";
        EXPECT_EQ(grid().getSelectedRow(0), 3);
        // Asking for the next selected row after 3 answers 0, so row 4 has lost its selection as
        // well as row 2.
        EXPECT_EQ(grid().getSelectedRow(3), 0);
        rt::testing::pressKey(w, Qt::Key_Return);
        EXPECT_EQ(grid().getSelectedRow(0), 5);
        rt::testing::click(w.cb_ok);
        EXPECT_EQ(grid().getSelectedRow(0), 5) << "the last row is found again, with no wrap to the top";
    });
}

TEST_F(FindDialog, ABlankValueDisablesFindNext)
{
    withFind([&](w_find &w) {
        EXPECT_FALSE(w.cb_ok.enabled());
        rt::testing::typeText(w.sle_value, QStringLiteral("   "));
        EXPECT_FALSE(w.cb_ok.enabled());
        // Return must not start a search while the button is disabled; the grid's selection stays
        // empty.
        rt::testing::pressKey(w.sle_value, Qt::Key_Return);
        EXPECT_EQ(grid().getSelectedRow(0), 0);
        rt::testing::typeText(w.sle_value, QStringLiteral("张"));
        EXPECT_TRUE(w.cb_ok.enabled());
    });
}

TEST_F(FindDialog, ListsTheHeadingsAndEachGridRemembersItsSettings)
{
    withFind([&](w_find &w) {
        QStringList items;
        for (int i = 1; i <= w.ddlb_column.totalItems(); ++i)
            items << w.ddlb_column.itemText(i);
        EXPECT_EQ(items, QStringList({"姓名", "姓名拼音", "年龄", "体温  (℃)", "费用", "出生日期", "入室时间",
                                      "就诊时刻", "性别", "卡号", "备注"}))
            << "jlxh has no heading and is not listed";
        EXPECT_EQ(w.ddlb_column.selectedIndex(), 1);
        EXPECT_EQ(w.is_column, QStringLiteral("brxm"));
        EXPECT_TRUE(w.rb_down.checked());
        // These settings are entered once. The later dialogs of this test change only the column,
        // so the value, match case and direction they show must have come through several openings
        // and closings.
        rt::testing::typeText(w.sle_value, QStringLiteral("zhang"));
        w.cbx_matchcase.setChecked(true);
        w.rb_up.setChecked(true);
    });
    struct Case
    {
        int item;
        const char *column;
    };
    // "姓名" comes back as itself, not as the later "姓名拼音" that begins with it.
    for (const Case c : {Case{1, "brxm"}, Case{2, "brxmpy"}, Case{11, "bz"}}) {
        // One dialog makes the choice and the next one checks it, since only a new opening reads
        // back what the grid remembers.
        withFind([&](w_find &w) {
            w.ddlb_column.selectItem(c.item);
            w.ddlb_column.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(c.item))});
        });
        withFind([&](w_find &w) {
            EXPECT_EQ(w.ddlb_column.selectedIndex(), c.item);
            EXPECT_EQ(w.is_column, QLatin1String(c.column));
            EXPECT_EQ(w.sle_value.text(), QStringLiteral("zhang"));
            EXPECT_EQ(w.sle_value.selectedText(), QStringLiteral("zhang"));
            EXPECT_TRUE(w.cb_ok.enabled());
            EXPECT_TRUE(w.cbx_matchcase.checked());
            EXPECT_FALSE(w.cbx_wholeword.checked());
            EXPECT_TRUE(w.rb_up.checked());
        });
    }
}

TEST_F(FindDialog, CleansHeadingsOfBreaksTabsAndQuotes)
{
    struct Case
    {
        const char *heading;
        const char *shown;
    };
    // Each unwanted character becomes one blank, so a carriage return with its line feed gives
    // two, and inner runs are not shortened. Only the ends are trimmed: the closing quote of the
    // first heading becomes a trailing blank and goes.
    const Case cases[] = {
        {"体温 \"℃\"", "体温  ℃"},
        {"\r\n备注", "备注"},
        {"姓\n名", "姓 名"},
        {"\t费\t用\t", "费 用"},
        {"入室\r\n时间", "入室  时间"},
    };
    withFind([&](w_find &w) {
        for (const Case &c : cases) {
            QString text = QString::fromUtf8(c.heading);
            w.wf_strip(text);
            EXPECT_EQ(text, QString::fromUtf8(c.shown)) << c.heading;
        }
    });
}

TEST_F(FindDialog, FindsRowsBeyondThe16BitRange)
{
    // 40000 is above 32767, the highest signed 16-bit number; a row number cut to that size would
    // come back as -25536. Only the last row matches, so the search has to pass through the
    // others.
    QList<QStringList> rows(40000, QStringList{"某"});
    rows[39999] = QStringList{"最后一位"};
    setRows(rows, {"brxm"});
    withFind([&](w_find &w) {
        choose(w, QStringLiteral("brxm"), QStringLiteral("最后"), false, false);
        EXPECT_EQ(w.triggerEvent(QStringLiteral("kfx_find")).toLong(), 40000);
        w.triggerEvent(QStringLiteral("kfx_default"));
        EXPECT_EQ(grid().getSelectedRow(0), 40000);
    });
}

} // namespace
} // namespace zivuz
