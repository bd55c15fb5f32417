#include "zivuz/signin/w_dbconnect.h"

#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/objects/uo_sentrel.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/windowregistry.h"
#include "platform/host/windows/windowbuilding.h"

#include <QLabel>

namespace zivuz {

namespace {

const rt::WindowClass<w_dbconnect> registered(QStringLiteral("w_dbconnect"));

constexpr int kExpandedHeight = 1922;
const QString kDefaultDbms = QStringLiteral("O84 Oracle8/8i");
const QString kMore = QStringLiteral("更多(&M)>>");

// Labels end where their fields begin, at x 476.
constexpr int kLabelRight = 476;
constexpr int kLabelLeft = 23;

// Right-aligned, a label's text ends where the design has it; the label
// starts further left than the design, where this font needs the room.
void label(rt::StaticText &text, const QString &name, const QString &caption, int y, rt::Control &field)
{
    host::place(text, name, kLabelLeft, y, kLabelRight - kLabelLeft, 76);
    text.setText(caption);
    text.setAlignment(rt::Alignment::Right);
    // The marked letter of the label takes the focus to its field.
    if (auto *qlabel = qobject_cast<QLabel *>(text.widget()))
        qlabel->setBuddy(field.widget());
}

} // namespace

w_dbconnect::w_dbconnect()
{
    declareClass(QStringLiteral("w_dbconnect"));
    setTitle(QStringLiteral("连接数据库"));
    setControlMenu(false);
    resize(1824, 1964);
    p_sign.setVisible(false);
    p_sign.setPictureName(QStringLiteral("odbc.bmp"));
    createControls();
    event(QStringLiteral("open"), &w_dbconnect::open);
    event(QStringLiteral("kfx_advanced"), &w_dbconnect::kfx_advanced);
    host::scriptClick(cb_ok, [this] { triggerEvent(QStringLiteral("kfx_ok")); });
    host::scriptClick(cb_cancel, [this] { closeWithReturn(-1); });
    host::scriptClick(cb_advanced, [this] { cb_advanced_clicked(); });
}

void w_dbconnect::createControls()
{
    host::place(st_11, QStringLiteral("st_11"), 23, 44, 283, 60);
    st_11.setText(QStringLiteral("错误提示:"));
    host::place(mle_errortext, QStringLiteral("mle_errortext"), 23, 104, 1367, 260);
    mle_errortext.setTabOrder(0);
    host::placeButton(cb_ok, 1417, 64, QStringLiteral("连接(&O)"), QStringLiteral("pic\\ico\\connect.ico&连接数据库"));
    host::placeButton(cb_cancel, 1417, 172, QStringLiteral("取消(&E)"), QStringLiteral("pic\\ico\\exit.ico&退出连接"));
    cb_cancel.setCancel(true);
    host::placeButton(cb_advanced, 1417, 280, kMore, QStringLiteral("pic\\ico\\point.ico&显示更多连接配置信息"));
    host::place(gb_1, QStringLiteral("gb_1"), 133, 468, 1221, 8);
    host::place(st_title, QStringLiteral("st_title"), 133, 516, 1221, 112);
    st_title.setText(QStringLiteral("请输入用户名和密码，程序将使用此用户名和密码与数据库建立连接。"));
    cb_help.move(1417, 532);
    cb_help.setEnabled(false);

    host::place(sle_logid, QStringLiteral("sle_logid"), 517, 636, 837, 84);
    label(st_1, QStringLiteral("st_1"), QStringLiteral("Log&ID:"), 644, sle_logid);
    host::place(sle_logpassword, QStringLiteral("sle_logpassword"), 517, 732, 837, 84);
    label(st_2, QStringLiteral("st_2"), QStringLiteral("Log&Pass:"), 740, sle_logpassword);
    host::place(gb_2, QStringLiteral("gb_2"), 133, 852, 1221, 8);
    host::place(st_10, QStringLiteral("st_10"), 133, 880, 1221, 112);
    st_10.setText(QStringLiteral("数据库连接参数，一般情况下您不必更改此组参数。有关具体细节，请与系统管理员联系。"));
    host::place(ddlb_dbms, QStringLiteral("ddlb_dbms"), 517, 1008, 837, 84);
    label(st_3, QStringLiteral("st_3"), QStringLiteral("&DBMS:"), 1008, ddlb_dbms);
    host::place(sle_servername, QStringLiteral("sle_servername"), 517, 1108, 837, 84);
    label(st_4, QStringLiteral("st_4"), QStringLiteral("&ServerName:"), 1116, sle_servername);
    host::place(sle_database, QStringLiteral("sle_database"), 517, 1204, 837, 84);
    label(st_5, QStringLiteral("st_5"), QStringLiteral("Data&base:"), 1212, sle_database);
    host::place(sle_userid, QStringLiteral("sle_userid"), 517, 1300, 837, 84);
    label(st_6, QStringLiteral("st_6"), QStringLiteral("&UserID:"), 1308, sle_userid);
    host::place(sle_databasepassword, QStringLiteral("sle_databasepassword"), 517, 1396, 837, 84);
    label(st_7, QStringLiteral("st_7"), QStringLiteral("DB Pass&word:"), 1404,
          sle_databasepassword);
    host::place(sle_lock, QStringLiteral("sle_lock"), 517, 1492, 837, 84);
    label(st_8, QStringLiteral("st_8"), QStringLiteral("&Lock:"), 1500, sle_lock);
    host::place(ddlb_dbparm, QStringLiteral("ddlb_dbparm"), 517, 1588, 837, 84);
    label(st_9, QStringLiteral("st_9"), QStringLiteral("DBP&arm:"), 1596, ddlb_dbparm);
    host::place(cbx_autocommit, QStringLiteral("cbx_autocommit"), 160, 1684, 480, 76);
    cbx_autocommit.setText(QStringLiteral("Auto&Commit:"));

    for (host::u_qbv_ddlb *list : {&ddlb_dbms, &ddlb_dbparm}) {
        list->setAllowEdit(true);
        list->setSorted(false);
        list->setListHeight(664);
    }
    for (const char *item : {"O73 Oracle 7.3", "O84 Oracle8/8i", "O90 Oracle9i", "O10 Oracle10g", "OLE DB"})
        ddlb_dbms.addItem(QString::fromLatin1(item));
    ddlb_dbparm.addItem(QStringLiteral("CommitOnDisconnect='No',PBCatalogOwner=''"));
    ddlb_dbparm.addItem(
        QStringLiteral("PROVIDER='SQLOLEDB',DATASOURCE='',PROVIDERSTRING='database=',CommitOnDisconnect='No'"));

    // The server and login names show masked as much as the passwords.
    for (host::u_qbv_sle *field : {&sle_logid, &sle_logpassword, &sle_servername, &sle_database, &sle_userid,
                                   &sle_databasepassword, &sle_lock})
        field->setPassword(true);
    // The parameter part opens with the expanded form.
    for (rt::Control *c : std::initializer_list<rt::Control *>{&ddlb_dbms, &sle_servername, &sle_database,
                                                               &sle_userid, &sle_databasepassword, &sle_lock,
                                                               &ddlb_dbparm, &cbx_autocommit})
        c->setEnabled(false);

    int order = 10;
    for (rt::Control *c : std::initializer_list<rt::Control *>{
             &sle_logid, &sle_logpassword, &ddlb_dbms, &sle_servername, &sle_database, &sle_userid,
             &sle_databasepassword, &sle_lock, &ddlb_dbparm, &cbx_autocommit, &cb_ok, &cb_cancel, &cb_advanced,
             &cb_help}) {
        c->setTabOrder(order);
        order += 10;
    }
    for (rt::Control *c : std::initializer_list<rt::Control *>{
             &st_11, &mle_errortext, &cb_advanced, &gb_1, &st_title, &st_1, &sle_logid, &st_2, &sle_logpassword,
             &gb_2, &st_10, &st_3, &ddlb_dbms, &st_4, &sle_servername, &st_5, &sle_database, &st_6, &sle_userid,
             &st_7, &sle_databasepassword, &st_8, &sle_lock, &st_9, &ddlb_dbparm, &cbx_autocommit}) {
        c->setFont(QStringLiteral("宋体"), 9);
        addControl(*c);
    }
}

void w_dbconnect::wf_compact()
{
    resize(width(), cb_advanced.y() + cb_advanced.height() + 170);
    // The window's height is its client area here, one title bar more than
    // the design reckons with: the instruction line and the help button
    // would peek out below.
    for (rt::Control *c : std::initializer_list<rt::Control *>{&gb_1, &st_title, &cb_help})
        c->setVisible(false);
}

void w_dbconnect::kfx_preopen()
{
    w_dialog::kfx_preopen();
    itr_trans = rt::message().PowerObjectParm.object<host::n_cst_tr>();
}

void w_dbconnect::open()
{
    if (!itr_trans) {
        // Nothing to connect: the host's call was wrong, and says so once.
        rt::messageBox(QStringLiteral("错误"), QStringLiteral("没有要连接的数据库事务。"), rt::MessageIcon::StopSign);
        closeWithReturn(-1);
        return;
    }
    wf_setcenter();
    setTitle(title() + QStringLiteral("(") + host::gs_transname + QStringLiteral(")"));
    setBackColor(host::gl_wincolor);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&st_title, &st_1, &st_2, &st_3, &st_4, &st_5, &st_6,
                                                               &st_7, &st_8, &st_9, &st_10, &st_11,
                                                               &cbx_autocommit})
        c->setBackColor(backColor());
    wf_compact();
    if (host::w_main::current())
        triggerEvent(QStringLiteral("kfx_advanced"));
    wf_fillfields();
    if (ddlb_dbms.text().isEmpty()) {
        ddlb_dbms.setText(kDefaultDbms);
        ddlb_dbparm.setText(QString());
    }
    cb_ok.setFocus();
}

