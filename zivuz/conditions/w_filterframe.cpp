/*
 * Builds the controls the filter dialogs have in common, fills the column list from the target
 * grid's headings, and handles line editing and the card readers. createControls has to run first,
 * since it stores the grid that grid() hands out; openOnTarget follows once the message carries
 * the target. Lines are added through the grid's kfx_addrow event, whether the add button or the
 * opening asks for one. Enter in the grid and both card buttons end in cb_ok's clicked event, for
 * which no script is set here.
 */
#include "zivuz/conditions/w_filterframe.h"

#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/objects/uo_ylsmk.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/text.h"
#include "zivuz/functions/gf_getparameter.h"

namespace zivuz {

namespace {

void setSongFont(rt::Control &control, int points)
{
    control.setFont(QStringLiteral("宋体"), points);
}

} // namespace

bool hasCitizenCardReader()
{
    // An exact comparison: any other setting counts as having no citizen card reader, and the
    // magnetic card button then stays hidden.
    return gf_getparameter(QStringLiteral("读卡器类型"), QStringLiteral("CSZ1")) == QStringLiteral("市民卡读卡器");
}

w_filterframe::w_filterframe()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_filterframe"));
    resize(2802, 972);
    setMaxBox(false);
}

w_filterframe::~w_filterframe() = default;

// The grid stays the caller's. Only its address is kept, so it has to live as long as the frame
// uses it.
void w_filterframe::createControls(host::u_qbv_dw &grid, const QString &dataObject, const QString &help1,
                                   const QString &help2)
{
    m_grid = &grid;
    host::place(st_4, QStringLiteral("st_4"), 585, 576, 1673, 128);
    st_4.setText(QStringLiteral("市民卡请插卡后点击市民卡按钮！"));
    host::place(st_3, QStringLiteral("st_3"), 585, 448, 1673, 128);
    // This hint suits a reader without its own button; wf_cardcontrols replaces it when a citizen
    // card reader is set up.
    st_3.setText(QStringLiteral("磁卡请直接刷卡！"));
    for (rt::StaticText *hint : {&st_4, &st_3}) {
        setSongFont(*hint, 18);
        // Hints and card buttons start hidden; wf_cardcontrols shows them in find mode when the
        // line's column is the visit card.
        hint->setVisible(false);
    }
    host::placeButton(cb_ck, 1390, 752, QStringLiteral("磁卡"), QStringLiteral("pic\\ico\\ok.ico&磁卡请点击后刷卡"));
    host::placeButton(cb_smk, 1019, 752, QStringLiteral("市民卡"), QStringLiteral("pic\\ico\\ok.ico&市民卡请插卡后点击读卡"));
    for (host::u_ownbtn *card : {&cb_ck, &cb_smk}) {
        card->setTabOrder(30);
        card->setVisible(false);
    }
    host::placeButton(cb_cancel, 2391, 752, QStringLiteral("取消(ESC)"), QStringLiteral("exit.ico&"));
    // Makes Escape work like a click on this button.
    cb_cancel.setCancel(true);
    cb_cancel.setTabOrder(60);
    host::placeButton(cb_ok, 2021, 752, QStringLiteral("确定(&O)"), QStringLiteral("ok.ico&"));
    cb_ok.setTabOrder(60);
    host::placeButton(cb_delete, 2263, 412, QStringLiteral("删除(&D)"), QStringLiteral("pic\\ico\\recycle.ico&删除无用的条件"));
    cb_delete.setTabOrder(30);
    host::placeButton(cb_add, 2263, 288, QStringLiteral("增加(&A)"), QStringLiteral("pic\\ico\\new.ico&增加新的条件"));
    cb_add.setTabOrder(20);
    host::placeButton(cb_save, 379, 752, QStringLiteral("保存(&S)"),
                QStringLiteral("pic\\ico\\save.ico&将已定义好的条件保存到条件库中"));
    cb_save.setTabOrder(50);
    host::placeButton(cb_tj, 9, 752, QStringLiteral("条件(&T)"), QStringLiteral("pic\\ico\\find.ico&从条件库中选择已定义好的条件"));
    cb_tj.setTabOrder(40);
    host::place(st_2, QStringLiteral("st_2"), 27, 100, 2295, 76);
    st_2.setText(help2);
    host::place(st_1, QStringLiteral("st_1"), 27, 16, 2295, 76);
    st_1.setText(help1);
    for (rt::StaticText *help : {&st_2, &st_1}) {
        setSongFont(*help, 9);
        help->setEnabled(false);
    }
    // Placed under the name it already has, so the caller names the grid before passing it in.
    host::place(grid, grid.objectName(), 41, 204, 2706, 528);
    grid.setTag(QStringLiteral("过滤条件"));
    grid.setDataObject(dataObject);
    host::place(gb_1, QStringLiteral("gb_1"), 27, 172, 2734, 568);
    gb_1.setText(QString());

    // The order here is the stacking order. lower() puts a widget beneath its siblings, so gb_1,
    // lowered last, ends at the bottom and st_4 stays on top.
    const std::initializer_list<rt::Control *> created{&st_4, &st_3, &cb_ck, &cb_smk, &cb_cancel, &cb_ok, &cb_delete,
                                                       &cb_add, &cb_save, &cb_tj, &st_2, &st_1, &grid, &gb_1};
    for (rt::Control *c : created)
        addControl(*c);
    // A control made earlier lies in front of those made after it: the line
    // buttons and the card hints stand on the grid, the frame behind all.
    for (rt::Control *c : created)
        c->widget()->lower();
    // Comes last because the scripts are attached through grid(), which needs m_grid.
    wireScripts();
}

