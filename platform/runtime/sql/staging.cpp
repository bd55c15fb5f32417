/*
 * Keeps a statement's text and its prepared form in a state shared by copies of the staging area.
 * prepare fills that state, and describe and execute work on whatever it holds; both first check
 * that a statement is open.
 */
#include "platform/runtime/sql/staging.h"

#include "platform/runtime/sql/descriptor.h"
#include "platform/runtime/sql/errors.h"
#include "platform/runtime/sql/transaction.h"

namespace rt {

DynamicStagingArea::DynamicStagingArea() : m_state(std::make_shared<State>()) {}

DynamicStagingArea::~DynamicStagingArea() = default;

int DynamicStagingArea::prepare(const QString &sql, Transaction &trans)
{
    // Stored before preparing, so sql() returns the new text even when the prepare fails.
    m_state->sql = sql;
    if (!m_state->statement.prepare(trans, sql))
        return -1;
    trans.reportSuccess(0);
    return 0;
}

int DynamicStagingArea::describe(DynamicDescriptionArea &sqlda)
{
    SqlStatement &st = m_state->statement;
    if (!isPrepared()) {
        // Empties the description, so that no inputs or outputs of an earlier statement linger in
        // it.
        sqlda.describe(0, {});
        return -1;
    }
    QList<backend::ColumnKind> outputs;
    for (int i = 0; i < st.columnCount(); ++i)
        outputs << st.columnKind(i);
    sqlda.describe(st.parameterCount(), outputs);
    st.transaction()->reportSuccess(0);
    return 0;
}

int DynamicStagingArea::execute(const SqlValues &values)
{
    SqlStatement &st = m_state->statement;
    if (!isPrepared())
        return -1;
    // Resets the previous run before new values are bound, which lets one prepared statement
    // execute repeatedly.
    st.rewind();
    return st.bind(values) ? st.execute() : -1;
}

int DynamicStagingArea::execute(const DynamicDescriptionArea &sqlda)
{
    SqlStatement &st = m_state->statement;
    if (!isPrepared())
        return -1;
    st.rewind();
    return st.bind(sqlda.inputValues()) ? st.execute() : -1;
}

bool DynamicStagingArea::isPrepared() const
{
    const SqlStatement &st = m_state->statement;
    if (st.isOpen())
        return true;
    // Before the first prepare there is no transaction to report on, and the caller gets only
    // false.
    if (Transaction *trans = st.transaction())
        trans->reportError(clientError(1001));
    return false;
}

QString DynamicStagingArea::sql() const
{
    return m_state->sql;
}

Transaction *DynamicStagingArea::transaction() const
{
    return m_state->statement.transaction();
}

} // namespace rt
