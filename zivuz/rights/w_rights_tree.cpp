#include "zivuz/rights/w_rights.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/text.h"
#include "zivuz/rights/databaseerror.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

namespace {

constexpr int kMenuPicture = 2;
constexpr int kFinerRightPicture = 3;
constexpr int kNotGranted = 1;
constexpr int kGranted = 2;

// The first item below the parent (0: the top level), or -1.
qint32 firstBelow(const rt::TreeView &tree, qint32 parent)
{
    return parent == 0 ? tree.findItem(rt::TreeNavigation::Root, 0) : tree.findItem(rt::TreeNavigation::Child, parent);
}

rt::TreeViewItem treeItem(const QString &label, const QString &code, int picture)
{
    rt::TreeViewItem item;
    item.label = label;
    item.data = rt::Value(code);
    item.pictureIndex = picture;
    item.selectedPictureIndex = picture;
    item.statePictureIndex = kNotGranted;
    return item;
}

} // namespace

void w_rights::wf_set_treeview(rt::Menu *menu, qint32 parent_handle)
{
    if (!menu)
        return;
    for (rt::Menu *entry : menu->items()) {
        // A separator and an item without text stand for no right.
        if (entry->text().isNull())
            continue;
        const QString ls_text = rt::text::trim(entry->text());
        if (ls_text == QLatin1String("-"))
            continue;
        const QString ls_code = entry->className();
        const qint32 ll_handle = tv_1.insertItemLast(parent_handle, treeItem(ls_text, ls_code, kMenuPicture));
        for (long row = 1; row <= dw_qxmx.rowCount(); ++row) {
            if (dw_qxmx.getItemString(row, QStringLiteral("cdx")) != ls_code)
                continue;
            tv_1.insertItemLast(ll_handle, treeItem(dw_qxmx.getItemString(row, QStringLiteral("qxmc")),
                                                    dw_qxmx.getItemString(row, QStringLiteral("qxdm")),
                                                    kFinerRightPicture));
        }
        wf_set_treeview(entry, ll_handle);
    }
}

void w_rights::wf_set_rights(qint32 parent_handle)
{
    qint32 ll_handle = firstBelow(tv_1, parent_handle);
    while (ll_handle != -1) {
        rt::TreeViewItem item;
        tv_1.getItem(ll_handle, item);
        const QString ls_code = item.data.isNull() ? QString() : item.data.toString();
        // The code is compared as a value: one holding a quote is a code
        // like any other, not a broken expression.
        bool lb_granted = false;
        for (long row = 1; row <= dw_yhzqx.rowCount() && !lb_granted; ++row)
            lb_granted = dw_yhzqx.getItemString(row, QStringLiteral("cdx")) == ls_code;
        const qint32 ll_next = tv_1.findItem(rt::TreeNavigation::Next, ll_handle);
        bool lb_removed = false;
        if (lb_granted) {
            item.statePictureIndex = kGranted;
            if (const qint32 parent = tv_1.findItem(rt::TreeNavigation::Parent, ll_handle); parent != -1)
                tv_1.expandItem(parent);
        } else if (cb_save1.visible()) {
            item.statePictureIndex = kNotGranted;
        } else {
            tv_1.deleteItem(ll_handle);
            lb_removed = true;
        }
        if (!lb_removed) {
            tv_1.setItem(ll_handle, item);
            wf_set_rights(ll_handle);
        }
        ll_handle = ll_next;
    }
}

qint32 w_rights::tv_1_clicked(qint32)
{
    if (!tv_1.ib_stateclick)
        return 0;
    if (cb_save2.visible())
        cb_save2.setEnabled(true);
    if (cb_undo.visible())
        cb_undo.setEnabled(true);
    return 0;
}