void w_filterframe::wireScripts()
{
    host::scriptClick(cb_add, [this] { cb_add_clicked(); });
    host::scriptClick(cb_delete, [this] { cb_delete_clicked(); });
    host::scriptClick(cb_ck, [this] { cb_ck_clicked(); });
    host::scriptClick(cb_smk, [this] { cb_smk_clicked(); });
    // value() gives a default for a missing argument, so the event can also be triggered without
    // any.
    grid().setScript(QStringLiteral("ue_keydown"), [this](const rt::ValueList &a) {
        return rt::Value(grid_ue_keydown(a.value(0).toLong(), a.value(1).toLong()));
    });
    // Takes over the event, so triggerEvent("kfx_addrow") from anywhere also fills in the missing
    // join.
    grid().setScript(QStringLiteral("kfx_addrow"), [this](const rt::ValueList &) {
        return rt::Value(grid_kfx_addrow());
    });
}

dw::DataWindow &w_filterframe::target()
{
    // Without a target grid the answer is m_noTarget, so callers get a usable reference and need
    // no null test.
    if (idw_toacton)
        return *idw_toacton;
    return m_noTarget;
}

const dw::DataWindow &w_filterframe::target() const
{
    if (idw_toacton)
        return *idw_toacton;
    return m_noTarget;
}

void w_filterframe::openOnTarget()
{
    // Read before anything else: the message object is shared, and an event or dialog triggered
    // later may overwrite it.
    idw_toacton = rt::message().PowerObjectParm.object<dw::DataWindowControl>();
    setActiveGrid(&grid());
    wf_setcenter();
    // Before the loop, which copies this colour to the labels and the frame.
    setBackColor(host::gl_wincolor);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&st_1, &st_2, &gb_1})
        c->setBackColor(backColor());
    grid().setProperty(QStringLiteral("DataWindow.Color"), dw::Property{QString::number(backColor()), {}});

    const rt::PointerScope hourglass;
    // No drawing until the grid is filled. An exit added before setRedraw(true) would leave the
    // grid frozen.
    grid().setRedraw(false);
    // Before the first line is set up, which takes its column from this list.
    wf_columnlist();
    if (grid().rowCount() == 0)
        grid().triggerEvent(QStringLiteral("kfx_addrow"));
    const dw::DataWindow *columns = grid().getChild(QStringLiteral("column_number"));
    if (columns && columns->rowCount() > 0)
        grid().setItem(1, QStringLiteral("column_number"), columns->getItem(1, QStringLiteral("column_number")));
    grid().setRedraw(true);
}

void w_filterframe::wf_columnlist()
{
    // Rows are appended and the list is not emptied first, so this should run once per opening.
    dw::DataWindow *list = grid().getChild(QStringLiteral("column_number"));
    if (!list)
        return;
    const host::n_tpn_publicfunction inv_function;
    dw::DataWindow &dw = target();
    const long count = dw.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (long i = 1; i <= count; ++i) {
        // Goes from position to name to heading: "#3.Name" may give brxm, and "brxm_t.Text" then
        // gives its heading.
        const QString name = dw.describe(QStringLiteral("#") + QString::number(i) + QStringLiteral(".Name"));
        QString label = dw.describe(name + QStringLiteral("_t.Text"));
        // Blanks and the full-width colon go first, so "病人 姓名：" becomes "病人姓名". Blanks that
        // wf_strip puts in for line breaks come later and stay.
        label = inv_function.uf_string_replaceall(label, QStringLiteral(" "), QString());
        label = inv_function.uf_string_replaceall(label, QStringLiteral("："), QString());
        // Describe answers "!" for a column without a heading of its name.
        if (label.isNull() || label == QLatin1String("!"))
            continue;
        wf_strip(label);
        const long row = list->insertRow(0);
        list->setItem(row, QStringLiteral("column_name"), rt::Value(label));
        // Stores the target's column number and not the row in the list; the two drift apart as
        // soon as a column without a heading is skipped.
        list->setItem(row, QStringLiteral("column_number"), rt::Value(qint32(i)));
    }
}

