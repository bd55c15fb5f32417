#pragma once

#include "platform/runtime/controls/commandbutton.h"

namespace host {

// The system's command button: the runtime's, under the system's class name.
class u_qbv_cb : public rt::CommandButton
{
public:
    u_qbv_cb() { declareClass(QStringLiteral("u_qbv_cb")); }
};

} // namespace host
