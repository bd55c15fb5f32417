/*
 * Lays out the window's three panels, connects their events and carries out the work on the group
 * list. Opening runs from kfx_preopen(), which takes the menu, to open(), whose retrieve of the
 * groups makes a row current; that row change then loads the group's rights and users and rebuilds
 * the tree. Edits and deletions stay in dw_yhzlist until cb_save1_clicked() passes them to
 * saveGroups(), which writes them in a single transaction. The enabled state of cb_save1 and
 * cb_save2 doubles as the record of unsaved changes, and closequery() relies on it.
 */
#include "zivuz/rights/w_rights.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

namespace {

// Constructed during static initialisation, so the name is known before a caller opens the window
// by it.
const rt::WindowClass<w_rights> registered(QStringLiteral("w_rights"));

// Shared by both lists and the tree so that they line up. They end at 352 + 1472 = 1824, inside
// the group boxes, which end at 4 + 1840 = 1844.
constexpr int kListY = 352;
constexpr int kListHeight = 1472;

} // namespace

w_rights::w_rights()
{
    declareClass(QStringLiteral("w_rights"));
    setTitle(QStringLiteral("权限管理"));
    move(5, 248);
    resize(3666, 1940);
    createControls();
    wireScripts();
    event(QStringLiteral("open"), &w_rights::open);
    event(QStringLiteral("closequery"), &w_rights::closequery);
}

void w_rights::createControls()
{
    // This control and dw_yhzqx lie over the area of tv_1, but open() hides both: they hold rows
    // and are not for the user to see.
    host::place(dw_qxmx, QStringLiteral("dw_qxmx"), 1742, 1440, 494, 352);
    dw_qxmx.setDataObject(QStringLiteral("d_qxmx"));
    addControl(dw_qxmx);
    createButtons();
    host::place(dw_yhzqx, QStringLiteral("dw_yhzqx"), 1189, 1440, 494, 352);
    dw_yhzqx.setDataObject(QStringLiteral("d_yhzqx"));
    addControl(dw_yhzqx);
    host::place(dw_yhzlist, QStringLiteral("dw_yhzlist"), 23, kListY, 914, kListHeight);
    dw_yhzlist.setDataObject(QStringLiteral("d_yhzlist"));
    dw_yhzlist.setTag(QStringLiteral("NOZOOM"));
    addControl(dw_yhzlist);
    host::place(dw_yhlist, QStringLiteral("dw_yhlist"), 2295, kListY, 1330, kListHeight);
    dw_yhlist.setDataObject(QStringLiteral("d_yhlist"));
    dw_yhlist.setTag(QStringLiteral("NOZOOM"));
    addControl(dw_yhlist);
    host::place(gb_yhzgl, QStringLiteral("gb_yhzgl"), 9, 4, 942, 1840);
    gb_yhzgl.setText(QStringLiteral("用户组"));
    addControl(gb_yhzgl);
    host::place(tv_1, QStringLiteral("tv_1"), 960, kListY, 1298, kListHeight);
    tv_1.setTag(QStringLiteral("NOZOOM"));
    // The order decides the picture indexes of the tree items: m_cx1, an item of the menu, carries
    // 2 and the finer right CX_EXPORT carries 3. A picture added ahead of these would shift them.
    for (const char *picture : {"SetDefaultClass!", "Menu5!", "Custom026!"})
        tv_1.of_addpicture(QString::fromLatin1(picture));
    addControl(tv_1);
    host::place(gb_yhzqxgl, QStringLiteral("gb_yhzqxgl"), 951, 4, 1321, 1840);
    gb_yhzqxgl.setText(QStringLiteral("用户组权限"));
    addControl(gb_yhzqxgl);
    host::place(gb_yhgl, QStringLiteral("gb_yhgl"), 2281, 4, 1358, 1840);
    gb_yhgl.setText(QStringLiteral("用户"));
    addControl(gb_yhgl);
    for (rt::GroupBox *box : {&gb_yhzgl, &gb_yhzqxgl, &gb_yhgl}) {
        box->setFont(QStringLiteral("宋体"), 9);
        // Painted solid in the window's colour, a box stays behind the
        // controls it frames whatever their creation order.
        box->widget()->lower();
    }
}