void w_dbconnect::wf_fillfields()
{
    ddlb_dbms.setText(itr_trans->dbms());
    sle_database.setText(itr_trans->database());
    sle_servername.setText(itr_trans->serverName());
    sle_databasepassword.setText(itr_trans->dbPass());
    sle_userid.setText(itr_trans->userId());
    sle_logid.setText(itr_trans->logId());
    sle_logpassword.setText(itr_trans->logPass());
    ddlb_dbparm.setText(itr_trans->dbParm());
    sle_lock.setText(itr_trans->lock());
    cbx_autocommit.setChecked(itr_trans->autoCommit());
    mle_errortext.setText(itr_trans->sqlErrText());
}

void w_dbconnect::kfx_advanced()
{
    resize(width(), kExpandedHeight);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&gb_1, &st_title, &cb_help})
        c->setVisible(true);
    cb_advanced.setText(QStringLiteral("隐藏(&Y)<<"));
    for (rt::Control *c : std::initializer_list<rt::Control *>{&ddlb_dbms, &sle_servername, &sle_database,
                                                               &sle_userid, &sle_databasepassword, &sle_lock,
                                                               &ddlb_dbparm, &cbx_autocommit, &cb_help})
        c->setEnabled(true);
    sle_logid.setFocus();
}

void w_dbconnect::cb_advanced_clicked()
{
    if (cb_advanced.text() == kMore) {
        triggerEvent(QStringLiteral("kfx_advanced"));
        return;
    }
    // Closing the part up disables nothing: its fields are applied all the same.
    cb_advanced.setText(kMore);
    wf_compact();
}

