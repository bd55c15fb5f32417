/*
 * Supplies the password-change dialog with its texts and its statements on the user's row of yhb;
 * the base class calls for them through the overrides. The row is chosen by login's userid and
 * xtxh, so a user must be signed in first.
 */
#include "zivuz/signin/w_password.h"

#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_password> registered(QStringLiteral("w_password"));

} // namespace

w_password::w_password()
    : PasswordChangeWindow(QStringLiteral("w_password"),
                           Texts{QStringLiteral("修改用户口令"),
                                 QStringLiteral("修改口令"),
                                 {QStringLiteral("旧口令："), QStringLiteral("新口令："), QStringLiteral("确认口令：")},
                                 QStringLiteral("原口令输入不正确!"),
                                 QStringLiteral("确认口令与新口令不匹配!"),
                                 QString(),
                                 QStringLiteral("口令修改成功!"),
                                 QStringLiteral("修改口令时系统出错!")},
                           PasswordCase::Ignored)
{
}

// A NULL password is read as the text 'NULL', which keeps a row without a password apart from no
// row. With no null function known, no statement is built.
std::optional<PasswordChangeWindow::Statement> w_password::wf_storedvalue() const
{
    const QString ls_null = nullFunction();
    if (ls_null.isEmpty())
        return std::nullopt;
    return Statement{QStringLiteral("SELECT %1(yhmm, 'NULL') FROM yhb WHERE yhdm = :userid AND xtxh = :xtxh").arg(ls_null),
                     {login.userid, login.xtxh}};
}

PasswordChangeWindow::Statement w_password::wf_update(const QString &as_stored) const
{
    // Values follow the placeholders, so xtxh comes before userid here, the reverse of the
    // look-up.
    return Statement{QStringLiteral("UPDATE yhb SET yhmm = :ls_newpsw WHERE xtxh = :xtxh AND yhdm = :userid"),
                     {as_stored, login.xtxh, login.userid}};
}

void w_password::wf_changed(const QString &as_newpsw)
{
    login.userpwd = as_newpsw;
}

} // namespace zivuz
