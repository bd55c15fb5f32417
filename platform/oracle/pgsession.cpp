/*
 * Runs translated Oracle statements on a PostgreSQL connection with Oracle's transaction habits.
 * prepare() translates the text and wraps it in a statement, which runs at its first step, or
 * earlier when a query's columns are asked for. Queries come back as a stream, data changes as a
 * whole result, and commands and DDL go through runCommand(). enterStatement() and
 * leaveStatement() bracket the first two, so that a failure undoes that statement alone. The
 * statements share the session's one connection and its open transaction, so the session must
 * outlive them.
 */
#include "platform/oracle/pgsession.h"

#include "platform/oracle/clock.h"
#include "platform/oracle/functions_value.h"
#include "platform/oracle/pgaccounts.h"
#include "platform/oracle/pgdictionary.h"
#include "platform/oracle/pgrowstream.h"
#include "platform/oracle/pgvalues.h"

#include <algorithm>

namespace oracle {

namespace {

using backend::ColumnKind;
using backend::Datum;
using backend::Statement;
using K = ast::Statement::Kind;

// A prepared statement whose state is m_ran, m_failed and m_row: bind() and reset() lead back to
// not run, and one run fills either m_stream or m_result, or neither for a command.
class PgStatement : public Statement {
public:
    PgStatement(PgSession &session, std::shared_ptr<const Translation> tr, bool readOnly)
        : m_session(session), m_tr(std::move(tr)), m_readOnly(readOnly), m_binds(m_tr->parameterNames.size()),
          m_bound(m_binds.size(), false)
    {
    }

    QStringList parameterNames() const override { return m_tr->parameterNames; }

    bool bind(const QString &name, const Datum &v) override
    {
        // parameterIndex counts from 0 and is negative for an unknown name; positions count from
        // 1.
        const int at = m_tr->parameterIndex(name);
        if (at < 0)
            return failWith(oraError(1006, name));
        return bind(at + 1, v);
    }

    bool bind(int position, const Datum &v) override
    {
        if (position < 1 || position > int(m_binds.size()))
            return failWith(oraError(1006, QString::number(position)));
        m_binds[size_t(position - 1)] = v;
        m_bound[size_t(position - 1)] = true;
        // A new value makes the old rows stale, so the next step runs again. Letting a stream go
        // reads its remaining rows from the server first.
        m_ran = false;
        m_result.reset();
        m_stream.reset();
        return true;
    }

    Step step() override
    {
        if (!m_ran)
            run();
        if (m_failed)
            return Step::Failed;
        if (m_stream)
            return streamStep();
        if (m_commandDone || !m_result || PQresultStatus(m_result.get()) != PGRES_TUPLES_OK)
            return Step::Done;
        // m_row starts at -1, so the first step lands on row 0; with no rows it is Done at once.
        if (++m_row < PQntuples(m_result.get()))
            return Step::Row;
        return Step::Done;
    }

    // The server tells a query's columns only once it runs; the runtime asks
    // for them after binding and before the first step, so the query runs
    // then (its rows are the first step's). Before its binds are given, or
    // when it failed, its columns are unknown.
    int columnCount() const override { return described() ? PQnfields(shape()) : 0; }
    QString columnName(int i) const override
    {
        return described() ? QString::fromUtf8(PQfname(shape(), i)).toUpper() : QString();
    }

    ColumnKind columnKind(int i) const override
    {
        // A kind the translation knows wins over the server's type and needs no run; it is used
        // only while starAt is -1 and the list has an entry for i.
        if (i >= 0 && size_t(i) < m_tr->columnKinds.size() && m_tr->starAt == -1 && m_tr->columnKinds[size_t(i)])
            return *m_tr->columnKinds[size_t(i)];
        return described() ? pgColumnKind(PQftype(shape(), i)) : ColumnKind::Text;
    }

    Datum value(int i) const override
    {
        const PGresult *r = current();
        return r ? pgValue(r, m_row, i) : Datum(std::monostate());
    }

    // The same texts and dates as value() gives, read in place.
    bool utf8Text(int i, QByteArrayView &bytes) const override
    {
        const PGresult *r = current();
        if (!r || PQgetisnull(r, m_row, i) || pgColumnKind(PQftype(r, i)) != ColumnKind::Text)
            return false;
        const int size = PQgetlength(r, m_row, i);
        if (size == 0)
            return false;   // '' is NULL
        bytes = QByteArrayView(PQgetvalue(r, m_row, i), size);
        return true;
    }

    bool dateSeconds(int i, qint64 &seconds) const override
    {
        const PGresult *r = current();
        if (!r || PQgetisnull(r, m_row, i) || pgColumnKind(PQftype(r, i)) != ColumnKind::Date)
            return false;
        fn::DateTime d;
        if (!fn::parseDateText(PQgetvalue(r, m_row, i), PQgetlength(r, m_row, i), d))
            return false;
        seconds = fn::toSeconds(d);
        return true;
    }

