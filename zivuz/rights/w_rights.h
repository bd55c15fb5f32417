#pragma once

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/u_qbv_tv.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/menu.h"

#include <QPointer>
#include <QString>

namespace zivuz {

// The rights editor "权限管理": the user groups of the running system on the
// left, the rights of the current group as a tree of the frame's menu in the
// middle, the group's users on the right. The host opens it by class name
// with the frame's menu in Message.PowerObjectParm, whose items are the
// rights a group can hold; it answers nothing.
//
// Everything it writes is limited to the running system (login.xtxh). The
// groups are saved on sqlca in one transaction that numbers new groups under
// a table lock and, with a deleted group, deletes its memberships and rights;
// a group's rights are saved on sqlca2 in one transaction; removing a member
// and recomputing input codes write on sqlca2 and commit at once. Every
// failure is reported and leaves the list as the database has it.
class w_rights : public host::w_base
{
    Q_OBJECT
public:
    w_rights();

    dw::DataWindowControl dw_qxmx;
    host::u_ownbtn cb_2{QStringLiteral("cb_2")};
    host::u_ownbtn cb_exit2{QStringLiteral("cb_exit2")};
    host::u_ownbtn cb_add1{QStringLiteral("cb_add1")};
    host::u_ownbtn cb_add2{QStringLiteral("cb_add2")};
    host::u_ownbtn cb_edit1{QStringLiteral("cb_edit1")};
    host::u_ownbtn cb_save1{QStringLiteral("cb_save1")};
    host::u_ownbtn cb_delete2{QStringLiteral("cb_delete2")};
    host::u_ownbtn cb_delete1{QStringLiteral("cb_delete1")};
    host::u_ownbtn cb_find{QStringLiteral("cb_find")};
    host::u_ownbtn cb_help{QStringLiteral("cb_help")};
    host::u_ownbtn cb_save2{QStringLiteral("cb_save2")};
    host::u_ownbtn cb_undo{QStringLiteral("cb_undo")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    dw::DataWindowControl dw_yhzqx;
    host::u_qbv_dw dw_yhzlist;
    host::u_qbv_dw dw_yhlist;
    rt::GroupBox gb_yhzgl;
    host::u_qbv_tv tv_1;
    rt::GroupBox gb_yhzqxgl;
    rt::GroupBox gb_yhgl;

    // The menu whose items are the rights, the opener's.
    QPointer<rt::Menu> im_main;

    void kfx_preopen() override;
    void open();
    qint32 closequery();

    // The group list (the current row is the current group).
    qint32 dw_yhzlist_rowfocuschanged(qint32 currentrow);
    qint32 dw_yhzlist_edited();
    void cb_add1_clicked();
    void cb_edit1_clicked();
    void cb_delete1_clicked();
    void cb_save1_clicked();

    // The rights tree.
    qint32 tv_1_clicked(qint32 handle);
    void cb_save2_clicked();
    void cb_undo_clicked();
    // Adds the menu's items, each with its finer rights and then its own
    // items, below the tree item (0: the top level).
    void wf_set_treeview(rt::Menu *menu, qint32 parent_handle);
    // Ticks the items below the tree item (0: all) that the group's stored
    // rights in dw_yhzqx name.
    void wf_set_rights(qint32 parent_handle);
    // Writes the ticks below the tree item (0: all) as the rights of the
    // group, on sqlca2, without committing: false when a statement failed,
    // its error then in sqlca2.
    bool wf_save_rights(qint32 a_group_xh, qint32 parent_handle);

    // The user list.
    void cb_add2_clicked();
    qint32 dw_yhlist_doubleclicked(qint32 row);
    void cb_delete2_clicked();
    void cb_find_clicked();
    void cb_2_clicked();
    // Makes the member with the user code the list's current row, the codes
    // compared as values; the current row stays where none has it.
    void wf_finduser(const QString &userCode);

private:
    void createControls();
    void createButtons();
    void wireScripts();
    void highlightCurrentRow(host::u_qbv_dw &grid);
    void retrieveGroup(const rt::Value &group);
    // The current group's number; null without a current row or for a group
    // that is not saved yet, which has none.
    rt::Value currentGroup() const;
    bool savedGroupOrSay(const rt::Value &group);
    bool saveGroups(QString &errorText);
    void numberNewGroups(qint64 first);
    bool deleteMembershipsAndRights();
    void openUserDialog(const QString &parm, bool suspendDrawing);
};

} // namespace zivuz