// The rights save as one transaction on sqlca2: a statement that fails
// rolls all of it back and is shown, instead of leaving the levels that
// happened to be committed before it.
void w_rights::cb_save2_clicked()
{
    const rt::PointerScope hourglass;
    if (dw_yhzlist.rowCount() > 0) {
        const rt::Value group = currentGroup();
        if (!savedGroupOrSay(group))
            return;
        const QString ls_name = dw_yhzlist.getItemString(dw_yhzlist.getRow(), QStringLiteral("yhzmc"));
        if (host::msg(QStringLiteral("确认"),
                      QStringLiteral("您确认要更改属于该用户组【") + ls_name + QStringLiteral("】的所有用户的权限吗？"),
                      2, 2, 2)
            == 2)
            return;
        if (!wf_save_rights(qint32(group.toLong()), 0) || host::sqlca2.commit() != 0)
            showDatabaseError(host::sqlca2, &tv_1, QStringLiteral("保存权限发生错误！"));
    }
    dw_yhzlist.triggerEvent(QStringLiteral("rowfocuschanged"), {rt::Value(qint32(dw_yhzlist.getRow()))});
    cb_save2.setEnabled(false);
    cb_undo.setEnabled(false);
}

// Rights go to a group only once it is stored: until then it has no number,
// and a number the database does not hold belongs to no group.
bool w_rights::savedGroupOrSay(const rt::Value &group)
{
    if (!group.isNull()) {
        qint64 ll_count = 0;
        if (host::sqlca2.selectInto(
                QStringLiteral("SELECT COUNT(*) INTO :ll_count FROM yhz WHERE xtxh = :xtxh AND yhzxh = :yhzxh"),
                {&ll_count}, {login.xtxh, group})
            != 0) {
            showDatabaseError(host::sqlca2, &dw_yhzlist, QStringLiteral("保存权限发生错误！"));
            return false;
        }
        if (ll_count > 0)
            return true;
    }
    host::msg(QStringLiteral("提示"), QStringLiteral("\r\n该用户组尚未保存，请先保存用户组！"), 2, 1, 1);
    return false;
}

bool w_rights::wf_save_rights(qint32 a_group_xh, qint32 parent_handle)
{
    for (qint32 ll_handle = firstBelow(tv_1, parent_handle); ll_handle != -1;
         ll_handle = tv_1.findItem(rt::TreeNavigation::Next, ll_handle)) {
        rt::TreeViewItem item;
        tv_1.getItem(ll_handle, item);
        const QString ls_code = item.data.isNull() ? QString() : item.data.toString();
        if (item.statePictureIndex == kGranted) {
            qint64 ll_count = 0;
            if (host::sqlca2.selectInto(QStringLiteral("SELECT COUNT(*) INTO :ll_count FROM yhzqx "
                                                       "WHERE xtxh = :xtxh AND yhzxh = :yhzxh AND cdx = :cdx"),
                                        {&ll_count}, {login.xtxh, a_group_xh, ls_code})
                != 0)
                return false;
            if (ll_count == 0
                && host::sqlca2.execute(
                       QStringLiteral("INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (:xtxh, :yhzxh, :cdx)"),
                       {login.xtxh, a_group_xh, ls_code})
                       != 0)
                return false;
        } else if (host::sqlca2.execute(
                       QStringLiteral("DELETE FROM yhzqx WHERE xtxh = :xtxh AND yhzxh = :yhzxh AND cdx = :cdx"),
                       {login.xtxh, a_group_xh, ls_code})
                   != 0) {
            return false;
        }
        if (!wf_save_rights(a_group_xh, ll_handle))
            return false;
    }
    return true;
}

void w_rights::cb_undo_clicked()
{
    const long row = dw_yhzlist.getRow();
    dw_yhzqx.retrieve({rt::Value(login.xtxh), row < 1 ? rt::Value() : dw_yhzlist.getItem(row, QStringLiteral("YHZXH"))});
    wf_set_rights(0);
    cb_undo.setEnabled(false);
    cb_save2.setEnabled(false);
}

} // namespace zivuz
