#pragma once

#include "platform/runtime/sql/statement.h"
#include "platform/runtime/sql/values.h"

#include <QString>

#include <memory>

namespace rt {

class DynamicDescriptionArea;
class Transaction;

// The dynamic staging area (SQLSA): a statement whose text is known only at run
// time, prepared on a transaction.
//   format 2: prepare(sql, trans); execute({values})
//   format 3: prepare(sql, trans); Cursor c(sqlsa); c.open({values}); c.fetchInto(…)
//   format 4: prepare(sql, trans); describe(sqlda); Cursor c(sqlsa); c.open(sqlda);
//             c.fetch(sqlda), or execute(sqlda) for a statement without rows
// Copies share one staging area, so a cursor declared for it sees what is
// prepared there later.
class DynamicStagingArea {
public:
    DynamicStagingArea();
    ~DynamicStagingArea();

    // PREPARE SQLSA FROM :sql USING trans.
    int prepare(const QString &sql, Transaction &trans);
    // DESCRIBE SQLSA INTO SQLDA: the number and types of the inputs and outputs.
    int describe(DynamicDescriptionArea &sqlda);
    // EXECUTE SQLSA USING values.
    int execute(const SqlValues &values = {});
    // EXECUTE DYNAMIC SQLSA USING DESCRIPTOR SQLDA.
    int execute(const DynamicDescriptionArea &sqlda);

    QString sql() const;
    Transaction *transaction() const;

private:
    friend class Cursor;
    struct State {
        QString sql;
        SqlStatement statement;
    };

    // False, with "invalid cursor" on the transaction, when nothing is prepared.
    bool isPrepared() const;

    std::shared_ptr<State> m_state;
};

} // namespace rt
