/*
 * Runs Oracle SQL on a SQLite file for one account. prepare translates the text and compiles it
 * unless it is a command; SqliteStatement then binds values and, at its first step, runs the
 * command or opens the write transaction it needs. The session holds the shared state: whether a
 * transaction is open, whether SQLite has lost it, the savepoint names and the clock. Statements
 * call back into it for locks, savepoints and errors. SQL is compiled and stepped under an
 * Authorizer scope whose mode says what it may touch, so a new path to SQLite needs one too.
 */
#include "platform/oracle/session.h"

#include "platform/oracle/accounts.h"
#include "platform/oracle/functions.h"
#include "platform/oracle/server.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>

namespace oracle {

namespace {

const char kDateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

using Mode = Authorizer::Mode;

// Gives -1 for anything but digits, signs and spaces included, so callers find bad text through
// their range checks.
int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar.
qint64 daysFromCivil(int y, int m, int d)
{
    // The year is counted from March, which puts the leap day last. 1970-01-01 becomes year 1969
    // with doy 306: yoe is 369 and doe 135080 in era 4, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The stored form of a DATE as seconds since 1970, without a QDateTime.
bool dateTextSeconds(const char *p, int size, qint64 &seconds)
{
    if ((size != 19 && size != 10) || p[4] != '-' || p[7] != '-')
        return false;
    const int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    int h = 0, mi = 0, sec = 0;
    if (size == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return false;
        h = digits(p + 11, 2);
        mi = digits(p + 14, 2);
        sec = digits(p + 17, 2);
    }
    // The month is checked before QDate is asked for its length; a field with a non-digit is -1
    // and fails here too. 29 February passes in 2024 and fails in 2023.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > QDate(y, mo, 1).daysInMonth() || h < 0 || h > 23
        || mi < 0 || mi > 59 || sec < 0 || sec > 59)
        return false;
    seconds = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec;
    return true;
}

// The stored form of a DATE, 'YYYY-MM-DD HH:MM:SS' (or a bare 'YYYY-MM-DD'),
// read by hand: this runs for every date of every row a report fetches.
QDateTime parseDate(const char *p, int size)
{
    if ((size != 19 && size != 10) || p[4] != '-' || p[7] != '-')
        return {};
    const int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    int h = 0, mi = 0, sec = 0;
    if (size == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return {};
        h = digits(p + 11, 2);
        mi = digits(p + 14, 2);
        sec = digits(p + 17, 2);
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    // QDate accepts years before 1, so the -1 of an unreadable year needs its own test; bad
    // months, days and times make QDate or QTime invalid.
    if (y < 0 || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

int bindDatum(sqlite3_stmt *stmt, int position, const Datum &v)
{
    // A parameter the translation reads from another one (or not at all, as a
    // constant GROUP BY term) past the statement's last is no error.
    if (position > sqlite3_bind_parameter_count(stmt))
        return SQLITE_OK;
    const auto bindText = [&](const QByteArray &utf8) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as the UTF-8 array is a temporary that
        // dies with the call.
        return sqlite3_bind_text64(stmt, position, utf8.constData(), quint64(utf8.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    };
    if (const auto *i = std::get_if<qint64>(&v))
        return sqlite3_bind_int64(stmt, position, *i);
    if (const auto *d = std::get_if<double>(&v))
        return sqlite3_bind_double(stmt, position, *d);
    if (const auto *s = std::get_if<QString>(&v)) {
        // Oracle has no empty text: '' is NULL.
        return s->isEmpty() ? sqlite3_bind_null(stmt, position) : bindText(s->toUtf8());
    }
    if (const auto *dt = std::get_if<QDateTime>(&v)) {
        // Written in the value's own wall time with milliseconds cut off, the form parseDate reads
        // back.
        return dt->isValid() ? bindText(dt->toString(QLatin1String(kDateTimeFormat)).toUtf8())
                             : sqlite3_bind_null(stmt, position);
    }
    if (const auto *b = std::get_if<QByteArray>(&v)) {
        return b->isNull() ? sqlite3_bind_null(stmt, position)
                           : sqlite3_bind_blob64(stmt, position, b->constData(), quint64(b->size()), SQLITE_TRANSIENT);
    }
    return sqlite3_bind_null(stmt, position);
}

// One prepared statement of a session: a translated SQLite statement, or a
// catalog command (CREATE SEQUENCE, COMMENT, ANALYZE, DDL …) run at step().
// Where whole-number binds let arithmetic run as SQLite's integer operators,
// each run picks the translation for the shape of the values bound.
class SqliteStatement : public Statement {
public:
    // Takes ownership of stmt, which is null for a command. A select may write as well; it needs
    // the write lock but no savepoint, so m_changesData leaves it out. m_boundDates takes its size
    // from m_bound, so the order of the fields matters.
    SqliteStatement(SqliteSession &session, QString sql, std::shared_ptr<const Translation> tr, sqlite3_stmt *stmt,
                    Mode mode, SqliteSession::Readable readable)
        : m_session(session), m_sql(std::move(sql)), m_tr(std::move(tr)), m_general(stmt), m_stmt(stmt),
          m_mode(mode), m_readable(std::move(readable)), m_changesData(m_tr->writes && m_tr->statement->kind != ast::Statement::Kind::Select),
          m_bound(m_tr->parameterNames.size(), false), m_boundDates(m_bound.size(), false), m_values(m_bound.size())
    {
    }
    ~SqliteStatement() override
    {
        sqlite3_finalize(m_general);
        for (const auto &[shape, stmt] : m_shaped)
            sqlite3_finalize(stmt);
    }

    QStringList parameterNames() const override { return m_tr->parameterNames; }

    bool bind(const QString &name, const Datum &v) override
    {
        const int at = m_tr->parameterIndex(name);
        if (at < 0)
            return failWith(oraError(1006, name));
        return bind(at + 1, v);
    }

    bool bind(int position, const Datum &v) override
    {
        if (position < 1 || position > m_tr->parameterNames.size())
            return failWith(oraError(1006, QString::number(position)));
        // A command has no SQLite statement to receive the value; marking it bound lets step()
        // pass its check.
        if (!m_stmt) {
            m_bound[size_t(position - 1)] = true;
            return true;
        }
        // SQLite refuses to bind a statement in mid-run. After rows have been read, the next
        // step() thus starts again from the first row; after Done, reset() is needed as well,
        // since m_done stays set.
        if (m_running) {
            sqlite3_reset(m_stmt);
            m_running = false;
        }
        if (bindDatum(m_stmt, position, v) != SQLITE_OK)
            return failWith(m_session.lastError());
        if (!m_tr->shapeBinds.empty())
            m_values[size_t(position - 1)] = v;
        m_bound[size_t(position - 1)] = true;
        m_boundDates[size_t(position - 1)] = std::holds_alternative<QDateTime>(v);
        m_dateColumns.clear();   // ":RQ1 + 1" may now be a date
        return true;
    }

    // The first call does all the preparation and later ones fetch rows. A failed run leaves
    // m_done and m_running unset, so another step() tries again with the same values.
    Step step() override
    {
        if (m_done)
            return Step::Done;
        if (!m_running) {
            m_error = {};
            m_rows = 0;
            for (bool b : m_bound) {
                if (!b)
                    return fail(oraError(1008));
            }
            if (!m_stmt) {
                if (!m_session.runCommand(*m_tr, m_error))
                    return Step::Failed;
                m_done = true;
                return Step::Done;
            }
            // Comes after the commands, because COMMIT and ROLLBACK are what make a session with a
            // lost transaction usable again.
            if (!m_session.usable(m_error))
                return Step::Failed;
            // Chosen before the transaction starts: a translation that fails to compile then
            // leaves no new savepoint or lock behind.
            if (!m_tr->shapeBinds.empty() && !useShape())
                return Step::Failed;
            // INSERT, UPDATE and DELETE take the write lock and a savepoint, a select that writes
            // takes just the lock, and a plain read takes neither.
            if (m_changesData ? !m_session.beginChange(m_error) : m_tr->writes && !m_session.beginWrite(m_error))
                return Step::Failed;
            m_running = true;
        }
        Error e;
        const int rc = m_session.step(m_stmt, m_mode, m_readable, e);
        if (rc == SQLITE_ROW)
            return Step::Row;
        if (rc == SQLITE_DONE) {
            m_rows = m_tr->writes ? sqlite3_changes64(m_session.handle()) : 0;
            // The change stands once its savepoint is released. When that fails endChange has
            // undone it, so the count goes back to 0.
            if (m_changesData && !m_session.endChange(true, m_error)) {
                sqlite3_reset(m_stmt);
                m_running = false;
                m_rows = 0;
                return Step::Failed;
            }
            m_done = true;
            return Step::Done;
        }
        // The statement is reset before endChange rolls back, so that it is no longer active; its
        // error is already in e. endChange or noteFailure may replace e with ORA-02091 when the
        // whole transaction is gone.
        sqlite3_reset(m_stmt);
        m_running = false;
        if (m_changesData)
            m_session.endChange(false, e);
        else
            m_session.noteFailure(e);
        return fail(e);
    }

    int columnCount() const override { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

    QString columnName(int i) const override
    {
        return QString::fromUtf8(sqlite3_column_name(m_stmt, i)).toUpper();
    }

    // Tries four sources in turn: the translation, a bound date, the declared type of a plain
    // column, then the storage class of the current row.
    ColumnKind columnKind(int i) const override
    {
        if (const std::optional<ColumnKind> k = translatedKind(i))
            return *k;
        // :RQ1 + 1 is a date when RQ1 was bound as one
        if (m_tr->starAt == -1 && i < int(m_tr->kindBinds.size())) {
            const int bind = m_tr->kindBinds[size_t(i)];
            if (bind >= 0 && m_boundDates[size_t(bind)])
                return ColumnKind::Date;
        }
        if (const char *declared = sqlite3_column_decltype(m_stmt, i))
            return Catalog::kindOfDeclaredType(QString::fromUtf8(declared));
        switch (m_running ? sqlite3_column_type(m_stmt, i) : SQLITE_NULL) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return ColumnKind::Number;
        case SQLITE_BLOB:
            return ColumnKind::Blob;
        default:
            return ColumnKind::Text;
        }
    }

    // Whether a column holds dates, decided once per column and binding: the
    // kind does not change from row to row.
    bool isDateColumn(int i) const
    {
        // Filled at first use after a bind(), which empties it. A statement without columns leaves
        // it empty, and the range check below answers false.
        if (m_dateColumns.empty())
            m_dateColumns.assign(size_t(std::max(0, sqlite3_column_count(m_stmt))), -1);
        if (i < 0 || size_t(i) >= m_dateColumns.size())
            return false;
        signed char &known = m_dateColumns[size_t(i)];
        if (known < 0)
            known = columnKind(i) == ColumnKind::Date ? 1 : 0;
        return known == 1;
    }

    // False when the value is not text, is not in a date column or does not read as a date;
    // value() can still fetch it then.
    bool dateSeconds(int i, qint64 &seconds) const override
    {
        if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT || !isDateColumn(i))
            return false;
        return dateTextSeconds(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                               sqlite3_column_bytes(m_stmt, i), seconds);
    }

    // bytes points into SQLite's own buffer and is good only until the next step(), reset() or
    // bind(). Dates are refused so that they are not taken for plain text.
    bool utf8Text(int i, QByteArrayView &bytes) const override
    {
        if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT || isDateColumn(i))
            return false;
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        const int size = sqlite3_column_bytes(m_stmt, i);
        if (size == 0)
            return false;   // '' is NULL
        bytes = QByteArrayView(text, size);
        return true;
    }

    Datum value(int i) const override
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_stmt, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, i);
        case SQLITE_BLOB: {
            const void *data = sqlite3_column_blob(m_stmt, i);
            const int size = sqlite3_column_bytes(m_stmt, i);
            return size > 0 ? QByteArray(static_cast<const char *>(data), size) : QByteArray("");
        }
        case SQLITE_TEXT: {
            const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
            const int size = sqlite3_column_bytes(m_stmt, i);
            if (size == 0)
                return std::monostate();
            if (isDateColumn(i)) {
                const QDateTime dt = parseDate(bytes, size);
                if (dt.isValid())
                    return dt;
            }
            return QString::fromUtf8(bytes, size);
        }
        default:
            return std::monostate();
        }
    }

