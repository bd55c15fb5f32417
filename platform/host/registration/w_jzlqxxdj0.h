#pragma once

#include "platform/host/registration/registrationview.h"

namespace host {

// The departure of a triage record's patient from the observation or resuscitation room, read only (see registrationview.h).
class w_jzlqxxdj0 : public RegistrationView
{
    Q_OBJECT
public:
    w_jzlqxxdj0();
};

} // namespace host
