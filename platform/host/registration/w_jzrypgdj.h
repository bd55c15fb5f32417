#pragma once

#include "platform/host/registration/registrationview.h"

namespace host {

// The latest admission assessment of a triage record, read only (see registrationview.h).
class w_jzrypgdj : public RegistrationView
{
    Q_OBJECT
public:
    w_jzrypgdj();
};

} // namespace host