    qint64 rowsAffected() const override { return m_rows; }
    const Error &error() const override { return m_error; }

    // SQLite keeps bound values across a reset, and m_bound stays too, so the statement can run
    // again without binding anew.
    void reset() override
    {
        if (m_stmt)
            sqlite3_reset(m_stmt);
        m_running = false;
        m_done = false;
        m_rows = 0;
        m_error = {};
    }

private:
    // Runs the translation made for which of the shape's binds hold whole
    // numbers (the general one when none does), its values bound.
    bool useShape()
    {
        // shape holds -1 for a bind that is not a whole number in range, else the index of the
        // first bind with the same value. With shapeBinds 0, 1, 2 and values 5, 5, 7 it becomes
        // {0, 0, 2}; with 5, 2.5, 7 it becomes {0, -1, 2}.
        Translator::BindShape shape(m_values.size(), -1);
        QHash<qint64, int> firstOf;     // the first whole bind of each value
        for (int b : m_tr->shapeBinds) {
            const auto *i = std::get_if<qint64>(&m_values[size_t(b)]);
            if (!i || *i < -Translator::kWholeBind || *i > Translator::kWholeBind)
                continue;
            auto first = firstOf.constFind(*i);
            if (first == firstOf.constEnd())
                first = firstOf.insert(*i, b);
            shape[size_t(b)] = *first;
        }
        const bool any = !firstOf.isEmpty();
        sqlite3_stmt *wanted = m_general;
        if (any) {
            auto it = std::find_if(m_shaped.begin(), m_shaped.end(), [&](const auto &p) { return p.first == shape; });
            if (it == m_shaped.end()) {
                sqlite3_stmt *stmt = m_session.prepareShaped(m_sql, shape, m_mode, m_readable, m_error);
                if (!stmt)
                    return false;
                m_shaped.emplace_back(shape, stmt);
                it = std::prev(m_shaped.end());
            }
            wanted = it->second;
        }
        if (wanted == m_stmt)
            return true;
        m_stmt = wanted;
        // Earlier binds went to the statement used before, so the new one needs the full set, not
        // just what changed.
        for (size_t i = 0; i < m_values.size(); ++i) {
            if (bindDatum(m_stmt, int(i) + 1, m_values[i]) != SQLITE_OK)
                return failWith(m_session.lastError());
        }
        return true;
    }

