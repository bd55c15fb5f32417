#include "platform/host/controls/u_qbv_mle.h"

#include "platform/runtime/menuregistry.h"

namespace host {

u_qbv_mle::u_qbv_mle()
{
    declareClass(QStringLiteral("u_qbv_mle"));
    event(QStringLiteral("kfx_selectall"), &u_qbv_mle::kfx_selectall);
    rt::setContextMenu(*this, m_contextMenu, QStringLiteral("m_edit"), QStringLiteral("of_setparent"));
}

u_qbv_mle::~u_qbv_mle() = default;

void u_qbv_mle::kfx_selectall()
{
    selectAll();
}

} // namespace host
