#include "zivuz/admin/gridcommands.h"

#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/message.h"

namespace zivuz {

void triggerOnActiveGrid(host::w_base &window, host::u_qbv_dw &grid, const QString &event)
{
    grid.setFocus();
    if (host::u_qbv_dw *active = window.idw_active())
        active->trigger(event);
}

void filterByFoundCondition(host::w_base &window, host::u_qbv_dw &grid)
{
    grid.setFocus();
    host::gi_filter = 0;
    if (host::u_qbv_dw *active = window.idw_active())
        active->trigger(QStringLiteral("kfx_filterdlg"));
    const QString ls_answer = rt::message().StringParm;
    if (ls_answer.isEmpty())
        return;
    const QString ls_condition = host::n_tpn_publicfunction().uf_getparameter(ls_answer, 1, QStringLiteral("^"));
    if (grid.setFilter(ls_condition) != 1)
        return;
    grid.filter();
    if (grid.rowCount() == 0)
        window.wf_setmicrohelp(QStringLiteral("检索无记录！"));
    grid.setFilter(QString());
}

} // namespace zivuz
