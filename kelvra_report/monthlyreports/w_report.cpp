/*
 * Shows a monthly statistics sheet that can switch between reports while it stays open. The
 * report's name comes in with the opening message or later from the popup menu, and each switch
 * renews the stored title and designed select. Both retrieving buttons pass through
 * checkedPeriod() and end in retrieve(); the custom one also writes the user's condition into the
 * select on the way. The popup menu belongs to the window and is deleted through the event loop,
 * because it can still be running a click when it is dropped.
 */
#include "kelvra_report/monthlyreports/w_report.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/menu.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/functions/gf_check_tjrq.h"

#include <QMenu>

namespace monthlyreports {

namespace {

const rt::WindowClass<w_report> registered(QStringLiteral("w_report"));

const QString kConditionLine = QStringLiteral("附加统计条件：");

const triagestats::StatsFamily &reportFamily()
{
    static const triagestats::StatsFamily f = [] {
        triagestats::StatsFamily s;
        s.title = QStringLiteral("急诊预检人次统计");
        s.dataObject = QStringLiteral("d_jzyjrctj_xtyjfj_month");
        s.carrier = QStringLiteral("d_jzyjbrdjcx");
        s.tagSave = QStringLiteral("pic\\ico\\save.ico&保存急诊预检人次统计信息");
        s.tagJs = QStringLiteral("pic\\ico\\find.ico&按日期检索急诊预检人次统计信息");
        s.tagZdyjs = QStringLiteral("pic\\ico\\find.ico&自定义检索急诊每日留抢人次分科统计信息");
        s.tagPrint = QStringLiteral("pic\\ico\\print.ico&打印急诊预检人次统计信息");
        s.tagExit = QStringLiteral("pic\\ico\\exit.ico&退出急诊预检人次统计");
        return s;
    }();
    return f;
}

void refuse(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

} // namespace

w_report::w_report()
    : w_statwindow(reportFamily())
{
    declareClass(QStringLiteral("w_report"));
    cb_config.setTag(QStringLiteral("pic\\ico\\open.ico&选择打开表单"));
    cb_config.setGeometry(1240, 56, 150, 128);
    uo_1.move(30, 20);
    createControls({&cb_config, &cb_zdyjs, &dw_2, &cb_save, &cb_js, &cb_exit, &uo_1, &cb_print, &gb_1, &dw_1}, 1400);
    cb_config.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_config.clicked();
        cb_config_clicked();
        return rt::Value();
    });
    cb_zdyjs.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_zdyjs.clicked();
        cb_zdyjs_clicked();
        return rt::Value();
    });
    event(QStringLiteral("open"), &w_report::open);
}

w_report::~w_report() = default;

void w_report::kfx_preopen()
{
    w_statwindow::kfx_preopen();
    // The message object is shared and another open can overwrite it, so the name is copied here
    // for open() to use.
    m_parm = rt::message().StringParm;
}

void w_report::open()
{
    // A name that no report bears keeps the design's report.
    if (!m_parm.isEmpty() && m_parm != dw_1.dataObject())
        dw_1.setDataObject(m_parm);
    // The plain title has to be read before st_title is overwritten below; read afterwards, it
    // would already hold the result of reportTitle().
    m_title = dw_1.describe(QStringLiteral("st_title.Text"));
    openFrame(uo_1.em_1, uo_1.em_2);
    dw_1.setObjectText(QStringLiteral("st_title"), reportTitle(m_title));
    // Taken once the report is settled, since a different data object brings its own select.
    is_oldselect = dw_1.getSQLSelect();
}

void w_report::cb_config_clicked()
{
    const QString name = dw_1.dataObject();
    // The family is the position of its top-level item in m_jzrctj: "d_jzyjrctj_xtyjfj_month"
    // gives 0 and "d_jzlqrctj0_zlsj_month" gives 2. Position 1 has no items of its own and is not
    // chosen here; a report of another name gets no menu.
    std::optional<int> family;
    if (name.contains(QLatin1String("d_jzyjrctj")))
        family = 0;
    else if (name.contains(QLatin1String("d_jzlqrctj0")))
        family = 2;
    if (!family)
        return;
    // An earlier menu is let go first, so that it is deleted later through the event loop and not
    // on the spot by the assignment below.
    dropPopup();
    m_popup = rt::MenuRegistry::instance().create(QStringLiteral("m_jzrctj"));
    if (!m_popup)
        return;
    adoptMenu(*m_popup);
    rt::Menu *list = m_popup->items().value(*family);
    list->popMenu(cb_config.x(), cb_config.y());
    // The menu lives while it is up: once it closes, chosen or not, it goes.
    if (QMenu *shown = list->popupMenu())
        connect(shown, &QMenu::aboutToHide, this, &w_report::dropPopup, Qt::QueuedConnection);
}

void w_report::dropPopup()
{
    // release() clears the pointer at once and leaves the deletion to the event loop. A switch can
    // queue this twice, once for the hiding and once from wf_showreport, and the second call then
    // finds nothing to do.
    if (m_popup)
        m_popup.release()->deleteLater();
}

