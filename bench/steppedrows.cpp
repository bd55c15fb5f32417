/*
 * Runs a statement to its end, on a backend session or on plain SQLite, and reads every column of
 * every row so that both sides of a comparison do like work. The two overloads mirror each other:
 * they count the rows, collect their texts in a RowDigest if asked, and take the checksum only
 * once the stepping has ended without an error.
 */
#include "bench/steppedrows.h"

#include "platform/base/backend.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace bench {
namespace {

class RowDigest
{
public:
    void add(const QStringList &row) { m_rows << row.join(u'|'); }
    quint64 result()
    {
        // The sort needs all rows at hand, which is why they are kept until now: 2|b before 1|a
        // gives the same text as 1|a before 2|b.
        m_rows.sort();
        return Rows::checksumOf(m_rows.join(u'\n').toUtf8());
    }

private:
    QStringList m_rows;
};

} // namespace

Rows stepRows(backend::Statement &st, bool digest)
{
    Rows rows;
    RowDigest values;
    backend::Statement::Step step;
    while ((step = st.step()) == backend::Statement::Step::Row) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c) {
            const backend::Datum v = st.value(c);
            if (digest)
                row << (std::holds_alternative<std::monostate>(v) ? QStringLiteral("~") : backend::datumText(v));
            benchmark::DoNotOptimize(v);
        }
        if (digest)
            values.add(row);
        ++rows.count;
    }
    // The loop ends on a failure as well as after the last row, so only the final step tells a
    // complete result from a broken one.
    if (step != backend::Statement::Step::Done)
        qFatal("bench: %s", qPrintable(st.error().text));
    if (digest)
        rows.checksum = values.result();
    return rows;
}

Rows stepRows(sqlite3_stmt *st, bool digest)
{
    Rows rows;
    RowDigest values;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char *text = sqlite3_column_text(st, c);
            // SQLite answers a null pointer for NULL, which gets its own mark here so that it
            // differs from an empty text.
            if (digest)
                row << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QStringLiteral("~"));
            benchmark::DoNotOptimize(text);
        }
        if (digest)
            values.add(row);
        ++rows.count;
    }
    if (rc != SQLITE_DONE)
        qFatal("bench: %s", sqlite3_errmsg(sqlite3_db_handle(st)));
    if (digest)
        rows.checksum = values.result();
    return rows;
}

} // namespace bench
