#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/controls/statictext.h"
#include "platform/runtime/sql/values.h"
#include "zivuz/signin/storedpassword.h"

namespace zivuz {

// The layout and flow the two password changes share (w_password for the
// user's own password, w_setsecurity for the administrator lock's): the old
// value, the new one and its confirmation, checked against what is stored
// through sqlca and written as a digest through sqlca2, which alone commits
// or rolls back, so work pending on sqlca is left alone.
class PasswordChangeWindow : public host::w_base
{
public:
    rt::StaticText st_1;
    rt::SingleLineEdit sle_1;
    rt::StaticText st_2;
    rt::SingleLineEdit sle_password1;
    rt::StaticText st_3;
    rt::SingleLineEdit sle_password2;
    rt::GroupBox gb_title;
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};

    void open();
    qint32 sle_1_ue_keydown(qint32 key, qint32 keyflags);
    qint32 sle_password1_ue_keydown(qint32 key, qint32 keyflags);
    qint32 sle_password2_ue_keydown(qint32 key, qint32 keyflags);
    void cb_ok_clicked();
    void cb_exit_clicked();

protected:
    // What tells the two windows apart.
    struct Texts
    {
        QString title;
        QString group;
        QString labels[3];      // old, new, confirmation
        QString wrongOld;
        QString mismatch;
        QString empty;          // empty: an empty new value is allowed
        QString changed;
        QString failed;
    };
    // A statement with its bound values.
    struct Statement
    {
        QString sql;
        rt::SqlValues values;
    };

    PasswordChangeWindow(const QString &className, Texts texts, PasswordCase letterCase);

    // The select of the stored value, with NULL stood in by "NULL", in the
    // form the database kind of login asks for; none for an unknown kind.
    virtual std::optional<Statement> wf_storedvalue() const = 0;
    // The update that writes the new stored value (NULL for an empty text).
    virtual Statement wf_update(const QString &as_stored) const = 0;
    // After a change has been committed.
    virtual void wf_changed(const QString &as_newpsw) { Q_UNUSED(as_newpsw); }

    // "NVL" or "ISNULL" for login's database kind, or empty for another kind.
    static QString nullFunction();

private:
    void createControls();
    qint32 wf_matches(const QString &as_oldpsw) const;
    bool wf_store(const QString &as_newpsw);
    void wf_refuse(const QString &text, rt::SingleLineEdit &field, bool select);

    Texts m_texts;
    PasswordCase m_case;
};

} // namespace zivuz
