#include "zivuz/rights/rights_testing.h"
#include "zivuz/rights/w_rights.h"

#include "platform/runtime/message.h"

#include <QAbstractItemView>

namespace zivuz {
namespace {

class RightsEditor : public testing::RightsTest
{
protected:
    void TearDown() override
    {
        // An editor left with changes asks before it closes: yes.
        services.messageBox.answers = {1};
        testing::RightsTest::TearDown();
    }

    w_rights &open()
    {
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_rights"), rt::OpenParm(&menu.bar)), 1);
        auto *window = dynamic_cast<w_rights *>(rt::findWindow(QStringLiteral("w_rights")));
        EXPECT_NE(window, nullptr);
        QCoreApplication::processEvents();
        return *window;
    }

    // The tree as the user reads it, depth first: the label, the code, the
    // state (1 not granted, 2 granted) and "open" for an expanded item.
    static QStringList tree(const host::u_qbv_tv &tv, qint32 parent = 0, int depth = 0)
    {
        QStringList lines;
        for (qint32 h = parent == 0 ? tv.findItem(rt::TreeNavigation::Root, 0)
                                    : tv.findItem(rt::TreeNavigation::Child, parent);
             h != -1; h = tv.findItem(rt::TreeNavigation::Next, h)) {
            rt::TreeViewItem item;
            tv.getItem(h, item);
            lines << QString(depth * 2, u' ') + item.label + u'|' + item.data.toString() + u'|'
                         + QString::number(item.statePictureIndex) + (item.expanded ? QStringLiteral(" open") : QString());
            lines << tree(tv, h, depth + 1);
        }
        return lines;
    }

    // A click on the item's check box, as the mouse gives it.
    static void tick(host::u_qbv_tv &tv, const QString &code)
    {
        const qint32 handle = testing::treeItemOf(tv, code);
        ASSERT_NE(handle, -1) << code.toStdString();
        for (qint32 up = tv.findItem(rt::TreeNavigation::Parent, handle); up != -1;
             up = tv.findItem(rt::TreeNavigation::Parent, up))
            tv.expandItem(up);
        QWidget *viewport = qobject_cast<QAbstractItemView *>(tv.widget())->viewport();
        rt::testing::mouseClick(viewport, tv.statePictureRect(handle).center());
    }

    static QStringList users(const w_rights &w)
    {
        QStringList codes;
        for (long row = 1; row <= w.dw_yhlist.rowCount(); ++row)
            codes << w.dw_yhlist.getItemString(row, QStringLiteral("yhdm"));
        return codes;
    }

    QStringList rightsOf(int group) { return rows(QStringLiteral("SELECT cdx FROM yhzqx WHERE xtxh = 1 AND yhzxh = %1 ORDER BY cdx").arg(group)); }

    // Answers the next database-error dialog with OK, keeping its error text.
    void expectDatabaseError()
    {
        rt::testing::whenOpened(QStringLiteral("w_dberror"), [this](rt::Window &w) {
            dbErrors << rt::message().PowerObjectParm.isNull();
            w.close();
        });
    }

