#pragma once

#include "platform/host/registration/registrationview.h"

namespace host {

// The triage registration of one emergency arrival, read only (see
// registrationview.h). Its openers open it without a parameter and then show
// the record through wf_jsxx with the record number alone.
class w_jzyjbrdj : public RegistrationView
{
    Q_OBJECT
public:
    w_jzyjbrdj();

    int wf_jsxx(const QString &as_jlxh);
};

} // namespace host
