/*
 * Wraps one backend statement and reports its outcome on the transaction it belongs to. The usual
 * path is prepare, bind, then execute for a statement without rows, or start followed by fetches.
 * Rows reach the caller either straight from the backend or from a queue, m_ahead, filled when
 * start meets the first row or when readAhead drains the rest. The queue lets an open result
 * outlast other work on the same session, and fetchNext serves it before anything else.
 */
#include "platform/runtime/sql/statement.h"

#include "platform/runtime/sql/errors.h"
#include "platform/runtime/sql/transaction.h"

namespace rt {

// The transaction holds a plain pointer to this object, so it must be told before the object goes.
SqlStatement::~SqlStatement()
{
    m_statement.reset();
    if (m_trans)
        m_trans->untrack(this);
}

bool SqlStatement::prepare(Transaction &trans, const QString &sql)
{
    return prepare(trans, sql, Limit::None);
}

bool SqlStatement::prepareReadOnly(Transaction &trans, const QString &sql)
{
    return prepare(trans, sql, Limit::ReadOnly);
}

bool SqlStatement::prepareReadingTables(Transaction &trans, const QString &sql, const QStringList &tables)
{
    return prepare(trans, sql, Limit::Tables, tables);
}

bool SqlStatement::prepare(Transaction &trans, const QString &sql, Limit limit, const QStringList &tables)
{
    attach(trans);
    if (!trans.requireConnection())
        return false;
    backend::Error error;
    backend::Session &session = *trans.session();
    switch (limit) {
    case Limit::None:
        m_statement = session.prepare(sql, error);
        break;
    case Limit::ReadOnly:
        m_statement = session.prepareReadOnly(sql, error);
        break;
    case Limit::Tables:
        m_statement = session.prepareReadingTables(sql, tables, error);
        break;
    }
    if (!m_statement) {
        trans.reportError(error);
        trans.endOfStatement(false);
        return false;
    }
    return true;
}

// Closing first means a prepare that then fails leaves no old statement open. Tracking changes
// only with the transaction, so preparing again on the same one does not register the object
// twice.
void SqlStatement::attach(Transaction &trans)
{
    close();
    if (m_trans != &trans) {
        if (m_trans)
            m_trans->untrack(this);
        m_trans = &trans;
        trans.track(this);
    }
}

bool SqlStatement::bind(const SqlValues &values)
{
    QList<backend::Datum> datums;
    datums.reserve(values.size());
    for (const SqlValue &v : values) {
        if (!v.isBindable()) {
            m_trans->reportError(clientError(932));
            return false;
        }
        datums << v.datum();
    }
    return bind(datums);
}

bool SqlStatement::bind(const QList<backend::Datum> &values)
{
    if (!isOpen())
        return false;
    const int count = parameterCount();
    // Checked before anything is bound: one value for two parameters gives 1008, two values for
    // one give 1036.
    if (values.size() != count)
        return reportBindFailure(int(values.size()) < count ? 1008 : 1036);
    for (int i = 0; i < count; ++i) {
        // Backend parameters count from 1, the list from 0. A refusal without an error of its own
        // is reported as 1036.
        if (!m_statement->bind(i + 1, values.at(i))) {
            m_trans->reportError(m_statement->error().ok() ? clientError(1036) : m_statement->error());
            return false;
        }
    }
    return true;
}

bool SqlStatement::reportBindFailure(int code)
{
    m_trans->reportError(clientError(code));
    return false;
}

int SqlStatement::execute()
{
    if (!isOpen())
        return -1;
    const backend::Statement::Step result = step();
    if (result == backend::Statement::Step::Failed)
        return -1;
    m_trans->reportSuccess(long(m_statement->rowsAffected()));
    m_trans->endOfStatement(true);
    return 0;
}

// Takes the first step at once, so that errors in running the query surface at open. That step may
// already have produced a row, which is queued for the first fetch.
bool SqlStatement::start()
{
    if (!isOpen())
        return false;
    switch (step()) {
    case backend::Statement::Step::Failed:
        return false;
    case backend::Statement::Step::Done:
        break;
    case backend::Statement::Step::Row:
        m_ahead << currentRow();
        break;
    }
    m_trans->reportSuccess(0);
    return true;
}

int SqlStatement::fetchInto(const HostVariables &into)
{
    QList<backend::Datum> row;
    const int code = fetchRow(row);
    if (code != 0)
        return code;
    return assign(row, into) ? 0 : -1;
}

bool SqlStatement::assign(const QList<backend::Datum> &row, const HostVariables &into)
{
    // Fewer variables than columns is accepted. If an assignment fails midway, the variables
    // before it keep their new values.
    if (into.size() > row.size()) {
        m_trans->reportError(clientError(947));
        return false;
    }
    for (qsizetype i = 0; i < into.size(); ++i) {
        backend::Error error;
        if (!into.at(i).assign(row.at(i), error)) {
            m_trans->reportError(error);
            return false;
        }
    }
    return true;
}

int SqlStatement::fetchRow(QList<backend::Datum> &row)
{
    const int rc = fetchNext();
    // A queued row must come from m_taken, because the backend statement may stand on a different
    // row or have been reset.
    if (rc == 0)
        row = m_servingTaken ? std::move(m_taken) : currentRow();
    return rc;
}

// The order of the checks keeps the result in sequence: queued rows, then an error met while
// reading ahead, then the end. With x queued by start and y added by readAhead, the fetches give
// x, y and then 100.
int SqlStatement::fetchNext()
{
    m_servingTaken = false;
    if (!isOpen()) {
        if (m_trans)
            m_trans->reportError(clientError(1001));
        return -1;
    }
    if (!m_ahead.isEmpty()) {
        m_taken = m_ahead.takeFirst();
        m_servingTaken = true;
        m_trans->reportSuccess(1);
        return 0;
    }
    if (!m_aheadError.ok()) {
        m_trans->reportError(m_aheadError);
        // Reported once; as readAhead has marked the statement finished, the next fetch gives 100.
        m_aheadError = {};
        return -1;
    }
    // Stepping a finished statement would run it again from the start.
    if (m_finished) {
        m_trans->reportNotFound();
        return 100;
    }
    switch (step()) {
    case backend::Statement::Step::Failed:
        return -1;
    case backend::Statement::Step::Done:
        m_trans->reportNotFound();
        return 100;
    case backend::Statement::Step::Row:
        break;
    }
    m_trans->reportSuccess(1);
    return 0;
}

QList<backend::Datum> SqlStatement::currentRow() const
{
    QList<backend::Datum> row;
    const int n = m_statement->columnCount();
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row << m_statement->value(i);
    return row;
}

backend::Statement::Step SqlStatement::step()
{
    // At the start of a run, and not between its rows, the transaction is asked to have its other
    // statements read ahead.
    if (!m_reading)
        m_trans->readAheadOthers(this);
    const backend::Statement::Step result = m_statement->step();
    m_reading = result == backend::Statement::Step::Row;
    m_finished = !m_reading;
    if (result == backend::Statement::Step::Failed) {
        m_trans->reportError(m_statement->error());
        m_trans->endOfStatement(false);
    }
    return result;
}

// Moves the remaining rows into the queue and resets the backend statement. Does nothing unless a
// result is partly read. An error is kept for the fetch that reaches that point, after the rows
// before it.
void SqlStatement::readAhead()
{
    if (!m_statement || !m_reading)
        return;
    for (;;) {
        const backend::Statement::Step result = m_statement->step();
        if (result == backend::Statement::Step::Row) {
            m_ahead << currentRow();
            continue;
        }
        if (result == backend::Statement::Step::Failed)
            m_aheadError = m_statement->error();
        break;
    }
    m_reading = false;
    m_finished = true;
    m_statement->reset();
}

void SqlStatement::clearRows()
{
    m_reading = false;
    m_finished = false;
    m_ahead.clear();
    m_aheadError = {};
}

void SqlStatement::rewind()
{
    if (m_statement)
        m_statement->reset();
    // Rows still queued from the last run must go, or the next run would deliver them first.
    clearRows();
}

// A closed statement stays known to its transaction, so that fetching from it
// later still has a transaction to report "invalid cursor" on.
void SqlStatement::close()
{
    m_statement.reset();
    clearRows();
}

void SqlStatement::detach()
{
    close();
    // With no transaction left, a later fetch returns -1 without a report, and the destructor
    // skips untrack.
    m_trans = nullptr;
}

int SqlStatement::parameterCount() const
{
    return m_statement ? int(m_statement->parameterNames().size()) : 0;
}

int SqlStatement::columnCount() const
{
    return m_statement ? m_statement->columnCount() : 0;
}

backend::ColumnKind SqlStatement::columnKind(int i) const
{
    // Without a statement there are no columns, and Text merely stands in as the answer.
    return m_statement ? m_statement->columnKind(i) : backend::ColumnKind::Text;
}

QStringList SqlStatement::parameterNames() const
{
    return m_statement ? m_statement->parameterNames() : QStringList();
}

} // namespace rt