    testing::RightsMenu menu;
    QList<bool> dbErrors;
};

const QStringList kGroup1Tree = {
    "查询|m_cx|2 open", "  导出|CX_EXPORT|2", "  预检|m_cx1|1", "  留抢|m_cx3|1",
    "统计|m_tj|1",      "  人次|m_tj1|1",     "|m_blank|1",
};

// The tree is the menu in depth-first order: each item with its finer rights
// before its own items; separators and items without text are left out, a
// finer right of an item the menu does not have is never shown, and codes
// match exactly (M_CX1 is not m_cx1).
TEST_F(RightsEditor, TheTreeIsTheMenuWithTheCurrentGroupsRightsTicked)
{
    run({"INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'M_CX1')"});
    w_rights &w = open();
    EXPECT_EQ(w.title(), QStringLiteral("权限管理"));
    ASSERT_EQ(w.dw_yhzlist.rowCount(), 2) << "only the running system's groups";
    EXPECT_EQ(tree(w.tv_1), kGroup1Tree);
    EXPECT_EQ(users(w), (QStringList{"0001", "0003"})) << "group administrators first";
    for (host::u_ownbtn *b : {&w.cb_save1, &w.cb_save2, &w.cb_undo})
        EXPECT_FALSE(b->enabled()) << b->name().toStdString();
    rt::TreeViewItem item;
    w.tv_1.getItem(testing::treeItemOf(w.tv_1, QStringLiteral("CX_EXPORT")), item);
    EXPECT_EQ(item.pictureIndex, 3);
    w.tv_1.getItem(testing::treeItemOf(w.tv_1, QStringLiteral("m_cx1")), item);
    EXPECT_EQ(item.pictureIndex, 2);

    // The other group: its rights and members; nothing of system 2's group.
    w.dw_yhzlist.setRow(2);
    EXPECT_EQ(tree(w.tv_1), (QStringList{"查询|m_cx|1", "  导出|CX_EXPORT|1", "  预检|m_cx1|1", "  留抢|m_cx3|1",
                                         "统计|m_tj|2", "  人次|m_tj1|1", "|m_blank|1"}));
    EXPECT_EQ(users(w), (QStringList{"0003", "0002"}));
}

// A code holding a quote is compared as the value it is, and ticked.
// Without the group-save button, marking leaves out what is not granted,
// examining every level.
TEST_F(RightsEditor, MarkingComparesCodesAsValuesAndWithoutTheGroupSaveKeepsOnlyGrants)
{
    run({"INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_tj1', 'TJ''S', '引号')",
         "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'TJ''S')"});
    w_rights &w = open();
    EXPECT_EQ(tree(w.tv_1).mid(4, 3), (QStringList{"统计|m_tj|1", "  人次|m_tj1|1 open", "    引号|TJ'S|2"}));

    w.cb_save1.setVisible(false);
    w.dw_yhzlist_rowfocuschanged(1);
    EXPECT_EQ(tree(w.tv_1), (QStringList{"查询|m_cx|2 open", "  导出|CX_EXPORT|2"}))
        << "an item not granted goes with everything below it";
}

TEST_F(RightsEditor, SavingWritesTheTicksOfTheGroupAndUndoingRestoresTheStoredOnes)
{
    w_rights &w = open();
    tick(w.tv_1, QStringLiteral("m_cx3"));
    tick(w.tv_1, QStringLiteral("CX_EXPORT"));
    EXPECT_TRUE(w.cb_save2.enabled());
    EXPECT_TRUE(w.cb_undo.enabled());

    // No to the question: nothing is saved, the buttons stay.
    services.messageBox.answers = {2};
    rt::testing::click(w.cb_save2);
    EXPECT_EQ(takeShown(), QStringList{"确认|您确认要更改属于该用户组【系统管理员】的所有用户的权限吗？"});
    EXPECT_EQ(rightsOf(1), (QStringList{"CX_EXPORT", "m_cx"}));
    EXPECT_TRUE(w.cb_save2.enabled());

    services.messageBox.answers = {1};
    rt::testing::click(w.cb_save2);
    EXPECT_EQ(rightsOf(1), (QStringList{"m_cx", "m_cx3"}));
    EXPECT_EQ(rightsOf(2), QStringList{"m_tj"}) << "only the current group";
    EXPECT_EQ(rows("SELECT cdx FROM yhzqx WHERE xtxh = 2"), QStringList{"m_cx"});
    EXPECT_FALSE(w.cb_save2.enabled());
    EXPECT_EQ(tree(w.tv_1).mid(0, 4), (QStringList{"查询|m_cx|2 open", "  导出|CX_EXPORT|1", "  预检|m_cx1|1",
                                                   "  留抢|m_cx3|2"}));

    tick(w.tv_1, QStringLiteral("m_tj1"));
    rt::testing::click(w.cb_undo);
    EXPECT_EQ(tree(w.tv_1).mid(4, 2), (QStringList{"统计|m_tj|1 open", "  人次|m_tj1|1"}))
        << "the stored state again; the branch opened stays open";
    EXPECT_FALSE(w.cb_save2.enabled());
    EXPECT_FALSE(w.cb_undo.enabled());
    EXPECT_EQ(rightsOf(1), (QStringList{"m_cx", "m_cx3"}));
}

// A right that cannot be stored (a code longer than yhzqx.cdx holds) fails
// the whole save: the ticks written before it are rolled back with it.
TEST_F(RightsEditor, AFailingStatementRollsTheWholeRightsSaveBack)
{
    run({"INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_tj1', "
         "'A_CODE_OF_SIXTY_CHARACTERS_THAT_NO_RIGHTS_ROW_CAN_HOLD_012345', '太长')"});
    w_rights &w = open();
    tick(w.tv_1, QStringLiteral("m_cx1"));
    tick(w.tv_1, QStringLiteral("A_CODE_OF_SIXTY_CHARACTERS_THAT_NO_RIGHTS_ROW_CAN_HOLD_012345"));
    tick(w.tv_1, QStringLiteral("m_blank"));
    services.messageBox.answers = {1};
    expectDatabaseError();
    rt::testing::click(w.cb_save2);
    EXPECT_EQ(dbErrors, QList<bool>{false}) << "the database-error dialog, with its record";
    EXPECT_EQ(rightsOf(1), (QStringList{"CX_EXPORT", "m_cx"}));
    QStringList stored = kGroup1Tree;
    stored.insert(6, QStringLiteral("    太长|A_CODE_OF_SIXTY_CHARACTERS_THAT_NO_RIGHTS_ROW_CAN_HOLD_012345|1"));
    EXPECT_EQ(tree(w.tv_1), stored) << "the stored rights, shown again";
    EXPECT_FALSE(w.cb_save2.enabled());
}

TEST_F(RightsEditor, RightsWaitForTheirGroupToBeSaved)
{
    w_rights &w = open();
    rt::testing::click(w.cb_add1);
    ASSERT_EQ(w.dw_yhzlist.getRow(), 3);
    tick(w.tv_1, QStringLiteral("m_tj"));
    rt::testing::click(w.cb_save2);
    EXPECT_EQ(takeShown(), QStringList{"提示|\r\n该用户组尚未保存，请先保存用户组！"});
    EXPECT_TRUE(w.cb_save2.enabled()) << "the ticks wait";
    rt::testing::click(w.cb_add2);
    EXPECT_EQ(takeShown(), QStringList{"提示|\r\n该用户组尚未保存，请先保存用户组！"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM yhzqx"), QStringList{"4"});
}

// New groups are numbered as they are saved, above every number in use in
// any system and in rows left behind by groups deleted elsewhere: two
// groups added one after the other, and a group another editor saved
// meanwhile, never share a number, and no new group inherits old members.
TEST_F(RightsEditor, NewGroupsGetNumbersOfTheirOwnWhenSaved)
{
    run({"INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 6, 0)",
         "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 6, 'm_cx')"});
    w_rights &w = open();
    for (const char *name : {"夜班", "药房"}) {
        rt::testing::click(w.cb_add1);
        rt::testing::typeText(w.dw_yhzlist, QString::fromUtf8(name));
        w.dw_yhzlist.acceptText();
    }
    EXPECT_TRUE(w.cb_save1.enabled()) << "typing a name is a change";
    // Another editor saves a group while these wait.
    run({"INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 7, '别处', 2)"});
    rt::testing::click(w.cb_save1);
    EXPECT_TRUE(takeShown().isEmpty());
    EXPECT_EQ(rows("SELECT yhzxh, yhzmc, NVL(yhzdj, 0) FROM yhz WHERE xtxh = 1 ORDER BY yhzxh"),
              (QStringList{"1|系统管理员|1", "2|急诊医护|2", "7|别处|2", "8|夜班|0", "9|药房|0"}));
    EXPECT_FALSE(w.cb_save1.enabled());
    EXPECT_EQ(w.dw_yhzlist.describe(QStringLiteral("Evaluate('flag', 3)")), QStringLiteral("0"));
}

// Deleting a group takes its memberships and rights with it, and the
// accounts whose own group it was; nothing of the other system moves.
TEST_F(RightsEditor, DeletingAGroupDeletesItsMembershipsAndRights)
{
    // An account of the other system whose own group is nowhere: not this
    // editor's to clean up.
    run({"INSERT INTO yhb (xtxh, yhdm, yhm, yhzxh) VALUES (2, '0008', '他院用户', 9)"});
    w_rights &w = open();
    w.dw_yhzlist.setRow(2);
    services.messageBox.answers = {2};
    rt::testing::click(w.cb_delete1);
    EXPECT_EQ(takeShown(), QStringList{"确认|删除该用户组同时将会删除该用户组下的所有用户！\r\n您确认要删除该用户组吗？"});
    EXPECT_EQ(w.dw_yhzlist.rowCount(), 2);
    EXPECT_FALSE(w.cb_save1.enabled());

    services.messageBox.answers = {1};
    rt::testing::click(w.cb_delete1);
    EXPECT_EQ(w.dw_yhzlist.rowCount(), 1);
    EXPECT_TRUE(w.cb_save1.enabled());
    rt::testing::click(w.cb_save1);
    EXPECT_EQ(takeShown().size(), 1) << "only the question";
    EXPECT_EQ(rows("SELECT xtxh, yhzxh FROM yhz ORDER BY yhzxh"), (QStringList{"1|1", "2|3"}));
    EXPECT_EQ(rows("SELECT xtxh, yhdm, yhzxh FROM yhqx ORDER BY xtxh, yhzxh, yhdm"),
              (QStringList{"1|0001|1", "1|0003|1", "2|0002|3"}));
    EXPECT_EQ(rows("SELECT xtxh, yhzxh, cdx FROM yhzqx ORDER BY xtxh, cdx"),
              (QStringList{"1|1|CX_EXPORT", "1|1|m_cx", "2|3|m_cx"}));
    EXPECT_EQ(rows("SELECT xtxh, yhdm FROM yhb ORDER BY xtxh, yhdm"),
              (QStringList{"1|0001", "1|0003", "2|0002", "2|0008"}))
        << "0002's account of system 1 had the deleted group as its own; 0003's has none";
}

TEST_F(RightsEditor, ASaveTheDatabaseRefusesChangesNothingAndKeepsTheEdits)
{
    w_rights &w = open();
    rt::testing::click(w.cb_edit1);
    w.dw_yhzlist.setItem(1, QStringLiteral("yhzmc"), rt::Value(QString(60, QChar(0x7ec4))));   // 120 bytes
    w.dw_yhzlist.setRow(2);
    services.messageBox.answers = {1};
    rt::testing::click(w.cb_delete1);
    takeShown();
    rt::testing::click(w.cb_save1);
    const QStringList shown = takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("错误|用户组保存不成功！错误原因：ORA-12899"))) << shown[0].toStdString();
    EXPECT_EQ(rows("SELECT yhzxh, yhzmc FROM yhz WHERE xtxh = 1 ORDER BY yhzxh"),
              (QStringList{"1|系统管理员", "2|急诊医护"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM yhqx WHERE yhzxh = 2"), QStringList{"2"});
    EXPECT_TRUE(w.cb_save1.enabled());
    EXPECT_EQ(w.dw_yhzlist.deletedCount(), 1);

    // Put right, the same save goes through.
    w.dw_yhzlist.setItem(1, QStringLiteral("yhzmc"), rt::Value(QStringLiteral("管理员")));
    rt::testing::click(w.cb_save1);
    EXPECT_TRUE(takeShown().isEmpty());
    EXPECT_EQ(rows("SELECT yhzxh, yhzmc FROM yhz WHERE xtxh = 1"), QStringList{"1|管理员"});
}

TEST_F(RightsEditor, AGroupNeedsANameAndClosingAsksAboutUnsavedChanges)
{
    w_rights &w = open();
    rt::testing::click(w.cb_add1);
    rt::testing::click(w.cb_edit1);
    w.dw_yhzlist.setItem(1, QStringLiteral("yhzdj"), rt::Value(3));
    w.dw_yhzlist_edited();
    rt::testing::click(w.cb_save1);
    EXPECT_EQ(takeShown(), QStringList{"提示|请输入用户组名称！"});
    EXPECT_EQ(w.dw_yhzlist.getRow(), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM yhz WHERE xtxh = 1 AND yhzdj = 3"), QStringList{"0"});

    tick(w.tv_1, QStringLiteral("m_cx"));
    services.messageBox.answers = {2};
    EXPECT_EQ(w.close(), -1);
    EXPECT_EQ(takeShown(), QStringList{"确认|您对用户组管理所做的改动尚未保存！\r\n请问是否仍然要退出？"})
        << "one question, about the groups";
    w.dw_yhzlist.deleteRow(3);
    w.dw_yhzlist.resetUpdate();
    w.cb_save1.setEnabled(false);
    services.messageBox.answers = {2};
    EXPECT_EQ(w.close(), -1);
    EXPECT_EQ(takeShown(), QStringList{"确认|您对用户组权限管理所做的改动尚未保存！\r\n请问是否仍然要退出？"});
    services.messageBox.answers = {1};
    EXPECT_EQ(w.close(), 1);
}

// The user list opens the user dialog with its place below the list, the
// mode and its parts, and shows the group's members again afterwards on the
// user it answers; the dialog's exit changes nothing.
TEST_F(RightsEditor, TheUserListOpensTheUserDialogAndReadsItsAnswer)
{
    w_rights &w = open();
    struct Case
    {
        const char *name;
        std::function<void()> act;
        const char *parm;
        const char *during;   // a change the list shows only when it is read again
        const char *answer;   // nullptr: closed without an answer
        QStringList members;
        const char *current;
    };
    auto doubleClick = [&w](long row) {
        w.dw_yhlist.doubleClickAt(w.dw_yhlist.view()->cellRect(row, 2).center());
    };
    const Case cases[] = {
        {"add, saved", [&] { rt::testing::click(w.cb_add2); }, "2335^722^ADD^1",
         "INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 1, 0)", nullptr, {"0001", "0002", "0003"},
         "0001"},
        {"edit, left", [&] { doubleClick(2); }, "2335^722^RETRIEVE^0002^1",
         "DELETE FROM yhqx WHERE yhzxh = 1 AND yhdm = '0003'", "-1^", {"0001", "0002", "0003"}, "0001"},
        {"edit, answered", [&] { doubleClick(2); }, "2335^722^RETRIEVE^0002^1", nullptr, "1^0002", {"0001", "0002"},
         "0002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString parm;
        rt::testing::whenOpened(QStringLiteral("w_yhxx"), [&](rt::Window &dialog) {
            parm = rt::message().StringParm;
            if (c.during)
                run({QString::fromUtf8(c.during)});
            if (c.answer)
                dialog.closeWithReturn(QString::fromLatin1(c.answer));
            else
                dialog.close();
        });
        c.act();
        EXPECT_EQ(parm, QString::fromLatin1(c.parm));
        EXPECT_EQ(users(w), c.members);
        EXPECT_EQ(w.dw_yhlist.getItemString(w.dw_yhlist.getRow(), QStringLiteral("yhdm")), QString::fromLatin1(c.current));
    }
    // A double click on the headings opens nothing.
    bool opened = false;
    rt::testing::whenOpened(QStringLiteral("w_yhxx"), [&](rt::Window &dialog) {
        opened = true;
        dialog.close();
    });
    w.dw_yhlist.doubleClickAt(QPoint(w.dw_yhlist.view()->cellRect(1, 2).center().x(), 2));
    EXPECT_FALSE(opened);
    rt::testing::clearWhenOpened();
}

TEST_F(RightsEditor, AddingWithoutAGroupSaysSoAndAnEmptyListDoesNothing)
{
    run({"DELETE FROM yhz WHERE xtxh = 1"});
    w_rights &w = open();
    ASSERT_EQ(w.dw_yhzlist.rowCount(), 0);
    EXPECT_TRUE(tree(w.tv_1).isEmpty()) << "no group, no tree";
    rt::testing::click(w.cb_add2);
    EXPECT_EQ(takeShown(), QStringList{"提示|增加用户必须在指定用户组下！\r\n请您先选择用户组！"});
    rt::testing::click(w.cb_delete2);
    EXPECT_TRUE(takeShown().isEmpty());
    rt::testing::click(w.cb_2);
    EXPECT_EQ(takeShown(), QStringList{"提示|更新成功！"});
}

// Removing a member takes only this group's membership: his account and his
// other groups stay. The row leaves the list only when the database let it go.
TEST_F(RightsEditor, RemovingAMemberKeepsHisAccountAndOtherGroups)
{
    w_rights &w = open();
    w.dw_yhlist.setRow(2);
    ASSERT_EQ(w.dw_yhlist.getItemString(2, QStringLiteral("yhdm")), QStringLiteral("0003"));
    services.messageBox.answers = {2};
    rt::testing::click(w.cb_delete2);
    EXPECT_EQ(takeShown(), QStringList{"提示|您确确认要删除用户【李护士】吗？"});
    EXPECT_EQ(users(w), (QStringList{"0001", "0003"}));

    services.messageBox.answers = {1};
    rt::testing::click(w.cb_delete2);
    EXPECT_EQ(users(w), QStringList{"0001"});
    EXPECT_EQ(rows("SELECT yhzxh FROM yhqx WHERE xtxh = 1 AND yhdm = '0003'"), QStringList{"2"});
    EXPECT_EQ(rows("SELECT yhm, ksdm FROM yhb WHERE xtxh = 1 AND yhdm = '0003'"), QStringList{"李护士|JZWK"});

    // A removal the database refuses is shown and leaves the member listed.
    run({"DROP TABLE yhqx"});
    expectDatabaseError();
    services.messageBox.answers = {1};
    rt::testing::click(w.cb_delete2);
    EXPECT_EQ(dbErrors, QList<bool>{false});
    EXPECT_EQ(users(w), QStringList{"0001"});
}

// The input codes come from the names, for the running system's accounts
// only; a member without an account here is reported, and only a complete
// run says "更新成功！".
TEST_F(RightsEditor, BatchInputCodesUpdateThisSystemsAccountsAndReportEachFailure)
{
    w_rights &w = open();
    w.dw_yhzlist.setRow(2);
    rt::testing::click(w.cb_2);
    EXPECT_EQ(takeShown(), QStringList{"提示|更新成功！"});
    EXPECT_EQ(rows("SELECT xtxh, yhdm, srm FROM yhb ORDER BY xtxh, yhdm"),
              (QStringList{"1|0001|XTGLY", "1|0002|ZYS", "1|0003|LHS", "2|0002|OLD"}));

    run({"DELETE FROM yhb WHERE xtxh = 1 AND yhdm = '0002'", "UPDATE yhb SET srm = NULL WHERE yhdm = '0003'"});
    rt::testing::click(w.cb_2);
    EXPECT_EQ(takeShown(), QStringList{"错误|更新失败！"});
    EXPECT_EQ(rows("SELECT srm FROM yhb WHERE xtxh = 1 AND yhdm = '0003'"), QStringList{"LHS"})
        << "the other members are updated";

    run({"DROP TABLE yhb"});
    expectDatabaseError();
    rt::testing::click(w.cb_2);
    EXPECT_EQ(dbErrors, QList<bool>{false});
    EXPECT_TRUE(takeShown().isEmpty()) << "no success after a failure";
}

// The find button gives the user list to the grid's find dialog, by class
// name; without that dialog nothing opens and nothing is said.
TEST_F(RightsEditor, FindOpensTheGridsFindDialogOnTheUserList)
{
    w_rights &w = open();
    w.dw_yhzlist.setFocus();
    if (rt::WindowRegistry::instance().contains(QStringLiteral("w_find"))) {
        rt::PowerObject *given = nullptr;
        rt::testing::whenOpened(QStringLiteral("w_find"), [&](rt::Window &dialog) {
            given = rt::message().PowerObjectParm.object();
            dialog.close();
        });
        rt::testing::click(w.cb_find);
        EXPECT_EQ(given, &w.dw_yhlist);
    } else {
        rt::testing::click(w.cb_find);
        EXPECT_TRUE(takeShown().isEmpty());
    }
    EXPECT_EQ(w.idw_active(), &w.dw_yhlist);
}

} // namespace
} // namespace zivuz
