#include "zivuz/rights/w_rights.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/rights/databaseerror.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

namespace {

const QString kUserDialog = QStringLiteral("w_yhxx");

} // namespace

void w_rights::cb_add2_clicked()
{
    if (dw_yhzlist.getRow() < 1) {
        host::msg(QStringLiteral("提示"), QStringLiteral("增加用户必须在指定用户组下！\r\n请您先选择用户组！"), 2, 1, 1);
        return;
    }
    const rt::Value group = currentGroup();
    if (!savedGroupOrSay(group))
        return;
    openUserDialog(QStringLiteral("ADD^") + QString::number(group.toLongLong()), true);
}

qint32 w_rights::dw_yhlist_doubleclicked(qint32 row)
{
    if (row < 1)
        return 0;
    const QString ls_yhdm = dw_yhlist.getItemString(row, QStringLiteral("YHDM"));
    openUserDialog(QStringLiteral("RETRIEVE^") + ls_yhdm + u'^' + QString::number(currentGroup().toLongLong()), false);
    return 0;
}

// Opens the user dialog at its place below the list with the mode and its
// parts, then shows the group's members again on the user the dialog
// answered; its exit button (-1) changes nothing.
void w_rights::openUserDialog(const QString &parm, bool suspendDrawing)
{
    const rt::Value group = currentGroup();
    const QString ls_parm = QStringLiteral("%1^%2^").arg(dw_yhlist.x() + 40).arg(dw_yhlist.y() + 370) + parm;
    rt::openWindow(kUserDialog, rt::OpenParm(ls_parm), this);
    const host::n_tpn_publicfunction inv_function;
    const QString ls_answer = rt::message().StringParm;
    if (inv_function.uf_getparameter(ls_answer, 1, QStringLiteral("^")).toInt() == -1)
        return;
    if (suspendDrawing)
        dw_yhlist.setRedraw(false);
    dw_yhlist.setFocus();
    dw_yhlist.retrieve({rt::Value(login.xtxh), group});
    wf_finduser(inv_function.uf_getparameter(ls_answer, 2, QStringLiteral("^")));
    if (suspendDrawing)
        dw_yhlist.setRedraw(true);
}

void w_rights::wf_finduser(const QString &userCode)
{
    for (long row = 1; row <= dw_yhlist.rowCount(); ++row) {
        if (!userCode.isEmpty() && dw_yhlist.getItemString(row, QStringLiteral("yhdm")) == userCode) {
            dw_yhlist.scrollToRow(row);
            return;
        }
    }
}

// Only the membership goes: the account, with its password and department,
// stays, and so do the user's other groups. The row leaves the list only
// once the database has let it go.
void w_rights::cb_delete2_clicked()
{
    const long row = dw_yhlist.getRow();
    if (row < 1)
        return;
    const rt::Value group = dw_yhlist.getItem(row, QStringLiteral("yhzxh"));
    const QString ls_yhdm = dw_yhlist.getItemString(row, QStringLiteral("yhdm"));
    const QString ls_yhm = dw_yhlist.getItemString(row, QStringLiteral("yhm"));
    if (host::msg(QStringLiteral("提示"), QStringLiteral("您确确认要删除用户【") + ls_yhm + QStringLiteral("】吗？"), 2, 2, 2)
        == 2)
        return;
    if (host::sqlca2.execute(QStringLiteral("DELETE FROM yhqx WHERE xtxh = :xtxh AND yhzxh = :yhzxh AND yhdm = :yhdm"),
                             {login.xtxh, group, ls_yhdm})
            != 0
        || host::sqlca2.commit() != 0) {
        showDatabaseError(host::sqlca2, &dw_yhlist, QStringLiteral("删除用户不成功！"));
        return;
    }
    dw_yhlist.deleteRow(row);
}

void w_rights::cb_find_clicked()
{
    dw_yhlist.setFocus();
    // The find dialog of the grid, by class name: without it the grid does
    // nothing, as for any dialog it lacks.
    if (host::u_qbv_dw *grid = idw_active())
        grid->kfx_finddlg();
}

// The input code of every member from his name, on the accounts of the
// running system, as one transaction: a database error undoes all of it and
// is shown. Each member without an account here gets "更新失败！" once the
// rest is committed (no message waits while the write is pending), and the
// success notice comes only when every member was updated.
void w_rights::cb_2_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    int li_failed = 0;
    for (long row = 1; row <= dw_yhlist.rowCount(); ++row) {
        const QString ls_yhdm = dw_yhlist.getItemString(row, QStringLiteral("yhdm"));
        const QString ls_srm = inv_function.uf_word_to_srm(dw_yhlist.getItemString(row, QStringLiteral("yhm")),
                                                           QStringLiteral("PY"));
        if (host::sqlca2.execute(QStringLiteral("UPDATE yhb SET srm = :srm WHERE xtxh = :xtxh AND yhdm = :yhdm"),
                                 {ls_srm, login.xtxh, ls_yhdm})
            != 0) {
            showDatabaseError(host::sqlca2, &dw_yhlist, QStringLiteral("更新失败！"));
            return;
        }
        if (host::sqlca2.sqlNRows() == 0)
            ++li_failed;
    }
    if (host::sqlca2.commit() != 0) {
        showDatabaseError(host::sqlca2, &dw_yhlist, QStringLiteral("更新失败！"));
        return;
    }
    for (int i = 0; i < li_failed; ++i)
        host::msg(QStringLiteral("错误"), QStringLiteral("更新失败！"), 1, 1, 1);
    if (li_failed == 0)
        host::msg(QStringLiteral("提示"), QStringLiteral("更新成功！"), 2, 1, 1);
}

} // namespace zivuz
