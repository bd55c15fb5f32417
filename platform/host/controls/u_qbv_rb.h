#pragma once

#include "platform/runtime/controls/radiobutton.h"

namespace host {

// The system's radio button: the runtime's, under the system's class name.
class u_qbv_rb : public rt::RadioButton
{
public:
    u_qbv_rb() { declareClass(QStringLiteral("u_qbv_rb")); }
};

} // namespace host