void w_rights::createButtons()
{
    struct Button
    {
        // A reference, so that the loop below places and adds the window's own member and not a
        // copy.
        host::u_ownbtn &button;
        int x, y;
        const char *text;
        const char *picture;
    };
    // The picture text holds an icon path and a hint, parted by '&'. In a caption, '&' marks the
    // letter used with ALT.
    const Button buttons[] = {
        {cb_2, 2798, 188, "批量输入码", "pic\\ico\\change.ico&批量更新用户输入码"},
        {cb_exit2, 3186, 60, "退出", "pic\\ico\\exit.ico&退出操作员定义及授权（快捷键：ESC）"},
        {cb_add1, 110, 60, "增加", "pic\\ico\\new.ico&增加新的用户组"},
        {cb_add2, 2409, 60, "增加", "pic\\ico\\new.ico&增加新的用户"},
        {cb_edit1, 110, 188, "修改", "pic\\ico\\change.ico&修改已有的用户组"},
        {cb_save1, 521, 188, "保存", "pic\\ico\\save.ico&保存对用户组所做的修改"},
        {cb_delete2, 2798, 60, "删除", "pic\\ico\\recycle.ico&删除不再使用的用户"},
        {cb_delete1, 521, 60, "删除", "pic\\ico\\recycle.ico&删除不再使用的用户组"},
        {cb_find, 2409, 188, "查找(&F)", "pic\\ico\\find.ico&查找指定的用户（快捷键：ALT+F）"},
        {cb_help, 1842, 60, "帮助(&H)", "pic\\ico\\help.ico&打开帮助说明（快捷键：ALT+H）"},
        {cb_save2, 1065, 60, "保存", "pic\\ico\\save.ico&保存对用户组权限所做的修改"},
        {cb_undo, 1065, 188, "取消(&U)", "pic\\ico\\undo.ico&取消对用户组权限所做的改变（快捷键：ALT+U）"},
        {cb_exit, 1842, 188, "退出", "pic\\ico\\exit.ico&退出操作员定义及授权（快捷键：ESC）"},
    };
    for (const Button &b : buttons) {
        // The captions and hints contain Chinese text, so they have to be read as UTF-8;
        // fromLatin1 would garble them.
        host::placeButton(b.button, b.x, b.y, QString::fromUtf8(b.text), QString::fromUtf8(b.picture));
        addControl(b.button);
    }
    // Both exit buttons close the window, so ESC has the same result whichever of them takes it.
    cb_exit.setCancel(true);
    cb_exit2.setCancel(true);
}

void w_rights::wireScripts()
{
    dw_yhzlist.extendScript(QStringLiteral("rowfocuschanged"), [this](const rt::ValueList &a) {
        return rt::Value(dw_yhzlist_rowfocuschanged(a.value(0).toLong()));
    });
    // editchanged comes while the user types and itemchanged when a value is entered, so the save
    // button reacts to the first keystroke as well as to a finished entry.
    for (const char *edited : {"editchanged", "itemchanged"}) {
        dw_yhzlist.extendScript(QString::fromLatin1(edited), [this](const rt::ValueList &) {
            return rt::Value(dw_yhzlist_edited());
        });
    }
    host::scriptClick(cb_add1, [this] { cb_add1_clicked(); });
    host::scriptClick(cb_edit1, [this] { cb_edit1_clicked(); });
    host::scriptClick(cb_delete1, [this] { cb_delete1_clicked(); });
    host::scriptClick(cb_save1, [this] { cb_save1_clicked(); });
    host::scriptClick(cb_exit, [this] { close(); });
    host::scriptClick(cb_exit2, [this] { close(); });

    tv_1.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &a) {
        return rt::Value(tv_1_clicked(a.value(0).toLong()));
    });
    host::scriptClick(cb_save2, [this] { cb_save2_clicked(); });
    host::scriptClick(cb_undo, [this] { cb_undo_clicked(); });

    host::scriptClick(cb_add2, [this] { cb_add2_clicked(); });
    // The row is the third argument of doubleclicked, after the x and y of the pointer, hence
    // a.value(2).
    dw_yhlist.extendScript(QStringLiteral("doubleclicked"), [this](const rt::ValueList &a) {
        return rt::Value(dw_yhlist_doubleclicked(a.value(2).toLong()));
    });
    host::scriptClick(cb_delete2, [this] { cb_delete2_clicked(); });
    host::scriptClick(cb_find, [this] { cb_find_clicked(); });
    host::scriptClick(cb_2, [this] { cb_2_clicked(); });
}

