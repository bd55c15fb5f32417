/*
 * Passes the shared registration view a second data object, d_jzlgbasy, besides its own, and
 * registers the class by name statically.
 */
#include "platform/host/registration/w_jzlqxxdj0.h"

#include "platform/runtime/windowregistry.h"

namespace host {

w_jzlqxxdj0::w_jzlqxxdj0()
    : RegistrationView(QStringLiteral("急诊离抢病人登记"), QStringLiteral("d_jzlqxxdj0"), QStringLiteral("d_jzlgbasy"))
{
    declareClass(QStringLiteral("w_jzlqxxdj0"));
}

static const rt::WindowClass<w_jzlqxxdj0> registered(QStringLiteral("w_jzlqxxdj0"));

} // namespace host
