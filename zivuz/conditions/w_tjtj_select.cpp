/*
 * Lists the saved conditions of one data window object and answers the number of the chosen one,
 * or deletes it. Opening retrieves the rows once; the check box then only switches a filter over
 * them between the user's own and the others'. A click marks at most one row, and OK and delete
 * both work on that marked row. Deleting goes to the database first, and the row leaves the list
 * only after the commit has succeeded.
 */
#include "zivuz/conditions/w_tjtj_select.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/savedconditions.h"
#include "zivuz/signin/str_login.h"

#include <QWidget>

namespace zivuz {

namespace {

const rt::WindowClass<w_tjtj_select> registered(QStringLiteral("w_tjtj_select"));

void chooseFirst()
{
    host::msg(QStringLiteral("提示"), QStringLiteral("请选择统计条件！"), 2, 1, 1);
}

} // namespace

w_tjtj_select::w_tjtj_select()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_tjtj_select"));
    setTitle(QStringLiteral("选择统计条件"));
    setControlMenu(false);
    setMaxBox(false);
    resize(3451, 1940);
    createControls();
    event(QStringLiteral("open"), &w_tjtj_select::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_1, [this] { cb_1_clicked(); });
    host::scriptClick(cb_2, [this] { cb_2_clicked(); });
    cbx_1.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cbx_1_clicked();
        return rt::Value();
    });
    // dw_1_clicked takes the event over and calls the control's own clicked handling itself.
    dw_1.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_clicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(),
                                      a.value(3).toString()));
    });
}

void w_tjtj_select::createControls()
{
    host::place(cbx_1, QStringLiteral("cbx_1"), 2926, 64, 503, 80);
    cbx_1.setText(QStringLiteral("只显示其它用户"));
    cbx_1.widget()->setCursor(rt::cursorFor(rt::Pointer::Hand));
    host::placeButton(cb_2, 768, 56, QStringLiteral("取消(ESC)"), QStringLiteral("exit.ico&"));
    // Makes Escape press this button, so both ways out give the same empty answer.
    cb_2.setCancel(true);
    cb_2.setTabOrder(30);
    host::placeButton(cb_1, 402, 56, QStringLiteral("删除(&D)"), QStringLiteral("recycle.ico&"));
    cb_1.setTabOrder(20);
    host::placeButton(cb_ok, 37, 56, QStringLiteral("确定(&O)"), QStringLiteral("ok.ico&"));
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3438, 192);
    gb_1.setText(QString());
    gb_1.setTabOrder(0);
    host::place(dw_1, QStringLiteral("dw_1"), 0, 192, 3438, 1664);
    dw_1.setDataObject(QStringLiteral("d_tjtj_select"));
    dw_1.setTabOrder(0);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cbx_1, &cb_2, &cb_1, &cb_ok, &gb_1, &dw_1}) {
        c->setFont(QStringLiteral("宋体"), 9);
        addControl(*c);
    }
}

void w_tjtj_select::open()
{
    wf_setcenter();
    setBackColor(host::gl_wincolor);
    gb_1.setBackColor(backColor());
    cbx_1.setBackColor(backColor());
    dw_1.setRedraw(false);
    // Protects every column, from #1 up to the count the data window reports, so the list can be
    // clicked but not edited.
    const long columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (long i = 1; i <= columns; ++i)
        dw_1.setProperty(QStringLiteral("#") + QString::number(i) + QStringLiteral(".Protect"),
                         dw::Property{QStringLiteral("1"), {}});
    is_dataobject = rt::message().StringParm;
    dw_1.setTransObject(&host::sqlca);
    // The arguments go by position: system number, data window object, user code. The last one is
    // also what the filter compares with, so the filter has to come after the retrieve.
    dw_1.retrieve({rt::Value(qint32(host::gi_xtxh)), rt::Value(is_dataobject), rt::Value(login.userid)});
    wf_showowner(false);
    dw_1.setRedraw(true);
}

