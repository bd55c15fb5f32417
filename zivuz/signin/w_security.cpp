#include "zivuz/signin/w_security.h"

#include "platform/host/functions/gf_getxtcs.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/str_login.h"
#include "platform/host/windows/windowbuilding.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_security> registered(QStringLiteral("w_security"));

// The system whose lock also asks for the sign-in time's digits.
constexpr qint16 kTimedLockSystem = 5;

} // namespace

w_security::w_security()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_security"));
    setTitle(QStringLiteral("安全认证"));
    setMaxBox(false);
    resize(1522, 528);
    createControls();
    event(QStringLiteral("open"), &w_security::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
    // A changed answer is checked on Enter or when the field is left, except
    // for a press of a button: OK then checks by itself, once, and exit leaves
    // with no answer whatever was typed.
    sle_1.setScript(QStringLiteral("modified"), [this](const rt::ValueList &) {
        if (cb_ok.pressing() || cb_exit.pressing())
            return rt::Value();
        return cb_ok.triggerEvent(QStringLiteral("clicked"));
    });
}

void w_security::createControls()
{
    host::place(st_1, QStringLiteral("st_1"), 23, 12, 1413, 76);
    st_1.setText(QStringLiteral("该项功能涉及系统安全，请输入认证密码："));
    host::place(sle_1, QStringLiteral("sle_1"), 23, 216, 1408, 68);
    sle_1.setPassword(true);
    sle_1.setTabOrder(10);
    host::place(st_2, QStringLiteral("st_2"), 23, 128, 315, 76);
    st_2.setText(QStringLiteral("认证密码："));
    host::placeButton(cb_ok, 256, 296, QStringLiteral("确定(&O)"), QStringLiteral("pic\\ico\\ok.ico&安全认证密码输入正确"));
    cb_ok.setTabOrder(20);
    host::placeButton(cb_exit, 859, 296, QStringLiteral("退出(&E)"), QStringLiteral("pic\\ico\\exit.ico&退出安全认证"));
    cb_exit.setTabOrder(20);
    cb_exit.setCancel(true);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&st_1, &sle_1, &st_2, &cb_ok, &cb_exit}) {
        c->setFont(QStringLiteral("宋体"), 9);
        addControl(*c);
    }
}

void w_security::open()
{
    setBackColor(host::gl_wincolor);
    st_1.setBackColor(backColor());
    st_2.setBackColor(backColor());
    wf_setcenter();
}

void w_security::cb_ok_clicked()
{
    const QString ls_answer = rt::text::trim(sle_1.text());
    const std::optional<QString> ls_stored = wf_lockpassword();
    // A password that cannot be read leaves the lock shut without a word.
    if (!ls_stored)
        return;
    if (!wf_passes(ls_answer, *ls_stored)) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n  无法通过安全认证！"), 1, 1, 1);
        return;
    }
    closeWithReturn(QStringLiteral("OK"));
}

void w_security::cb_exit_clicked()
{
    closeWithReturn(QStringLiteral(""));
}

std::optional<QString> w_security::wf_lockpassword() const
{
    QString ls_text;
    double ld_number = 0;
    QDateTime ldt_value;
    if (host::gf_getxtcs(host::gi_xtxh, QStringLiteral("YWCS"), QStringLiteral("SECURITYPWD"), QStringLiteral("CSZ1"),
                         ls_text, ld_number, ldt_value)
        != 1)
        return std::nullopt;
    return ls_text;
}

bool w_security::wf_passes(const QString &answer, const QString &stored) const
{
    const bool lb_timed = host::gi_xtxh == kTimedLockSystem;
    const QString ls_candidate = lb_timed ? answer.left(qMax<qsizetype>(0, answer.size() - 4)) : answer;
    // The database keeps an empty text as NULL: a lock without a password
    // lets nobody through, also not with an empty answer.
    if (!passwordMatches(stored, ls_candidate, PasswordCase::Kept))
        return false;
    if (!lb_timed)
        return true;
    if (!login.today.isValid() || answer.size() < 4)
        return false;
    const QTime signedIn = login.today.time();
    const QString ls_digits = QStringLiteral("%1%2").arg(signedIn.minute(), 2, 10, QLatin1Char('0'))
                                  .arg(signedIn.hour(), 2, 10, QLatin1Char('0'));
    return answer.right(4) == ls_digits;
}

} // namespace zivuz
