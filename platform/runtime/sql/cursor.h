#pragma once

#include "platform/runtime/sql/staging.h"
#include "platform/runtime/sql/values.h"

#include <QString>

#include <memory>

namespace rt {

class DynamicDescriptionArea;
class SqlStatement;
class Transaction;

// A cursor: DECLARE … CURSOR FOR a select (Transaction::declareCursor), or
// DECLARE … DYNAMIC CURSOR FOR SQLSA (Cursor(sqlsa)), then OPEN, FETCH until
// SQLCode is 100, CLOSE. Each step's outcome is on the transaction. The values of
// the select's placeholders are taken when it opens, and so are its rows: later
// changes, the cursor's own session's included, do not show in them. A dynamic
// cursor runs what its staging area holds at that moment. An open cursor stays
// open across commits, rollbacks and while the user waits, until it is closed,
// reopened or its transaction disconnects.
class Cursor {
public:
    explicit Cursor(DynamicStagingArea &sqlsa);
    Cursor(Cursor &&) noexcept;
    Cursor &operator=(Cursor &&) noexcept;
    ~Cursor();

    int open(const SqlValues &values = {});
    // OPEN DYNAMIC … USING DESCRIPTOR: the input values set in sqlda.
    int open(const DynamicDescriptionArea &sqlda);
    // 0 with the row in the variables, 100 past the last row, -1 on failure.
    int fetchInto(const HostVariables &into);
    // FETCH … USING DESCRIPTOR: the row goes into sqlda, read with its
    // getDynamic… functions.
    int fetch(DynamicDescriptionArea &sqlda);
    int close();
    bool isOpen() const;

private:
    friend class Transaction;
    Cursor(Transaction &trans, const QString &sql);

    bool prepare();

    QString m_sql;
    std::shared_ptr<DynamicStagingArea::State> m_sqlsa;   // set for a dynamic cursor
    std::unique_ptr<SqlStatement> m_statement;
};

} // namespace rt
