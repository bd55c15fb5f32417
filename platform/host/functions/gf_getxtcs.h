#pragma once

#include "platform/runtime/sql/transaction.h"

#include <QDateTime>
#include <QString>

namespace host {

// The parameter reader: the value of one system parameter of xtcsb, found by
// system number, category (csfl) and name (csmc), in the column named by
// column ("CSZ1" text, "CSZ2" number, "CSZ3" date-time, any letter case) and
// written into that column's variable; the other two stay as they were. A
// NULL value reads as an empty text, 0 or an invalid date-time.
// Answers 1 when read, 100 when there is no such parameter, -1 for another
// column name or a failed select (the transaction tells why). Reads through
// sqlca unless given another transaction.
int gf_getxtcs(qint32 xtxh, const QString &category, const QString &name, const QString &column,
               QString &text, double &number, QDateTime &dateTime);
int gf_getxtcs(rt::Transaction &trans, qint32 xtxh, const QString &category, const QString &name,
               const QString &column, QString &text, double &number, QDateTime &dateTime);

} // namespace host
