#include "zivuz/signin/w_login.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/uo_sentrel.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/functions/gf_getparameter.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/str_login.h"
#include "platform/host/windows/windowbuilding.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_login> registered(QStringLiteral("w_login"));

const QString kNoRecord = QStringLiteral("\r\n系统出现异常，请重试！");

} // namespace

w_login::w_login()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_login"));
    setTitleBar(false);
    setControlMenu(false);
    setMaxBox(false);
    move(823, 360);
    resize(1097, 672);
    createControls();
    event(QStringLiteral("open"), &w_login::open);
    scriptField(sle_yh, &w_login::sle_yh_modified, &w_login::sle_yh_ue_keydown, m_yhPending);
    scriptField(sle_mm, &w_login::sle_mm_modified, &w_login::sle_mm_ue_keydown, m_mmPending);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
}

void w_login::createControls()
{
    host::place(st_version, QStringLiteral("st_version"), 91, 32, 974, 52);
    host::place(sle_mm, QStringLiteral("sle_mm"), 379, 320, 585, 80);
    sle_mm.setPassword(true);
    sle_mm.setAutoHScroll(false);
    sle_mm.setTabOrder(20);
    host::place(sle_yh, QStringLiteral("sle_yh"), 379, 200, 585, 80);
    sle_yh.setTextCase(rt::TextCase::Upper);
    sle_yh.setAutoHScroll(false);
    sle_yh.setTabOrder(10);
    host::place(st_2, QStringLiteral("st_2"), 114, 332, 256, 76);
    st_2.setText(QStringLiteral("密  码"));
    st_2.setEnabled(false);
    host::place(st_1, QStringLiteral("st_1"), 114, 212, 256, 76);
    st_1.setText(QStringLiteral("工  号"));
    st_1.setEnabled(false);
    host::place(gb_1, QStringLiteral("gb_1"), 50, 108, 974, 512);
    gb_1.setText(QStringLiteral("请输入工号及密码"));
    for (rt::Control *c : std::initializer_list<rt::Control *>{&st_version, &sle_mm, &sle_yh, &st_2, &st_1, &gb_1})
        c->setFont(QStringLiteral("宋体"), 10);
    host::placeButton(cb_ok, 137, 476, QStringLiteral("确定(&L)"), QStringLiteral("pic\\ico\\login.ico&"));
    cb_ok.setTabOrder(30);
    host::placeButton(cb_exit, 571, 476, QStringLiteral("退出(&E)"), QStringLiteral("pic\\ico\\exit.ico&"));
    cb_exit.setTabOrder(40);
    cb_exit.setCancel(true);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&st_version, &sle_mm, &sle_yh, &st_2, &st_1, &gb_1,
                                                               &cb_ok, &cb_exit})
        addControl(*c);
}

void w_login::scriptField(rt::SingleLineEdit &field, void (w_login::*modified)(),
                          qint32 (w_login::*keydown)(qint32, qint32), bool &pending)
{
    field.setScript(QStringLiteral("editchanged"), [&pending](const rt::ValueList &) {
        pending = true;
        return rt::Value();
    });
    field.setScript(QStringLiteral("modified"), [this, modified](const rt::ValueList &) {
        (this->*modified)();
        return rt::Value();
    });
    host::scriptKeydown(field, [this, keydown](qint32 key, qint32 flags) { return (this->*keydown)(key, flags); });
}

void w_login::open()
{
    setBackColor(host::gl_wincolor);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&gb_1, &st_1, &st_2})
        c->setBackColor(backColor());
    st_version.setText(host::gnv_app.is_version);

    const std::optional<str_login> record = rt::message().PowerObjectParm.structure<str_login>();
    if (!record) {
        // Without a record nobody can be signed in: the host's start-up ends
        // the program on the answer -1.
        host::msg(QStringLiteral("错误"), kNoRecord, 1, 1, 1);
        closeWithReturn(-1);
        return;
    }
    login = *record;
    m_hasRecord = true;
    if (!login.userid.isEmpty()) {
        wf_setcenter();
        is_yhdm = login.userid;
        sle_yh.setText(login.username);
        sle_yh.setEnabled(false);
        sle_mm.setFocus();
        gb_1.setText(host::gnv_app.is_appname + QStringLiteral(" 电子签名"));
    } else {
        wf_setcenter2();
        gb_1.setText(host::gnv_app.is_appname + QStringLiteral(" 程序登陆"));
    }
    if (login.operate == QLatin1String("unlock"))
        gb_1.setText(host::gnv_app.is_appname + QStringLiteral(" 程序解锁"));
}

void w_login::sle_yh_modified()
{
    if (!m_yhPending)
        return;
    m_yhPending = false;
    is_yhdm = rt::text::trim(sle_yh.text());
    ib_yhmyz = false;
    ib_mmyz = false;
}

void w_login::sle_mm_modified()
{
    if (!m_mmPending)
        return;
    m_mmPending = false;
    is_yhmm = rt::text::trim(sle_mm.text());
    ib_mmyz = false;
}

qint32 w_login::sle_yh_ue_keydown(qint32 key, qint32)
{
    if (key != qint32(rt::KeyCode::Enter))
        return 0;
    sle_yh_modified();
    return wf_checkuser();
}