void w_rights::kfx_preopen()
{
    w_base::kfx_preopen();
    // The window does not own the menu; the QPointer turns null if the menu is destroyed first. It
    // has to be set before the groups are retrieved, because the row change builds the tree from
    // it.
    im_main = rt::message().PowerObjectParm.object<rt::Menu>();
    dw_qxmx.setTransObject(&host::sqlca);
    dw_qxmx.retrieve({rt::Value(login.xtxh)});
}

void w_rights::open()
{
    dw_qxmx.setVisible(false);
    dw_yhzqx.setVisible(false);
    // All three need their transaction before the retrieve at the end: the row change it sets off
    // reads dw_yhzqx and dw_yhlist at once.
    dw_yhzlist.of_settransobject(host::sqlca);
    dw_yhlist.of_settransobject(host::sqlca);
    dw_yhzqx.setTransObject(&host::sqlca);
    setBackColor(host::gl_wincolor);
    for (rt::GroupBox *box : {&gb_yhzgl, &gb_yhzqxgl, &gb_yhgl})
        box->setBackColor(backColor());
    // Disabled means nothing to save. closequery() reads this state, so a button left enabled here
    // would raise its question on an untouched window.
    for (host::u_ownbtn *button : {&cb_save1, &cb_save2, &cb_undo})
        button->setEnabled(false);
    highlightCurrentRow(dw_yhzlist);
    highlightCurrentRow(dw_yhlist);
    // The first row becomes current and the group change loads it.
    dw_yhzlist.retrieve({rt::Value(login.xtxh)});
    dw_yhlist.setFocus();
}

// The current row stands out in the edit colours of the host; the list's own
// row colouring gives way to it.
void w_rights::highlightCurrentRow(host::u_qbv_dw &grid)
{
    grid.setRedraw(false);
    const int columns = grid.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    // The first part is the plain colour, the second an expression worked out for each row:
    // gl_editcolor2 where the row is the current one, gl_editcolor1 elsewhere.
    const dw::Property colour{QString::number(host::gl_editcolor1),
                              QStringLiteral("if(currentrow() = getrow(), %1, %2)")
                                  .arg(host::gl_editcolor2)
                                  .arg(host::gl_editcolor1)};
    for (int n = 1; n <= columns; ++n) {
        const QString column = grid.columnName(n);
        // Mode 0 makes the background opaque; a transparent column would not show the colour set
        // next.
        grid.setProperty(column + QStringLiteral(".Background.Mode"), dw::Property{QStringLiteral("0"), {}});
        grid.setProperty(column + QStringLiteral(".Background.Color"), colour);
    }
    grid.setRedraw(true);
}

// Returning 1 keeps the window open and 0 lets it close. With both kinds of change pending, only
// the groups are asked about, so the user gets one question.
qint32 w_rights::closequery()
{
    QString ls_text;
    if (cb_save1.enabled())
        ls_text = QStringLiteral("您对用户组管理所做的改动尚未保存！");
    else if (cb_save2.enabled())
        ls_text = QStringLiteral("您对用户组权限管理所做的改动尚未保存！");
    if (ls_text.isEmpty())
        return 0;
    return host::msg(QStringLiteral("确认"), ls_text + QStringLiteral("\r\n请问是否仍然要退出？"), 2, 2, 2) == 2 ? 1 : 0;
}

// --- The group list -----------------------------------------------------------

rt::Value w_rights::currentGroup() const
{
    const long row = dw_yhzlist.getRow();
    if (row < 1)
        return rt::Value();
    return dw_yhzlist.getItem(row, QStringLiteral("yhzxh"));
}

