/*
 * Builds Oracle errors from a code and a detail, and maps SQLite failures onto them. fromSqlite()
 * works from the surest evidence to the weakest: an Oracle error already in the message, then the
 * SQLite result code, then known wordings of the message, and at last ORA-00600 with the message
 * as detail. runSql() feeds it the failures of statements it executes, and every newly made error
 * gets its text from oraError(). Apart from constant tables and compiled patterns no state is
 * kept.
 */
#include "platform/oracle/errors.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace oracle {

namespace {

// Entries are found by a linear search on code, so their order does not matter, but a second entry
// with the same code would not be reached.
struct OraText {
    int code;
    const char *text;   // %1 is the detail where Oracle's message has a slot
};

// Oracle's messages, word for word.
constexpr OraText kTexts[] = {
    {1, "unique constraint (%1) violated"},
    {600, "internal error code, arguments: [%1]"},
    {54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {60, "deadlock detected while waiting for resource"},
    {900, "invalid SQL statement"},
    {902, "invalid datatype"},
    {903, "invalid table name"},
    {904, "%1: invalid identifier"},
    {905, "missing keyword"},
    {906, "missing left parenthesis"},
    {907, "missing right parenthesis"},
    {909, "invalid number of arguments"},
    {911, "invalid character"},
    {972, "identifier is too long"},
    {913, "too many values"},
    {917, "missing comma"},
    {918, "column ambiguously defined"},
    {921, "unexpected end of SQL command"},
    {923, "FROM keyword not found where expected"},
    {932, "inconsistent datatypes"},
    {926, "missing VALUES keyword"},
    {933, "SQL command not properly ended"},
    {920, "invalid relational operator"},
    {936, "missing expression"},
    {938, "not enough arguments for function"},
    {939, "too many arguments for function"},
    {942, "table or view does not exist"},
    {947, "not enough values"},
    {955, "name is already used by an existing object"},
    {957, "duplicate column name"},
    {979, "not a GROUP BY expression"},
    {1006, "bind variable does not exist"},
    {1008, "not all variables bound"},
    {1013, "user requested cancel of current operation"},
    {1017, "invalid username/password; logon denied"},
    {1027, "bind variables not allowed for data definition operations"},
    {1031, "insufficient privileges"},
    {1086, "savepoint '%1' never established in this session or is invalid"},
    {1116, "error in opening database file %1"},
    {1918, "user '%1' does not exist"},
    {1920, "user name '%1' conflicts with another user or role name"},
    {1400, "cannot insert NULL into (%1)"},
    {1403, "no data found"},
    {1422, "exact fetch returns more than requested number of rows"},
    {1456, "may not perform insert/delete/update operation inside a READ ONLY transaction"},
    {1427, "single-row subquery returns more than one row"},
    {1438, "value larger than specified precision allowed for this column"},
    {1476, "divisor is equal to zero"},
    {1489, "result of string concatenation is too large"},
    {1740, "missing double quote in identifier"},
    {1756, "quoted string not properly terminated"},
    {1416, "two tables cannot be outer-joined to each other"},
    {1468, "a predicate may reference only one outer-joined table"},
    {1785, "ORDER BY item must be the number of a SELECT-list expression"},
    {1719, "outer join operator (+) not allowed in operand of OR or IN"},
    {1722, "invalid number"},
    {1789, "query block has incorrect number of result columns"},
    {1830, "date format picture ends before converting entire input string"},
    {1839, "date not valid for month specified"},
    {1840, "input value not long enough for date format"},
    {1841, "(full) year must be between -4713 and +9999, and not be 0"},
    {1843, "not a valid month"},
    {1847, "day of month must be between 1 and last day of month"},
    {1850, "hour must be between 0 and 23"},
    {1851, "minutes must be between 0 and 59"},
    {1852, "seconds must be between 0 and 59"},
    {1858, "a non-numeric character was found where a numeric was expected"},
    {1861, "literal does not match format string"},
    {1780, "string literal required"},
    {2017, "integer value required"},
    {2065, "illegal option for ALTER SYSTEM"},
    {2091, "transaction rolled back"},
    {2289, "sequence does not exist"},
    {2290, "check constraint (%1) violated"},
    {2291, "integrity constraint (%1) violated - parent key not found"},
    {2292, "integrity constraint (%1) violated - child record found"},
    {2449, "unique/primary keys in table referenced by foreign keys"},
    {3001, "unimplemented feature"},
    {3113, "end-of-file on communication channel"},
    {4002, "INCREMENT must be a non-zero integer"},
    {8002, "sequence %1.CURRVAL is not yet defined in this session"},
    {8004, "sequence %1 and cannot be instantiated"},
    {12154, "TNS:could not resolve the connect identifier specified"},
    {12541, "TNS:no listener"},
    {12899, "value too large for column %1"},
    {28000, "the account is locked"},
    {30483, "window functions are not allowed here"},
    {30484, "missing window specification for this function"},
    {30485, "missing ORDER BY expression in the window specification"},
    {32038, "number of WITH clause column names does not match number of elements in select list"},
};

// Has three outcomes: a text with a slot gets the detail put into it, a text without one gets it
// in parentheses, and a code missing from the table yields the detail alone. Thus 900 with
// "CONNECT BY" reads "invalid SQL statement (CONNECT BY)".
QString messageFor(int code, const QString &detail)
{
    for (const OraText &t : kTexts) {
        if (t.code != code)
            continue;
        QString text = QString::fromLatin1(t.text);
        // The slot is filled even by an empty detail, so a caller that passes none for 904 gets a
        // text beginning with ": invalid identifier".
        if (text.contains(QLatin1String("%1")))
            return text.replace(QLatin1String("%1"), detail);
        return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + QLatin1Char(')');
    }
    return detail.isEmpty() ? QStringLiteral("internal error") : detail;
}

// "UNIQUE constraint failed: t.a, t.b" → "T.A, T.B"
QString afterColon(const QString &message)
{
    // Without a colon and space the result is empty, and the constraint name in the final text is
    // then blank.
    const qsizetype at = message.indexOf(QLatin1String(": "));
    return at < 0 ? QString() : message.mid(at + 2).toUpper();
}

// Raises the name to upper case, as Oracle shows identifiers that were written without quotes.
QString quotedIdentifier(const QString &name)
{
    return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
}

// SQLite's refusals of a statement that Oracle refuses with a code of its own.
Error fromRefusal(const QString &message)
{
    // "table T has 3 columns but 2 values were supplied", "2 values for 3 columns"
    static const QRegularExpression values(
        QStringLiteral("has (\\d+) columns but (\\d+) values were supplied|^(\\d+) values for (\\d+) columns"));
    // The two wordings name columns and values in opposite order, so the captures are crossed: 1
    // and 2 are columns and values, 3 and 4 values and columns. A group that took no part is
    // empty, which tells the wordings apart. "2 values for 3 columns" gives given 2 and columns 3,
    // hence 947; with more values than columns it is 913.
    if (const auto m = values.match(message); m.hasMatch()) {
        const int columns = m.captured(1).isEmpty() ? m.captured(4).toInt() : m.captured(1).toInt();
        const int given = m.captured(1).isEmpty() ? m.captured(3).toInt() : m.captured(2).toInt();
        return oraError(given < columns ? 947 : 913);
    }
    if (message.startsWith(QLatin1String("sub-select returns")))
        return oraError(913);
    if (message.contains(QLatin1String("ORDER BY term out of range"))
        || message.contains(QLatin1String("ORDER BY term does not match any column")))
        return oraError(1785);
    if (message.contains(QLatin1String("parser stack overflow"))
        || message.startsWith(QLatin1String("Expression tree is too large")))
        return oraError(900, QStringLiteral("statement nested too deeply"));
    if (message.startsWith(QLatin1String("wrong number of arguments to function")))
        return oraError(909);
    if (message.startsWith(QLatin1String("row value misused")))
        return oraError(920);
    // The default Error is ok(), which tells fromSqlite() to go on looking.
    return {};
}

} // namespace

Error oraError(int code, const QString &detail)
{
    // The code is padded with zeros to five digits, so 942 becomes ORA-00942. parseOraText()
    // requires exactly this width and the colon.
    return {code, QStringLiteral("ORA-%1: ").arg(code, 5, 10, QLatin1Char('0'))
                      + messageFor(code, detail)};
}

bool runSql(sqlite3 *db, const char *sql, Error &error)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    // The extended code is asked for because fromSqlite() tells a unique from a NOT NULL violation
    // by it, while rc may hold just the general constraint code. The message is copied into a
    // QString before it is freed.
    error = fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(message ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
}

Error parseOraText(const QString &text)
{
    // The match may stand anywhere, and the text before it is dropped: "x: ORA-01722: invalid
    // number" gives code 1722 and a text that starts at ORA.
    static const QRegularExpression ora(QStringLiteral("ORA-(\\d{5}):"));
    const QRegularExpressionMatch m = ora.match(text);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), text.mid(m.capturedStart())};
}

