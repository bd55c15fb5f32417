/*
 * Drives the system parameter window as a user would and checks the result in the grid, the
 * buttons, the message boxes and table xtcsb. The fixture seeds two extra rows before it opens the
 * window, so the first retrieve already sees them. A test then chooses a class in the side bar,
 * types into cells and clicks buttons. Answers to questions are queued in
 * services.messageBox.answers before the click that asks, and stored() reads the table back to
 * tell what was saved from what is only on screen.
 */
#include "zivuz/admin/admin_testing.h"
#include "zivuz/admin/w_cssz.h"

#include "platform/datawindow/editstyle.h"
#include "platform/runtime/color.h"

namespace zivuz {
namespace {

class ParameterEditor : public testing::AdminTest
{
protected:
    // The row of system 2 is in class YWCS and so would show up in the first list if the retrieve
    // ignored xtxh. The row with a NULL isupdate is there to prove that a missing flag locks a row
    // just as 0 does.
    void SetUp() override
    {
        AdminTest::SetUp();
        // Another system's parameter, and one without an edit flag.
        run({"INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, isupdate, pxxh) "
             "VALUES (seq_xtcsb_jlxh.NEXTVAL, 2, '其他系统', 'x', 'YWCS', 1, 1)",
             "INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, isupdate, pxxh) "
             "VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, '无标志', 'y', 'JMCS', NULL, 2)"});
        w = openSheet<w_cssz>("w_cssz");
        ASSERT_NE(w, nullptr);
    }

    QStringList names() const
    {
        QStringList out;
        for (long row = 1; row <= w->dw_1.rowCount(); ++row)
            out << w->dw_1.getItemString(row, QStringLiteral("csmc"));
        return out;
    }

    // Grid rows count from 1 and list indexes from 0, hence the added 1. A name that is not shown
    // gives -1 + 1 = 0, which is no row, so callers can test for a result above 0.
    long rowNamed(const QString &name) const { return long(names().indexOf(name)) + 1; }

    // The side bar's item as the user clicks it: its row under the group.
    void choose(long barRow) { w->dw_bar.trigger(QStringLiteral("clicked"), 0, 0, qint32(barRow), QString()); }

    // A change as the user types it into the current row's cell.
    void type(long row, const char *column, const QString &text)
    {
        // Setting an item from code raises no edit event in a DataWindow, so the value is stored
        // first and editchanged is then raised by hand. Without the second step the window would
        // not learn of the change and Save would stay disabled.
        w->dw_1.setItem(row, QString::fromLatin1(column), rt::Value(text));
        w->dw_1.trigger(QStringLiteral("editchanged"), qint32(row), QString::fromLatin1(column), text);
    }

    // Each row comes back as one text joined by '|', in the order of the select list. Counted from
    // 0, section 3 is therefore csz1, which later tests pick out. The condition goes into the
    // statement as it stands.
    QStringList stored(const char *where)
    {
        return rows(QStringLiteral("SELECT jlxh, xtxh, csmc, csz1, csfl, isupdate FROM xtcsb WHERE %1 ORDER BY jlxh")
                        .arg(QString::fromUtf8(where)));
    }

