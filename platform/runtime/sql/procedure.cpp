/*
 * Answers procedure calls without running them: execute() reports an undeclared identifier,
 * fetchInto() an invalid cursor, and close() success. The SqlStatement serves only to reach the
 * transaction, and without one each call returns -1 unreported.
 */
#include "platform/runtime/sql/procedure.h"

#include "platform/runtime/sql/errors.h"
#include "platform/runtime/sql/statement.h"
#include "platform/runtime/sql/transaction.h"

namespace rt {

Procedure::Procedure(Transaction &trans, const QString &call)
    : m_call(call), m_statement(std::make_unique<SqlStatement>())
{
    m_statement->attach(trans);
}

// Defaulted here because deleting SqlStatement needs its full definition.
Procedure::Procedure(Procedure &&) noexcept = default;
Procedure &Procedure::operator=(Procedure &&) noexcept = default;
Procedure::~Procedure() = default;

QString Procedure::name() const
{
    // Takes the text before the first bracket, so "calc(:a, :b)" gives "calc"; a call without
    // brackets is returned whole, trimmed.
    return m_call.section(u'(', 0, 0).trimmed();
}

int Procedure::execute(const SqlValues &values)
{
    Q_UNUSED(values);
    Transaction *trans = m_statement->transaction();
    if (!trans || !trans->requireConnection())
        return -1;
    const QString where = QStringLiteral("ORA-06550: line 1, column 7:\n");
    // The position line appears twice, before the cause and before the closing "Statement
    // ignored".
    trans->reportError(6550, where + QStringLiteral("PLS-00201: identifier '%1' must be declared\n").arg(name().toUpper())
                                 + where + QStringLiteral("PL/SQL: Statement ignored"));
    return -1;
}

int Procedure::fetchInto(const HostVariables &into)
{
    Q_UNUSED(into);
    Transaction *trans = m_statement->transaction();
    if (!trans)
        return -1;
    trans->reportError(clientError(1001));
    return -1;
}

int Procedure::close()
{
    Transaction *trans = m_statement->transaction();
    if (!trans)
        return -1;
    trans->reportSuccess(0);
    return 0;
}

} // namespace rt
