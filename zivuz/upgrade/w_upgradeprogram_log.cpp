#include "zivuz/upgrade/w_upgradeprogram_log.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/filteranswer.h"
#include "zivuz/signin/administratorlock.h"

#include <algorithm>
#include <cmath>

namespace zivuz {

namespace {

const rt::WindowClass<w_upgradeprogram_log> registered(QStringLiteral("w_upgradeprogram_log"));

const QString kTitle = QStringLiteral("客户端程序升级日志");
const QString kWaitAnimation = QStringLiteral("setup.avi");
const QString kWaitText = QStringLiteral("系统正在检索数据，请稍候...");

void error(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

} // namespace

w_upgradeprogram_log::w_upgradeprogram_log()
{
    declareClass(QStringLiteral("w_upgradeprogram_log"));
    setTitle(kTitle);
    move(5, 248);
    resize(3680, 1940);
    createControls();
    event(QStringLiteral("open"), &w_upgradeprogram_log::open);
    host::scriptClick(cb_js, [this] { cb_js_clicked(); });
    host::scriptClick(cb_zdyjs, [this] { cb_zdyjs_clicked(); });
    host::scriptClick(cb_filter, [this] { cb_filter_clicked(); });
    host::scriptClick(cb_save, [this] { cb_save_clicked(); });
    host::scriptClick(cb_print, [this] { cb_print_clicked(); });
    host::scriptClick(cb_exit, [this] { close(); });
    // A click on a row toggles it as the one highlighted row and answers 1,
    // so that the grid does not move its current row by itself.
    dw_1.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &a) {
        if (dw_1.clicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(), a.value(3).toString()) < 0)
            return rt::Value(qint32(-1));
        const long row = a.value(2).toLong();
        if (a.value(3).toString() != QLatin1String("datawindow") && row > 0) {
            dw_1.setRow(row);
            dw_1.selectClickedRow(row);
        }
        return rt::Value(qint32(1));
    });
}

w_upgradeprogram_log::~w_upgradeprogram_log() = default;

void w_upgradeprogram_log::createControls()
{
    uo_1.move(18, 44);
    // Our date-range control stacks begin and end in two rows: the strip
    // grows to hold it whole, and the grid starts below it.
    const int strip = std::max(164, uo_1.y() + uo_1.height() + 16);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3662, strip);
    gb_1.setFont(QStringLiteral("宋体"), 9, 400);
    struct Button
    {
        host::u_ownbtn &button;
        int x;
        int width;
        const char *text;
        const char *tag;
    };
    const Button buttons[] = {
        {cb_js, 2190, 366, "检索(&J)", "pic\\ico\\find.ico&按操作时间检索客户端程序升级日志"},
        {cb_zdyjs, 2560, 279, "自定义", "pic\\ico\\find.ico&自定义检索客户端程序升级日志"},
        {cb_filter, 2843, 279, "过滤", "pic\\ico\\filter.ico&过滤客户端程序升级日志"},
        {cb_save, 3127, 142, "", "pic\\ico\\save.ico&保存客户端程序升级日志"},
        {cb_print, 3273, 142, "", "pic\\ico\\print.ico&打印客户端程序升级日志"},
        {cb_exit, 3419, 142, "", "pic\\ico\\exit.ico&退出客户端程序升级日志"},
    };
    for (const Button &b : buttons) {
        b.button.setText(QString::fromUtf8(b.text));
        b.button.setTag(QString::fromUtf8(b.tag));
        host::place(b.button, b.button.name(), b.x, 40, b.width, 108);
    }
    cb_exit.setCancel(true);
    dw_1.setDataObject(QStringLiteral("d_upgradeprogram_log"));
    dw_1.setTag(QStringLiteral("NOZOOM"));
    host::place(dw_1, QStringLiteral("dw_1"), 0, strip + 4, 3662, 1840 - strip - 4);
    for (rt::Control *control : std::initializer_list<rt::Control *>{&gb_1, &uo_1, &cb_js, &cb_zdyjs, &cb_filter,
                                                                      &cb_save, &cb_print, &cb_exit, &dw_1})
        addControl(*control);
}