qint32 w_login::sle_mm_ue_keydown(qint32 key, qint32)
{
    if (key != qint32(rt::KeyCode::Enter))
        return 0;
    sle_mm_modified();
    return wf_checkpassword();
}

qint32 w_login::wf_checkuser()
{
    QString ls_yhm;
    if (host::sqlca.selectInto(QStringLiteral("SELECT yhm INTO :is_yhm FROM yhb WHERE yhdm = :is_yhdm AND xtxh = :xtxh"),
                               {&ls_yhm}, {is_yhdm, login.xtxh})
        != 0) {
        wf_error(QStringLiteral("\r\n该用户代码【") + sle_yh.text() + QStringLiteral("】不存在！"));
        sle_yh.selectText(1, 20);
        return -1;
    }
    is_yhm = ls_yhm;
    sle_yh.setText(is_yhm);
    ib_yhmyz = true;
    sle_mm.setFocus();
    return 1;
}

qint32 w_login::wf_checkpassword()
{
    if (is_yhmm.isEmpty())
        is_yhmm = QStringLiteral("NULL");
    if (!wf_passwordvalid()) {
        wf_error(QStringLiteral("\r\n用户密码无效！"));
        sle_mm.selectText(1, 20);
        return -1;
    }
    host::focusAfterKey(cb_ok);
    ib_mmyz = true;
    cb_ok.triggerEvent(QStringLiteral("clicked"));
    return 1;
}

bool w_login::wf_passwordvalid()
{
    if (gf_getparameter(QStringLiteral("统一账户安全认证"), QStringLiteral("CSZ1")) == QStringLiteral("启用")) {
        // The hospital's staff accounts decide; their answer text is not shown.
        QString ls_result = QString(400, u' ');
        host::uo_sentrel luo_sentrel;
        return luo_sentrel.login_database(QStringLiteral("LOGIN"), QString(), is_yhdm, is_yhmm, ls_result);
    }
    rt::Value lv_stored;
    if (host::sqlca.selectInto(QStringLiteral("SELECT yhmm INTO :ls_yhmm FROM yhb WHERE yhdm = :is_yhdm AND xtxh = :xtxh"),
                               {&lv_stored}, {is_yhdm, login.xtxh})
        != 0)
        return false;
    const QString ls_stored = lv_stored.isNull() ? QStringLiteral("NULL") : lv_stored.toString();
    return passwordMatches(ls_stored, is_yhmm, PasswordCase::Ignored);
}

void w_login::cb_ok_clicked()
{
    const QString ls_password = sle_mm.text();
    const QString ls_yhdm = rt::text::trim(is_yhdm);
    if (!m_hasRecord) {
        wf_error(kNoRecord);
        return;
    }
    // The missing checks run as Enter in their field runs them: what was
    // typed there and not yet committed is taken first.
    const qint32 enter = qint32(rt::KeyCode::Enter);
    if (!ib_yhmyz && sle_yh_ue_keydown(enter, 0) == -1)
        return;
    // A valid password check presses OK again, which then finds both marks set.
    if (!ib_mmyz) {
        sle_mm_ue_keydown(enter, 0);
        return;
    }
    QDateTime ldt_today;
    std::optional<qint16> li_yhzdj;
    if (!wf_signintime(ls_yhdm, ldt_today, li_yhzdj))
        return;
    if (login.userid.isEmpty()) {
        login.userid = is_yhdm;
        login.username = is_yhm;
        login.userpwd = ls_password;
        login.yhzdj = li_yhzdj;
        login.today = ldt_today;
    }
    closeWithReturn(1);
}

bool w_login::wf_signintime(const QString &as_yhdm, QDateTime &today, std::optional<qint16> &level)
{
    // The lowest level over the memberships: group 0 is level 0, a group
    // without a level counts as 2; no membership gives no level.
    rt::Value lv_today;
    rt::Value lv_level;
    const int code = host::sqlca.selectInto(
        QStringLiteral("SELECT SYSDATE, (SELECT MIN(DECODE(q.yhzxh, 0, 0, NVL(z.yhzdj, 2))) "
                       "FROM yhqx q, yhz z "
                       "WHERE q.xtxh = :xtxh AND q.yhdm = :yhdm AND z.xtxh(+) = q.xtxh AND z.yhzxh(+) = q.yhzxh) "
                       "INTO :ldt_today, :li_yhzdj FROM dual"),
        {&lv_today, &lv_level}, {login.xtxh, as_yhdm});
    if (code != 0) {
        // Nothing is signed in on a date or level the server did not give.
        wf_error(kNoRecord + QStringLiteral("\r\n") + host::sqlca.sqlErrText());
        return false;
    }
    today = lv_today.toDateTime();
    level = lv_level.isNull() ? std::nullopt : std::optional<qint16>(qint16(lv_level.toLong()));
    return true;
}

void w_login::cb_exit_clicked()
{
    if (login.operate != QLatin1String("unlock")) {
        closeWithReturn(-1);
        return;
    }
    // Leaving the unlock closes the program's frame. A frame that will not
    // close stays locked: the window stays open.
    if (host::w_main *frame = host::w_main::current()) {
        if (frame->close() != 1)
            return;
    }
    if (isOpen())
        close();
}

void w_login::wf_error(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

} // namespace zivuz