void w_filterframe::wf_strip(QString &as_text) const
{
    // Replaces one character by one blank, so "\r\n" inside a text becomes two blanks. Those at
    // either end, quotes included, fall to the trim.
    for (const QChar ch : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n'), QChar(u'"')})
        as_text.replace(ch, QLatin1Char(' '));
    as_text = rt::text::trim(as_text);
}

qint32 w_filterframe::grid_kfx_addrow()
{
    // Calls the grid's method and not its event, which would lead back to this script.
    grid().kfx_addrow();
    const long row = grid().getRow();
    if (row > 1 && grid().getItem(row - 1, QStringLiteral("join_operator")).isNull()
        && grid().columnNumber(QStringLiteral("join_operator")) > 0)
        grid().setItem(row - 1, QStringLiteral("join_operator"), rt::Value(QStringLiteral("AND")));
    return qint32(row);
}

void w_filterframe::cb_add_clicked()
{
    grid().triggerEvent(QStringLiteral("kfx_addrow"));
}

void w_filterframe::cb_delete_clicked()
{
    // At least one line has to remain for the user to fill in; on the last one the click just
    // returns the focus to the grid.
    if (grid().rowCount() > 1)
        grid().triggerEvent(QStringLiteral("kfx_deleterow"));
    else
        grid().setFocus();
    grid().setColumn(1);
}

qint32 w_filterframe::grid_ue_keydown(qint32 key, qint32)
{
    if (key == qint32(rt::KeyCode::Enter)) {
        // The focus leaves the grid before the click is triggered, as it would with the mouse.
        cb_ok.setFocus();
        cb_ok.triggerEvent(QStringLiteral("clicked"));
    }
    return 0;
}

QString w_filterframe::columnLabel(long row) const
{
    // Asks the grid for the text shown for the line's column number, for example "就诊卡号" for 4 in a
    // target where that is its fourth column.
    return grid().describe(QStringLiteral("Evaluate('LookUpDisplay(column_number)',") + QString::number(row)
                           + QLatin1Char(')'));
}

void w_filterframe::wf_cardcontrols(long row)
{
    if (host::gi_filter != 0)
        return;
    // Looks for the card column's name anywhere in the label, so a longer heading that contains it
    // also brings up the readers.
    if (rt::text::pos(columnLabel(row), QString::fromUtf16(kCardColumn)) > 0) {
        cb_smk.setVisible(true);
        if (hasCitizenCardReader()) {
            cb_ck.setVisible(true);
            st_3.setText(QStringLiteral("磁卡请点击磁卡按钮后刷卡！"));
        }
        // Moves the cursor to the value, where a swiped card number has to arrive.
        grid().setColumn(QStringLiteral("value"));
        st_3.setVisible(true);
        st_4.setVisible(true);
        return;
    }
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_smk, &cb_ck, &st_3, &st_4})
        c->setVisible(false);
}

void w_filterframe::cb_ck_clicked()
{
    readCard(false);
}

void w_filterframe::cb_smk_clicked()
{
    readCard(true);
}

void w_filterframe::readCard(bool citizenCard)
{
    // Takes over a column choice still in the edit field; otherwise columnLabel would judge the
    // old one.
    grid().acceptText();
    if (rt::text::pos(columnLabel(1), QString::fromUtf16(kCardColumn)) > 0) {
        const host::uo_ylsmk luo_ylsmk;
        if (!citizenCard)
            st_3.setText(QStringLiteral("检测刷卡中......请刷卡！"));
        QString ls_card = citizenCard ? luo_ylsmk.uf_readylsmk() : luo_ylsmk.uf_readctk();
        luo_ylsmk.uf_jzkhcl(ls_card);
        grid().setItem(1, QStringLiteral("value"), rt::Value(ls_card));
    }
    cb_ok.triggerEvent(QStringLiteral("clicked"));
}

} // namespace zivuz