void w_upgradeprogram_log::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without the server's time the fields keep the client's today rather
    // than going blank.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_user"), host::gnv_app.is_user);
    dw_1.setObjectText(QStringLiteral("st_title"), kTitle);
    const int columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int n = 1; n <= columns; ++n)
        dw_1.modify(QStringLiteral("#") + QString::number(n) + QStringLiteral(".Protect = 1"));
    is_oldselect = dw_1.describe(QStringLiteral("DataWindow.Table.Select"));
}

std::optional<w_upgradeprogram_log::Period> w_upgradeprogram_log::fieldPeriod() const
{
    const host::n_tpn_publicfunction inv_function;
    const Period period{inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
                        inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2)};
    // A field that holds no date or time gives no period: refused, rather
    // than retrieved as no rows or let past the period check.
    if (!period.begin.isValid() || !period.end.isValid()) {
        error(uo_1.of_checkfields());
        return std::nullopt;
    }
    return period;
}

// The day count is read whole (not into 16 bits), so that a period of many
// years cannot wrap round to a small or negative count and pass.
bool w_upgradeprogram_log::spanAllowed(const Period &period)
{
    rt::Value days;
    if (host::sqlca.selectInto(QStringLiteral("SELECT DECODE(SIGN(sysdate - :ldt_endtime), 1, :ldt_endtime, sysdate)"
                                              " - :ldt_begintime INTO :ll_day FROM dual"),
                               {&days}, {period.end, period.begin})
            != 0
        || days.isNull()) {
        error(QStringLiteral("\r\n无法从服务器取得统计时间跨度，请稍后重试！"));
        return false;
    }
    if (std::trunc(days.toDouble()) > 366) {
        error(QStringLiteral("统计时间跨度不能超过一年！"));
        return false;
    }
    return true;
}

void w_upgradeprogram_log::cb_js_clicked()
{
    const std::optional<Period> period = fieldPeriod();
    if (!period || !spanAllowed(*period))
        return;
    // Only a retrieve that goes ahead rewrites the condition line: refused,
    // the rows on screen keep the line that describes them.
    if (dw_1.setSQLSelect(is_oldselect) != 1)
        return;
    dw_1.setObjectText(QStringLiteral("st_tjtj"), QString());
    retrieve(*period);
}

void w_upgradeprogram_log::cb_zdyjs_clicked()
{
    const std::optional<Period> period = fieldPeriod();
    if (!period || !spanAllowed(*period))
        return;
    const std::optional<FilterAnswer> answer = askFilterCondition(*this, dw_1);
    if (!answer || !installFilterCondition(dw_1, is_oldselect, answer->condition))
        return;
    dw_1.setObjectText(QStringLiteral("st_tjtj"), answer->readable);
    retrieve(*period);
}

// The filter narrows what the user already has: its period is not checked.
void w_upgradeprogram_log::cb_filter_clicked()
{
    const std::optional<Period> period = fieldPeriod();
    if (!period)
        return;
    const QString ls_oldselect = dw_1.getSQLSelect();
    const std::optional<FilterAnswer> answer = askFilterCondition(*this, dw_1);
    if (!answer || !installFilterCondition(dw_1, ls_oldselect, answer->condition))
        return;
    dw_1.setObjectText(QStringLiteral("st_tjtj"),
                       dw_1.describe(QStringLiteral("st_tjtj.Text")) + QLatin1Char(' ') + answer->readable);
    retrieve(*period);
    if (dw_1.rowCount() < 1)
        wf_setmicrohelp(QStringLiteral("检索无记录！"));
}


void w_upgradeprogram_log::retrieve(const Period &period)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(kWaitAnimation, kWaitText);
    dw_1.setRedraw(false);
    dw_1.retrieve({rt::Value(period.begin), rt::Value(period.end)});
    dw_1.setRedraw(true);
    inv_function.delbox();
}

void w_upgradeprogram_log::cb_save_clicked()
{
    if (!administratorLockPassed())
        return;
    dw_1.setFocus();
    if (host::u_qbv_dw *active = idw_active())
        active->triggerEvent(QStringLiteral("kfx_saveasascii"));
}

void w_upgradeprogram_log::cb_print_clicked()
{
    if (dw_1.kfx_printersetup() == 1)
        dw_1.kfx_print();
}

} // namespace zivuz
