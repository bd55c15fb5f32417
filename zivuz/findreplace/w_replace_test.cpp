/*
 * Drives the replace dialog against a small grid of four rows and checks three things after each
 * run: the cell values, the last message shown and the count the dialog keeps. Each test opens the
 * dialog through withReplace, fills it with choose or by typing, then fires its events or clicks
 * its buttons. The cells are read back as text, so an expected value is the text form of the
 * column's own type. Tests that run a table of cases load the rows again before each case, because
 * a replacement changes the grid that the cases share.
 */
#include "zivuz/findreplace/gridwindow_fixture_test.h"
#include "zivuz/findreplace/w_replace.h"

#include <QApplication>

namespace zivuz {
namespace {

// The order here is the order of the values in each row of kRows; a column added to one needs its
// place in the other.
const QStringList kColumns = {"brxm", "nl", "tw", "fy", "csrq", "jzsj", "rysj", "kh", "xb", "bz"};

// The rows are chosen to tell the kinds of match apart. In brxm the text abc is a whole cell in
// row 1, inside a cell in row 2, twice in differing case in row 3 and absent in row 4. In nl the 5
// stands beside a 15, which a search inside the text would also hit. Changing a value here shifts
// the expected counts and rows of several tests.
const QList<QStringList> kRows = {
    {"abc", "5", "2", "1.5", "2014-04-23", "08:00:00", "2014-04-23 08:00:00", "1234", "1", "abc"},
    {"xxabcxx", "15", "2.5", "2", "2014-04-24", "09:00:00", "2014-04-23 20:00:00", "2323", "2", "abc"},
    {"ABCabc", "5", "3", "1.5", "2014-04-23", "08:00:00", "2014-04-24 08:00:00", "5678", "1", "abc"},
    {"def", "7", "2", "3", "2014-04-25", "10:00:00", "2014-04-25 08:00:00", "9999", "2", "def"},
};

class ReplaceDialog : public testing::GridWindowFixture
{
protected:
    void SetUp() override
    {
        GridWindowFixture::SetUp();
        setRows(kRows, kColumns);
    }

    void withReplace(std::function<void(w_replace &)> script)
    {
        withDialog<w_replace>("kfx_replacedlg", QStringLiteral("w_replace"), std::move(script));
    }

    // Sets the fields as code, without typing, so the tests that use it fire the dialog's events
    // themselves and do not depend on the buttons being enabled. List items count from 1 and
    // indexOf from 0, hence the + 1: a column that is not offered gives -1 + 1 = 0 and fails the
    // assertion. That assertion leaves only this helper; the calling script goes on.
    static void choose(w_replace &w, const QString &column, const QString &find, const QString &replacement,
                       bool matchCase = false, bool wholeCell = false, bool up = false)
    {
        const int item = int(w.is_columnname.indexOf(column)) + 1;
        ASSERT_GT(item, 0) << column.toStdString();
        w.ddlb_column.selectItem(item);
        // The event is fired by hand with the item number as its argument, so the dialog handles
        // the column as it would after a user's choice.
        w.ddlb_column.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(item))});
        w.sle_value.setText(find);
        w.sle_replace.setText(replacement);
        w.cbx_matchcase.setChecked(matchCase);
        w.cbx_wholeword.setChecked(wholeCell);
        w.rb_up.setChecked(up);
        w.rb_down.setChecked(!up);
    }

    // Grid rows count from 1, and the list comes back in row order, so entry 0 is row 1.
    QStringList column(const QString &name)
    {
        QStringList texts;
        for (long row = 1; row <= grid().rowCount(); ++row)
            texts << grid().getItem(row, name).toString();
        return texts;
    }

    // An empty text stands for no message at all, so a comparison with an expected message fails
    // plainly and does not read past an empty list.
    QString lastMessage() const
    {
        return fakes.messageBox.shown.isEmpty() ? QString() : fakes.messageBox.shown.last().text;
    }
};

