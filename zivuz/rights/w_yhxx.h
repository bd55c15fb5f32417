#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"

#include <QString>

namespace zivuz {

// The user dialog "用户信息": one user's account and his membership of one
// group. The rights editor opens it modally with "x^y^ADD^group" to add a
// member to the group, or "x^y^RETRIEVE^user code^group" to edit one; x and y
// are its place in the editor's client area. It answers "-1^" when it is left
// through its exit button and nothing of its own after a save that closes it.
//
// A save writes the account and the membership on sqlca as one unit. The
// stored password is never read into the dialog: a password is written only
// when one is typed, and then as its digest (storedpassword.h). A user code
// that already has an account in the running system keeps that account when
// it is added to a group; only the membership is added.
class w_yhxx : public host::w_base
{
    Q_OBJECT
public:
    w_yhxx();

    rt::GroupBox gb_1;
    host::u_qbv_dw dw_1;
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};

    // The mode, "ADD" or "RETRIEVE", as the parameter gave it, upper-cased.
    QString is_bz;

    void open();
    void cb_save_clicked();
    void cb_exit_clicked();
    // Enter in the user-code column looks the staff member up.
    qint32 dw_1_ue_keydown(qint32 key, qint32 keyflags);
    // The department button opens the department picker.
    qint32 dw_1_buttonclicked(qint32 row, qint32 actionreturncode, const QString &dwo);

private:
    void createControls();
    void openToAdd(const rt::Value &group);
    void openToEdit(const QString &userCode, const rt::Value &group);
    bool writeAccount(const QString &userCode, const QString &password);
    void offerNextUser(const QString &userCode);
    void newRow(const rt::Value &group, const QString &groupName);
};

} // namespace zivuz
