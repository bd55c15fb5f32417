#include "platform/runtime/controls/editmodified.h"

#include "platform/runtime/object.h"

namespace rt {

void EditModified::commit(PowerObject &control)
{
    if (!m_pending)
        return;
    m_pending = false;
    control.triggerEvent(QStringLiteral("modified"));
}

} // namespace rt
