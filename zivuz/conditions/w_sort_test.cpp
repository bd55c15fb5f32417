/*
 * Drives the sort dialog through its real controls and checks the text it answers. Each test opens
 * it on the fixture's target grid with a script that runs while the dialog is open; the script
 * must end by closing it, and the opening call then returns the answer. The tests cover the state
 * after opening, the text built from given lines, and the keyboard path.
 */
#include "zivuz/conditions/conditions_testing.h"
#include "zivuz/conditions/w_sort.h"

namespace zivuz {
namespace {

using Sort = testing::ConditionsTest;

// Sort lines as (column, "A" or "D"); column 0 is a line without a column.
void setLines(w_sort &s, const std::vector<std::pair<qint32, const char *>> &lines)
{
    // The dialog opens with one line already in place, so the grid is emptied before the case's
    // own lines go in.
    s.dw_sort.reset();
    for (const auto &[column, order] : lines) {
        const long r = s.dw_sort.insertRow(0);
        s.dw_sort.setItem(r, QStringLiteral("column_number"), column ? rt::Value(column) : rt::Value());
        s.dw_sort.setItem(r, QStringLiteral("sort_order"), rt::Value(QLatin1String(order)));
    }
}

TEST_F(Sort, OpensWithTheFirstListedColumnAscending)
{
    openOnTarget<w_sort>(QStringLiteral("w_sort"), [](w_sort &s) {
        EXPECT_EQ(s.title(), "排序条件");
        ASSERT_EQ(s.dw_sort.rowCount(), 1);
        EXPECT_EQ(s.dw_sort.getItem(1, QStringLiteral("column_number")).toLong(), 1);
        EXPECT_EQ(s.dw_sort.getItemString(1, QStringLiteral("sort_order")), "A");
        EXPECT_EQ(s.dw_sort.getChild(QStringLiteral("column_number"))->rowCount(), 7);
        EXPECT_FALSE(s.cb_save.enabled() || s.cb_tj.enabled()) << "no condition library here";
        EXPECT_FALSE(s.cb_ck.visible() || s.cb_smk.visible() || s.st_3.visible() || s.st_4.visible());
        rt::testing::click(s.cb_add);
        EXPECT_EQ(s.dw_sort.getItemString(2, QStringLiteral("sort_order")), "A");
        rt::testing::click(s.cb_cancel);
    });
}

TEST_F(Sort, AnswersTheLinesAsSortCriteria)
{
    struct Case
    {
        std::vector<std::pair<qint32, const char *>> lines;
        const char *answer;   // nullptr: stays open with the status line
    };
    // Column numbers are those of the target grid: 3 is brxm, 5 is ksmc, 6 is rysj. With the empty
    // line first, the text is empty although a complete line follows, so OK refuses.
    const Case cases[] = {
        {{{6, "D"}}, "rysj D"},
        {{{5, "A"}, {6, "D"}}, "ksmc A,rysj D"},
        {{{3, "A"}, {0, "A"}, {5, "D"}}, "brxm A"},   // the first line without a column ends the text
        {{{3, "A"}, {3, "D"}}, "brxm A,brxm D"},      // one column twice stays twice
        {{{0, "A"}, {3, "A"}}, nullptr},
        {{}, nullptr},
    };
    for (const Case &c : cases) {
        // The status line outlives a dialog; clearing it keeps one case's message from passing for
        // the next one's.
        host::w_main::current()->setMicroHelp(QString());
        bool stayedOpen = false;
        const QString answer = openOnTarget<w_sort>(QStringLiteral("w_sort"), [&](w_sort &s) {
            setLines(s, c.lines);
            rt::testing::click(s.cb_ok);
            stayedOpen = s.isOpen();
            // A refused OK leaves the dialog open, and Escape is then needed to let the opening
            // call return.
            if (stayedOpen)
                rt::testing::pressKey(s, Qt::Key_Escape);
        });
        if (c.answer) {
            EXPECT_EQ(answer, QLatin1String(c.answer));
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(statusLine(), "排序条件语法错误！");
            EXPECT_EQ(answer, "");
        }
    }
}

TEST_F(Sort, TheCheckBoxTurnsTheOrderAndEnterAnswers)
{
    const QString answer = openOnTarget<w_sort>(QStringLiteral("w_sort"), [](w_sort &s) {
        s.dw_sort.setColumn(QStringLiteral("sort_order"));
        rt::testing::pressKey(s.dw_sort, Qt::Key_Space);
        rt::testing::pressKey(s.dw_sort, Qt::Key_Return);
    });
    EXPECT_EQ(answer, "jlxh D");
}

} // namespace
} // namespace zivuz
