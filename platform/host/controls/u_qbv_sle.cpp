#include "platform/host/controls/u_qbv_sle.h"

#include "platform/runtime/menuregistry.h"

namespace host {

u_qbv_sle::u_qbv_sle()
{
    declareClass(QStringLiteral("u_qbv_sle"));
    rt::setContextMenu(*this, m_contextMenu, QStringLiteral("m_edit"), QStringLiteral("of_setparent"));
}

u_qbv_sle::~u_qbv_sle() = default;

} // namespace host
