#pragma once

#include "platform/host/registration/registrationview.h"

namespace host {

// The entry of a triage record's patient into the observation or resuscitation room, read only (see registrationview.h).
class w_jzlqxxdj : public RegistrationView
{
    Q_OBJECT
public:
    w_jzlqxxdj();
};

} // namespace host