void w_dbconnect::kfx_apply()
{
    w_dialog::kfx_apply();
    if (!itr_trans)
        return;
    itr_trans->setServerName(sle_servername.text());
    itr_trans->setLogId(sle_logid.text());
    if (host::gnv_app.of_usesvault()) {
        QString ls_password = QString(100, u' ');
        QString ls_result = QString(400, u' ');
        host::uo_sentrel luo_sentrel;
        if (luo_sentrel.get_database_password(QStringLiteral("verify"), itr_trans->serverName(), itr_trans->logId(),
                                              ls_password, ls_result)
            != 1) {
            // The attempt still follows, with the transaction's earlier settings.
            rt::messageBox(QStringLiteral("错误"), ls_result, rt::MessageIcon::Information);
            return;
        }
        itr_trans->setLogPass(ls_password);
    } else {
        itr_trans->setLogPass(sle_logpassword.text());
    }
    itr_trans->setDbms(ddlb_dbms.text());
    itr_trans->setDatabase(sle_database.text());
    itr_trans->setDbParm(ddlb_dbparm.text());
    itr_trans->setLock(sle_lock.text());
    itr_trans->setAutoCommit(cbx_autocommit.checked());
}

void w_dbconnect::kfx_ok()
{
    if (!itr_trans)
        return;
    std::optional<rt::PointerScope> busy(std::in_place, rt::Pointer::HourGlass);
    const QString ls_title = st_title.text();
    st_title.setText(QStringLiteral("状态: 设置连接参数..."));
    triggerEvent(QStringLiteral("kfx_apply"));
    st_title.setText(QStringLiteral("状态: 正在连接数据库，请稍候..."));
    if (itr_trans->of_isconnected())
        itr_trans->of_disconnect();
    itr_trans->connect();
    const long ll_sqlcode = itr_trans->sqlCode();
    busy.reset();
    if (ll_sqlcode == 0) {
        st_title.setText(QStringLiteral("状态: 连接数据库成功。"));
        wf_store();
        closeWithReturn(0);
        return;
    }
    st_title.setText(QStringLiteral("状态: 连接数据库失败。"));
    wf_connectfailed();
    st_title.setText(ls_title);
    cb_ok.setFocus();
}