    // Set by SetUp, and set again by the closing test once its first window has closed.
    w_cssz *w = nullptr;
};

TEST_F(ParameterEditor, OpensOnTheBusinessParametersOfTheRunningSystem)
{
    EXPECT_EQ(w->title(), QStringLiteral("系统参数设置"));
    EXPECT_EQ(w->is_csfl, QStringLiteral("YWCS"));
    // This order also fixes the row numbers used below: row 1 is 统一账户安全认证 and row 4 is 读卡器类型.
    EXPECT_EQ(names(), QStringList({"统一账户安全认证", "安全认证", "SECURITYPWD", "读卡器类型"}));
    EXPECT_FALSE(w->cb_save.enabled());
    QStringList bar;
    for (long row = 1; row <= w->dw_bar.rowCount(); ++row)
        bar << w->dw_bar.getItemString(row, QStringLiteral("icontext"));
    EXPECT_EQ(bar, QStringList({"系统参数", "业务参数", "数据库参数", "界面参数"}));
    // Row 1 of the side bar is the group caption, so the first class, 业务参数, is row 2.
    EXPECT_TRUE(w->dw_bar.isSelected(2));
}

TEST_F(ParameterEditor, TheSideBarChoosesTheClass)
{
    struct Case { long barRow; const char *csfl; };
    // The caption comes last, straight after YWCS: a click on it must leave both the class and the
    // list as they were.
    const Case cases[] = {{3, "SJKCS"}, {4, "JMCS"}, {2, "YWCS"}, {1, "YWCS"} /* the group caption */};
    for (const Case &c : cases) {
        choose(c.barRow);
        EXPECT_EQ(w->is_csfl, QLatin1String(c.csfl));
        QStringList expected;
        for (const QString &row : rows(QStringLiteral("SELECT csmc FROM xtcsb WHERE xtxh = 1 AND csfl = '%1' "
                                                      "ORDER BY pxxh, csmc").arg(QLatin1String(c.csfl))))
            expected << row;
        EXPECT_EQ(names(), expected) << c.csfl;
    }
}

TEST_F(ParameterEditor, LockedRowsAndTheLockPasswordCannotBeEdited)
{
    struct Case { const char *name; bool editable; };
    const Case cases[] = {
        {"统一账户安全认证", true}, {"安全认证", false}, {"SECURITYPWD", false}, {"读卡器类型", true},
        {"无标志", false}};
    for (const Case &c : cases) {
        // 无标志 belongs to the interface parameters, bar row 4, and the other names to the business
        // parameters, bar row 2.
        choose(QString::fromUtf8(c.name) == QStringLiteral("无标志") ? 4 : 2);
        const long row = rowNamed(QString::fromUtf8(c.name));
        ASSERT_GT(row, 0) << c.name;
        // The lock must cover the whole row, so columns 1 to 8 are checked one by one.
        for (int column = 1; column <= 8; ++column)
            EXPECT_EQ(dw::isEditable(w->dw_1, row, column), c.editable) << c.name << " column " << column;
    }
    // Even the unlocked lock-password row stays closed here.
    run({"UPDATE xtcsb SET isupdate = 1 WHERE csmc = 'SECURITYPWD'"});
    // The last case left the grid on another class, so this click loads the row afresh with
    // isupdate = 1. What still closes it can then only be its name.
    choose(2);
    EXPECT_FALSE(dw::isEditable(w->dw_1, rowNamed(QStringLiteral("SECURITYPWD")), 3));
}

TEST_F(ParameterEditor, RowsAlternateTheirBackground)
{
    // The colour is an expression worked out per row: row 2 gets the tint 236, 242, 249, while
    // rows 1 and 3 stay white.
    const dw::Property background = dw::Property::fromText(w->dw_1.describe(QStringLiteral("csmc.background.color")));
    for (long row : {1L, 2L, 3L}) {
        const rt::Value colour = w->dw_1.evaluate(background.expression, row);
        EXPECT_EQ(colour.toLong(), row % 2 == 0 ? rt::color::rgb(236, 242, 249) : rt::color::rgb(255, 255, 255));
    }
}

TEST_F(ParameterEditor, NewRowsAreKeyedSavedChangedAndDeleted)
{
    choose(3);
    rt::testing::click(w->cb_add);
    const long row = w->dw_1.getRow();
    ASSERT_EQ(row, w->dw_1.rowCount());
    // The key is there as soon as the row is added, so the number taken below must be the one the
    // table holds after the save.
    EXPECT_FALSE(w->dw_1.getItem(row, QStringLiteral("jlxh")).isNull());
    EXPECT_EQ(w->dw_1.getItemNumber(row, QStringLiteral("xtxh")), 1);
    EXPECT_EQ(w->dw_1.getItemString(row, QStringLiteral("csfl")), QStringLiteral("SJKCS"));
    EXPECT_EQ(w->dw_1.getItemNumber(row, QStringLiteral("isupdate")), 1);
    EXPECT_FALSE(w->cb_save.enabled()) << "adding alone is no change";
    const QString jlxh = w->dw_1.getItem(row, QStringLiteral("jlxh")).toString();

    type(row, "csmc", QStringLiteral("新参数"));
    type(row, "csz1", QStringLiteral("一"));
    EXPECT_TRUE(w->cb_save.enabled());
    rt::testing::click(w->cb_save);
    EXPECT_FALSE(w->cb_save.enabled());
    EXPECT_EQ(shownTexts().value(0), QStringLiteral("提示|\r\n    数据保存成功！"));
    EXPECT_EQ(stored("csmc = '新参数'"), QStringList({jlxh + "|1|新参数|一|SJKCS|1"}));

    // The key finds the row again for a change and for a delete.
    type(row, "csz1", QStringLiteral("二"));
    rt::testing::click(w->cb_save);
    EXPECT_EQ(stored("csmc = '新参数'"), QStringList({jlxh + "|1|新参数|二|SJKCS|1"}));
    // Answer 1 is Yes. The delete only takes the row out of the grid. The table loses it with the
    // save that follows, which is why Save must be enabled in between.
    services.messageBox.answers = {1};
    w->dw_1.setRow(row);
    rt::testing::click(w->cb_delete);
    EXPECT_TRUE(w->cb_save.enabled());
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(stored("csmc = '新参数'").isEmpty());
}

TEST_F(ParameterEditor, DeleteAsksForTheNameAndRefusesLockedRows)
{
    // Locked rows go nowhere, and no question is asked.
    for (const char *name : {"安全认证", "SECURITYPWD"}) {
        // Delete works on the current row, so the row is made current first.
        w->dw_1.setRow(rowNamed(QString::fromUtf8(name)));
        rt::testing::click(w->cb_delete);
        EXPECT_EQ(w->dw_1.rowCount(), 4) << name;
        EXPECT_FALSE(w->cb_save.enabled());
    }
    EXPECT_EQ(shownTexts(), QStringList(2, QStringLiteral("提示|\r\n    该参数不可修改，不能删除！")));

    services.messageBox.shown.clear();
    rt::testing::click(w->cb_add);
    services.messageBox.answers = {2};
    rt::testing::click(w->cb_delete);
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    const rt::MessageBoxRequest &asked = services.messageBox.shown[0];
    // The brackets are empty because the new row has no name yet.
    EXPECT_EQ(asked.text, QStringLiteral("确定要删除参数名称【】吗?"));
    EXPECT_EQ(asked.buttons, rt::MessageButtons::YesNo);
    // Button 2 is No, so pressing Enter without reading keeps the row. The row count below stays
    // at 4 + 1 = 5.
    EXPECT_EQ(asked.defaultButton, 2);
    EXPECT_EQ(w->dw_1.rowCount(), 5);
    EXPECT_FALSE(w->cb_save.enabled());
}

TEST_F(ParameterEditor, ChoosingAnotherClassAsksBeforeDroppingChanges)
{
    type(4, "csz1", QStringLiteral("市民卡读卡器"));
    // No keeps everything: the class, the typed value and the mark in the side bar, which must
    // return from the clicked row 3 to row 2.
    services.messageBox.answers = {2};
    choose(3);
    EXPECT_EQ(w->is_csfl, QStringLiteral("YWCS"));
    EXPECT_EQ(w->dw_1.getItemString(4, QStringLiteral("csz1")), QStringLiteral("市民卡读卡器"));
    EXPECT_TRUE(w->dw_bar.isSelected(2));
    EXPECT_FALSE(w->dw_bar.isSelected(3));
    EXPECT_TRUE(w->cb_save.enabled());

    services.messageBox.answers = {1};
    choose(3);
    EXPECT_EQ(w->is_csfl, QStringLiteral("SJKCS"));
    EXPECT_FALSE(w->cb_save.enabled()) << "nothing is left to save";
    // The typed value was dropped, so the table still holds the old one.
    EXPECT_EQ(stored("csmc = '读卡器类型'").value(0).section(u'|', 3, 3), QStringLiteral("磁卡读卡器"));
    // One question for each of the two clicks, and none besides.
    EXPECT_EQ(services.messageBox.shown.size(), 2);
}

TEST_F(ParameterEditor, AFailedSaveStaysUnsavedAndSilent)
{
    rt::testing::click(w->cb_add);
    type(w->dw_1.getRow(), "csmc", QStringLiteral("读卡器类型"));   // the name is taken
    services.messageBox.shown.clear();
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(w->cb_save.enabled());
    // Only the success message is ruled out here; Save stays enabled so that the name can be
    // corrected and saved again.
    for (const QString &text : shownTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("数据保存成功"))) << text.toStdString();
}

TEST_F(ParameterEditor, ALockPasswordRowTypedInIsNotSaved)
{
    // The seeded row goes first. Otherwise a clash of names could be what stops the save, and
    // stored() would find the old row.
    run({"DELETE FROM xtcsb WHERE csmc = 'SECURITYPWD'"});
    choose(2);
    rt::testing::click(w->cb_add);
    type(w->dw_1.getRow(), "csmc", QStringLiteral("SECURITYPWD"));
    type(w->dw_1.getRow(), "csz1", QStringLiteral("plain"));
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(stored("csmc = 'SECURITYPWD'").isEmpty());
    EXPECT_TRUE(w->cb_save.enabled());
    EXPECT_EQ(shownTexts().value(0), QStringLiteral("提示|\r\n    安全认证密码请在“修改安全认证”窗口中修改！"));
}

TEST_F(ParameterEditor, FilterKeepsTheRowsItFindsUntilTheNextRetrieve)
{
    struct Case { const char *answer; QStringList left; const char *status; };
    // An answer is an SQL condition, then '^', then its wording for the user. An empty answer is a
    // cancelled dialog and leaves all four rows.
    const Case cases[] = {
        {"( xtcsb.csmc like '%认证%' )^参数名称 模糊等于 ‘认证’", {"统一账户安全认证", "安全认证"}, ""},
        {" xtcsb.csz1 is null ^字符型参数 为空", {"安全认证", "SECURITYPWD"}, ""},
        {" xtcsb.pxxh > 3 ^", {"读卡器类型"}, ""},
        {" xtcsb.csmc = '没有' ^", {}, "检索无记录！"},
        {"", {"统一账户安全认证", "安全认证", "SECURITYPWD", "读卡器类型"}, ""},   // cancelled
    };
    for (const Case &c : cases) {
        // Choosing the class again retrieves it, so each case starts from four rows and not from
        // what the case before left.
        choose(2);
        frame->setMicroHelp(QString());
        answerFilter(w->dw_1, QString::fromUtf8(c.answer));
        host::gi_filter = 1;
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(askedWith, 0);
        EXPECT_EQ(names(), c.left) << c.answer;
        EXPECT_EQ(frame->microHelp(), QString::fromUtf8(c.status));
        // The grid must not keep a filter of its own, or the next retrieve would still hide rows.
        EXPECT_TRUE(w->dw_1.describe(QStringLiteral("DataWindow.Table.Filter")).isEmpty());
    }
    choose(2);
    EXPECT_EQ(names().size(), 4);
}

TEST_F(ParameterEditor, FindAndPrintGoToTheGrid)
{
    QStringList asked;
    for (const char *event : {"kfx_finddlg", "kfx_print"}) {
        // The recorder notes the event that each button raises. The name is captured by value
        // because the loop variable changes with the next round.
        w->dw_1.setScript(QString::fromLatin1(event), [&asked, event](const rt::ValueList &) {
            asked << QString::fromLatin1(event);
            return rt::Value(1);
        });
    }
    rt::testing::click(w->cb_find);
    rt::testing::click(w->cb_print);
    EXPECT_EQ(asked, QStringList({"kfx_finddlg", "kfx_print"}));
}

TEST_F(ParameterEditor, ClosingWithChangesAsks)
{
    type(1, "csz1", QStringLiteral("启用"));
    services.messageBox.answers = {2};
    rt::testing::click(w->cb_exit);
    EXPECT_TRUE(w->isOpen());
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].buttons, rt::MessageButtons::YesNo);
    // Here the default is button 1, Yes, unlike the question before a delete.
    EXPECT_EQ(services.messageBox.shown[0].defaultButton, 1);
    services.messageBox.answers = {1};
    rt::testing::click(w->cb_exit);
    EXPECT_FALSE(w->isOpen());
    EXPECT_EQ(stored("csmc = '统一账户安全认证'").value(0).section(u'|', 3, 3), QStringLiteral("停用"));

    // Without changes it closes at once.
    w = openSheet<w_cssz>("w_cssz");
    services.messageBox.shown.clear();
    // An added row with nothing typed in it does not count as a change, so no question may come.
    rt::testing::click(w->cb_add);
    rt::testing::click(w->cb_exit);
    EXPECT_FALSE(w->isOpen());
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

} // namespace
} // namespace zivuz
