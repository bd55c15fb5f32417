/*
 * Sets up the shared registration view with the configured triage card. The constructor reads
 * gnv_app's configuration, so that must be loaded before such a window is made.
 */
#include "platform/host/registration/w_jzyjbrdj.h"

#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/windowregistry.h"

namespace host {

w_jzyjbrdj::w_jzyjbrdj()
    : RegistrationView(QStringLiteral("急诊预检病人登记"), QStringLiteral("d_jzyjbrdj"),
                       gnv_app.configuration().triageCard)
{
    declareClass(QStringLiteral("w_jzyjbrdj"));
    event(QStringLiteral("wf_jsxx"), &w_jzyjbrdj::wf_jsxx);
}

// Adds nothing to the base's wf_jsxx.
int w_jzyjbrdj::wf_jsxx(const QString &as_jlxh)
{
    return RegistrationView::wf_jsxx(as_jlxh);
}

static const rt::WindowClass<w_jzyjbrdj> registered(QStringLiteral("w_jzyjbrdj"));

} // namespace host
