/*
 * Turns the answers of the installed store into 1 and -1.
 */
#include "platform/runtime/registry.h"

#include "platform/runtime/services/services.h"

namespace rt {

int registrySet(const QString &key, const QString &valueName, const QString &value)
{
    return services().registry().set(key, valueName, value) ? 1 : -1;
}

int registryGet(const QString &key, const QString &valueName, QString &value)
{
    const auto stored = services().registry().get(key, valueName);
    // Tests for presence, not content: a stored empty text still answers 1.
    if (!stored)
        return -1;
    value = *stored;
    return 1;
}

} // namespace rt