    bool failWith(const Error &e)
    {
        m_error = e;
        return false;
    }

    Step fail(const Error &e)
    {
        m_error = e;
        return Step::Failed;
    }

    // The translator's kind, the columns of a "*" lined up with SQLite's.
    std::optional<ColumnKind> translatedKind(int i) const
    {
        // starAt is the place of the "*" among the translator's columns, -1 when there is none and
        // -2 when no kind can be taken from it. For "a, t.*, b" with four columns in t, count is 6
        // and starColumns 6 - 2 = 4: columns 1 to 4 have no kind here, and column 5 takes kinds[5
        // - 4 + 1], that is kinds[2].
        const auto &kinds = m_tr->columnKinds;
        const int count = columnCount();
        if (m_tr->starAt == -2)
            return std::nullopt;
        if (m_tr->starAt == -1)
            return int(kinds.size()) == count ? kinds[size_t(i)] : std::nullopt;
        const int starColumns = count - (int(kinds.size()) - 1);
        if (i < m_tr->starAt)
            return kinds[size_t(i)];
        if (i < m_tr->starAt + starColumns)
            return std::nullopt;
        return kinds[size_t(i - starColumns + 1)];
    }

    SqliteSession &m_session;
    QString m_sql;
    std::shared_ptr<const Translation> m_tr;
    sqlite3_stmt *m_general;        // owned, as are the shaped ones
    sqlite3_stmt *m_stmt;           // the one running
    Mode m_mode;                    // how the authorizer holds it
    SqliteSession::Readable m_readable;   // what it may read in ReadTables
    bool m_changesData;             // INSERT, UPDATE, DELETE: undone alone when it fails
    std::vector<std::pair<Translator::BindShape, sqlite3_stmt *>> m_shaped;
    std::vector<bool> m_bound;
    std::vector<bool> m_boundDates;
    std::vector<Datum> m_values;    // kept where a shape is chosen from them
    mutable std::vector<signed char> m_dateColumns;   // -1 not yet known, 0 no, 1 yes
    Error m_error;
    qint64 m_rows = 0;
    bool m_running = false;
    bool m_done = false;
};

} // namespace