// Ignores the row it is given and works from getRow(), so it can also be called directly to reload
// the current group. With no groups it returns before touching the tree or the user list.
qint32 w_rights::dw_yhzlist_rowfocuschanged(qint32)
{
    if (dw_yhzlist.rowCount() == 0)
        return 0;
    // Comes before the tree is rebuilt, since wf_set_rights() ticks the items from the rows of
    // dw_yhzqx.
    retrieveGroup(currentGroup());
    tv_1.setRedraw(false);
    // Looks up the first root afresh after each deletion, as the handle just deleted can no longer
    // lead to the next one; -1 means the tree is empty.
    for (qint32 root = tv_1.findItem(rt::TreeNavigation::Root, 0); root != -1;
         root = tv_1.findItem(rt::TreeNavigation::Root, 0))
        tv_1.deleteItem(root);
    // The items must exist before wf_set_rights() can tick them.
    wf_set_treeview(im_main, 0);
    wf_set_rights(0);
    tv_1.setRedraw(true);
    return 0;
}

void w_rights::retrieveGroup(const rt::Value &group)
{
    dw_yhzqx.retrieve({rt::Value(login.xtxh), group});
    dw_yhlist.retrieve({rt::Value(login.xtxh), group});
}

qint32 w_rights::dw_yhzlist_edited()
{
    // acceptText() returns -1 when the entry fails validation; the save button then keeps its
    // state.
    if (dw_yhzlist.acceptText() != -1)
        cb_save1.setEnabled(true);
    return 0;
}

// A new group gets its number when the groups are saved, inside that
// transaction: numbers handed out here, before anything is stored, were
// shared by two groups added one after the other, or from two editors.
void w_rights::cb_add1_clicked()
{
    // insertRow(0) appends the row at the end and returns its number. The save button is left
    // alone here; typing a name enables it through dw_yhzlist_edited().
    const long row = dw_yhzlist.insertRow(0);
    dw_yhzlist.setItem(row, QStringLiteral("xtxh"), rt::Value(login.xtxh));
    // Stays 1 from adding or editing until cb_save1_clicked() sets it back to 0.
    dw_yhzlist.setItem(row, QStringLiteral("flag"), rt::Value(qint32(1)));
    dw_yhzlist.setFocus();
    dw_yhzlist.scrollToRow(row);
    dw_yhzlist.setColumn(QStringLiteral("yhzmc"));
}

void w_rights::cb_edit1_clicked()
{
    for (long row = 1; row <= dw_yhzlist.rowCount(); ++row)
        dw_yhzlist.setItem(row, QStringLiteral("flag"), rt::Value(qint32(1)));
    dw_yhzlist.setFocus();
    dw_yhzlist.scrollToRow(dw_yhzlist.getRow());
    dw_yhzlist.setColumn(QStringLiteral("yhzmc"));
}

void w_rights::cb_delete1_clicked()
{
    const long row = dw_yhzlist.getRow();
    if (row < 1)
        return;
    if (host::msg(QStringLiteral("确认"),
                  QStringLiteral("删除该用户组同时将会删除该用户组下的所有用户！\r\n您确认要删除该用户组吗？"), 2, 2, 2)
        == 2)
        return;
    // Only moves the row to the Delete buffer. The database is unchanged until the save, which
    // finds the group's number there.
    dw_yhzlist.deleteRow(row);
    // The group that moves up becomes current, or the new last one: deleting row 1 of 3 gives
    // min(1, 2) = 1, deleting row 3 of 3 gives min(3, 2) = 2.
    dw_yhzlist.scrollToRow(std::min(row, dw_yhzlist.rowCount()));
    cb_save1.setEnabled(true);
}

void w_rights::cb_save1_clicked()
{
    for (long row = 1; row <= dw_yhzlist.rowCount(); ++row) {
        if (dw_yhzlist.getItemString(row, QStringLiteral("yhzmc")).isEmpty()) {
            host::msg(QStringLiteral("提示"), QStringLiteral("请输入用户组名称！"), 2, 1, 1);
            dw_yhzlist.setFocus();
            dw_yhzlist.scrollToRow(row);
            dw_yhzlist.setColumn(QStringLiteral("yhzmc"));
            return;
        }
        dw_yhzlist.setItem(row, QStringLiteral("flag"), rt::Value(qint32(0)));
    }
    QString ls_error;
    if (!saveGroups(ls_error)) {
        // Undoes the statements that had succeeded and releases the table lock, so other editors
        // are not held up while the message is open.
        host::sqlca.rollback();
        host::msg(QStringLiteral("错误"), QStringLiteral("用户组保存不成功！错误原因：") + ls_error, 1, 1, 1);
        return;
    }
    // The update left the row states as they were, so they are cleared here, after the commit.
    // Clearing them earlier would leave a failed save with nothing to send again.
    dw_yhzlist.resetUpdate();
    cb_save1.setEnabled(false);
}

