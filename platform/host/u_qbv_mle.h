#pragma once

#include "platform/runtime/controls/multilineedit.h"

namespace host {

// The system's multi-line edit; kfx_selectall selects its whole text.
class u_qbv_mle : public rt::MultiLineEdit
{
    Q_OBJECT
public:
    u_qbv_mle();
    virtual void kfx_selectall();
};

} // namespace host
