#include "zivuz/rights/w_yhxx.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/objects/nvo_interface.h"
#include "platform/host/objects/str_zgxx.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/text.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/functions/gf_getparameter.h"
#include "zivuz/rights/w_rights.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/str_login.h"

#include <QWidget>

#include <cmath>

namespace zivuz {

namespace {

const rt::WindowClass<w_yhxx> registered(QStringLiteral("w_yhxx"));

const QString kSeparator = QStringLiteral("^");

bool switchedOn(const char *parameter)
{
    return gf_getparameter(QString::fromUtf8(parameter), QStringLiteral("CSZ1")) == QStringLiteral("启用");
}

void notice(const QString &text)
{
    rt::messageBox(QStringLiteral("提示"), text, rt::MessageIcon::Information);
}

void protect(host::u_qbv_dw &grid, const char *object)
{
    grid.setProperty(QString::fromLatin1(object), dw::Property{QStringLiteral("1"), {}});
}

} // namespace

w_yhxx::w_yhxx()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_yhxx"));
    setTitle(QStringLiteral("用户信息"));
    setControlMenu(false);
    setMaxBox(false);
    resize(1500, 1160);
    createControls();
    event(QStringLiteral("open"), &w_yhxx::open);
    host::scriptClick(cb_save, [this] { cb_save_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
    dw_1.extendScript(QStringLiteral("ue_keydown"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_ue_keydown(a.value(0).toLong(), a.value(1).toLong()));
    });
    dw_1.extendScript(QStringLiteral("buttonclicked"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_buttonclicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toString()));
    });
}

void w_yhxx::createControls()
{
    host::place(gb_1, QStringLiteral("gb_1"), 18, 8, 1450, 920);
    gb_1.setFont(QStringLiteral("宋体"), 9);
    addControl(gb_1);
    // Painted solid in the window's colour, the box stays behind the
    // grid it frames.
    gb_1.widget()->lower();
    host::place(dw_1, QStringLiteral("dw_1"), 46, 80, 1390, 820);
    dw_1.setDataObject(QStringLiteral("d_yhxx"));
    dw_1.setTabOrder(10);
    addControl(dw_1);
    host::placeButton(cb_save, 330, 960, QStringLiteral("保存(&S)"), QStringLiteral("pic\\ico\\save.ico&保存用户信息"));
    cb_save.setTabOrder(20);
    addControl(cb_save);
    host::placeButton(cb_exit, 800, 960, QStringLiteral("退出(&E)"), QStringLiteral("pic\\ico\\exit.ico&退出用户信息"));
    cb_exit.setTabOrder(30);
    cb_exit.setCancel(true);
    addControl(cb_exit);
}

void w_yhxx::open()
{
    setBackColor(host::gl_wincolor);
    gb_1.setBackColor(backColor());
    dw_1.setProperty(QStringLiteral("DataWindow.Color"), dw::Property{QString::number(host::gl_wincolor), {}});
    dw_1.of_settransobject(host::sqlca);

    const host::n_tpn_publicfunction inv_function;
    const QString ls_parm = rt::message().StringParm;
    wf_setlefttop(inv_function.uf_getparameter(ls_parm, 1, kSeparator).toInt(),
                  inv_function.uf_getparameter(ls_parm, 2, kSeparator).toInt());
    is_bz = inv_function.uf_getparameter(ls_parm, 3, kSeparator).toUpper();
    const QString ls_part4 = inv_function.uf_getparameter(ls_parm, 4, kSeparator);
    if (is_bz == QLatin1String("ADD"))
        openToAdd(rt::Value(ls_part4.toLongLong()));
    else if (is_bz == QLatin1String("RETRIEVE"))
        openToEdit(ls_part4, rt::Value(inv_function.uf_getparameter(ls_parm, 5, kSeparator).toLongLong()));

    // With the unified staff account the hospital's password counts, not ours.
    if (switchedOn("统一账户安全认证"))
        protect(dw_1, "yhmm.Protect");
    // Group levels 2 and 3 may not move a user to another department.
    const bool lb_ksmc = !login.yhzdj || *login.yhzdj <= 1;
    dw_1.setProperty(QStringLiteral("cb_ksmc.Enabled"), dw::Property{lb_ksmc ? QStringLiteral("1") : QStringLiteral("0"), {}});
    dw_1.setFocus();
}

void w_yhxx::openToAdd(const rt::Value &group)
{
    QString ls_yhzmc;
    host::sqlca.selectInto(QStringLiteral("SELECT yhzmc INTO :ls_yhzmc FROM yhz WHERE xtxh = :xtxh AND yhzxh = :yhzxh"),
                           {&ls_yhzmc}, {login.xtxh, group});
    gb_1.setText(QStringLiteral("用户组: ") + ls_yhzmc);
    newRow(group, ls_yhzmc);
}

