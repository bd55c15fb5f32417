#include "zivuz/signin/w_setsecurity.h"

#include "platform/host/globals.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_setsecurity> registered(QStringLiteral("w_setsecurity"));

} // namespace

w_setsecurity::w_setsecurity()
    : PasswordChangeWindow(QStringLiteral("w_setsecurity"),
                           Texts{QStringLiteral("修改安全认证"),
                                 QStringLiteral("修改安全认证"),
                                 {QStringLiteral("旧认证："), QStringLiteral("新认证："), QStringLiteral("确认认证：")},
                                 QStringLiteral("\r\n 原认证输入不正确！"),
                                 QStringLiteral("\r\n 确认认证与新认证不匹配！"),
                                 QStringLiteral("\r\n 新认证不能为空！"),
                                 QStringLiteral("\r\n 安全认证修改成功！"),
                                 QStringLiteral("\r\n 修改安全认证时系统出错！")},
                           PasswordCase::Kept)
{
}

std::optional<PasswordChangeWindow::Statement> w_setsecurity::wf_storedvalue() const
{
    const QString ls_null = nullFunction();
    if (ls_null.isEmpty())
        return std::nullopt;
    return Statement{
        QStringLiteral("SELECT %1(csz1, 'NULL') FROM xtcsb WHERE csmc = 'SECURITYPWD' AND xtxh = :gi_xtxh").arg(ls_null),
        {host::gi_xtxh}};
}

PasswordChangeWindow::Statement w_setsecurity::wf_update(const QString &as_stored) const
{
    return Statement{QStringLiteral("UPDATE xtcsb SET csz1 = :ls_newpsw WHERE xtxh = :xtxh AND csmc = 'SECURITYPWD'"),
                     {as_stored, login.xtxh}};
}

} // namespace zivuz
