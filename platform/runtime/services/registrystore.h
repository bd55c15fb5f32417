#pragma once

#include <QString>

#include <optional>

namespace rt {

// String values under registry keys ("HKEY_CURRENT_USER\Software\…\Database").
// Keys and value names are matched without regard to case, as the registry
// does; backslashes separate the levels of a key.
class RegistryStore
{
public:
    virtual ~RegistryStore() = default;
    virtual bool set(const QString &key, const QString &valueName, const QString &value) = 0;
    virtual std::optional<QString> get(const QString &key, const QString &valueName) const = 0;
};

// The registry kept in an ini file (on Linux under the user's configuration
// folder): one section per key, levels joined by "/".
class IniRegistry final : public RegistryStore
{
public:
    explicit IniRegistry(const QString &iniPath);
    // <user configuration folder>/edis/registry.ini
    static QString defaultPath();

    bool set(const QString &key, const QString &valueName, const QString &value) override;
    std::optional<QString> get(const QString &key, const QString &valueName) const override;

    // The ini key that holds a registry value: lower case, "/" between levels.
    static QString settingsKey(const QString &key, const QString &valueName);

private:
    QString m_path;
};

} // namespace rt