void w_yhxx::openToEdit(const QString &userCode, const rt::Value &group)
{
    QString ls_yhzmc;
    host::sqlca.selectInto(QStringLiteral("SELECT yhz.yhzmc INTO :ls_yhzmc FROM yhb, yhqx, yhz "
                                          "WHERE yhb.xtxh = yhqx.xtxh AND yhb.yhdm = yhqx.yhdm "
                                          "AND yhqx.xtxh = yhz.xtxh AND yhqx.yhzxh = yhz.yhzxh "
                                          "AND yhb.xtxh = :xtxh AND yhqx.yhzxh = :yhzxh AND yhb.yhdm = :yhdm"),
                           {&ls_yhzmc}, {login.xtxh, group, userCode});
    gb_1.setText(QStringLiteral("用户组: ") + ls_yhzmc);
    dw_1.retrieve({rt::Value(login.xtxh), group, rt::Value(userCode)});
    protect(dw_1, "yhdm.Protect");
    protect(dw_1, "yhm.Protect");
}

// An empty row of the group for the next user, the cursor in its user code.
void w_yhxx::newRow(const rt::Value &group, const QString &groupName)
{
    dw_1.reset();
    dw_1.kfx_addrow();
    dw_1.setItem(1, QStringLiteral("xtxh"), rt::Value(login.xtxh));
    dw_1.setItem(1, QStringLiteral("yhzxh"), group);
    dw_1.setItem(1, QStringLiteral("yhzmc"), rt::Value(groupName));
    dw_1.setColumn(QStringLiteral("yhdm"));
}

qint32 w_yhxx::dw_1_ue_keydown(qint32 key, qint32)
{
    if (key != qint32(rt::KeyCode::Enter) || dw_1.getColumnName().compare(QLatin1String("yhdm"), Qt::CaseInsensitive) != 0)
        return 0;
    dw_1.acceptText();
    const QString ls_yhdm = dw_1.getItemString(1, QStringLiteral("yhdm"));
    host::zgxx = host::str_zgxx();
    rt::Transaction &trans = switchedOn("HIS接口事务") ? static_cast<rt::Transaction &>(host::histrans)
                                                       : static_cast<rt::Transaction &>(host::sqlca);
    if (host::gnvo_interface.uf_get_zgxx(ls_yhdm, trans)) {
        dw_1.setItem(1, QStringLiteral("yhm"), rt::Value(host::zgxx.xm));
        dw_1.setItem(1, QStringLiteral("srm"), rt::Value(host::zgxx.srm));
    } else {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n不存在该用户代码！\r\n请仔细核对输入的用户代码！"), 1, 1, 1);
    }
    return 1;
}

qint32 w_yhxx::dw_1_buttonclicked(qint32, qint32, const QString &dwo)
{
    if (dwo.toUpper() != QLatin1String("CB_KSMC"))
        return 0;
    const rt::Units units = rt::Units::forScreen();
    const QPoint workspace = clientArea()->mapToGlobal(QPoint(0, 0));
    const double ld_zoom = dw_1.describe(QStringLiteral("datawindow.zoom")).toDouble() / 100;
    const int li_x = units.pixelsToX(workspace.x()) + dw_1.x()
                     + int(std::trunc(dw_1.describe(dwo + QStringLiteral(".x")).toDouble() * ld_zoom));
    const int li_y = units.pixelsToY(workspace.y()) + dw_1.y();
    rt::openWindow(QStringLiteral("w_ksmc_select"), rt::OpenParm(QStringLiteral("%1^%2").arg(li_x).arg(li_y)), this);
    const QString ls_answer = rt::message().StringParm;
    const host::n_tpn_publicfunction inv_function;
    const QString ls_ksdm = inv_function.uf_getparameter(ls_answer, 1, kSeparator);
    // Left, or 选择 with nothing selected: the department stays as it is.
    if (ls_ksdm.isEmpty())
        return 0;
    dw_1.setItem(1, QStringLiteral("ksdm"), rt::Value(ls_ksdm));
    dw_1.setItem(1, QStringLiteral("ksmc"), rt::Value(inv_function.uf_getparameter(ls_answer, 2, kSeparator)));
    cb_save.setEnabled(true);
    return 0;
}