void w_dbconnect::wf_store()
{
    const bool lb_vault = host::gnv_app.of_usesvault();
    const QString ls_key = host::gnv_app.of_getappkey() + QStringLiteral("\\Database") + QStringLiteral("\\")
                           + host::gs_transpath;
    const std::pair<const char *, QString> values[] = {
        {"DBMS", itr_trans->dbms()},
        {"Database", itr_trans->database()},
        {"LogID", itr_trans->logId()},
        {"LogPassWord", itr_trans->logPass()},
        {"ServerName", itr_trans->serverName()},
        {"Lock", itr_trans->lock()},
        {"DBParm", itr_trans->dbParm()},
        {"AutoCommit", itr_trans->autoCommit() ? QStringLiteral("1") : QStringLiteral("0")},
    };
    host::n_tpn_publicfunction inv_function;
    for (const auto &[name, content] : values) {
        const QString ls_name = QString::fromLatin1(name);
        // The vault keeps the password; an earlier stored one stays as it was.
        if (lb_vault && ls_name == QLatin1String("LogPassWord"))
            continue;
        const QString ls_value = inv_function.uf_encrypt(content, host::gs_key, 1);
        // Without a settings key nothing can be enciphered, and nothing is
        // written in its place.
        if (!ls_value.isNull())
            rt::registrySet(ls_key, ls_name, ls_value);
    }
}

void w_dbconnect::wf_connectfailed()
{
    mle_errortext.setText(itr_trans->sqlErrText());
    rt::messageBox(QStringLiteral("连接失败"),
                   QStringLiteral("未能成功连接数据库，请检查: ") + QStringLiteral("\n\n  1) 连接网络的设备（如网线，交换机等）是否有故障。")
                       + QStringLiteral("\n  2) 数据库服务器是否已关闭;") + QStringLiteral("\n  3) 用户名和密码是否正确,是否区分大小写;")
                       + QStringLiteral("\n  4) 是否正确设置数据库连接参数;") + QStringLiteral("\n\n出错信息: ")
                       + itr_trans->sqlErrText() + QStringLiteral("\n\n请仔细检查原因后重新连接。"),
                   rt::MessageIcon::Exclamation);
}

void w_dbconnect::kfx_cancel()
{
    closeWithReturn(-1);
}

} // namespace zivuz