TEST_F(ReplaceDialog, ReplaceAllChangesEachMatchingCellOnceAndSaysHowMany)
{
    struct Case
    {
        const char *column;
        const char *find;
        const char *replacement;
        bool matchCase;
        bool wholeCell;
        const char *protect; // an expression for the column's protect, or null
        QStringList values;  // the column afterwards
        const char *message;
    };
    // The count in the message is of cells, not occurrences: abc in brxm changes rows 1, 2 and 3
    // and says 3, though row 3 holds it twice. Numbers match by value: 5 in nl finds rows 1 and 3
    // but not 15, and 2.0 in tw finds the 2 of rows 1 and 4, while the 2.5 of row 2 was there
    // before. Where the replacement is no value of the column, the expected values are the
    // starting rows and only the message differs.
    const Case cases[] = {
        {"brxm", "abc", "xyz", false, false, nullptr, {"xyz", "xxxyzxx", "xyzxyz", "def"}, "替换完成，共替换了 3 条记录。"},
        // A replacement that holds the find text, or is it, ends all the same.
        {"brxm", "abc", "abcd", false, false, nullptr, {"abcd", "xxabcdxx", "abcdabcd", "def"},
         "替换完成，共替换了 3 条记录。"},
        {"brxm", "abc", "ABC", false, false, nullptr, {"ABC", "xxABCxx", "ABCABC", "def"}, "替换完成，共替换了 3 条记录。"},
        {"brxm", "abc", "xyz", true, false, nullptr, {"xyz", "xxxyzxx", "ABCxyz", "def"}, "替换完成，共替换了 3 条记录。"},
        {"brxm", "ABC", "xyz", false, true, nullptr, {"xyz", "xxabcxx", "ABCabc", "def"}, "替换完成，共替换了 1 条记录。"},
        {"brxm", "zzz", "xyz", false, false, nullptr, {"abc", "xxabcxx", "ABCabc", "def"}, "替换完成，共替换了 0 条记录。"},
        // A cell that cannot be changed stops the run where it is; what came before stays.
        {"brxm", "abc", "xyz", false, false, "0\tif(getrow() = 3, 1, 0)", {"xyz", "xxxyzxx", "ABCabc", "def"},
         "第 3 行的“姓名”不能替换，替换到此为止，共替换了 2 条记录。"},
        {"bz", "abc", "x", false, false, nullptr, {"abc", "abc", "abc", "def"},
         "第 1 行的“备注”不能替换，替换到此为止，共替换了 0 条记录。"},
        {"nl", "5", "8", false, false, nullptr, {"8", "15", "8", "7"}, "替换完成，共替换了 2 条记录。"},
        {"nl", "5", "2.5", false, false, nullptr, {"5", "15", "5", "7"}, "用来替换的内容不是一个有效的整数。"},
        {"nl", "5", "x", false, false, nullptr, {"5", "15", "5", "7"}, "用来替换的内容不是一个有效的数值。"},
        {"nl", "x", "8", false, false, nullptr, {"5", "15", "5", "7"},
         "查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。"},
        // A number with a fraction stays one; 2.0 finds 2.
        {"tw", "2.0", "2.5", false, false, nullptr, {"2.5", "2.5", "3", "2.5"}, "替换完成，共替换了 2 条记录。"},
        {"fy", "1.5", "1.25", false, false, nullptr, {"1.25", "2", "1.25", "3"}, "替换完成，共替换了 2 条记录。"},
        {"csrq", "2014-04-23", "2014-05-01", false, false, nullptr,
         {"2014-05-01", "2014-04-24", "2014-05-01", "2014-04-25"},
         "替换完成，共替换了 2 条记录。"},
        {"csrq", "2014-04-23", "2014-13-01", false, false, nullptr,
         {"2014-04-23", "2014-04-24", "2014-04-23", "2014-04-25"},
         "用来替换的内容不是一个有效的日期。"},
        {"jzsj", "08:00", "09:30", false, false, nullptr, {"09:30:00", "09:00:00", "09:30:00", "10:00:00"},
         "替换完成，共替换了 2 条记录。"},
        {"jzsj", "08:00", "25:00", false, false, nullptr, {"08:00:00", "09:00:00", "08:00:00", "10:00:00"},
         "用来替换的内容不是一个有效的时间。"},
        // A day finds each time of it; the replacement is the whole new value.
        {"rysj", "2014-04-23", "2014-05-01 07:30", false, false, nullptr,
         {"2014-05-01 07:30:00", "2014-05-01 07:30:00", "2014-04-24 08:00:00", "2014-04-25 08:00:00"},
         "替换完成，共替换了 2 条记录。"},
        // Through the edit mask the cell's own characters count.
        {"kh", "23", "9", false, false, nullptr, {"194", "99", "5678", "9999"}, "替换完成，共替换了 2 条记录。"},
        // A drop-down is found by what it shows and keeps codes.
        {"xb", "女", "男", false, false, nullptr, {"1", "1", "1", "1"}, "替换完成，共替换了 2 条记录。"},
        {"xb", "女", "未知", false, false, nullptr, {"1", "2", "1", "2"}, "用来替换的内容不是下拉列表中的一项。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.find + " -> " + c.replacement);
        setRows(kRows, kColumns);
        if (c.protect) {
            // The property text holds a plain value, a tab and an expression worked out for each
            // row. With getrow() = 3 only row 3 is protected, so rows 1 and 2 are replaced first
            // and the run stops with a count of 2.
            ASSERT_TRUE(grid().setProperty(QLatin1String(c.column) + QStringLiteral(".Protect"),
                                           dw::Property::fromText(QString::fromUtf8(c.protect))));
        }
        withReplace([&](w_replace &w) {
            choose(w, QLatin1String(c.column), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement), c.matchCase,
                   c.wholeCell);
            w.triggerEvent(QStringLiteral("kfx_replaceall"));
            // Checked inside the script, while the dialog is still open, so closing it cannot hide
            // a pointer left behind. The table covers finished, stopped and refused runs alike.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait pointer is gone on every way out";
        });
        EXPECT_EQ(column(QLatin1String(c.column)), c.values);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        // The grid outlives the case, so its protection is taken off here and cannot reach a later
        // case on the same column.
        if (c.protect)
            grid().setProperty(QLatin1String(c.column) + QStringLiteral(".Protect"), dw::Property{QStringLiteral("0"), {}});
    }
}