void w_yhxx::cb_save_clicked()
{
    dw_1.acceptText();
    const QString ls_yhdm = dw_1.getItemString(1, QStringLiteral("yhdm"));
    if (ls_yhdm.isEmpty()) {
        notice(QStringLiteral("用户代码不能为空!"));
        dw_1.setFocus();
        dw_1.setColumn(QStringLiteral("yhdm"));
        return;
    }
    if (dw_1.getItemString(1, QStringLiteral("yhm")).isEmpty()) {
        notice(QStringLiteral("姓名不能为空!"));
        dw_1.setFocus();
        dw_1.setColumn(QStringLiteral("yhdm"));
        return;
    }
    const QString ls_yhmm = dw_1.getItemString(1, QStringLiteral("yhmm"));
    if (!writeAccount(ls_yhdm, ls_yhmm))
        return;
    if (dw_1.update() < 0) {
        notice(QStringLiteral("用户权限更新失败!") + host::sqlca.sqlErrText());
        host::sqlca.rollback();
        return;
    }
    if (host::sqlca.commit() != 0) {
        notice(QStringLiteral("用户更新失败!") + host::sqlca.sqlErrText());
        host::sqlca.rollback();
        return;
    }
    // The typed password has done its work; it does not stay in the dialog.
    dw_1.setItem(1, QStringLiteral("yhmm"), rt::Value());
    dw_1.resetUpdate();
    if (is_bz != QLatin1String("ADD")) {
        close();
        return;
    }
    offerNextUser(ls_yhdm);
}

// The account row of the user code in the running system. An edit writes
// what the dialog shows; an addition makes an account only where there is
// none, so a user who already has one keeps its name, password and
// department. The password only when one was typed, as its digest.
bool w_yhxx::writeAccount(const QString &userCode, const QString &password)
{
    const bool lb_typed = !rt::text::trim(password).isEmpty();
    const QString ls_digest = lb_typed ? passwordDigest(password, PasswordCase::Ignored) : QString();
    if (lb_typed && ls_digest.isEmpty()) {
        notice(QStringLiteral("用户更新失败!口令无法加密保存。"));
        return false;
    }
    const QString ls_yhm = dw_1.getItemString(1, QStringLiteral("yhm"));
    const QString ls_srm = dw_1.getItemString(1, QStringLiteral("srm"));
    const QString ls_ksdm = dw_1.getItemString(1, QStringLiteral("ksdm"));
    qint64 ll_count = 0;
    bool lb_ok = host::sqlca.selectInto(
                     QStringLiteral("SELECT COUNT(*) INTO :ll_count FROM yhb WHERE xtxh = :xtxh AND yhdm = :yhdm"),
                     {&ll_count}, {login.xtxh, userCode})
                 == 0;
    if (lb_ok && ll_count == 0) {
        lb_ok = host::sqlca.execute(QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm, srm, yhmm, ksdm) "
                                                   "VALUES (:xtxh, :yhdm, :yhm, :srm, :yhmm, :ksdm)"),
                                    {login.xtxh, userCode, ls_yhm, ls_srm,
                                     lb_typed ? rt::SqlValue(ls_digest) : rt::SqlValue(), ls_ksdm})
                == 0;
    } else if (lb_ok && is_bz != QLatin1String("ADD")) {
        lb_ok = host::sqlca.execute(QStringLiteral("UPDATE yhb SET yhm = :yhm, srm = :srm, ksdm = :ksdm "
                                                   "WHERE xtxh = :xtxh AND yhdm = :yhdm"),
                                    {ls_yhm, ls_srm, ls_ksdm, login.xtxh, userCode})
                    == 0
                && (!lb_typed
                    || host::sqlca.execute(
                           QStringLiteral("UPDATE yhb SET yhmm = :yhmm WHERE xtxh = :xtxh AND yhdm = :yhdm"),
                           {ls_digest, login.xtxh, userCode})
                           == 0);
    }
    if (!lb_ok) {
        notice(QStringLiteral("用户更新失败!") + host::sqlca.sqlErrText());
        host::sqlca.rollback();
    }
    return lb_ok;
}

// After an addition: on Yes the rights editor's list shows the user just
// saved, and an empty row of the same group waits for the next one.
void w_yhxx::offerNextUser(const QString &userCode)
{
    if (rt::messageBox(QStringLiteral("提示"), QStringLiteral("要增加另外用户吗?"), rt::MessageIcon::Question,
                       rt::MessageButtons::YesNo, 2)
        != 1) {
        close();
        return;
    }
    auto *editor = dynamic_cast<w_rights *>(rt::findWindow(QStringLiteral("w_rights")));
    if (!editor)
        return;
    const rt::Value group = dw_1.getItem(1, QStringLiteral("yhzxh"));
    const QString ls_yhzmc = dw_1.getItemString(1, QStringLiteral("yhzmc"));
    editor->dw_yhlist.setRedraw(false);
    editor->dw_yhlist.retrieve({rt::Value(login.xtxh), group});
    editor->wf_finduser(userCode);
    editor->dw_yhlist.setRedraw(true);
    dw_1.setFocus();
    newRow(group, ls_yhzmc);
}

void w_yhxx::cb_exit_clicked()
{
    closeWithReturn(QStringLiteral("-1^"));
}

} // namespace zivuz
