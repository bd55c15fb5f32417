#pragma once

#include "platform/runtime/controls/singlelineedit.h"

namespace host {

// The system's single-line edit: the runtime's, under the system's class name.
class u_qbv_sle : public rt::SingleLineEdit
{
public:
    u_qbv_sle() { declareClass(QStringLiteral("u_qbv_sle")); }
};

} // namespace host
