/*
 * Runs a cursor as a thin layer over one SqlStatement, which holds the transaction, the open state
 * and the rows. A static cursor is attached to its transaction when constructed; a dynamic one
 * shares its staging area's state and finds the transaction on opening. Both forms of open()
 * prepare, bind and start in that order.
 */
#include "platform/runtime/sql/cursor.h"

#include "platform/runtime/sql/descriptor.h"
#include "platform/runtime/sql/errors.h"
#include "platform/runtime/sql/statement.h"
#include "platform/runtime/sql/transaction.h"

namespace rt {

Cursor::Cursor(Transaction &trans, const QString &sql)
    : m_sql(sql), m_statement(std::make_unique<SqlStatement>())
{
    m_statement->attach(trans);
}

Cursor::Cursor(DynamicStagingArea &sqlsa)
    : m_sqlsa(sqlsa.m_state), m_statement(std::make_unique<SqlStatement>())
{
}

// Defined here, where SqlStatement is a complete type, because the unique_ptr must be able to
// delete it.
Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;
Cursor::~Cursor() = default;

int Cursor::open(const SqlValues &values)
{
    if (!prepare())
        return -1;
    // A failed bind or start closes the statement, so no half-opened cursor remains.
    if (!m_statement->bind(values) || !m_statement->start()) {
        m_statement->close();
        return -1;
    }
    return 0;
}

int Cursor::open(const DynamicDescriptionArea &sqlda)
{
    if (!prepare())
        return -1;
    if (!m_statement->bind(sqlda.inputValues()) || !m_statement->start()) {
        m_statement->close();
        return -1;
    }
    return 0;
}

// A dynamic cursor runs what its staging area holds now, on the staging area's
// transaction; a staging area that was never prepared has no transaction to
// report on, and the cursor stays closed.
bool Cursor::prepare()
{
    Transaction *trans = m_sqlsa ? m_sqlsa->statement.transaction() : m_statement->transaction();
    if (!trans)
        return false;
    return m_statement->prepare(*trans, m_sqlsa ? m_sqlsa->sql : m_sql);
}

int Cursor::fetchInto(const HostVariables &into)
{
    return m_statement->fetchInto(into);
}

int Cursor::fetch(DynamicDescriptionArea &sqlda)
{
    QList<backend::Datum> row;
    const int code = m_statement->fetchRow(row);
    // Stored whatever the code, so a fetch without a row does not leave the previous one readable.
    sqlda.setRow(row);
    return code;
}

int Cursor::close()
{
    Transaction *trans = m_statement->transaction();
    // A dynamic cursor that was never opened may have no transaction, and then gets -1 with
    // nothing reported.
    if (!m_statement->isOpen()) {
        if (trans)
            trans->reportError(clientError(1001));
        return -1;
    }
    m_statement->close();
    trans->reportSuccess(0);
    return 0;
}

bool Cursor::isOpen() const
{
    return m_statement->isOpen();
}

} // namespace rt
