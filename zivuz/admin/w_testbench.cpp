#include "zivuz/admin/w_testbench.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_md5.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/menus/m_paint.h"
#include "zivuz/rights/windowrights.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_test> registered(QStringLiteral("w_test"));

// The insurance interface's fee-audit request for one insured person's stay:
// test data the interface knows.
const char kAuditRequest[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>"
                             "<request><jylx>fysh</jylx><grbh>000000000001</grbh><zyh>T0001</zyh>"
                             "<ryrq>20260101</ryrq><cyrq>20260110</cyrq><fyze>1000.00</fyze></request>";

void addButton(rt::CommandButton &button, const QString &name, int x, int y, const QString &text)
{
    host::place(button, name, x, y, 402, 112);
    button.setText(text);
    button.setFont(QStringLiteral("宋体"), 9);
}

void onClick(rt::CommandButton &button, std::function<void()> script)
{
    button.setScript(QStringLiteral("clicked"), [script = std::move(script)](const rt::ValueList &) {
        script();
        return rt::Value();
    });
}

} // namespace

w_test::w_test()
{
    declareClass(QStringLiteral("w_test"));
    setTitle(QStringLiteral("Untitled"));
    setMinBox(true);
    setMaxBox(true);
    setResizable(true);
    resize(3858, 2060);
    createControls();
    event(QStringLiteral("open"), &w_test::open);
    onClick(cb_capture_screen, [this] { cb_capture_screen_clicked(); });
    onClick(cb_8, [this] { cb_8_clicked(); });
    onClick(cb_3, [this] { cb_3_clicked(); });
    onClick(cb_1, [this] { cb_1_clicked(); });
    onClick(cb_2, [this] { cb_2_clicked(); });
    onClick(cb_7, [this] { cb_7_clicked(); });
    onClick(cb_4, [this] { cb_4_clicked(); });
    // 检索数据 on either page has no action: the grids hold what is put in.
    dw_3_constructor();
}

w_test::~w_test() = default;

void w_test::createControls()
{
    host::place(cb_capture_screen, QStringLiteral("cb_capture_screen"), 2240, 40, 480, 112);
    cb_capture_screen.setText(QStringLiteral("Capture Screen"));
    cb_capture_screen.setFont(QStringLiteral("Tahoma"), 8);
    host::place(dw_4, QStringLiteral("dw_4"), 2770, 400, 1050, 1600);
    dw_4.setDataObject(QStringLiteral("d_test"));
    host::place(dw_3, QStringLiteral("dw_3"), 2770, 200, 1050, 160);
    host::place(ole_bar, QStringLiteral("ole_bar"), 2770, 40, 1050, 120);
    ole_bar.setFont(QStringLiteral("Arial"), 9);
    host::place(tab_1, QStringLiteral("tab_1"), 20, 20, 2700, 1980);
    tab_1.setFont(QStringLiteral("宋体"), 9);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_capture_screen, &dw_4, &dw_3, &ole_bar, &tab_1})
        addControl(*c);

    tabpage_1.setText(QStringLiteral("生成拼音码"));
    tab_1.addPage(tabpage_1);
    host::place(dw_1, QStringLiteral("dw_1"), 20, 20, 1800, 1800);
    dw_1.setDataObject(QStringLiteral("d_pym"));
    addButton(cb_5, QStringLiteral("cb_5"), 1880, 40, QStringLiteral("检索数据"));
    addButton(cb_3, QStringLiteral("cb_3"), 1880, 200, QStringLiteral("生成拼音码"));
    addButton(cb_8, QStringLiteral("cb_8"), 1880, 900, QStringLiteral("存储过程测试"));
    for (rt::Control *c : std::initializer_list<rt::Control *>{&dw_1, &cb_5, &cb_3, &cb_8})
        tabpage_1.addControl(*c);

    tabpage_2.setText(QStringLiteral("加密解密"));
    tab_1.addPage(tabpage_2);
    int y = 60;
    for (rt::SingleLineEdit *sle : {&sle_1, &sle_2, &sle_3, &sle_4}) {
        host::place(*sle, QString(), 60, y, 1600, 96);
        sle->setFont(QStringLiteral("宋体"), 9);
        y += 160;
    }
    sle_1.setObjectName(QStringLiteral("sle_1"));
    sle_2.setObjectName(QStringLiteral("sle_2"));
    sle_3.setObjectName(QStringLiteral("sle_3"));
    sle_4.setObjectName(QStringLiteral("sle_4"));
    addButton(cb_1, QStringLiteral("cb_1"), 1720, 52, QStringLiteral("加密"));
    addButton(cb_2, QStringLiteral("cb_2"), 1720, 212, QStringLiteral("解密"));
    addButton(cb_7, QStringLiteral("cb_7"), 1720, 372, QStringLiteral("md5加密"));
    for (rt::Control *c : std::initializer_list<rt::Control *>{&sle_1, &sle_2, &sle_3, &sle_4, &cb_1, &cb_2, &cb_7})
        tabpage_2.addControl(*c);

    tabpage_3.setText(QStringLiteral("身份证号码处理"));
    tab_1.addPage(tabpage_3);
    host::place(dw_2, QStringLiteral("dw_2"), 20, 20, 1800, 1800);
    dw_2.setDataObject(QStringLiteral("d_sfzhm"));
    addButton(cb_6, QStringLiteral("cb_6"), 1880, 40, QStringLiteral("检索数据"));
    addButton(cb_4, QStringLiteral("cb_4"), 1880, 200, QStringLiteral("生成出生日期"));
    for (rt::Control *c : std::initializer_list<rt::Control *>{&dw_2, &cb_6, &cb_4})
        tabpage_3.addControl(*c);
    tab_1.selectTab(1);
}

