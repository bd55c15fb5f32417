/*
 * Stores registry-style text values in an ini file through QSettings. set and get build their keys
 * with the same function, so a value is found again whatever the case of its key. Each call opens
 * its own QSettings, and the object holds only the path.
 */
#include "platform/runtime/services/registrystore.h"

#include <QSettings>
#include <QStandardPaths>

namespace rt {

IniRegistry::IniRegistry(const QString &iniPath) : m_path(iniPath) {}

QString IniRegistry::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/edis/registry.ini");
}

namespace {

// "/" is the settings' own level separator: inside a name it is escaped.
QString settingsName(const QString &name)
{
    QString s = name.toLower();
    // "%" has to be escaped first; the other way round, the "%2F" made from a slash would turn
    // into "%252F".
    return s.replace(u'%', QStringLiteral("%25")).replace(u'/', QStringLiteral("%2F"));
}

} // namespace

QString IniRegistry::settingsKey(const QString &key, const QString &valueName)
{
    QStringList levels;
    for (const QString &level : key.split(u'\\', Qt::SkipEmptyParts))
        levels << settingsName(level.trimmed());
    // "HKEY_CURRENT_USER\Software\App" with value "Path" gives
    // "hkey_current_user/software/app/path".
    levels << (valueName.isEmpty() ? QStringLiteral("(default)") : settingsName(valueName));
    return levels.join(u'/');
}

bool IniRegistry::set(const QString &key, const QString &valueName, const QString &value)
{
    if (key.trimmed().isEmpty())
        return false;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(settingsKey(key, valueName), value);
    // Writes now, so that the status read next covers the write to the file and not just the
    // change in memory.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<QString> IniRegistry::get(const QString &key, const QString &valueName) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    const QVariant v = settings.value(settingsKey(key, valueName));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

} // namespace rt