// The rows of the signed-in user, or those of the others. The user's code is
// the retrieve's argument as_yhdm, so no text of it goes into the filter.
void w_tjtj_select::wf_showowner(bool others)
{
    dw_1.setFilter(others ? QStringLiteral("yhdm <> as_yhdm") : QStringLiteral("yhdm = as_yhdm"));
    // setFilter only stores the expression; filter() applies it to the rows already retrieved,
    // without another query.
    dw_1.filter();
}

void w_tjtj_select::cbx_1_clicked()
{
    wf_showowner(cbx_1.checked());
}

qint32 w_tjtj_select::dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo)
{
    // Row 0 is a click outside the rows, such as on the header, and leaves the selection as it is.
    if (dw_1.clicked(xpos, ypos, row, dwo) < 0 || row <= 0)
        return 0;
    // A click on the marked row unmarks it. On another row, selectRow(0, false) first clears all
    // rows, which keeps the selection to one; OK and delete rely on that, as they ask only for the
    // first selected row.
    if (dw_1.isSelected(row)) {
        dw_1.selectRow(row, false);
    } else {
        dw_1.selectRow(0, false);
        dw_1.selectRow(row, true);
    }
    return 0;
}

void w_tjtj_select::cb_ok_clicked()
{
    // The search starts after row 0, that is at the top, and gives 0 when no row is marked.
    const long row = dw_1.getSelectedRow(0);
    if (row <= 0) {
        chooseFirst();
        return;
    }
    const rt::Value jlxh = dw_1.getItem(row, QStringLiteral("jlxh"));
    // A row without a positive number closes nothing, so a number the opener receives is above 0
    // and can't be mistaken for a cancel.
    if (!jlxh.isNull() && jlxh.toLongLong() > 0)
        closeWithReturn(double(jlxh.toLongLong()));
}

void w_tjtj_select::cb_2_clicked()
{
    closeWithReturn(QString());
}

void w_tjtj_select::cb_1_clicked()
{
    const long row = dw_1.getSelectedRow(0);
    if (row <= 0) {
        chooseFirst();
        return;
    }
    const qint64 ll_jlxh = dw_1.getItem(row, QStringLiteral("jlxh")).toLongLong();
    const QString ls_tjtjmc = dw_1.getItemString(row, QStringLiteral("tjtjmc"));
    const QString ls_yhdm = dw_1.getItemString(row, QStringLiteral("yhdm"));
    // An early refusal from the listed owner, before the user is asked to confirm. A row without
    // an owner counts as someone else's.
    if (ls_yhdm.isEmpty() || ls_yhdm != login.userid) {
        host::msg(QStringLiteral("错误"), QStringLiteral("您只能删除您本人输入的统计条件！"), 1, 1, 1);
        return;
    }
    // The host's message box numbers yes and no as style 3.
    if (host::msg(QStringLiteral("确认"), QStringLiteral("您确实要删除该统计条件【") + ls_tjtjmc + QStringLiteral("】吗？"),
                  2, 3, 1)
        != 1)
        return;
    // The statement itself states the owner: what the list shows decides nothing.
    const long deleted = deleteOwnCondition(host::sqlca, ll_jlxh, login.userid, host::gi_xtxh);
    // A negative count is a failed statement, 0 means that no condition matched, and a positive
    // count still has to be committed. The commit is tried only for a positive count, and its
    // failure is handled like that of the statement. Returning here keeps the row in the list.
    if (deleted < 0 || (deleted > 0 && host::sqlca.of_commit() != 0)) {
        showSaveFailure(nullptr);
        return;
    }
    if (deleted == 0) {
        // No condition was deleted, for instance because its owner changed after the list was
        // read. The rollback ends the transaction, and the row stays listed.
        host::sqlca.of_rollback();
        host::msg(QStringLiteral("错误"), QStringLiteral("该统计条件已被删除，或不是您本人输入的统计条件！"), 1, 1, 1);
        return;
    }
    dw_1.setRedraw(false);
    // Takes the row out of the list only; the database row is already gone and committed. A later
    // switch of the filter doesn't bring it back, as it works on the rows still held here.
    dw_1.deleteRow(row);
    dw_1.setRedraw(true);
}

} // namespace zivuz
