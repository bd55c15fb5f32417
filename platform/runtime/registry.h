#pragma once

#include <QString>

namespace rt {

// The registry through the installed store (services/registrystore.h).
//
// RegistrySet(key, valueName, RegString!, value): 1 when stored, -1 otherwise.
int registrySet(const QString &key, const QString &valueName, const QString &value);
// RegistryGet(key, valueName, RegString!, value): 1 and the value when there is
// one, -1 (value untouched) when there is none.
int registryGet(const QString &key, const QString &valueName, QString &value);

} // namespace rt