    qint64 rowsAffected() const override { return m_rows; }
    const Error &error() const override { return m_error; }

    void reset() override
    {
        // The binds stay, so the next step runs the statement again with the same values.
        m_ran = false;
        m_failed = false;
        m_result.reset();
        m_stream.reset();
        m_row = -1;
        m_rows = 0;
        m_error = {};
    }

private:
    // Runs the statement once for its binds: false with the error set.
    bool run()
    {
        m_failed = !runOnce();
        return !m_failed;
    }

    bool runOnce()
    {
        // Set before anything can fail, so that neither step() nor described() runs a failed
        // statement a second time.
        m_ran = true;
        m_commandDone = false;
        m_error = {};
        m_row = -1;
        m_rows = 0;
        // One bind missing gives ORA-01008 before anything is sent.
        for (bool b : m_bound) {
            if (!b) {
                m_error = oraError(1008);
                return false;
            }
        }
        if (m_tr->script.isEmpty() || m_tr->changesSchema || isCommand()) {
            m_commandDone = true;
            return m_session.runCommand(*m_tr, m_error);
        }
        // A query's rows are read as they come; a statement that changes
        // data answers once it is done.
        if (m_tr->statement->kind == K::Select && !m_tr->writes) {
            m_stream = m_session.stream(*m_tr, m_binds, m_readOnly, m_error);
            return m_stream != nullptr;
        }
        m_result = m_session.run(*m_tr, m_binds, m_readOnly, m_error);
        if (!m_result)
            return false;
        const char *affected = PQcmdTuples(m_result.get());
        // For a query PQcmdTuples counts the rows returned, which are not changed rows, hence 0.
        // An empty text, as after a statement without a count, converts to 0.
        m_rows = m_tr->statement->kind == K::Select ? 0 : QByteArray(affected).toLongLong();
        return true;
    }

    Step streamStep()
    {
        switch (m_stream->next()) {
        case PgRowStream::Next::Row:
            m_row = 0;   // each row comes as a result of its own
            return Step::Row;
        case PgRowStream::Next::Done:
            m_row = -1;
            return Step::Done;
        case PgRowStream::Next::Failed:
            break;
        }
        m_row = -1;
        // Later steps answer Failed as well, until the statement is bound again or reset.
        m_failed = true;
        m_error = m_stream->error();
        return Step::Failed;
    }

    // The result the current row is read from, null when there is none.
    const PGresult *current() const
    {
        // -1 stands for before the first row, past a stream's end and after a failure.
        if (m_row < 0)
            return nullptr;
        return m_stream ? m_stream->row() : m_result.get();
    }

    // The result that tells the columns.
    const PGresult *shape() const { return m_stream ? m_stream->shape() : m_result.get(); }

    // Whether the query's result, and with it its columns, is there: a
    // query whose binds are all given runs for it (see columnCount). A
    // failure stays for the first step to report.
    bool described() const
    {
        // Only a Select may run from here: asking for the columns of a data change must not carry
        // it out. The const_cast stands for work the first step would do anyway.
        if (!m_ran && m_tr->statement && m_tr->statement->kind == K::Select
            && std::all_of(m_bound.begin(), m_bound.end(), [](bool b) { return b; }))
            const_cast<PgStatement *>(this)->run();
        return shape() != nullptr;
    }

    bool isCommand() const
    {
        const K kind = m_tr->statement->kind;
        return kind == K::Commit || kind == K::Rollback || kind == K::Savepoint || kind == K::SetClock;
    }
    bool failWith(const Error &e)
    {
        m_error = e;
        return false;
    }