// The groups' changes as one unit on sqlca: the table lock, the numbers of
// new groups, the list's rows, the memberships and rights of deleted groups,
// the accounts left without their group, the commit. False with the
// database's text at the first failure; the list keeps its changes.
bool w_rights::saveGroups(QString &errorText)
{
    // Copies the text at once, before the caller's rollback can replace it.
    const auto failed = [&errorText] {
        errorText = host::sqlca.sqlErrText();
        return false;
    };
    // Held until commit or rollback. No other session can add a group in between, so the number
    // read next stays free.
    if (host::sqlca.execute(QStringLiteral("LOCK TABLE yhz IN EXCLUSIVE MODE")) != 0)
        return failed();
    // Above every number in use, also those that rows of a group deleted
    // elsewhere still carry, so a new group never takes over their members
    // or rights.
    qint64 ll_next = 0;
    // Not limited to one system, so numbers are unique across systems. If 7 is the highest in the
    // three tables, ll_next is 8; with all of them empty, NVL makes it 1.
    if (host::sqlca.selectInto(QStringLiteral("SELECT NVL(MAX(yhzxh), 0) + 1 INTO :ll_next FROM "
                                              "(SELECT yhzxh FROM yhz UNION ALL SELECT yhzxh FROM yhqx "
                                              "UNION ALL SELECT yhzxh FROM yhzqx)"),
                               {&ll_next})
        != 0)
        return failed();
    numberNewGroups(ll_next);
    if (!deleteMembershipsAndRights())
        return failed();
    // The false keeps the row states and the Delete buffer, so that a save that fails here or
    // later can be repeated.
    if (dw_yhzlist.update(true, false) != 1)
        return failed();
    // Has to follow the update, as NOT EXISTS must see the groups already gone. Accounts whose
    // yhzxh is 0 or null do not meet the condition and stay.
    if (host::sqlca.execute(QStringLiteral("DELETE FROM yhb WHERE xtxh = :xtxh AND yhzxh <> 0 AND NOT EXISTS "
                                           "(SELECT 1 FROM yhz WHERE yhz.xtxh = yhb.xtxh AND yhz.yhzxh = yhb.yhzxh)"),
                            {login.xtxh})
        != 0)
        return failed();
    if (host::sqlca.commit() != 0)
        return failed();
    return true;
}

void w_rights::numberNewGroups(qint64 first)
{
    for (long row = 1; row <= dw_yhzlist.rowCount(); ++row) {
        const dw::ItemStatus status = dw_yhzlist.getItemStatus(row, 0);
        // A repeated save finds these rows still new and numbers them again from a fresh maximum.
        // With first = 8, two new groups get 8 and 9.
        if (status == dw::ItemStatus::New || status == dw::ItemStatus::NewModified)
            dw_yhzlist.setItem(row, QStringLiteral("yhzxh"), rt::Value(first++));
    }
}

// A deleted group takes its members and rights with it; left behind they
// would pass to whatever group took its number.
bool w_rights::deleteMembershipsAndRights()
{
    for (long row = 1; row <= dw_yhzlist.deletedCount(); ++row) {
        // The last argument asks for the original value, the number under which the database knows
        // the group. A null one has no stored memberships or rights to delete.
        const rt::Value group = dw_yhzlist.getItem(row, QStringLiteral("yhzxh"), dw::Buffer::Delete, true);
        if (group.isNull())
            continue;
        // If the first statement fails, || skips the second, so sqlca still holds the error that
        // saveGroups() reports.
        if (host::sqlca.execute(QStringLiteral("DELETE FROM yhqx WHERE xtxh = :xtxh AND yhzxh = :yhzxh"),
                                {login.xtxh, group})
                != 0
            || host::sqlca.execute(QStringLiteral("DELETE FROM yhzqx WHERE xtxh = :xtxh AND yhzxh = :yhzxh"),
                                   {login.xtxh, group})
                   != 0)
            return false;
    }
    return true;
}

} // namespace zivuz
