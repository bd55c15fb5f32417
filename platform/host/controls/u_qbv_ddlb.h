#pragma once

#include "platform/runtime/controls/dropdownlistbox.h"

namespace host {

// The system's drop-down list: the runtime's; an unsorted list keeps the order of addition.
class u_qbv_ddlb : public rt::DropDownListBox
{
public:
    u_qbv_ddlb() { declareClass(QStringLiteral("u_qbv_ddlb")); }
};

} // namespace host
