#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

// The backend the runtime's transactions talk to. Statements are Oracle SQL as
// the system writes them; the SQLite stand-in (oracle::connect) translates
// them, a real Oracle backend would pass them through.
namespace backend {

// NULL, integer, double, text, date-time (naive, Qt::UTC spec), blob.
using Datum = std::variant<std::monostate, qint64, double, QString, QDateTime, QByteArray>;

enum class ColumnKind { Number, Text, Date, Blob };

// A value as text: NULL empty, dates 'yyyy-mm-dd hh:mm:ss', blobs in hex.
QString datumText(const Datum &v);

// One prepared, translated statement.
class Statement {
public:
    virtual ~Statement() = default;

    // Placeholders in order of first appearance, upper case; "?" are named "1", "2", ….
    virtual QStringList parameterNames() const = 0;
    virtual bool bind(const QString &name, const Datum &v) = 0;   // without regard to case
    virtual bool bind(int position, const Datum &v) = 0;          // 1-based over parameterNames()

    enum class Step { Row, Done, Failed };
    virtual Step step() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;        // 0-based, upper case as Oracle reports
    virtual ColumnKind columnKind(int i) const = 0;     // DATE columns and date-valued expressions: Date
    virtual Datum value(int i) const = 0;               // dates as QDateTime, '' never (NULL)
    // The UTF-8 bytes of a text value of the current row, valid until the next
    // step, for callers that store texts themselves without a QString each.
    // False when the value is not such a text (NULL, a number, a date …):
    // read value() then.
    virtual bool utf8Text(int i, QByteArrayView &bytes) const
    {
        Q_UNUSED(i);
        Q_UNUSED(bytes);
        return false;
    }
    // A DATE value of the current row as seconds since 1970-01-01 00:00:00 of
    // the same naive clock, for callers that store dates as numbers; false
    // when the value is not such a date (read value() then).
    virtual bool dateSeconds(int i, qint64 &seconds) const
    {
        Q_UNUSED(i);
        Q_UNUSED(seconds);
        return false;
    }

    virtual qint64 rowsAffected() const = 0;
    virtual const Error &error() const = 0;
    virtual void reset() = 0;                           // run again, binds kept
};

// One Oracle session: it sees only what other sessions have committed.
class Session {
public:
    virtual ~Session() = default;

    virtual std::unique_ptr<Statement> prepare(const QString &oracleSql, Error &error) = 0;
    // A query that may only read, as a report's retrieve: a statement that
    // would change data (or take a sequence number) is refused with ORA-01456,
    // and it runs so that nothing slipped into its text could change data
    // either. A backend that cannot hold a statement to that refuses it.
    virtual std::unique_ptr<Statement> prepareReadOnly(const QString &oracleSql, Error &error)
    {
        Q_UNUSED(oracleSql);
        error = {3001, QStringLiteral("ORA-03001: unimplemented feature (read-only statements)")};
        return nullptr;
    }
    // The same, and it may read only the tables named (case aside): any other
    // table, as any change, is refused when it is prepared or runs. For a
    // statement whose text the program did not write (a saved condition's).
    virtual std::unique_ptr<Statement> prepareReadingTables(const QString &oracleSql, const QStringList &tables,
                                                            Error &error)
    {
        Q_UNUSED(oracleSql);
        Q_UNUSED(tables);
        error = {3001, QStringLiteral("ORA-03001: unimplemented feature (statements limited to tables)")};
        return nullptr;
    }
    virtual bool execute(const QString &oracleSql, Error &error) = 0;   // no binds, no rows
    virtual bool commit(Error &error) = 0;
    virtual bool rollback(Error &error) = 0;
};

} // namespace backend