SqliteSession::SqliteSession(sqlite3 *db, const QString &path, const QString &user)
    : m_db(db), m_path(path), m_user(user.toUpper()),
      m_authorizer(std::make_unique<Authorizer>(db, Catalog::viewNames())),
      m_catalog(std::make_unique<Catalog>(db, path, *m_authorizer)),
      m_translator(std::make_unique<Translator>(*m_catalog, m_user))
{
}

SqliteSession::~SqliteSession()
{
    if (m_inTransaction && !sqlite3_get_autocommit(m_db)) {
        // Oracle rolls back what a session leaves uncommitted.
        Error ignored;
        exec("ROLLBACK", ignored);
    }
    for (sqlite3_stmt *stmt : m_statementSavepoints)
        sqlite3_finalize(stmt);
    // The translator was built on the catalog and the catalog on the authorizer, so they go in
    // that order, before the connection is closed.
    m_translator.reset();
    m_catalog.reset();
    m_authorizer.reset();
    // Should a statement still exist, close_v2 keeps the connection until the last one is
    // finalized, where sqlite3_close would refuse.
    sqlite3_close_v2(m_db);
}

std::unique_ptr<SqliteSession> SqliteSession::open(const QString &path, const QString &user, Error &error)
{
    // A relative path would name another file once the program changes folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    sqlite3 *db = nullptr;
    if (!Server::open(absolute, db, error))
        return nullptr;
    std::unique_ptr<SqliteSession> session(new SqliteSession(db, absolute, user));
    if (!session->m_file.take(absolute, error))
        return nullptr;
    // Declared after session, so on an early return it ends before the authorizer it refers to is
    // destroyed.
    const Authorizer::Scope internal(*session->m_authorizer, Mode::Internal);
    if (!Clock::load(db, session->m_clock, error) || !session->m_catalog->attach(error)
        || !registerFunctions(db, session->m_clock, error) || !session->m_authorizer->learnFunctions(error))
        return nullptr;
    return session;
}

