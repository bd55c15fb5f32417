#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/controls/statictext.h"

#include <optional>

namespace zivuz {

// The sign-in window: a user signs in with user code and password, confirms an
// action with the password (electronic signature) or unlocks the program.
//
// The host opens it by class name as a response window, with the sign-in
// record as a structure, once sqlca is connected and the system number set:
//     str_login record = login;             // xtxh, database … set; userid empty
//     rt::openWindow("w_login", rt::OpenParm(rt::ObjectParm::structure(record)));
//     if (rt::message().DoubleParm == 1) … signed in
// The window copies the record into login. Without a user code in it the
// window signs a user in and writes the user's code, name, password, group
// level and the server's date and time into login; with one (signature, or
// unlock of a known user) it confirms that user's password and leaves login
// as given. With operate "unlock" it unlocks; leaving it then closes w_main.
// Answers 1 (signed in or confirmed) or -1 (left) in Message.DoubleParm.
class w_login : public host::w_base
{
public:
    rt::StaticText st_version;
    rt::SingleLineEdit sle_mm;
    rt::SingleLineEdit sle_yh;
    rt::StaticText st_2;
    rt::StaticText st_1;
    rt::GroupBox gb_1;
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};

    QString is_yhdm;      // the user code, trimmed, or the preset user's
    QString is_yhmm;      // the password, trimmed; "NULL" once a check stood it in for an empty one
    QString is_yhm;       // the user's name, from the look-up
    bool ib_yhmyz = false; // the user code has been looked up
    bool ib_mmyz = false;  // the password has been verified for that user code

    w_login();

    void open();
    void sle_yh_modified();
    void sle_mm_modified();
    qint32 sle_yh_ue_keydown(qint32 key, qint32 keyflags);
    qint32 sle_mm_ue_keydown(qint32 key, qint32 keyflags);
    void cb_ok_clicked();
    void cb_exit_clicked();

    // The user-code look-up: -1 when no user has the code, else 1.
    qint32 wf_checkuser();
    // The password check: -1 when invalid, 1 when valid (OK then completes).
    qint32 wf_checkpassword();

private:
    void createControls();
    void scriptField(rt::SingleLineEdit &field, void (w_login::*modified)(),
                     qint32 (w_login::*keydown)(qint32, qint32), bool &pending);
    bool wf_passwordvalid();
    bool wf_signintime(const QString &as_yhdm, QDateTime &today, std::optional<qint16> &level);
    void wf_error(const QString &text);

    bool m_hasRecord = false;
    // A change the user typed and has not committed yet: Enter commits it
    // before the look-up or check that Enter starts.
    bool m_yhPending = false;
    bool m_mmPending = false;
};

} // namespace zivuz
