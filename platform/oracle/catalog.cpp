/*
 * Keeps the data dictionary in the server file and the sequences in a second SQLite file beside
 * it, whose name is the server path plus "-seq". attach() equips a connection with the temporary
 * catalog views and the SQL functions; ora_nextval and ora_currval reach the SequenceStore through
 * the pointer registered with them. Catalog's methods on the main connection open an Internal
 * scope before they run their own SQL, while the store works on a connection of its own. Table,
 * column and sequence names are put in upper case before they are stored or looked up. Column
 * kinds are cached per table until schemaChanged() clears them.
 */
#include "platform/oracle/catalog.h"

#include "platform/base/gbk.h"
#include "platform/oracle/serverfile.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace oracle {

namespace {

// The connection's extended code is more exact than rc, which is used only when the connection
// itself reports no error.
Error lastError(sqlite3 *db, int rc)
{
    return fromSqlite(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc,
                      QString::fromUtf8(sqlite3_errmsg(db)));
}

// One prepared statement, finalized on every way out.
class Query {
public:
    // A failed prepare is not reported here. The statement stays null, SQLite rejects binds on it,
    // and step() returns SQLITE_ERROR, so a caller that checks only step() catches a bad statement
    // too.
    Query(sqlite3 *db, const char *sql) : m_db(db)
    {
        m_prepared = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK;
        m_rc = m_prepared ? SQLITE_OK : SQLITE_ERROR;
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement a second time.
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    bool ok() const { return m_prepared; }
    // Parameters count from 1, whereas the columns read by integer() and text() count from 0.
    void bind(int i, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone when bind()
        // returns.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bindNull(int i) { sqlite3_bind_null(m_stmt, i); }
    // The result is kept in m_rc so that error() can still use it after the call.
    int step() { return m_rc = m_prepared ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    qint64 integer(int i) const { return sqlite3_column_int64(m_stmt, i); }
    QString text(int i) const
    {
        // A NULL column yields a null pointer, from which fromUtf8() makes a null string.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)));
    }
    Error error() const { return lastError(m_db, m_rc); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_prepared = false;
    int m_rc;
};

// IF NOT EXISTS lets the script run again on a file that already has these tables. The views below
// join on upper(m.name), so rows of ora_comments and ora_statistics are found only if their
// table_name was stored in upper case, which comment() and analyze() do.
const char kDictionary[] = R"(
CREATE TABLE IF NOT EXISTS ora_settings (name TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS ora_accounts (
    username TEXT PRIMARY KEY, digest TEXT NOT NULL, enabled INTEGER NOT NULL DEFAULT 1,
    admin INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS ora_comments (
    table_name TEXT NOT NULL, column_name TEXT NOT NULL, comments TEXT,
    PRIMARY KEY (table_name, column_name));
CREATE TABLE IF NOT EXISTS ora_statistics (
    table_name TEXT PRIMARY KEY, num_rows NUMBER, blocks NUMBER, avg_row_len NUMBER,
    last_analyzed DATE);
)";

// The dictionary views of the connected user, over SQLite's own schema; their
// names are viewNames().
const char kViews[] = R"(
CREATE TEMP VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy;
CREATE TEMP VIEW IF NOT EXISTS user_tables AS
    SELECT upper(m.name) AS table_name, 'USERS' AS tablespace_name, s.num_rows AS num_rows,
           s.blocks AS blocks, s.avg_row_len AS avg_row_len, s.last_analyzed AS last_analyzed
      FROM main.sqlite_schema m LEFT JOIN main.ora_statistics s ON s.table_name = upper(m.name)
     WHERE m.type = 'table' AND substr(m.name, 1, 7) <> 'sqlite_' AND substr(m.name, 1, 4) <> 'ora_';
CREATE TEMP VIEW IF NOT EXISTS user_tab_comments AS
    SELECT upper(m.name) AS table_name, upper(m.type) AS table_type, c.comments AS comments
      FROM main.sqlite_schema m
      LEFT JOIN main.ora_comments c ON c.table_name = upper(m.name) AND c.column_name = ''
     WHERE m.type IN ('table', 'view') AND substr(m.name, 1, 7) <> 'sqlite_' AND substr(m.name, 1, 4) <> 'ora_';
CREATE TEMP VIEW IF NOT EXISTS user_col_comments AS
    SELECT table_name, column_name, comments FROM main.ora_comments WHERE column_name <> '';
)";

} // namespace

// ---------------------------------------------------------------- sequences

class SequenceStore {
public:
    // Nothing is opened yet: create(), drop() and nextValue() call open() first, so a session that
    // uses no sequence makes no sequence file.
    explicit SequenceStore(QString path) : m_path(std::move(path)) {}
    ~SequenceStore() { sqlite3_close(m_db); }
    SequenceStore(const SequenceStore &) = delete;
    SequenceStore &operator=(const SequenceStore &) = delete;

    // start goes into next_value unchanged, because that column holds the number to be handed out
    // next, not the last one given.
    bool create(const QString &name, qint64 start, qint64 increment, std::optional<qint64> minValue,
                std::optional<qint64> maxValue, Error &error)
    {
        if (!open(error))
            return false;
        Query q(m_db, "INSERT INTO sequences(name, next_value, increment, min_value, max_value) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)");
        q.bind(1, name);
        q.bind(2, start);
        q.bind(3, increment);
        // A bound that was not given is stored as NULL, which nextValue() replaces by the limit of
        // a 64-bit integer.
        for (const auto &[position, bound] : {std::pair(4, minValue), std::pair(5, maxValue)}) {
            if (bound)
                q.bind(position, *bound);
            else
                q.bindNull(position);
        }
        if (q.step() != SQLITE_DONE) {
            // A second sequence of the same name violates the primary key, which arrives as code 1
            // (unique constraint) and is turned into 955, name already in use. Other failures pass
            // through unchanged.
            error = q.error().code == 1 ? oraError(955) : q.error();
            return false;
        }
        return written(error);
    }

    bool drop(const QString &name, Error &error)
    {
        if (!open(error))
            return false;
        Query q(m_db, "DELETE FROM sequences WHERE name = ?1");
        q.bind(1, name);
        if (q.step() != SQLITE_DONE) {
            error = q.error();
            return false;
        }
        // Comes before the row count: written() closes the connection when the file has been
        // replaced, and a count from the old file would say nothing about the present one.
        if (!written(error))
            return false;
        // Deleting a name that is not there succeeds with no row changed, so the missing sequence
        // shows only in this count.
        if (sqlite3_changes(m_db) == 0) {
            error = oraError(2289);
            return false;
        }
        // Without this, CURRVAL would go on answering for the dropped sequence in this session.
        m_current.remove(name);
        return true;
    }

    // One short write transaction of its own: the number is taken for good,
    // and handed out only once that write is done, or the same number would
    // come again after a failed write (a full disk).
    bool nextValue(const QString &name, qint64 &value, Error &error)
    {
        if (!open(error))
            return false;
        // Test and increment are one statement, so two sessions cannot take the same number. With
        // next_value 5, increment 2 and max_value 6, the first call stores 7 and returns 7 - 2 =
        // 5; the second finds 7 > 6, updates no row and returns none. Comparing with ?2 -
        // increment (or ?3 - increment when descending) keeps the addition itself from overflowing
        // 64 bits.
        Query q(m_db, "UPDATE sequences SET next_value = next_value + increment WHERE name = ?1 AND ("
                      "increment > 0 AND next_value <= coalesce(max_value, ?2) AND next_value <= ?2 - increment "
                      "OR increment < 0 AND next_value >= coalesce(min_value, ?3) AND next_value >= ?3 - increment) "
                      "RETURNING next_value - increment");
        q.bind(1, name);
        q.bind(2, std::numeric_limits<qint64>::max());
        q.bind(3, std::numeric_limits<qint64>::min());
        int rc = q.step();
        const bool taken = rc == SQLITE_ROW;
        // The number must be read now, since stepping on moves past the row.
        const qint64 next = taken ? q.integer(0) : 0;
        // The statement commits only when it has run to SQLITE_DONE, so a failed commit shows up
        // here and not at the row.
        while (rc == SQLITE_ROW)
            rc = q.step();
        if (rc != SQLITE_DONE) {
            error = q.error();
            // If the failure left the transaction open, it would hold its lock and swallow the
            // next call's write; autocommit being off is the sign of that.
            if (!sqlite3_get_autocommit(m_db))
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        if (!written(error))
            return false;
        // No row came back, so either the sequence is missing or its range is used up; exhausted()
        // finds out which.
        if (!taken) {
            error = exhausted(name);
            return false;
        }
        value = next;
        // Recorded only after the write has been confirmed, so CURRVAL never shows a number that
        // NEXTVAL failed to deliver.
        m_current.insert(name, value);
        return true;
    }

    // Answered from memory without touching the file: CURRVAL is the number this session took
    // last, whatever others have taken since, and 8002 if it has taken none.
    bool currentValue(const QString &name, qint64 &value, Error &error) const
    {
        const auto it = m_current.constFind(name);
        if (it == m_current.constEnd()) {
            error = oraError(8002, name);
            return false;
        }
        value = it.value();
        return true;
    }

private:
    // A write is kept only while the path still names the file opened: one
    // deleted or replaced meanwhile takes it into a file nobody reads, and
    // the numbers would come again. The connection then closes, so that the
    // next call opens what the path names by then.
    bool written(Error &error)
    {
        if (m_file.stillNamedBy(m_path, error))
            return true;
        // The caller's statements are still open: close_v2 frees the
        // connection when the last of them is finalised (close would refuse
        // and leave it allocated).
        sqlite3_close_v2(m_db);
        // A null m_db is what makes the next open() start afresh.
        m_db = nullptr;
        return false;
    }

    // ORA-08004 for a sequence whose next number would pass the largest (or
    // smallest) whole number a column holds, ORA-02289 for none of that name.
    Error exhausted(const QString &name)
    {
        // The UPDATE in nextValue() matched nothing, so a row found here means that the bounds
        // stopped it. The sign of the increment tells which end was reached.
        Query q(m_db, "SELECT increment FROM sequences WHERE name = ?1");
        q.bind(1, name);
        if (q.step() != SQLITE_ROW)
            return oraError(2289);
        return oraError(8004, name + (q.integer(0) > 0 ? QStringLiteral(".NEXTVAL exceeds MAXVALUE")
                                                        : QStringLiteral(".NEXTVAL goes below MINVALUE")));
    }

    bool open(Error &error)
    {
        if (m_db)
            return true;
        // The file is created before SQLite opens it, so that SQLite finds it there and does not
        // create it with permissions of its own choosing.
        if (!createOwnerOnlyFile(m_path, false, error))
            return false;
        const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            error = oraError(600, QStringLiteral("sequence file %1: %2").arg(m_path, QString::fromUtf8(sqlite3_errstr(rc))));
            // sqlite3_open_v2() usually hands back a connection even when it fails, and that one
            // has to be closed too.
            sqlite3_close(m_db);
            m_db = nullptr;
            return false;
        }
        // Set before the first statement, so that switching to WAL and creating the table also
        // wait up to ten seconds for another process's lock.
        sqlite3_busy_timeout(m_db, 10000);
        // The steps run in this order and stop at the first failure: the table, then its later
        // columns, then the identity that written() compares with. Any failure closes the
        // connection, so the next call repeats them all and no half-prepared connection stays in
        // use.
        if (!runSql(m_db,
                    "PRAGMA journal_mode = WAL; CREATE TABLE IF NOT EXISTS sequences ("
                    "name TEXT PRIMARY KEY, next_value INTEGER NOT NULL, increment INTEGER NOT NULL, "
                    "min_value INTEGER, max_value INTEGER)",
                    error)
            || !addBounds(error) || !m_file.take(m_path, error)) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return false;
        }
        return true;
    }

    // A sequence file from before sequences kept their MINVALUE and MAXVALUE
    // gets the two columns (another process may add them at the same time).
    bool addBounds(Error &error)
    {
        // Looking for max_value alone is enough, as it is the second of the two columns to be
        // added.
        const auto hasBounds = [&] {
            Query q(m_db, "SELECT 1 FROM pragma_table_info('sequences') WHERE name = 'max_value'");
            return q.step() == SQLITE_ROW;
        };
        if (hasBounds())
            return true;
        // The ALTER fails when another process has added the columns first. Its error is held here
        // and passed on only if a second look still finds no max_value.
        Error failed;
        if (runSql(m_db,
                   "ALTER TABLE sequences ADD COLUMN min_value INTEGER; "
                   "ALTER TABLE sequences ADD COLUMN max_value INTEGER",
                   failed)
            || hasBounds())
            return true;
        error = failed;
        return false;
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
    FileIdentity m_file;        // the file m_db has open
    // The last number this session took, by upper-case sequence name.
    QHash<QString, qint64> m_current;
};

// ---------------------------------------------------------------- SQL functions

namespace {

QString argText(sqlite3_value *v)
{
    // The byte count is passed along so that text containing a zero byte is not cut short there.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void sequenceFunction(sqlite3_context *ctx, sqlite3_value **argv, bool next)
{
    auto *store = static_cast<SequenceStore *>(sqlite3_user_data(ctx));
    // createSequence() and dropSequence() store and delete names in upper case, so the lookup has
    // to match them.
    const QString name = argText(argv[0]).toUpper();
    qint64 value = 0;
    Error error;
    const bool ok = next ? store->nextValue(name, value, error) : store->currentValue(name, value, error);
    if (!ok) {
        const QByteArray text = error.text.toUtf8();
        // SQLite copies the message, so text may go out of scope afterwards. The error ends the
        // statement that called the function.
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
        return;
    }
    sqlite3_result_int64(ctx, value);
}

void nextvalFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sequenceFunction(ctx, argv, true);
}

void currvalFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sequenceFunction(ctx, argv, false);
}

// ora_check_width(value, maximum, column, inCharacters): 1, or ORA-12899.
void checkWidthFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL has no length and fits any column.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const QString value = argText(argv[0]);
    const qint64 maximum = sqlite3_value_int64(argv[1]);
    // Two Chinese characters count 2 by characters but 4 by GBK bytes, so against a maximum of 3
    // they fit in the first measure and are refused in the second.
    const qint64 actual = sqlite3_value_int(argv[3]) ? value.size() : gbk::byteLength(value);
    if (actual <= maximum) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const QByteArray text = oraError(12899, QStringLiteral("%1 (actual: %2, maximum: %3)")
                                                .arg(argText(argv[2]))
                                                .arg(actual)
                                                .arg(maximum))
                                .text.toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

} // namespace

// ---------------------------------------------------------------- Catalog

Catalog::Catalog(sqlite3 *db, const QString &serverPath, Authorizer &authorizer)
    : m_db(db), m_authorizer(authorizer),
      m_sequences(std::make_unique<SequenceStore>(serverPath + QStringLiteral("-seq")))
{
}

// Defined here, where SequenceStore is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
Catalog::~Catalog() = default;

bool Catalog::createDictionary(sqlite3 *db, Error &error)
{
    return runSql(db, kDictionary, error);
}

// Has to name the same views as kViews; one added there belongs here as well.
QByteArrayList Catalog::viewNames()
{
    return {"dual", "user_tables", "user_tab_comments", "user_col_comments"};
}

bool Catalog::attach(Error &error)
{
    // Creating the views is DDL, which the authorizer refuses to an account's ordinary statements.
    const Authorizer::Scope internal(m_authorizer, Authorizer::Mode::Internal);
    const int flags = SQLITE_UTF8;
    // The functions hold a plain pointer to the store, which this Catalog owns, so they must not
    // be called once the Catalog is gone. The two sequence functions are not marked deterministic,
    // since repeated calls may give different numbers. ora_check_width is, which SQLite demands of
    // a function used in a CHECK constraint.
    if (sqlite3_create_function_v2(m_db, "ora_nextval", 1, flags, m_sequences.get(), nextvalFunction, nullptr,
                                   nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(m_db, "ora_currval", 1, flags, m_sequences.get(), currvalFunction, nullptr,
                                      nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(m_db, "ora_check_width", 4, flags | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, checkWidthFunction, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = lastError(m_db, SQLITE_ERROR);
        return false;
    }
    return runSql(m_db, kViews, error);
}

// The tests run in order and the first match wins. VARCHAR2(10) contains CHAR and is Text,
// NUMBER(5) matches nothing and falls through to Number. LONG and LONG RAW are compared whole, so
// neither is taken for the other. A column with no declared type counts as Text.
ColumnKind Catalog::kindOfDeclaredType(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return ColumnKind::Date;
    if (t.contains(QLatin1String("BLOB")) || t.startsWith(QLatin1String("RAW")) || t == QLatin1String("LONG RAW"))
        return ColumnKind::Blob;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))
        || t == QLatin1String("LONG") || t.isEmpty())
        return ColumnKind::Text;
    return ColumnKind::Number;
}

// False means that the table or the column is unknown, and kind is then left untouched.
bool Catalog::column(const QString &table, const QString &column, ColumnKind &kind) const
{
    const QString key = table.toUpper();
    auto it = m_columns.find(key);
    if (it == m_columns.end()) {
        const Authorizer::Scope internal(m_authorizer, Authorizer::Mode::Internal);
        QHash<QString, ColumnKind> columns;
        Query q(m_db, "SELECT name, type FROM pragma_table_info(?1)");
        q.bind(1, table);
        while (q.ok() && q.step() == SQLITE_ROW)
            columns.insert(q.text(0).toUpper(), kindOfDeclaredType(q.text(1)));
        // A table that does not exist is cached too, as an empty set of columns. After a CREATE or
        // ALTER the old answer stays until schemaChanged() is called.
        it = m_columns.insert(key, columns);
    }
    const auto c = it->constFind(column.toUpper());
    if (c == it->constEnd())
        return false;
    kind = c.value();
    return true;
}

bool Catalog::tableExists(const QString &table) const
{
    // The dictionary's own tables are no account's.
    if (Authorizer::isInternalTable(table.toUtf8().constData()))
        return false;
    const Authorizer::Scope internal(m_authorizer, Authorizer::Mode::Internal);
    // Views count as well as tables, and letter case is ignored. The unqualified sqlite_schema is
    // that of the main database, so the temporary catalog views are not found here.
    Query q(m_db, "SELECT 1 FROM sqlite_schema WHERE type IN ('table', 'view') AND upper(name) = upper(?1)");
    q.bind(1, table);
    return q.ok() && q.step() == SQLITE_ROW;
}

bool Catalog::createSequence(const QString &name, qint64 start, qint64 increment, std::optional<qint64> minValue,
                             std::optional<qint64> maxValue, Error &error)
{
    return m_sequences->create(name.toUpper(), start, increment, minValue, maxValue, error);
}

bool Catalog::dropSequence(const QString &name, Error &error)
{
    return m_sequences->drop(name.toUpper(), error);
}

bool Catalog::comment(const QString &table, const QString &column, const QString &text, Error &error)
{
    if (!tableExists(table)) {
        error = oraError(942);
        return false;
    }
    ColumnKind ignored;
    // The parameter hides the method of the same name, hence this->. With no column given the
    // comment is on the table itself and there is nothing to look up.
    if (!column.isEmpty() && !this->column(table, column, ignored)) {
        error = oraError(904, QLatin1Char('"') + column.toUpper() + QLatin1Char('"'));
        return false;
    }
    const Authorizer::Scope internal(m_authorizer, Authorizer::Mode::Internal);
    // The key is table and column together, so a new comment replaces the earlier one.
    Query q(m_db, "INSERT OR REPLACE INTO ora_comments(table_name, column_name, comments) VALUES (?1, ?2, ?3)");
    q.bind(1, table.toUpper());
    q.bind(2, column.toUpper());
    // An empty text is stored as NULL, so the row stays but the views show no comment.
    if (text.isEmpty())
        q.bindNull(3);
    else
        q.bind(3, text);
    if (q.step() != SQLITE_DONE) {
        error = q.error();
        return false;
    }
    return true;
}

bool Catalog::analyze(const QString &table, const QDateTime &now, Error &error)
{
    if (!tableExists(table)) {
        error = oraError(942);
        return false;
    }
    const Authorizer::Scope internal(m_authorizer, Authorizer::Mode::Internal);
    // Rows, and the bytes of the table's pages where SQLite can tell them;
    // blocks of Oracle's 8 KB.
    const QByteArray count = QStringLiteral("SELECT count(*) FROM %1").arg(sqlIdentifier(table)).toUtf8();
    // A table name cannot be a bound parameter, so it stands in the text itself, quoted by
    // sqlIdentifier().
    Query rowsQuery(m_db, count.constData());
    if (!rowsQuery.ok() || rowsQuery.step() != SQLITE_ROW) {
        error = rowsQuery.error();
        return false;
    }
    const qint64 rows = rowsQuery.integer(0);

    qint64 bytes = 0;
    Query size(m_db, "SELECT coalesce(sum(pgsize), 0) FROM dbstat WHERE upper(name) = upper(?1)");
    // dbstat exists only in SQLite builds that include it. Where it is missing the prepare fails,
    // bytes stays 0 and the row count is still recorded.
    if (size.ok()) {
        size.bind(1, table);
        if (size.step() == SQLITE_ROW)
            bytes = size.integer(0);
    }
    Query q(m_db, "INSERT OR REPLACE INTO ora_statistics(table_name, num_rows, blocks, avg_row_len, last_analyzed) "
                  "VALUES (?1, ?2, ?3, ?4, ?5)");
    q.bind(1, table.toUpper());
    q.bind(2, rows);
    // Rounds up to whole blocks: 0 bytes give 0, 1 to 8192 give 1, and 8193 gives (8193 + 8191) /
    // 8192 = 2.
    q.bind(3, (bytes + 8191) / 8192);
    // Whole-number average over the pages' bytes: 8192 bytes and 100 rows give 81. An empty table
    // gets 0, which avoids dividing by zero.
    q.bind(4, rows > 0 ? bytes / rows : 0);
    q.bind(5, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (q.step() != SQLITE_DONE) {
        error = q.error();
        return false;
    }
    return true;
}

// Removes what the dictionary keeps about the table, not the table itself, nor its entry in the
// column cache. A table without comments or statistics is no error, because a DELETE that matches
// nothing also ends in SQLITE_DONE.
bool Catalog::dropTable(const QString &table, Error &error)
{
    const Authorizer::Scope internal(m_authorizer, Authorizer::Mode::Internal);
    Query comments(m_db, "DELETE FROM ora_comments WHERE table_name = ?1");
    comments.bind(1, table.toUpper());
    Query stats(m_db, "DELETE FROM ora_statistics WHERE table_name = ?1");
    stats.bind(1, table.toUpper());
    if (comments.step() != SQLITE_DONE) {
        error = comments.error();
        return false;
    }
    if (stats.step() != SQLITE_DONE) {
        error = stats.error();
        return false;
    }
    return true;
}

} // namespace oracle