void w_report::wf_showreport(const QString &dataObject)
{
    // Choosing the report already shown leaves its rows and condition alone.
    if (dw_1.dataObject() == dataObject)
        return;
    dw_1.setVisible(false);
    dw_1.setDataObject(dataObject);
    dw_1.setVisible(true);
    forgetReport();
    // Title and select belong to the new report. With the old select kept, the next custom
    // retrieve would write its condition into the previous report's statement.
    m_title = dw_1.describe(QStringLiteral("st_title.Text"));
    is_oldselect = dw_1.getSQLSelect();
    // The menu has done its work once the window has switched.
    QMetaObject::invokeMethod(this, &w_report::dropPopup, Qt::QueuedConnection);
}

std::optional<w_report::Period> w_report::checkedPeriod() const
{
    QDateTime ldt_sysdate;
    // The checks below compare with the server's clock, so without its time nothing is counted.
    if (host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate}) != 0
        || !ldt_sysdate.isValid()) {
        refuse(QStringLiteral("\r\n无法读取服务器时间，不能统计！"));
        return std::nullopt;
    }
    // An empty text means that the fields are in order. This comes before the conversion, so that
    // the comparisons work on real dates.
    const QString fields = uo_1.of_checkfields();
    if (!fields.isEmpty()) {
        refuse(fields);
        return std::nullopt;
    }
    const host::n_tpn_publicfunction inv_function;
    Period p{inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
             inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2)};
    // A begin after today counts no day; the day count would go negative.
    if (p.begin < p.end && p.begin.date() > ldt_sysdate.date()) {
        refuse(QStringLiteral("\r\n起始日期不能晚于当前日期！"));
        return std::nullopt;
    }
    const std::optional<qint32> ll_day = zivuz::gf_check_tjrq(p.begin, p.end);
    // A negative count refuses the period with no further message from this method.
    if (ll_day && *ll_day < 0)
        return std::nullopt;
    // A count the server did not give refuses rather than passes.
    if (!ll_day || host::sqlca.sqlCode() != 0) {
        refuse(QStringLiteral("\r\n无法计算统计时间跨度，不能统计！"));
        return std::nullopt;
    }
    // The end is cut back to the server time: at 10:00:00, an end of 23:59:59 today becomes
    // 10:00:00, and the caller gets the shortened period.
    if (p.end > ldt_sysdate)
        p.end = ldt_sysdate;
    return p;
}

void w_report::cb_js_clicked()
{
    if (const std::optional<Period> period = checkedPeriod())
        retrieve(*period, std::nullopt, std::nullopt);
}

void w_report::cb_zdyjs_clicked()
{
    // The dialog comes first here, so the period is checked, and its end cut back, only after the
    // user has answered.
    const std::optional<FilterAnswer> answer = askCondition();
    if (!answer)
        return;
    const std::optional<Period> period = checkedPeriod();
    if (!period)
        return;
    // The rewrite starts from is_oldselect each time, so a new condition replaces the previous
    // one.
    const std::optional<QString> ls_select = rewrittenSelect(answer->condition);
    if (!ls_select)
        return;
    retrieve(*period, kConditionLine + answer->readable, *ls_select);
}

bool w_report::retrieve(const Period &period, const std::optional<QString> &condition,
                        const std::optional<QString> &select)
{
    // The fields are filled by position, and empty braces leave one at its default. The retrieval
    // arguments go in the order begin, end, gi_yjfjms.
    return retrieveReport({reportTitle(m_title),
                           {},
                           condition,
                           {},
                           select,
                           {rt::Value(period.begin), rt::Value(period.end), rt::Value(host::gi_yjfjms)},
                           {}});
}

// The condition keeps its case, so that the values in it are compared as the
// user gave them; both texts reach the server as bound values.
std::optional<QString> w_report::rewrittenSelect(const QString &condition) const
{
    QString ls_select;
    // The designed select must contain the marker AND (1 = 1) with exactly this spacing; upper()
    // makes its case irrelevant. For example, "where a = b and (1 = 1)" with the condition "c > 5"
    // becomes "WHERE A = B AND c > 5 ".
    if (host::sqlca.selectInto(QStringLiteral("SELECT replace(upper(:is_oldselect),'AND (1 = 1)',' AND ' || :ls_syntax || ' ')"
                                              " INTO :ls_select FROM dual"),
                               {&ls_select}, {is_oldselect, condition})
            == 0
        && !ls_select.isEmpty())
        return ls_select;
    host::n_tpn_dberrorattrib record;
    // The error code and text are copied before the rollback, which runs on the same transaction
    // object and could overwrite them.
    record.il_sqldbcode = qint32(host::sqlca.sqlDbCode());
    record.is_sqlerrtext = host::sqlca.sqlErrText();
    record.is_sqlsyntax = is_oldselect;
    record.is_errormsg = QStringLiteral("统计条件写入报表失败！");
    host::sqlca.of_rollback();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&record));
    return std::nullopt;
}

} // namespace monthlyreports
