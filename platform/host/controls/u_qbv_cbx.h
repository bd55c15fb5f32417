#pragma once

#include "platform/runtime/controls/checkbox.h"

namespace host {

// The system's check box: the runtime's, under the system's class name.
class u_qbv_cbx : public rt::CheckBox
{
public:
    u_qbv_cbx() { declareClass(QStringLiteral("u_qbv_cbx")); }
};

} // namespace host