// Going up, the run passes row 4, which does not match, turns ABCabc in row 3 into xx and stops at
// the protected row 2. Row 1 keeps its abc, which shows that the run did not start from the top.
TEST_F(ReplaceDialog, ReplaceAllGoingUpStartsAtTheLastRow)
{
    ASSERT_TRUE(grid().setProperty(QStringLiteral("brxm.Protect"),
                                   dw::Property::fromText(QStringLiteral("0\tif(getrow() = 2, 1, 0)"))));
    withReplace([&](w_replace &w) {
        choose(w, QStringLiteral("brxm"), QStringLiteral("abc"), QStringLiteral("x"), false, false, true);
        w.triggerEvent(QStringLiteral("kfx_replaceall"));
        // Both occurrences in row 3 were replaced, yet the cell counts once.
        EXPECT_EQ(w.ii_counter, 1);
    });
    EXPECT_EQ(column(QStringLiteral("brxm")), QStringList({"abc", "xxabcxx", "xx", "def"}));
    EXPECT_EQ(lastMessage(), QStringLiteral("第 2 行的“姓名”不能替换，替换到此为止，共替换了 1 条记录。"));
}

// Starts in row 4 with nothing selected, so the first press only searches, and goes on from the
// last row to the first to find row 1. The answer 1 means two things here: in the first step it is
// the row found, in the later ones it says that a replacement was made. The values column tells
// them apart.
TEST_F(ReplaceDialog, ReplaceSelectsAnOccurrenceThenReplacesItAndMovesOn)
{
    grid().setRow(4);
    withReplace([&](w_replace &w) {
        choose(w, QStringLiteral("brxm"), QStringLiteral("abc"), QStringLiteral("xyz"));
        struct Step
        {
            qint32 answer;
            long row;          // the grid's current row afterwards
            const char *selected; // in the grid's edit
            QStringList values;
        };
        const Step steps[] = {
            {1, 1, "abc", {"abc", "xxabcxx", "ABCabc", "def"}},     // found, nothing replaced yet
            {1, 2, "abc", {"xyz", "xxabcxx", "ABCabc", "def"}},     // replaced, the next one selected
            {1, 3, "ABC", {"xyz", "xxxyzxx", "ABCabc", "def"}},
            {1, 3, "abc", {"xyz", "xxxyzxx", "xyzabc", "def"}},     // the same cell, after the new text
            {1, 3, "", {"xyz", "xxxyzxx", "xyzxyz", "def"}},        // the last one: nothing further
            {0, 3, "", {"xyz", "xxxyzxx", "xyzxyz", "def"}},
        };
        int n = 0;
        for (const Step &s : steps) {
            SCOPED_TRACE(++n);
            EXPECT_EQ(w.triggerEvent(QStringLiteral("kfx_replace")).toLong(), s.answer);
            EXPECT_EQ(grid().getRow(), s.row);
            EXPECT_EQ(grid().getColumnName(), QStringLiteral("brxm"));
            // An empty text in the table means that the selection is not checked, not that it must
            // be empty.
            if (*s.selected) {
                EXPECT_EQ(grid().selectedText(), QString::fromUtf8(s.selected));
            }
            EXPECT_EQ(column(QStringLiteral("brxm")), s.values);
        }
        // Single replacements count by occurrence: one each in rows 1 and 2 and two in row 3 make
        // 4, where Replace All would count 3 cells.
        EXPECT_EQ(w.ii_counter, 4);
    });
}

