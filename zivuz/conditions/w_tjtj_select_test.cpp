/*
 * Runs the condition picker against real tables and checks the list, the answer, the message boxes
 * and the rows left behind. SetUp fills the tables, and pick opens the dialog with a script that
 * clicks in it and must close it at the end. Two further tests use deleteAfter instead, which
 * breaks the database while the list is open and also catches the error window. Expected lists run
 * from the highest record number down, so the row numbers the scripts click follow from that
 * order.
 */
#include "zivuz/conditions/conditions_testing.h"
#include "zivuz/conditions/w_tjtj_select.h"
#include "zivuz/dialogs/w_dberror.h"

namespace zivuz {
namespace {

// Conditions of the triage grid: three of user 0002 and the automatic entry,
// two of others (one of a user without a user row), another user's automatic
// entry, one without an owner, and one each of another grid and system.
class Picker : public testing::ConditionsTest
{
protected:
    void SetUp() override
    {
        testing::ConditionsTest::SetUp();
        // For user 0002 in system 1 the list should hold 7, 5, 3 and 1, and under the check box 4
        // and 2. Records 6, 8, 9 and 10 must appear in neither. Conditions 5 and 3 also get detail
        // lines, two and one, to show which of them a delete takes along.
        run({"INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (1, 1, 'd_triagetarget', '甲', '甲的条件', '0002')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (2, 1, 'd_triagetarget', '乙', '乙的条件', '0001')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (3, 1, 'd_triagetarget', '丙', '丙的条件', '0002')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (4, 1, 'd_triagetarget', '丁', '丁的条件', '0009')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (5, 1, 'd_triagetarget', '戊', '戊的条件', '0002')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (6, 1, 'd_triagetarget', '自动存档', '就诊卡号等于‘123’', '0001')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (7, 1, 'd_triagetarget', '自动存档', '我的', '0002')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (8, 1, 'd_triagetarget', '无主', '无主的', NULL)",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (9, 1, 'd_other', '别的表', '', '0002')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, yhdm) VALUES (10, 2, 'd_triagetarget', '别的系统', '', '0002')",
             "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (5, 1, 3, '=', '戊')",
             "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (5, 2, 3, '=', '己')",
             "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (3, 1, 3, '=', '丙')"});
    }

    // Opens the picker on the triage grid's conditions, runs the script and
    // answers what the opener reads: "number 7", "text …".
    QString pick(std::function<void(w_tjtj_select &)> script)
    {
        rt::testing::whenOpened(QStringLiteral("w_tjtj_select"),
                                [script](rt::Window &w) { script(static_cast<w_tjtj_select &>(w)); });
        // A leftover number: a cancel must clear it, or pick would report "number 99" instead of
        // the text.
        rt::message().DoubleParm = 99;
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_tjtj_select"), rt::OpenParm(QStringLiteral("d_triagetarget"))), 1);
        const rt::Message &m = rt::message();
        return m.DoubleParm != 0 ? QStringLiteral("number %1").arg(m.DoubleParm) : QStringLiteral("text ") + m.StringParm;
    }

    // The list as shown: row number, name, creator.
    static QStringList listed(const w_tjtj_select &p)
    {
        QStringList out;
        // getrow() is evaluated for each row, so the number compared is the one the list shows,
        // not the loop counter.
        for (long r = 1; r <= p.dw_1.rowCount(); ++r)
            out << p.dw_1.evaluate(QStringLiteral("getrow()"), r).toString() + QLatin1Char('|')
                       + p.dw_1.getItemString(r, QStringLiteral("tjtjmc")) + QLatin1Char('|')
                       + p.dw_1.getItemString(r, QStringLiteral("yhm"));
        return out;
    }

