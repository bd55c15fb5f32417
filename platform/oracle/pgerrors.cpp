#include "platform/oracle/pgerrors.h"

#include <QHash>
#include <QRegularExpression>

namespace oracle {

namespace {

QString field(const PGresult *result, int code)
{
    const char *v = PQresultErrorField(result, code);
    return v ? QString::fromUtf8(v) : QString();
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Statements call only the engine's own functions by bare names and the
// system's by their schema: a schema's function the database lacks is one a
// newer program installs, which the database was not made ready with.
bool lacksSystemFunction(const QString &message)
{
    static const QRegularExpression qualified(QStringLiteral("^function [^ (]+\\.[^ (]+\\("));
    return qualified.match(message).hasMatch();
}

} // namespace

Error fromPostgres(const PGresult *result, const QString &owner)
{
    return fromPostgres(PgFailure{field(result, PG_DIAG_SQLSTATE), field(result, PG_DIAG_MESSAGE_PRIMARY),
                                  field(result, PG_DIAG_TABLE_NAME), field(result, PG_DIAG_COLUMN_NAME),
                                  field(result, PG_DIAG_CONSTRAINT_NAME)},
                        owner);
}

Error fromPostgres(const PgFailure &f, const QString &owner)
{
    // raised by one of the functions the initialising step installs
    if (const Error raised = parseOraText(f.message); !raised.ok())
        return raised;
    const QString schema = owner.toUpper();
    const QString &state = f.sqlState;
    if (state == QLatin1String("23505"))
        return oraError(1, schema + QLatin1Char('.') + f.constraint);
    if (state == QLatin1String("23502"))
        return oraError(1400, quoted(schema) + QLatin1Char('.') + quoted(f.table) + QLatin1Char('.') + quoted(f.column));
    if (state == QLatin1String("23514"))
        return oraError(2290, schema + QLatin1Char('.') + f.constraint);
    if (state == QLatin1String("23503"))
        // PostgreSQL says which side failed only in its words: the parent's
        // "update or delete on table …" is the child record found.
        return oraError(f.message.startsWith(QLatin1String("update or delete")) ? 2292 : 2291,
                        schema + QLatin1Char('.') + f.constraint);
    static const QHash<QString, int> codes = {
        {QStringLiteral("22001"), 12899}, // string too long for a bounded type
        {QStringLiteral("22003"), 1438},  // numeric value out of range
        {QStringLiteral("22012"), 1476},  // division by zero
        {QStringLiteral("22P02"), 1722},  // invalid text representation
        {QStringLiteral("22007"), 1861},  // invalid datetime format
        {QStringLiteral("22008"), 1861},  // datetime field overflow
        {QStringLiteral("55P03"), 54},    // lock not available (lock_timeout)
        {QStringLiteral("57014"), 1013},  // canceled
        {QStringLiteral("40P01"), 60},    // deadlock
        {QStringLiteral("42P01"), 942},   // undefined table
        {QStringLiteral("42703"), 904},   // undefined column
        {QStringLiteral("42883"), 904},   // undefined function
        {QStringLiteral("42804"), 932},   // datatype mismatch
        {QStringLiteral("42846"), 932},   // cannot coerce
        {QStringLiteral("42601"), 900},   // syntax error
        {QStringLiteral("42501"), 1031},  // insufficient privilege
        {QStringLiteral("25006"), 1456},  // read-only transaction
        {QStringLiteral("42P07"), 955},   // duplicate table
        {QStringLiteral("42710"), 955},   // duplicate object
        {QStringLiteral("28P01"), 1017},  // invalid password
        {QStringLiteral("28000"), 1017},  // invalid authorization
        {QStringLiteral("2200H"), 8004},  // sequence limit
        {QStringLiteral("P0002"), 1403},  // no data found
        {QStringLiteral("P0003"), 1422},  // too many rows
        {QStringLiteral("21000"), 1427},  // more than one row from a subquery
        {QStringLiteral("42803"), 979},   // not a GROUP BY expression
        {QStringLiteral("42P10"), 1785},  // ORDER BY position not in the select list
        {QStringLiteral("42702"), 918},   // column ambiguously defined
    };
    // members of a compound with unequal columns are a syntax error there
    if (state == QLatin1String("42601") && f.message.contains(QLatin1String("must have the same number of columns")))
        return oraError(1789);
    if (const auto it = codes.constFind(state); it != codes.constEnd()) {
        if (state == QLatin1String("42883") && lacksSystemFunction(f.message))
            return oraError(904, f.message + QStringLiteral(" (the database was made ready by an older edis: "
                                                            "its administrator runs orasql --init on it)"));
        // the column or object PostgreSQL names is what Oracle's slot holds
        if (*it == 904) {
            static const QRegularExpression name(QStringLiteral("\"([^\"]+)\""));
            const QRegularExpressionMatch m = name.match(f.message);
            return oraError(904, m.hasMatch() ? quoted(m.captured(1).toUpper()) : f.message);
        }
        return oraError(*it);
    }
    if (state == QLatin1String("55000") && f.message.contains(QLatin1String("currval")))
        return oraError(8002, f.message);
    if (state.startsWith(QLatin1String("08")))
        return oraError(3113, f.message);
    return oraError(600, state + QStringLiteral(": ") + f.message);
}

} // namespace oracle
