#include "kelvra_report/proportions/proportioncount.h"

#include "platform/runtime/sql/statement.h"
#include "platform/runtime/sql/transaction.h"

#include <cmath>

namespace proportions {

const QStringList &countedTables()
{
    static const QStringList tables{QStringLiteral("jz_jzyjbrdjb"), QStringLiteral("jz_jzlqxxdjb"),
                                    QStringLiteral("jz_jzlqxxdjb0")};
    return tables;
}

namespace {

// The values of the statement's placeholders in their order; false, with the
// reason, for a statement without its period or with a placeholder no value
// is known for.
bool placeholderValues(const rt::SqlStatement &statement, const CountPeriod &period, QList<backend::Datum> &values,
                       QString &error)
{
    bool begin = false, end = false;
    for (const QString &name : statement.parameterNames()) {
        if (name == QLatin1String("RQ1")) {
            values << period.begin;
            begin = true;
        } else if (name == QLatin1String("RQ2")) {
            values << period.end;
            end = true;
        } else if (name == QLatin1String("YJFJMS")) {
            values << qint64(period.yjfjms);
        } else {
            error = QStringLiteral("统计语句中有无法取值的参数 :%1。").arg(name);
            return false;
        }
    }
    if (!begin || !end) {
        error = QStringLiteral("统计语句中没有统计时间段。");
        return false;
    }
    return true;
}

std::optional<qint64> wholeNumber(const backend::Datum &value)
{
    if (const auto *i = std::get_if<qint64>(&value))
        return *i;
    if (const auto *d = std::get_if<double>(&value); d && std::isfinite(*d) && *d == std::trunc(*d))
        return qint64(*d);
    return std::nullopt;
}

} // namespace

std::optional<qint64> countRegistrations(rt::Transaction &trans, const QString &sql, const CountPeriod &period,
                                         QString &error)
{
    rt::SqlStatement statement;
    if (!statement.prepareReadingTables(trans, sql, countedTables())) {
        error = trans.sqlErrText();
        return std::nullopt;
    }
    QList<backend::Datum> values;
    if (!placeholderValues(statement, period, values, error))
        return std::nullopt;
    if (!statement.bind(values) || !statement.start()) {
        error = trans.sqlErrText();
        return std::nullopt;
    }
    QList<backend::Datum> row;
    const int fetched = statement.fetchRow(row);
    statement.close();
    if (fetched == -1) {
        error = trans.sqlErrText();
        return std::nullopt;
    }
    if (fetched == 100 || row.isEmpty()) {
        error = QStringLiteral("统计语句没有返回记录。");
        return std::nullopt;
    }
    const std::optional<qint64> count = wholeNumber(row.first());
    if (!count || *count < 0)
        error = QStringLiteral("统计语句返回的不是人次：%1").arg(backend::datumText(row.first()));
    return count && *count >= 0 ? count : std::nullopt;
}

} // namespace proportions