// Only answers; the session does not keep the result, so a caller must drop it when this returns
// false.
bool SqliteSession::logOn(const QString &password, Error &error)
{
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    return Accounts::verify(m_db, m_user, password, error);
}

std::unique_ptr<Statement> SqliteSession::prepare(const QString &oracleSql, Error &error)
{
    return prepare(oracleSql, Mode::Statement, nullptr, error);
}

std::unique_ptr<Statement> SqliteSession::prepareReadOnly(const QString &oracleSql, Error &error)
{
    return prepare(oracleSql, Mode::ReadOnly, nullptr, error);
}

std::unique_ptr<Statement> SqliteSession::prepareReadingTables(const QString &oracleSql, const QStringList &tables,
                                                               Error &error)
{
    // Shared, because the statement needs the set again at each step and for each shape it
    // compiles. The names are lower-cased, so the caller's list may be in any case.
    auto readable = std::make_shared<QSet<QByteArray>>();
    for (const QString &table : tables)
        readable->insert(table.toLower().toUtf8());
    return prepare(oracleSql, Mode::ReadTables, readable, error);
}

std::unique_ptr<Statement> SqliteSession::prepare(const QString &oracleSql, Mode mode, const Readable &readable,
                                                  Error &error)
{
    std::shared_ptr<const Translation> tr = m_translator->translate(oracleSql, error);
    if (!tr)
        return nullptr;
    using K = ast::Statement::Kind;
    const K kind = tr->statement->kind;
    // These run through runCommand at step(), so nothing is compiled now, and what SQLite or the
    // catalog says against them comes only then.
    const bool command = tr->changesSchema || kind == K::SetClock || kind == K::Commit || kind == K::Rollback
                         || kind == K::Savepoint || kind == K::LockTable;
    if ((mode == Mode::ReadOnly || mode == Mode::ReadTables) && (kind != K::Select || tr->writes)) {
        error = oraError(1456);
        return nullptr;
    }
    sqlite3_stmt *stmt = nullptr;
    if (!command && !(stmt = prepareScript(*tr, mode, readable, error)))
        return nullptr;
    return std::make_unique<SqliteStatement>(*this, oracleSql, tr, stmt, mode, readable);
}

