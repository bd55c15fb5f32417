/*
 * Asks the user for a condition through the filter dialog, and puts a condition into a grid's
 * select. The two functions share no state: the caller keeps the FilterAnswer in between, while
 * the dialog's text comes back through Message.StringParm as two parts split at "^".
 */
#include "zivuz/conditions/filteranswer.h"

#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/message.h"
#include "zivuz/conditions/conditionsplice.h"

namespace zivuz {

std::optional<FilterAnswer> askFilterCondition(host::w_base &window, host::u_qbv_dw &grid)
{
    grid.setFocus();
    // w_filter takes 0 as find mode, so the flag has to be 1 before the dialog opens.
    host::gi_filter = 1;
    rt::message().StringParm.clear();
    host::u_qbv_dw *active = window.idw_active();
    if (!active || active->kfx_filterdlg() != 1)
        return std::nullopt;
    const QString ls_msg = rt::message().StringParm;
    if (ls_msg.isEmpty())
        return std::nullopt;
    const host::n_tpn_publicfunction inv_function;
    return FilterAnswer{inv_function.uf_getparameter(ls_msg, 1, QStringLiteral("^")),
                        inv_function.uf_getparameter(ls_msg, 2, QStringLiteral("^"))};
}

bool installFilterCondition(host::u_qbv_dw &grid, const QString &select, const QString &condition)
{
    const std::optional<QString> ls_select = spliceCondition(select, condition);
    if (!ls_select) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n检索条件不完整，无法检索！"), 1, 1, 1);
        return false;
    }
    if (grid.setSQLSelect(*ls_select) != 1) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n检索条件无法用于本查询！"), 1, 1, 1);
        return false;
    }
    // Reached only once the grid has taken the select; a refusal returns earlier and leaves its
    // transaction as it was.
    grid.of_settransobject(host::sqlca);
    return true;
}

} // namespace zivuz
