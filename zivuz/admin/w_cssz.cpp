#include "zivuz/admin/w_cssz.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/admin/gridcommands.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_cssz> registered(QStringLiteral("w_cssz"));

// Written only by the lock-password window, as a digest: a text typed here
// would become the lock's password in the clear.
const QString kLockPassword = QStringLiteral("SECURITYPWD");

struct ParameterClass
{
    qint32 iconid;
    const char *label;
    const char *csfl;
};
constexpr ParameterClass kClasses[] = {
    {11, "业务参数", "YWCS"},
    {12, "数据库参数", "SJKCS"},
    {13, "界面参数", "JMCS"},
};

const ParameterClass *classOf(qint32 iconid)
{
    for (const ParameterClass &c : kClasses) {
        if (c.iconid == iconid)
            return &c;
    }
    return nullptr;
}

} // namespace

w_cssz::w_cssz()
{
    declareClass(QStringLiteral("w_cssz"));
    setTitle(QStringLiteral("系统参数设置"));
    move(5, 248);
    resize(3680, 1924);
    createControls();
    event(QStringLiteral("open"), &w_cssz::open);
    event(QStringLiteral("closequery"), &w_cssz::closequery);
    dw_bar.extendScript(QStringLiteral("ue_itemclicked"), [this](const rt::ValueList &args) {
        dw_bar_ue_itemclicked(qint32(args.value(1).toLong()));
        return rt::Value();
    });
    // Typing into a cell, or choosing in its list, is a change to save.
    for (const char *edit : {"editchanged", "itemchanged"}) {
        dw_1.extendScript(QString::fromLatin1(edit), [this](const rt::ValueList &) {
            cb_save.setEnabled(true);
            return rt::Value();
        });
    }
    host::scriptClick(cb_add, [this] { cb_add_clicked(); });
    host::scriptClick(cb_delete, [this] { cb_delete_clicked(); });
    host::scriptClick(cb_save, [this] { cb_save_clicked(); });
    host::scriptClick(cb_find, [this] { cb_find_clicked(); });
    host::scriptClick(cb_filter, [this] { cb_filter_clicked(); });
    host::scriptClick(cb_print, [this] { cb_print_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
}

void w_cssz::createControls()
{
    host::place(dw_bar, QStringLiteral("dw_bar"), 5, 12, 357, 1812);
    dw_bar.setTag(QStringLiteral("NOZOOM"));
    host::place(dw_1, QStringLiteral("dw_1"), 370, 112, 3278, 1700);
    dw_1.setDataObject(QStringLiteral("d_cssz"));
    dw_1.setTag(QStringLiteral("NOZOOM"));
    struct Button
    {
        host::u_ownbtn &button;
        int x;
        const char *text;
        const char *picture;
    };
    const Button buttons[] = {
        {cb_add, 370, "增加(&A)", "pic\\ico\\new.ico&增加新的参数"},
        {cb_delete, 741, "删除(&D)", "pic\\ico\\recycle.ico&删除无用的参数"},
        {cb_save, 1111, "保存(&S)", "pic\\ico\\save.ico&保存参数设置"},
        {cb_find, 1481, "查找(&F)", "pic\\ico\\find.ico&查找指定的参数"},
        {cb_filter, 1851, "过滤(&F)", "pic\\ico\\filter.ico&过滤急诊预检病人登记信息"},
        {cb_print, 2222, "打印(&P)", "pic\\ico\\print.ico&打印参数表"},
        {cb_help, 2592, "帮助(&H)", "pic\\ico\\help.ico&获取帮助信息"},
        {cb_exit, 2962, "退出(&E)", "pic\\ico\\exit.ico&退出参数设置"},
    };
    addControl(dw_bar);
    addControl(dw_1);
    for (const Button &b : buttons) {
        host::placeButton(b.button, b.x, 0, QString::fromUtf8(b.text), QString::fromUtf8(b.picture));
        addControl(b.button);
    }
    cb_save.setEnabled(false);
}

void w_cssz::open()
{
    setBackColor(host::gl_wincolor);
    cb_save.setEnabled(false);
    dw_1.of_settransobject(host::sqlca);
    dw_bar.setProperty(QStringLiteral("icontext.Color"),
                       dw::Property{QStringLiteral("0"),
                                    QStringLiteral("IF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))")});
    dw_bar.trigger(QStringLiteral("ue_itemclicked"), 1, 11, QString(), QString(), QString());
    wf_setdwbar();
}

void w_cssz::wf_setdwbar()
{
    for (const ParameterClass &c : kClasses)
        dw_bar.of_additem(QStringLiteral("系统参数"), QString::fromUtf8(c.label), QStringLiteral("pic\\bmp\\dmwh.bmp"),
                          c.iconid);
    dw_bar.of_paint();
    wf_showclass(is_csfl);
}

void w_cssz::dw_bar_ue_itemclicked(qint32 iconid)
{
    const ParameterClass *chosen = classOf(iconid);
    if (!chosen)
        return;
    // A retrieve drops what is not saved: the user decides, and keeps the
    // class shown when the changes matter.
    if (cb_save.enabled()
        && host::msg(QStringLiteral("确认"), QStringLiteral("您对系统参数所做的改动尚未保存!\r\n请问是否放弃这些改动？"), 3, 3,
                     2)
               == 2) {
        wf_showclass(is_csfl);
        return;
    }
    dw_1.retrieve({rt::Value(qint32(host::gi_xtxh)), rt::Value(QString::fromLatin1(chosen->csfl))});
    cb_save.setEnabled(false);
    is_csfl = QString::fromLatin1(chosen->csfl);
    dw_1.setFocus();
}

void w_cssz::wf_showclass(const QString &csfl)
{
    for (long row = 1; row <= dw_bar.rowCount(); ++row) {
        const ParameterClass *c = classOf(qint32(dw_bar.getItemNumber(row, QStringLiteral("iconid"))));
        if (c && dw_bar.getItemNumber(row, QStringLiteral("isgroup")) == 0 && csfl == QLatin1String(c->csfl)) {
            dw_bar.selectRow(0, false);
            dw_bar.selectRow(row, true);
            dw_bar.setRow(row);
            return;
        }
    }
}

void w_cssz::cb_add_clicked()
{
    dw_1.trigger(QStringLiteral("kfx_addrow"));
    const long ll_row = dw_1.getRow();
    if (ll_row < 1)
        return;
    // The key of the save: without it a new row could never be found again
    // to change or delete it.
    qint64 ll_jlxh = 0;
    if (host::sqlca.selectInto(QStringLiteral("SELECT seq_xtcsb_jlxh.NEXTVAL INTO :ll_jlxh FROM dual"), {&ll_jlxh})
        != 0) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n    无法取得参数的记录序号：") + host::sqlca.sqlErrText(), 1,
                  1, 1);
        dw_1.deleteRow(ll_row);
        return;
    }
    dw_1.setItem(ll_row, QStringLiteral("jlxh"), rt::Value(ll_jlxh));
    dw_1.setItem(ll_row, QStringLiteral("xtxh"), rt::Value(qint32(host::gi_xtxh)));
    dw_1.setItem(ll_row, QStringLiteral("csfl"), rt::Value(is_csfl));
}