// The selection is made in the grid after the dialog is filled, as a user would do it, so the
// press must work from the grid's selection and not from one the dialog made itself.
TEST_F(ReplaceDialog, ReplaceChangesTheOccurrenceTheUserSelected)
{
    struct Case
    {
        const char *column;
        long row;
        int start;
        int length;
        const char *find;
        const char *replacement;
        bool matchCase;
        const char *value;
    };
    const Case cases[] = {
        // The second abc, selected, gives way; not the first one the cell holds.
        {"brxm", 3, 4, 3, "abc", "xyz", false, "ABCxyz"},
        {"brxm", 3, 1, 3, "abc", "xyz", false, "xyzabc"},
        // 1234 shows as 12-34: the selected 2-3 is the cell's 23.
        {"kh", 1, 2, 3, "23", "99", false, "1994"},
        {"nl", 3, 1, 1, "5", "6", false, "6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.replacement);
        setRows(kRows, kColumns);
        withReplace([&](w_replace &w) {
            choose(w, QLatin1String(c.column), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement), c.matchCase);
            grid().setRow(c.row);
            grid().setColumn(QLatin1String(c.column));
            // Comes after the row and the column, since the text is selected in the current cell.
            // Start counts from 1 in the text as shown, so 4 and 3 pick the second abc of ABCabc.
            grid().selectText(c.start, c.length);
            EXPECT_EQ(w.triggerEvent(QStringLiteral("kfx_replace")).toLong(), 1);
            // The answer 1 could also be a row found, so the cell's value is what proves the
            // replacement.
            EXPECT_EQ(grid().getItem(c.row, QLatin1String(c.column)).toString(), QString::fromUtf8(c.value));
        });
    }
}

// The first press answers 1 for the row found, since searching needs no right to change the cell.
// The second tries to replace and answers 0, and the counter stays at 0 because a refused cell is
// not counted.
TEST_F(ReplaceDialog, ACellThatCannotChangeIsSaidSoAndLeftAsItIs)
{
    withReplace([&](w_replace &w) {
        choose(w, QStringLiteral("bz"), QStringLiteral("abc"), QStringLiteral("x"));
        EXPECT_EQ(w.triggerEvent(QStringLiteral("kfx_replace")).toLong(), 1) << "found";
        EXPECT_EQ(w.triggerEvent(QStringLiteral("kfx_replace")).toLong(), 0);
        EXPECT_EQ(lastMessage(), QStringLiteral("第 1 行的“备注”不能修改，没有替换。"));
        EXPECT_EQ(w.ii_counter, 0);
    });
    EXPECT_EQ(column(QStringLiteral("bz")), QStringList({"abc", "abc", "abc", "def"}));
}

TEST_F(ReplaceDialog, TheButtonsFollowFindNextAndTheGridKeepsTheReplacement)
{
    withReplace([&](w_replace &w) {
        EXPECT_FALSE(w.cb_replace.enabled());
        EXPECT_FALSE(w.cb_all.enabled());
        // Typed, not set, so the dialog sees the change as it would from the keyboard. A lone
        // space does not enable the button.
        rt::testing::typeText(w.sle_value, QStringLiteral(" "));
        EXPECT_FALSE(w.cb_all.enabled());
        // Clears the space first, or the find text would be the space followed by abc.
        w.sle_value.setText(QString());
        rt::testing::typeText(w.sle_value, QStringLiteral("abc"));
        EXPECT_TRUE(w.cb_replace.enabled());
        EXPECT_TRUE(w.cb_all.enabled());
        rt::testing::typeText(w.sle_replace, QStringLiteral("新的"));
        rt::testing::click(w.cb_all);
        EXPECT_EQ(lastMessage(), QStringLiteral("替换完成，共替换了 3 条记录。"));
    });
    // A second dialog on the same grid: nothing is typed here, so both texts come from what the
    // grid remembers, and the button must be enabled from the remembered find text alone.
    withReplace([&](w_replace &w) {
        EXPECT_EQ(w.sle_replace.text(), QStringLiteral("新的"));
        EXPECT_EQ(w.sle_value.text(), QStringLiteral("abc"));
        EXPECT_TRUE(w.cb_replace.enabled());
    });
}

} // namespace
} // namespace zivuz
