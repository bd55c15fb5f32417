#pragma once

#include "platform/runtime/controls/hyperlink.h"

namespace host {

// The system's hyperlink text: the runtime's, under the system's class name.
class u_qbv_link : public rt::StaticHyperLink
{
public:
    u_qbv_link() { declareClass(QStringLiteral("u_qbv_link")); }
};

} // namespace host
