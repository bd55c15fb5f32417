#include "zivuz/conditions/filteranswer.h"

#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/message.h"

namespace zivuz {

std::optional<FilterAnswer> askFilterCondition(host::w_base &window, host::u_qbv_dw &grid)
{
    grid.setFocus();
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

} // namespace zivuz
