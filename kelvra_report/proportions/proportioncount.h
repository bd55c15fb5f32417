#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace rt {
class Transaction;
}

namespace proportions {

// The tables a proportion statement reads: the three registration tables,
// the only ones its statements join.
const QStringList &countedTables();

// The period and grade mode a proportion statement is counted for.
struct CountPeriod
{
    QDateTime begin;
    QDateTime end;
    qint16 yjfjms = 0;   // the grade mode of a condition on the computed grade
};

// The count of one proportion statement (the first column of its first row)
// for the period bound to :RQ1 and :RQ2 (and the grade mode to :yjfjms).
// A statement may come from a saved condition, any user's text, so it runs
// read only and may read the registration tables alone. Nothing, with the
// reason in error (the database's text where it has one), when the statement
// is refused or fails, has no period, another placeholder, or no row or
// count.
std::optional<qint64> countRegistrations(rt::Transaction &trans, const QString &sql, const CountPeriod &period,
                                         QString &error);

} // namespace proportions
