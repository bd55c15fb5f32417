/*
 * Hands the shared registration view its title and data object, and registers the class by name
 * during static initialisation.
 */
#include "platform/host/registration/w_jzcspgdj.h"

#include "platform/runtime/windowregistry.h"

namespace host {

w_jzcspgdj::w_jzcspgdj()
    : RegistrationView(QStringLiteral("急诊创伤评估登记"), QStringLiteral("d_jzcspgdj"))
{
    declareClass(QStringLiteral("w_jzcspgdj"));
}

static const rt::WindowClass<w_jzcspgdj> registered(QStringLiteral("w_jzcspgdj"));

} // namespace host
