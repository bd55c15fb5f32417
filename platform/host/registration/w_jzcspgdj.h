#pragma once

#include "platform/host/registration/registrationview.h"

namespace host {

// The latest trauma assessment of a triage record, read only (see registrationview.h).
class w_jzcspgdj : public RegistrationView
{
    Q_OBJECT
public:
    w_jzcspgdj();
};

} // namespace host
