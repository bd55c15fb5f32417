/*
 * Shows the departments as a tree and answers the one picked, with its path to the top, as a
 * single text. open() only places the window; the tree is filled afterwards by kfx_postopen().
 * Both buttons end in closeWithReturn(), and the text they pass tells a pick from leaving.
 */
#include "zivuz/rights/w_ksmc_select.h"

#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_ksmc_select> registered(QStringLiteral("w_ksmc_select"));

} // namespace

w_ksmc_select::w_ksmc_select()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_ksmc_select"));
    setTitle(QStringLiteral("选择父类科室"));
    setControlMenu(false);
    setMaxBox(false);
    resize(1970, 1784);
    createControls();
    event(QStringLiteral("open"), &w_ksmc_select::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
}

void w_ksmc_select::createControls()
{
    host::placeButton(cb_ok, 1170, 4, QStringLiteral("选择"), QStringLiteral("pic\\ico\\ok.ico&"));
    cb_ok.setTabOrder(90);
    addControl(cb_ok);
    host::placeButton(cb_exit, 1586, 4, QStringLiteral("退出(&E)"), QStringLiteral("pic\\ico\\exit.ico&"));
    cb_exit.setTabOrder(30);
    // Esc leaves: a press of 选择 by the key would answer a pick the user
    // did not make.
    cb_exit.setCancel(true);
    addControl(cb_exit);
    host::place(tv_1, QStringLiteral("tv_1"), 0, 116, 1952, 1580);
    tv_1.setTabOrder(80);
    addControl(tv_1);
}

// "100^200" moves the window to 100, 200. A part that is missing or no number becomes 0 through
// toInt(), so an empty parameter puts the window at 0, 0.
void w_ksmc_select::open()
{
    const host::n_tpn_publicfunction inv_function;
    const QString ls_parm = rt::message().StringParm;
    move(inv_function.uf_getparameter(ls_parm, 1, QStringLiteral("^")).toInt(),
         inv_function.uf_getparameter(ls_parm, 2, QStringLiteral("^")).toInt());
}

void w_ksmc_select::kfx_postopen()
{
    w_base::kfx_postopen();
    wf_buildtree(0);
}

// The wait box and the halted redraw enclose the whole build; both have to be ended after it, or
// the box would stay and the tree would not be drawn again.
void w_ksmc_select::wf_buildtree(qint64)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    tv_1.setRedraw(false);
    // A count that cannot be read leaves 0: the departments then stand side
    // by side, and the user can still pick one.
    qint64 ll_parents = 0;
    // DISTINCT counts a parent once however many departments name it, and COUNT passes over NULL.
    host::sqlca.selectInto(QStringLiteral("SELECT COUNT(DISTINCT flksdm) INTO :ll_parents FROM ksdmb"), {&ll_parents});
    tv_1.of_buildtree(tv_1, QStringLiteral("d_ksxx_buildtree"), 0, ll_parents, QStringLiteral("ROOT"), false, -1);
    tv_1.setRedraw(true);
    inv_function.delbox();
}

void w_ksmc_select::cb_ok_clicked()
{
    QString ls_flksdm, ls_flksmc, ls_qbflksdm, ls_qbflksmc;
    rt::TreeViewItem item;
    qint32 ll_handle = tv_1.findItem(rt::TreeNavigation::Current, 0);
    // With nothing selected the handle is -1 and all four texts stay empty, which gives "^^^^".
    if (ll_handle != -1 && tv_1.getItem(ll_handle, item) == 1) {
        ls_flksdm = item.data.isNull() ? QString() : item.data.toString();
        ls_flksmc = item.label;
        ls_qbflksdm = u'|' + ls_flksdm + u'|';
        ls_qbflksmc = u'|' + ls_flksmc + u'|';
        // Climbs from the pick until there is no parent. item is overwritten on the way, so the
        // pick's own code and name were saved before. For JZNK1 the code path grows from "|JZNK1|"
        // to "|JZNK1|JZNK|" and "|JZNK1|JZNK|JZZX|".
        for (ll_handle = tv_1.findItem(rt::TreeNavigation::Parent, ll_handle);
             ll_handle != -1 && tv_1.getItem(ll_handle, item) == 1;
             ll_handle = tv_1.findItem(rt::TreeNavigation::Parent, ll_handle)) {
            ls_qbflksdm += (item.data.isNull() ? QString() : item.data.toString()) + u'|';
            ls_qbflksmc += item.label + u'|';
        }
    }
    // The separators are written even around empty parts, so each part keeps its position for the
    // caller.
    closeWithReturn(ls_flksdm + u'^' + ls_flksmc + u'^' + ls_qbflksdm + u'^' + ls_qbflksmc + u'^');
}

void w_ksmc_select::cb_exit_clicked()
{
    // Without any "^", so the caller can tell leaving from OK with nothing selected.
    closeWithReturn(QString());
}

} // namespace zivuz