Error fromSqlite(int sqliteCode, const QString &message)
{
    // Must come before the switch. A check constraint whose function raised ORA-12899 arrives with
    // a constraint code as well, and would otherwise end as 2290.
    if (Error raised = parseOraText(message); !raised.ok())
        return raised;

    // These codes settle the error whatever the message says. A general SQLITE_CONSTRAINT or
    // SQLITE_ERROR matches no case and goes on to the text tests.
    switch (sqliteCode) {
    case SQLITE_BUSY:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_BUSY_TIMEOUT:
    case SQLITE_LOCKED:
    case SQLITE_LOCKED_SHAREDCACHE:
        return oraError(54);
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return oraError(1, afterColon(message));
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: t.a" becomes T.A, is split at the dot and quoted piece by
        // piece, giving "T"."A". Quoting the whole would make it a single identifier.
        const QStringList parts = afterColon(message).split(QLatin1Char('.'));
        QStringList quoted;
        for (const QString &p : parts)
            quoted << quotedIdentifier(p);
        return oraError(1400, quoted.join(QLatin1Char('.')));
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // SQLite's message names neither the constraint nor the side that failed, so a fixed
        // detail and the one code 2291 stand for both.
        return oraError(2291, QStringLiteral("FOREIGN KEY"));
    case SQLITE_INTERRUPT:
        return oraError(1013);
    case SQLITE_AUTH:
        return oraError(1031);
    case SQLITE_TOOBIG:
        return oraError(1489);
    default:
        break;
    }

    // From here on the wording decides, since SQLite reports most errors in a statement under the
    // same SQLITE_ERROR. These tests depend on SQLite's English messages and must follow them if
    // they change.
    if (Error refusal = fromRefusal(message); !refusal.ok())
        return refusal;
    static const QRegularExpression noColumn(QStringLiteral("no such column: (\\S+)"));
    static const QRegularExpression noFunction(QStringLiteral("no such function: (\\S+)"));
    if (message.startsWith(QLatin1String("no such table")))
        return oraError(942);
    // Oracle's text names the bare column, so the part after the last dot is kept: a.ksdm becomes
    // "KSDM".
    if (const auto m = noColumn.match(message); m.hasMatch())
        return oraError(904, quotedIdentifier(m.captured(1).section(QLatin1Char('.'), -1)));
    if (const auto m = noFunction.match(message); m.hasMatch())
        return oraError(904, quotedIdentifier(m.captured(1)));
    if (message.startsWith(QLatin1String("ambiguous column name")))
        return oraError(918);
    if (message.contains(QLatin1String("already exists")))
        return oraError(955);
    if (message.contains(QLatin1String("SELECTs to the left and right")))
        return oraError(1789);
    // SQLite's message is passed on as the detail, because it holds the place of the error, which
    // Oracle's text for 900 does not.
    if (message.contains(QLatin1String("syntax error")) || message.contains(QLatin1String("incomplete input")))
        return oraError(900, message);
    if (message.startsWith(QLatin1String("misuse of aggregate")) || message.contains(QLatin1String("GROUP BY")))
        return oraError(979);
    // The low byte of an extended code is the general one: SQLITE_CONSTRAINT_CHECK is 275, and 275
    // & 0xff is 19, SQLITE_CONSTRAINT. This takes the constraint failures the switch left over,
    // checks among them.
    if ((sqliteCode & 0xff) == SQLITE_CONSTRAINT)
        return oraError(2290, message);
    // Whatever matched nothing still becomes an error, with SQLite's own words kept in it for
    // diagnosis.
    return oraError(600, message);
}

} // namespace oracle