bool w_cssz::wf_deletable(long row) const
{
    const rt::Value isupdate = dw_1.getItem(row, QStringLiteral("isupdate"));
    if (isupdate.isNull() || isupdate.toLong() == 0
        || dw_1.getItemString(row, QStringLiteral("csmc")) == kLockPassword) {
        host::msg(QStringLiteral("提示"), QStringLiteral("\r\n    该参数不可修改，不能删除！"), 2, 1, 1);
        return false;
    }
    return true;
}

void w_cssz::cb_delete_clicked()
{
    const long ll_row = dw_1.getRow();
    if (ll_row < 1 || !wf_deletable(ll_row))
        return;
    const QString ls_csmc = dw_1.getItemString(ll_row, QStringLiteral("csmc"));
    if (rt::messageBox(QStringLiteral("提示"), QStringLiteral("确定要删除参数名称【") + ls_csmc + QStringLiteral("】吗?"),
                       rt::MessageIcon::Question, rt::MessageButtons::YesNo, 2)
        == 2)
        return;
    dw_1.trigger(QStringLiteral("kfx_deleterow"));
    cb_save.setEnabled(true);
}

bool w_cssz::wf_touchespassword() const
{
    for (dw::Buffer buffer : {dw::Buffer::Primary, dw::Buffer::Filter}) {
        const long rows = buffer == dw::Buffer::Primary ? dw_1.rowCount() : dw_1.filteredCount();
        const int csmc = dw_1.columnNumber(QStringLiteral("csmc"));
        for (long row = 1; row <= rows; ++row) {
            if (dw_1.getItemStatus(row, 0, buffer) != dw::ItemStatus::NotModified
                && dw_1.getItem(row, csmc, buffer).toString() == kLockPassword)
                return true;
        }
    }
    return false;
}

void w_cssz::cb_save_clicked()
{
    dw_1.acceptText();
    if (wf_touchespassword()) {
        host::msg(QStringLiteral("提示"), QStringLiteral("\r\n    安全认证密码请在“修改安全认证”窗口中修改！"), 2, 1, 1);
        return;
    }
    if (dw_1.trigger(QStringLiteral("kfx_update")).toLong() != 1)
        return;
    cb_save.setEnabled(false);
    host::msg(QStringLiteral("提示"), QStringLiteral("\r\n    数据保存成功！"), 2, 1, 1);
}

void w_cssz::cb_find_clicked()
{
    triggerOnActiveGrid(*this, dw_1, QStringLiteral("kfx_finddlg"));
}

void w_cssz::cb_print_clicked()
{
    triggerOnActiveGrid(*this, dw_1, QStringLiteral("kfx_print"));
}

void w_cssz::cb_filter_clicked()
{
    filterByFoundCondition(*this, dw_1);
}

void w_cssz::cb_exit_clicked()
{
    close();
}

qint32 w_cssz::closequery()
{
    if (!cb_save.enabled())
        return 0;
    // Yes and No, Yes preselected.
    return host::msg(QStringLiteral("确认"), QStringLiteral("您对公用代码维护所做的改动尚未保存!\r\n请问是否仍然要退出？"), 2, 3, 1)
                   == 2
               ? 1
               : 0;
}

} // namespace zivuz