    PgSession &m_session;
    std::shared_ptr<const Translation> m_tr;
    bool m_readOnly;
    std::vector<Datum> m_binds;
    std::vector<bool> m_bound;
    PgResult m_result;
    std::unique_ptr<PgRowStream> m_stream;
    bool m_ran = false;
    bool m_commandDone = false;   // a command ran: no rows
    bool m_failed = false;        // the run failed (m_error says why)
    int m_row = -1;
    qint64 m_rows = 0;
    Error m_error;
};

// One name serves every statement: PostgreSQL lets a newer savepoint hide an older one of the same
// name.
constexpr char kStatementSavepoint[] = "ora$statement";

} // namespace

PgSession::PgSession(std::unique_ptr<PgConnection> conn, QString user)
    : m_conn(std::move(conn)), m_user(std::move(user)), m_schema(schemaName()),
      m_translator(std::make_unique<Translator>(m_schema, m_user, RuleSet::none(),
                                                Dialect::postgreSql(schemaName(), systemSchemaName())))
{
}

std::unique_ptr<PgSession> PgSession::open(const QString &conninfo, const QString &user, const QString &password,
                                           Error &error)
{
    std::unique_ptr<PgConnection> conn = PgConnection::open(conninfo, user, password, error);
    if (!conn)
        return nullptr;
    std::unique_ptr<PgSession> s(new PgSession(std::move(conn), user));
    // Without the column kinds there is no session: the translator is built over m_schema, which
    // is empty until this load.
    if (!s->m_schema.load(*s->m_conn, user, error))
        return nullptr;
    return s;
}

std::unique_ptr<Statement> PgSession::prepare(const QString &oracleSql, Error &error)
{
    return prepare(oracleSql, false, error);
}

std::unique_ptr<Statement> PgSession::prepareReadOnly(const QString &oracleSql, Error &error)
{
    return prepare(oracleSql, true, error);
}

std::unique_ptr<Statement> PgSession::prepare(const QString &oracleSql, bool readOnly, Error &error)
{
    std::shared_ptr<const Translation> tr = m_translator->translate(oracleSql, error);
    if (!tr)
        return nullptr;
    // Refused here, before a bind or a run; the read-only transaction in enterStatement() covers
    // what the translation cannot see, such as a function that writes.
    if (readOnly && (tr->statement->kind != K::Select || tr->writes)) {
        error = oraError(1456);
        return nullptr;
    }
    return std::make_unique<PgStatement>(*this, tr, readOnly);
}

bool PgSession::execute(const QString &oracleSql, Error &error)
{
    std::unique_ptr<Statement> st = prepare(oracleSql, error);
    if (!st)
        return false;
    if (st->step() == Statement::Step::Failed) {
        error = st->error();
        return false;
    }
    return true;
}

bool PgSession::commit(Error &error)
{
    return !m_conn->inTransaction() || m_conn->command(QStringLiteral("COMMIT"), m_user, error);
}

bool PgSession::rollback(Error &error)
{
    return !m_conn->inTransaction() || m_conn->command(QStringLiteral("ROLLBACK"), m_user, error);
}

bool PgSession::createAccount(const QString &user, const QString &password, Error &error)
{
    // Pending work is committed first, as for the DDL below, and a failed commit leaves the
    // account untouched.
    return commit(error) && PgAccounts::create(*m_conn, m_user, user, password, error);
}

bool PgSession::setAccountPassword(const QString &user, const QString &password, Error &error)
{
    return commit(error) && PgAccounts::setPassword(*m_conn, m_user, user, password, error);
}

bool PgSession::setAccountEnabled(const QString &user, bool enabled, Error &error)
{
    return commit(error) && PgAccounts::setEnabled(*m_conn, m_user, user, enabled, error);
}

bool PgSession::isAdministrator(bool &administrator, Error &error)
{
    return PgAccounts::isAdministrator(*m_conn, m_user, administrator, error);
}

bool PgSession::begin(Error &error)
{
    // A transaction already open is kept, since it may hold the caller's uncommitted work.
    return m_conn->inTransaction() || m_conn->command(QStringLiteral("BEGIN"), m_user, error);
}

// Only the department's administrator, who owns the setting, may change it;
// it holds for every session at once, as the stand-in's does.
bool PgSession::setClock(const QString &setting, Error &error)
{
    // Checked before the commit, so a bad setting gives ORA-02065 and leaves the pending work
    // pending.
    Clock clock;
    if (!Clock::fromSetting(setting, clock)) {
        error = oraError(2065, setting);
        return false;
    }
    if (!commit(error))
        return false;
    // No transaction is open now, so PostgreSQL commits the update by itself and other sessions
    // can see it at once.
    return bool(m_conn->exec(QStringLiteral("UPDATE %1.\"ORA$CLOCK\" SET setting = $1").arg(sqlIdentifier(systemSchemaName())),
                             {Datum(clock.toSetting())}, m_user, error));
}

bool PgSession::runCommand(const Translation &tr, Error &error)
{
    const ast::Statement &st = *tr.statement;
    switch (st.kind) {
    case K::Commit:
        return commit(error);
    case K::Rollback:
        // A plain rollback ends the transaction; one to a savepoint leaves it open with the work
        // done before the savepoint.
        if (st.name.isEmpty())
            return rollback(error);
        return m_conn->command(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sqlIdentifier(st.name), m_user, error);
    case K::Savepoint:
        // PostgreSQL refuses SAVEPOINT outside a transaction block, so one is opened first.
        return begin(error) && m_conn->command(QStringLiteral("SAVEPOINT ") + sqlIdentifier(st.name), m_user, error);
    case K::SetClock:
        return setClock(st.text, error);
    default:
        break;
    }
    return runDefinition(definitionSteps(tr), error);
}

QStringList PgSession::definitionSteps(const Translation &tr) const
{
    const ast::Statement &st = *tr.statement;
    if (st.kind == K::CommentOn)
        return PgDictionary::commentSteps(schemaName(), st.table,
                                          st.objectType == QLatin1String("COLUMN") ? st.name : QString(), st.text);
    if (st.kind == K::Analyze)
        return PgDictionary::analyzeSteps(schemaName(), systemSchemaName(), st.table);
    return tr.script;
}

bool PgSession::runDefinition(const QStringList &steps, Error &error)
{
    // DDL commits what is pending first and itself, as Oracle's does.
    if (!commit(error))
        return false;
    // All steps share one transaction: if the third of four fails, the first two are undone too.
    // The work committed above stays committed.
    bool ok = begin(error);
    for (const QString &sql : steps) {
        if (!ok)
            break;
        ok = m_conn->command(sql, m_user, error);
    }
    // Keeps the rollback from overwriting the error of the step that failed.
    Error ignored;
    if (!ok) {
        m_conn->command(QStringLiteral("ROLLBACK"), m_user, ignored);
        return false;
    }
    if (!commit(error))
        return false;
    // Cached translations may rest on the columns as they were, so they go before the kinds are
    // read again.
    m_translator->clearCache();
    return m_schema.load(*m_conn, m_user, error);
}

// Prepares the connection for one statement and returns the commands that end it. Outside a
// transaction a plain read needs none, a read-only one gets BEGIN READ ONLY and ROLLBACK, and a
// write opens the transaction that stays open for the caller's commit. Inside one, reads and
// writes alike get a savepoint.
bool PgSession::enterStatement(const Translation &tr, bool readOnly, QString &onSuccess, QString &onFailure,
                               Error &error)
{
    if (tr.script.size() != 1) {
        error = oraError(3001, QStringLiteral("a statement of several parts on a PostgreSQL server"));
        return false;
    }
    const QString savepoint = QString::fromLatin1(kStatementSavepoint);
    const bool writes = tr.writes || tr.statement->kind != K::Select;
    if (!m_conn->inTransaction()) {
        if (readOnly || !writes) {
            // outside a transaction a read sees what is committed, alone
            if (readOnly) {
                if (!m_conn->command(QStringLiteral("BEGIN READ ONLY"), m_user, error))
                    return false;
                onSuccess = onFailure = QStringLiteral("ROLLBACK");
            }
            return true;
        }
        if (!begin(error))
            return false;
    }
    // PostgreSQL fails a whole transaction after one error; going back to this savepoint keeps the
    // earlier statements' work, as Oracle does.
    if (!m_conn->command(QStringLiteral("SAVEPOINT ") + savepoint, m_user, error))
        return false;
    // Inside the savepoint, so that undoing it after the read restores
    // the transaction's own mode.
    if (readOnly && !m_conn->command(QStringLiteral("SET LOCAL transaction_read_only = on"), m_user, error))
        return false;
    onFailure = QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint;
    // RELEASE keeps the statement's changes as part of the open transaction, still to be
    // committed.
    onSuccess = readOnly ? onFailure : QStringLiteral("RELEASE SAVEPOINT ") + savepoint;
    return true;
}

void PgSession::leaveStatement(const QString &command)
{
    // The statement's outcome is settled by now, so an error here does not replace it; an empty
    // command means nothing was opened.
    Error ignored;
    if (!command.isEmpty())
        m_conn->command(command, m_user, ignored);
}

PgResult PgSession::run(const Translation &tr, const std::vector<Datum> &binds, bool readOnly, Error &error)
{
    QString onSuccess, onFailure;
    if (!enterStatement(tr, readOnly, onSuccess, onFailure, error))
        return nullptr;
    PgResult r = m_conn->exec(tr.script.front(), binds, m_user, error);
    // A null result means the statement failed, which picks the command that undoes it.
    leaveStatement(r ? onSuccess : onFailure);
    return r;
}

std::unique_ptr<PgRowStream> PgSession::stream(const Translation &tr, const std::vector<Datum> &binds,
                                               bool readOnly, Error &error)
{
    QString onSuccess, onFailure;
    if (!enterStatement(tr, readOnly, onSuccess, onFailure, error))
        return nullptr;
    return PgRowStream::start(*m_conn, tr.script.front(), binds, m_user,
                              [this, onSuccess, onFailure](bool succeeded) {
                                  // May run long after this function has returned, when the last
                                  // row has come, so the two commands are captured by value; the
                                  // session must still be alive then.
                                  leaveStatement(succeeded ? onSuccess : onFailure);
                              },
                              error);
}

} // namespace oracle
