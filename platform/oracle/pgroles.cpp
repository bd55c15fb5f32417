#include "platform/oracle/pgroles.h"

namespace oracle {

namespace {

// The longest name the server keeps whole (NAMEDATALEN - 1 bytes); a longer
// one it would shorten, and two shortened names could meet.
constexpr int kMaxRoleBytes = 63;

} // namespace

bool PgRoles::roleName(const QString &database, const QString &account, QString &role, Error &error)
{
    const QString name = account.trimmed().toLower();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('"'))
        || name.contains(QChar(0))) {
        error = oraError(911);
        return false;
    }
    role = database + QLatin1Char('/') + name;
    if (role.toUtf8().size() > kMaxRoleBytes) {
        error = oraError(972);
        return false;
    }
    return true;
}

QString PgRoles::groupName(const QString &database)
{
    return database + QStringLiteral("/*");
}

} // namespace oracle
