/*
 * Ties the event name to the method, so raising it selects the text.
 */
#include "platform/host/u_qbv_mle.h"

namespace host {

u_qbv_mle::u_qbv_mle()
{
    declareClass(QStringLiteral("u_qbv_mle"));
    event(QStringLiteral("kfx_selectall"), &u_qbv_mle::kfx_selectall);
}

void u_qbv_mle::kfx_selectall()
{
    selectAll();
}

} // namespace host
