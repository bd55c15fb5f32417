#include "zivuz/functions/gf_getparameter.h"

#include "platform/host/globals.h"
#include "platform/runtime/sql/sql.h"

namespace zivuz {

namespace {

// The select for a column kind; the kind chooses among these texts only and
// never reaches the statement itself.
QString selectFor(const QString &kind)
{
    QString column;
    if (kind == QLatin1String("CSZ1"))
        column = QStringLiteral("csz1");
    else if (kind == QLatin1String("CSZ2"))
        column = QStringLiteral("TO_CHAR(csz2)");
    else if (kind == QLatin1String("CSZ3"))
        column = QStringLiteral("TO_CHAR(csz3, 'yyyymmdd hh24:mi:ss')");
    else
        return {};
    return QStringLiteral("SELECT %1 INTO :ls_value FROM xtcsb WHERE xtxh = :gi_xtxh AND csmc = :as_csmc").arg(column);
}

} // namespace

QString gf_getparameter(const QString &as_csmc, const QString &as_csz)
{
    const QString sql = selectFor(as_csz.toUpper());
    QString ls_value;
    if (sql.isEmpty() || host::sqlca.selectInto(sql, {&ls_value}, {host::gi_xtxh, as_csmc}) != 0)
        return QStringLiteral("");
    // A NULL leaves the variable a null text; callers get an empty one.
    return ls_value.isNull() ? QStringLiteral("") : ls_value;
}

} // namespace zivuz