void w_test::open()
{
    // A developer's window: it tries out enciphering and a procedure call
    // of the insurance interface, so only those the rights grant it use it.
    if (!userMayOpen(QStringLiteral("w_test"))) {
        host::msg(QStringLiteral("提示"), QStringLiteral("\r\n    您没有使用测试窗口的权限，请与系统管理员联系！"), 1, 1, 1);
        close();
        return;
    }
    lm_paint = std::make_unique<m_paint>();
    dw_4.setTransObject(&host::sqlca);
    dw_4.insertRow(0);
}

qint32 w_test::dw_3_constructor()
{
    auto button = std::make_unique<host::u_toolbarbutton>();
    const bool lb_draw = dw_3.ib_draw;
    dw_3.ib_draw = false;
    button->of_init(dw_3, QString(), QStringLiteral("test"), QString(), QString());
    button->of_move(dw_3.of_getmaxwidth(), 0);
    dw_3.ib_draw = lb_draw;
    return dw_3.of_add(std::move(button));
}

void w_test::cb_capture_screen_clicked()
{
    const rt::PointerScope hourglass;
    // Nothing keeps the picture: the trial is that the capture is made.
    const QByteArray lblb_screen = in_bitmap.of_screencapture(true);
    Q_UNUSED(lblb_screen);
}

void w_test::cb_8_clicked()
{
    QString as_jyxx = QStringLiteral("1^1^1^1");
    QString as_data = QString::fromLatin1(kAuditRequest);
    rt::Procedure proc = host::sqlca.declareProcedure(QStringLiteral("pkg_yb.jy(:as_jyxx, :as_data)"));
    proc.execute({as_jyxx, as_data});
    rt::messageBox(QString::number(host::sqlca.sqlCode()), host::sqlca.sqlErrText());
    proc.close();
}

void w_test::cb_3_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    for (long row = 1; row <= dw_1.rowCount(); ++row) {
        const QString ls_srm = inv_function.uf_word_to_srm(dw_1.getItemString(row, QStringLiteral("dwmc")), QStringLiteral("PY"));
        dw_1.setItem(row, QStringLiteral("srm1"), rt::Value(rt::text::leftA(ls_srm, 6)));
    }
    dw_1.acceptText();
}

void w_test::cb_1_clicked()
{
    sle_2.setText(host::n_tpn_publicfunction().uf_encrypt(sle_1.text(), host::gs_key, 1));
}

void w_test::cb_2_clicked()
{
    sle_1.setText(host::n_tpn_publicfunction().uf_encrypt(sle_2.text(), host::gs_key, 2));
}

void w_test::cb_7_clicked()
{
    sle_4.setText(host::n_md5().of_compute(sle_3.text()));
}

QString w_test::wf_birthdatetext(const QString &as_sfzhm)
{
    if (as_sfzhm.contains(QStringLiteral("(港)")))
        return QString();
    switch (rt::text::lenA(as_sfzhm)) {
    case 14:
        return QStringLiteral("19") + rt::text::midA(as_sfzhm, 7, 4);
    case 15:
    case 16:
        return QStringLiteral("19") + rt::text::midA(as_sfzhm, 7, 6);
    case 17:
    case 18:
        return rt::text::midA(as_sfzhm, 7, 8);
    default:
        return QString();
    }
}

void w_test::cb_4_clicked()
{
    for (long row = 1; row <= dw_2.rowCount(); ++row) {
        const QString ls_date = wf_birthdatetext(dw_2.getItemString(row, QStringLiteral("sfzhm")));
        if (ls_date.isEmpty())
            continue;
        rt::Value ldt_csrq;
        // A date the server cannot read leaves the row without a date, never
        // with the one of the row before.
        if (host::sqlca.selectInto(QStringLiteral("SELECT TO_DATE(:ls_date, 'yyyymmdd') INTO :ldt_csrq FROM dual"),
                                   {&ldt_csrq}, {ls_date})
            != 0)
            ldt_csrq = rt::Value();
        dw_2.setItem(row, QStringLiteral("csrq"), ldt_csrq);
    }
    dw_2.acceptText();
}

} // namespace zivuz