    static void clickRow(w_tjtj_select &p, long row)
    {
        // Raises the clicked event directly, with position 0, 0 and the row as third argument, the
        // order in which the dialog's script reads them.
        p.dw_1.triggerEvent(QStringLiteral("clicked"), {rt::Value(0), rt::Value(0), rt::Value(qint32(row)), rt::Value()});
    }
};

TEST_F(Picker, ListsTheOwnConditionsOrTheOthersNewestFirst)
{
    QStringList own, others, again;
    pick([&](w_tjtj_select &p) {
        own = listed(p);
        rt::testing::click(p.cbx_1);
        others = listed(p);
        rt::testing::click(p.cbx_1);
        again = listed(p);
        rt::testing::click(p.cb_2);
    });
    // Records 7, 5, 3 and 1, in that order.
    EXPECT_EQ(own, (QStringList{"1|自动存档|张医生", "2|戊|张医生", "3|丙|张医生", "4|甲|张医生"}))
        << "each once, though the user has a user row in two systems";
    // Records 4 and 2. The creator of 4 has no user row, so the name after the last bar is empty,
    // but the condition is still listed.
    EXPECT_EQ(others, (QStringList{"1|丁|", "2|乙|系统管理员"}))
        << "no other user's automatic entry, no condition without an owner";
    EXPECT_EQ(again, own);
}

TEST_F(Picker, AnswersTheChosenNumberAndNothingWhenCancelled)
{
    EXPECT_EQ(pick([](w_tjtj_select &p) { rt::testing::click(p.cb_2); }), "text ");
    EXPECT_EQ(pick([](w_tjtj_select &p) { rt::testing::pressKey(p, Qt::Key_Escape); }), "text ");

    QStringList shown;
    EXPECT_EQ(pick([&](w_tjtj_select &p) {
                  // The first OK finds no row marked. Two clicks on row 2 mark and unmark it, so
                  // the second OK prompts again. Then row 3 replaces row 1 as the marked one; it
                  // is record 3, after 7 and 5.
                  rt::testing::click(p.cb_ok);
                  clickRow(p, 2);
                  clickRow(p, 2);
                  rt::testing::click(p.cb_ok);   // the second click took the selection away
                  shown = shownTexts();
                  clickRow(p, 1);
                  clickRow(p, 3);
                  EXPECT_FALSE(p.dw_1.isSelected(1));
                  rt::testing::click(p.cb_ok);
              }),
              "number 3");
    EXPECT_EQ(shown, (QStringList{"提示|请选择统计条件！", "提示|请选择统计条件！"}));
    EXPECT_EQ(pick([](w_tjtj_select &p) {
                  rt::testing::click(p.cbx_1);
                  clickRow(p, 2);
                  rt::testing::click(p.cb_ok);
              }),
              "number 2")
        << "another user's condition can be chosen";
}

TEST_F(Picker, DeletesOnlyTheUsersOwnConditionWithItsLines)
{
    // One answer for each message box in order: the refusal is acknowledged with 1, the first
    // question gets 2 for no, the second 1 for yes.
    services.messageBox.answers = {1, 2, 1};
    QStringList afterDelete;
    pick([&](w_tjtj_select &p) {
        rt::testing::click(p.cbx_1);
        clickRow(p, 1);
        rt::testing::click(p.cb_1);   // another user's: refused
        rt::testing::click(p.cbx_1);
        clickRow(p, 3);
        rt::testing::click(p.cb_1);   // 丙, but the user says no
        clickRow(p, 2);
        rt::testing::click(p.cb_1);   // 戊, yes
        afterDelete = listed(p);
        // No row is marked after the delete, so pressing the button again would prompt for a
        // choice rather than take the next condition.
        EXPECT_EQ(p.dw_1.getSelectedRow(0), 0);
        // Ticking and unticking applies the filter twice over the held rows, which would show a
        // row that had merely been hidden.
        rt::testing::click(p.cbx_1);
        rt::testing::click(p.cbx_1);
        EXPECT_EQ(listed(p), afterDelete) << "the deleted row does not come back";
        rt::testing::click(p.cb_2);
    });
    EXPECT_EQ(shownTexts(), (QStringList{"错误|您只能删除您本人输入的统计条件！", "确认|您确实要删除该统计条件【丙】吗？",
                                         "确认|您确实要删除该统计条件【戊】吗？"}));
    // Index 1 is the second box, the question about 丙; index 0 is the refusal.
    EXPECT_EQ(services.messageBox.shown[1].buttons, rt::MessageButtons::YesNo);
    EXPECT_EQ(afterDelete, (QStringList{"1|自动存档|张医生", "2|丙|张医生", "3|甲|张医生"}));
    // Record 2 belongs to another user and 3 was declined, so of the three only 5 is gone.
    EXPECT_EQ(rows("SELECT jlxh FROM tjtjb WHERE jlxh IN (2, 3, 5)"), (QStringList{"2", "3"}));
    EXPECT_EQ(rows("SELECT jlxh, xh FROM tjtjmxb"), QStringList{"3|1"}) << "the lines went with the condition";
}

TEST_F(Picker, AConditionGoneMeanwhileIsNotDeletedAgain)
{
    services.messageBox.answers = {1};
    QStringList afterDelete;
    pick([&](w_tjtj_select &p) {
        // Runs after the list was read, so row 3 still shows 0002 as its owner. The dialog's own
        // check passes and the question appears; only the delete statement finds that the owner no
        // longer matches.
        run({"UPDATE tjtjb SET yhdm = '0001' WHERE jlxh = 3"});   // another connection handed it over
        clickRow(p, 3);
        rt::testing::click(p.cb_1);
        afterDelete = listed(p);
        rt::testing::click(p.cb_2);
    });
    EXPECT_EQ(shownTexts().last(), "错误|该统计条件已被删除，或不是您本人输入的统计条件！");
    // All four rows are still listed, because a delete that matched no condition leaves the list
    // alone.
    EXPECT_EQ(afterDelete.size(), 4);
    EXPECT_EQ(rows("SELECT yhdm FROM tjtjb WHERE jlxh = 3"), QStringList{"0001"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tjtjmxb WHERE jlxh = 3"), QStringList{"1"});
}

// Deletes 戊 (own row 2) after breakIt, and answers the list afterwards and
// the error w_dberror showed.
void deleteAfter(std::function<void()> breakIt, QStringList &afterDelete, QString &errorShown)
{
    // The error window opens from within the click on the delete button below, so its script has
    // to be registered beforehand and must close it, or that click would not return.
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &w) {
        errorShown = static_cast<w_dberror &>(w).mle_errmsg.text();
        rt::testing::click(static_cast<w_dberror &>(w).cb_ok);
    });
    rt::testing::whenOpened(QStringLiteral("w_tjtj_select"), [&](rt::Window &w) {
        auto &p = static_cast<w_tjtj_select &>(w);
        // The list is already loaded at this point, so the fault meets the delete and not the
        // retrieve.
        breakIt();
        p.dw_1.triggerEvent(QStringLiteral("clicked"), {rt::Value(0), rt::Value(0), rt::Value(2), rt::Value()});
        rt::testing::click(p.cb_1);
        afterDelete.clear();
        for (long r = 1; r <= p.dw_1.rowCount(); ++r)
            afterDelete << p.dw_1.getItemString(r, QStringLiteral("tjtjmc"));
        // A failed delete must leave the picker open; the cancel after it is what ends openWindow.
        EXPECT_TRUE(p.isOpen());
        rt::testing::click(p.cb_2);
    });
    rt::openWindow(QStringLiteral("w_tjtj_select"), rt::OpenParm(QStringLiteral("d_triagetarget")));
}

TEST_F(Picker, AFailedDeleteKeepsTheConditionAndShowsTheError)
{
    services.messageBox.answers = {1};
    QStringList afterDelete;
    QString errorShown;
    // Without the table of detail lines the delete fails in the database, and the condition's own
    // row must survive along with its entry in the list.
    deleteAfter([this] { run({"DROP TABLE tjtjmxb"}); }, afterDelete, errorShown);
    EXPECT_TRUE(errorShown.startsWith("ORA-00942")) << errorShown.toStdString();
    EXPECT_EQ(afterDelete, (QStringList{"自动存档", "戊", "丙", "甲"}));
    EXPECT_EQ(rows("SELECT jlxh FROM tjtjb WHERE jlxh = 5"), QStringList{"5"});
}

TEST_F(Picker, ACommitThatFailsIsAFailure)
{
    services.messageBox.answers = {1};
    QStringList afterDelete;
    QString errorShown;
    // Here the delete statement itself gets through and only the commit fails, which must be
    // reported and must keep the row just the same.
    deleteAfter([this] { breakCommits(); }, afterDelete, errorShown);
    EXPECT_TRUE(errorShown.startsWith("ORA-00600")) << errorShown.toStdString();
    EXPECT_EQ(afterDelete, (QStringList{"自动存档", "戊", "丙", "甲"})) << "the row stays in the list";
}

TEST_F(Picker, ANameWithoutConditionsListsNothing)
{
    // With an empty list no row can be marked, so OK and delete each show the prompt and leave the
    // dialog open until the cancel.
    rt::testing::whenOpened(QStringLiteral("w_tjtj_select"), [](rt::Window &w) {
        auto &p = static_cast<w_tjtj_select &>(w);
        EXPECT_EQ(p.dw_1.rowCount(), 0);
        rt::testing::click(p.cb_ok);
        rt::testing::click(p.cb_1);
        rt::testing::click(p.cb_2);
    });
    rt::openWindow(QStringLiteral("w_tjtj_select"), rt::OpenParm(QStringLiteral("GR_JZRCBLTXFX")));
    EXPECT_EQ(shownTexts(), (QStringList{"提示|请选择统计条件！", "提示|请选择统计条件！"}));
}

} // namespace
} // namespace zivuz
