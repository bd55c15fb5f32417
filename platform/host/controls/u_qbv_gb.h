#pragma once

#include "platform/runtime/controls/groupbox.h"

namespace host {

// The system's group box: the runtime's, under the system's class name.
class u_qbv_gb : public rt::GroupBox
{
public:
    u_qbv_gb() { declareClass(QStringLiteral("u_qbv_gb")); }
};

} // namespace host
