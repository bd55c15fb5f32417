#pragma once

#include "platform/runtime/sql/values.h"

#include <QString>

#include <memory>

namespace rt {

class SqlStatement;
class Transaction;

// A stored procedure call: DECLARE … PROCEDURE FOR name(:a, :b) (see
// Transaction::declareProcedure), EXECUTE with the arguments, FETCH its result
// row, CLOSE. The server stand-in holds no stored procedures, so a call fails as
// Oracle fails a call of an undeclared one (ORA-06550).
class Procedure {
public:
    Procedure(Procedure &&) noexcept;
    Procedure &operator=(Procedure &&) noexcept;
    ~Procedure();

    int execute(const SqlValues &values = {});
    int fetchInto(const HostVariables &into);
    int close();

    // The procedure's name as the call gives it.
    QString name() const;

private:
    friend class Transaction;
    Procedure(Transaction &trans, const QString &call);

    QString m_call;
    std::unique_ptr<SqlStatement> m_statement;   // holds the transaction
};

} // namespace rt