sqlite3_stmt *SqliteSession::prepareScript(const Translation &tr, Mode mode, const Readable &readable, Error &error)
{
    const Authorizer::Scope scope(*m_authorizer, mode, readable.get());
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = tr.script.value(0).toUtf8();
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
        != SQLITE_OK) {
        error = lastError();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

sqlite3_stmt *SqliteSession::prepareShaped(const QString &oracleSql, const Translator::BindShape &shape, Mode mode,
                                           const Readable &readable, Error &error)
{
    // The same text is compiled under the same mode and readable tables, so a shaped variant may
    // reach no more than the general one.
    const std::shared_ptr<const Translation> tr = m_translator->translate(oracleSql, shape, error);
    return tr ? prepareScript(*tr, mode, readable, error) : nullptr;
}

int SqliteSession::step(sqlite3_stmt *stmt, Mode mode, const Readable &readable, Error &error)
{
    // sqlite3_step compiles the statement again when the schema has changed, and the authorizer
    // must then judge it by the same mode as before.
    const Authorizer::Scope scope(*m_authorizer, mode, readable.get());
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        error = lastError();
    return rc;
}

Error SqliteSession::lastError() const
{
    // A refusal fails the statement, though not always with SQLITE_AUTH.
    if (!m_authorizer->refusal().ok())
        return m_authorizer->refusal();
    // The connection holds the error of its latest call, so lastError has to come straight after
    // the one that failed.
    return fromSqlite(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

bool SqliteSession::exec(const char *sql, Error &error)
{
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = lastError();
    return false;
}

bool SqliteSession::execute(const QString &oracleSql, Error &error)
{
    std::unique_ptr<Statement> st = prepare(oracleSql, error);
    if (!st)
        return false;
    Statement::Step s;
    while ((s = st->step()) == Statement::Step::Row) {
    }
    if (s == Statement::Step::Failed) {
        error = st->error();
        return false;
    }
    return true;
}

// m_lost is set by noteFailure and cleared by end(), so the first failure is repeated until the
// transaction is ended.
bool SqliteSession::usable(Error &error) const
{
    if (m_lost.ok())
        return true;
    error = m_lost;
    return false;
}

// A transaction begins with the first write, so a session that only reads takes no write lock. A
// deferred BEGIN could fail later without waiting, if another session had written after its first
// read.
bool SqliteSession::beginWrite(Error &error)
{
    if (m_inTransaction)
        return true;
    // BEGIN IMMEDIATE waits up to the busy timeout for the write lock.
    if (!exec("BEGIN IMMEDIATE", error))
        return false;
    m_inTransaction = true;
    return true;
}

bool SqliteSession::beginChange(Error &error)
{
    return beginWrite(error) && run(StatementSavepoint::Begin, error);
}

// A failed change is undone alone: after a good INSERT and a failing UPDATE, the INSERT is still
// pending.
bool SqliteSession::endChange(bool succeeded, Error &error)
{
    if (succeeded && run(StatementSavepoint::Keep, error))
        return true;
    if (!sqlite3_get_autocommit(m_db)) {
        // A separate error, so that the cause in error survives the undo. Keep follows Undo
        // because ROLLBACK TO leaves the savepoint on SQLite's stack.
        Error undo;
        if (run(StatementSavepoint::Undo, undo) && run(StatementSavepoint::Keep, undo))
            return false;
        // The statement cannot be told apart from the work before it any more.
        exec("ROLLBACK", undo);
    }
    // Turns the error into ORA-02091 if the transaction has gone, whether SQLite dropped it or the
    // ROLLBACK above did.
    noteFailure(error);
    return false;
}

bool SqliteSession::run(StatementSavepoint which, Error &error)
{
    // Where a data change starts, so that a failure undoes that statement
    // alone. Every change passes here: the three are compiled once.
    static constexpr const char *kSql[] = {"SAVEPOINT ora_statement", "RELEASE ora_statement",
                                           "ROLLBACK TO ora_statement"};
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    // A reference into the array, so that the compiled statement stays for the next change and the
    // destructor finalizes it. kSql is indexed by the same enum and must keep its order.
    sqlite3_stmt *&stmt = m_statementSavepoints[size_t(which)];
    if (!stmt && sqlite3_prepare_v3(m_db, kSql[size_t(which)], -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
                     != SQLITE_OK) {
        error = lastError();
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        error = lastError();
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

void SqliteSession::noteFailure(Error &error)
{
    // SQLite gives up the whole transaction on some failures (a full disk, an
    // I/O error). The caller must hear that its earlier changes are gone too.
    if (m_inTransaction && m_lost.ok() && sqlite3_get_autocommit(m_db)) {
        // The session counts itself in a transaction while SQLite is back in autocommit: the work
        // is gone. The first cause is kept as the detail of ORA-02091.
        m_lost = oraError(2091, error.text);
        error = m_lost;
    }
}

Error SqliteSession::endTransaction(bool commit)
{
    if (!m_lost.ok())
        return m_lost;
    if (sqlite3_get_autocommit(m_db))
        return oraError(2091);   // SQLite gave it up where no statement could tell
    Error failure;
    // What it would commit would be written to a file nobody reads.
    if (commit && !m_file.stillNamedBy(m_path, failure))
        return failure;
    if (exec(commit ? "COMMIT" : "ROLLBACK", failure))
        return {};
    // A COMMIT that met a lock leaves the transaction open and its own error is returned; if
    // autocommit is on, the changes are gone.
    return sqlite3_get_autocommit(m_db) ? oraError(2091, failure.text) : failure;
}

bool SqliteSession::end(bool commit, Error &error)
{
    Error failure;
    if (m_inTransaction) {
        failure = endTransaction(commit);
        // ORA-01116 is left out because the file open here is no longer the one at its path: the
        // transaction is rolled back below instead of being kept.
        if (!failure.ok() && failure.code != 1116 && !sqlite3_get_autocommit(m_db)) {
            error = failure;
            return false;   // still open (the lock): the commit may be tried again
        }
        if (!sqlite3_get_autocommit(m_db)) {
            Error ignored;
            exec("ROLLBACK", ignored);
        }
        // Cleared after a failure as well, so the session can go on: after a lost transaction,
        // commit reports ORA-02091 once and the next statement may run.
        m_inTransaction = false;
        m_lost = {};
    }
    m_savepoints.clear();
    m_startSavepoints.clear();
    // Rolling back a transaction already lost does what was asked.
    if (!failure.ok() && (commit || failure.code != 2091)) {
        error = failure;
        return false;
    }
    // Another session may have moved the clock.
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    return Clock::load(m_db, m_clock, error);
}

bool SqliteSession::commit(Error &error)
{
    return end(true, error);
}

bool SqliteSession::rollback(Error &error)
{
    return end(false, error);
}

namespace {

QString savepointName(const QString &name)
{
    // The name becomes part of the SQL text, so a quote in it is doubled: a"b turns into "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

bool SqliteSession::savepoint(const QString &name, Error &error)
{
    // A name set again moves the savepoint, as in Oracle.
    m_savepoints.removeAll(name);
    m_startSavepoints.removeAll(name);
    // With no transaction open, SAVEPOINT would start a deferred one in SQLite. The name is just
    // noted, and stands for the state before the first write.
    if (!m_inTransaction) {
        m_startSavepoints.append(name);
        return true;
    }
    if (!exec((QStringLiteral("SAVEPOINT ") + savepointName(name)).toUtf8().constData(), error))
        return false;
    m_savepoints.append(name);
    return true;
}

bool SqliteSession::rollbackTo(const QString &name, Error &error)
{
    const qsizetype atStart = m_startSavepoints.indexOf(name);
    if (atStart >= 0) {
        // Everything pending came after it: the whole transaction goes, and
        // with it the write lock. The savepoint itself stays, as in Oracle.
        const QStringList kept = m_startSavepoints.mid(0, atStart + 1);
        // kept is copied first because rollback empties both lists. With A and B set before the
        // first write, going back to A keeps A and drops B.
        if (!rollback(error))
            return false;
        m_startSavepoints = kept;
        return true;
    }
    const qsizetype at = m_savepoints.indexOf(name);
    if (at < 0) {
        error = oraError(1086, name);
        return false;
    }
    if (!exec((QStringLiteral("ROLLBACK TO ") + savepointName(name)).toUtf8().constData(), error))
        return false;
    // SQLite drops the savepoints set after this one and keeps the one named, and the list
    // follows: A, B, C back to A leaves A.
    m_savepoints.erase(m_savepoints.begin() + at + 1, m_savepoints.end());
    return true;
}

bool SqliteSession::setClock(const QString &setting, Error &error)
{
    bool administrator = false;
    if (!isAdministrator(administrator, error))
        return false;
    if (!administrator) {
        error = oraError(1031);
        return false;
    }
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    // Read and stored through a local Clock, so m_clock stays as it was when the setting is bad or
    // the write fails.
    Clock clock;
    if (!Clock::fromSetting(setting, clock)) {
        error = oraError(2065, setting);
        return false;
    }
    if (!clock.store(m_db, error))
        return false;
    m_clock = clock;
    return true;
}

bool SqliteSession::isAdministrator(bool &administrator, Error &error)
{
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    return Accounts::isAdministrator(m_db, m_user, administrator, error);
}

bool SqliteSession::createAccount(const QString &user, const QString &password, Error &error)
{
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    return Accounts::create(m_db, m_user, user, password, error);
}

bool SqliteSession::setAccountPassword(const QString &user, const QString &password, Error &error)
{
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    return Accounts::setPassword(m_db, m_user, user, password, error);
}

bool SqliteSession::setAccountEnabled(const QString &user, bool enabled, Error &error)
{
    const Authorizer::Scope internal(*m_authorizer, Mode::Internal);
    return Accounts::setEnabled(m_db, m_user, user, enabled, error);
}

bool SqliteSession::runCommand(const Translation &tr, Error &error)
{
    using K = ast::Statement::Kind;
    const ast::Statement &st = *tr.statement;
    switch (st.kind) {
    case K::Commit:
        return commit(error);
    case K::Rollback:
        // A plain ROLLBACK skips usable(), since it is a way out of a lost transaction; going back
        // to a savepoint needs one that still exists.
        return st.name.isEmpty() ? rollback(error) : usable(error) && rollbackTo(st.name, error);
    case K::Savepoint:
        return usable(error) && savepoint(st.name, error);
    case K::LockTable:
        // The file's one write lock stands for every table's: the select only
        // checks that the account may name the table.
        return usable(error) && mayRun(tr.script.value(0), error) && beginWrite(error);
    case K::SetClock:
        return usable(error) && setClock(st.text, error);
    default:
        break;
    }
    // DDL ends the transaction first, and is itself committed at once.
    if (!commit(error))
        return false;
    // The work before is committed by now, even if the definition below fails.
    bool ok = true;
    switch (st.kind) {
    case K::CreateSequence:
        ok = m_catalog->createSequence(st.name, st.start, st.increment, st.minValue, st.maxValue, error);
        break;
    case K::CommentOn:
        ok = m_catalog->comment(st.table, st.objectType == QLatin1String("COLUMN") ? st.name : QString(), st.text,
                                error);
        break;
    case K::Analyze:
        ok = m_catalog->analyze(st.table, m_clock.now(), error);
        break;
    case K::Drop:
        if (st.objectType == QLatin1String("SEQUENCE")) {
            ok = m_catalog->dropSequence(st.name, error);
            break;
        }
        [[fallthrough]];
    default:
        ok = runDefinition(tr, error);
        break;
    }
    // Done on failure too: cached translations rest on the schema, and making them again costs
    // only time.
    m_catalog->schemaChanged();
    m_translator->clearCache();
    return ok;
}

bool SqliteSession::mayRun(const QString &sql, Error &error)
{
    Translation query;
    query.script << sql;
    // Compiling is enough for the authorizer to answer, so the query is not run.
    sqlite3_stmt *stmt = prepareScript(query, Mode::Statement, nullptr, error);
    sqlite3_finalize(stmt);
    return stmt != nullptr;
}

bool SqliteSession::runDefinition(const Translation &tr, Error &error)
{
    using K = ast::Statement::Kind;
    const ast::Statement &st = *tr.statement;
    // The select of CREATE TABLE … AS or CREATE VIEW reads for the account.
    if (!tr.query.isEmpty() && !mayRun(tr.query, error))
        return false;
    // m_inTransaction stays false: runCommand has ended the session's transaction, and this one
    // begins and ends here.
    if (!exec("BEGIN IMMEDIATE", error))
        return false;
    bool ok = true;
    {
        const Authorizer::Scope definition(*m_authorizer, Mode::Definition);
        for (const QString &sql : tr.script) {
            if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                error = lastError();
                ok = false;
                break;
            }
        }
    }
    // In the same transaction, so the table and what the catalog keeps on it go together or not at
    // all.
    if (ok && st.kind == K::Drop && st.objectType == QLatin1String("TABLE"))
        ok = m_catalog->dropTable(st.name, error);
    if (ok && !m_file.stillNamedBy(m_path, error))
        ok = false;
    if (ok && exec("COMMIT", error))
        return true;
    // Some failures end the transaction by themselves, and a ROLLBACK would then fail. ignored
    // leaves the first error for the caller.
    if (!sqlite3_get_autocommit(m_db)) {
        Error ignored;
        exec("ROLLBACK", ignored);
    }
    return false;
}

} // namespace oracle
