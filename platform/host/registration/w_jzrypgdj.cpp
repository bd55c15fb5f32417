/*
 * Sets the shared registration view's title and data object, and makes the class known by name
 * through a static object.
 */
#include "platform/host/registration/w_jzrypgdj.h"

#include "platform/runtime/windowregistry.h"

namespace host {

w_jzrypgdj::w_jzrypgdj()
    : RegistrationView(QStringLiteral("急诊入院评估登记"), QStringLiteral("d_jzrypgdj"))
{
    declareClass(QStringLiteral("w_jzrypgdj"));
}

static const rt::WindowClass<w_jzrypgdj> registered(QStringLiteral("w_jzrypgdj"));

} // namespace host
