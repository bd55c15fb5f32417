/*
 * Gives the shared registration view a title and data object; a static object registers the class
 * by name before use.
 */
#include "platform/host/registration/w_jzlqxxdj.h"

#include "platform/runtime/windowregistry.h"

namespace host {

w_jzlqxxdj::w_jzlqxxdj()
    : RegistrationView(QStringLiteral("急诊留抢病人登记"), QStringLiteral("d_jzlqxxdj"))
{
    declareClass(QStringLiteral("w_jzlqxxdj"));
}

static const rt::WindowClass<w_jzlqxxdj> registered(QStringLiteral("w_jzlqxxdj"));

} // namespace host
