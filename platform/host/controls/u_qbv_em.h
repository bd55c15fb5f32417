#pragma once

#include "platform/runtime/controls/editmask.h"

namespace host {

// The system's edit mask: the runtime's, under the system's class name, whose
// enchange follows every change of the text the user makes, typed or spun.
// Text set by a script raises nothing.
class u_qbv_em : public rt::EditMask
{
public:
    u_qbv_em()
    {
        declareClass(QStringLiteral("u_qbv_em"));
        event(QStringLiteral("editchanged"), &u_qbv_em::editchanged);
    }

    virtual void editchanged() { triggerEvent(QStringLiteral("enchange")); }
};

} // namespace host
