/*
 * Fills the data window's rows from its select and sends their changes back as SQL statements
 * planned from the row states. A data window that shares another's rows hands both jobs to its
 * primary, so the primary's definition, transaction and events are the ones used. Database
 * failures are told through the dbError event and come back as -1. Nothing here commits or rolls
 * back: a save that fails halfway leaves that choice to the caller.
 */
#include "platform/datawindow/datawindow.h"

#include "platform/datawindow/crosstab.h"
#include "platform/datawindow/values.h"
#include "platform/runtime/sql/statement.h"
#include "platform/runtime/sql/transaction.h"

namespace dw {

namespace {

const QString kNoTransaction = QStringLiteral(
    "Database transaction information not available. Call SetTrans or SetTransObject function");

} // namespace

// Passes back the handler's answer, or 0 without a handler. The callers here ignore it and return
// -1 whatever it says.
long DataWindow::reportDbError(long code, const QString &text, const QString &sql, Buffer buffer,
                               long row)
{
    if (events.dbError)
        return events.dbError(code, text, sql, buffer, row);
    return 0;
}

long DataWindow::retrieve(const std::vector<rt::Value> &arguments)
{
    if (primary_)
        return primary_->retrieve(arguments);   // a secondary retrieves through its primary
    if (def_.select.isEmpty())
        return -1;
    if (!trans_ || !trans_->isConnected()) {
        reportDbError(-1, kNoTransaction, def_.select, Buffer::Primary, 0);
        return -1;
    }
    const long start = events.retrieveStart ? events.retrieveStart() : 0;
    if (start == 1)
        return 0;
    // An answer of 2 keeps the rows already held. With any other answer they are gone from here
    // on, so each failure below calls afterRowsChanged before it returns.
    if (start != 2) {
        data_->reset();
        currentRow_ = 0;
    }

    arguments_ = arguments;
    rt::SqlStatement statement;
    if (!statement.prepare(*trans_, def_.select)) {
        reportDbError(trans_->sqlDbCode(), trans_->sqlErrText(), def_.select, Buffer::Primary, 0);
        afterRowsChanged();
        return -1;
    }
    // Retrieval arguments are matched to the select's placeholders by name.
    QList<backend::Datum> binds;
    for (const QString &name : statement.parameterNames()) {
        int index = -1;
        for (size_t i = 0; i < def_.arguments.size(); ++i) {
            if (def_.arguments[i].name.compare(name, Qt::CaseInsensitive) == 0)
                index = int(i);
        }
        if (index < 0) {
            const QString text = QStringLiteral("retrieval argument :%1 is not declared by %2")
                                     .arg(name, def_.name);
            reportDbError(-1, text, def_.select, Buffer::Primary, 0);
            afterRowsChanged();
            return -1;
        }
        // The index is the argument's place in the definition, not in the select. With two
        // arguments declared and one value passed, the second has index 1, 1 < 1 fails, and an
        // empty value is bound.
        binds << toDatum(size_t(index) < arguments.size() ? arguments[size_t(index)] : rt::Value());
    }
    if (!statement.bind(binds)) {
        reportDbError(trans_->sqlDbCode(), trans_->sqlErrText(), def_.select, Buffer::Primary, 0);
        afterRowsChanged();
        return -1;
    }

    // Result columns are bound to the data window's columns by position; a
    // crosstab keeps the select's rows as its source and pivots them afterwards.
    std::vector<std::vector<Cell>> source;
    // The smaller count wins: of six result columns for five defined ones the sixth is ignored,
    // and with four the fifth gets nothing from the select.
    const int width = std::min(statement.columnCount(),
                               crosstab_ ? int(crosstab_->design().crosstab->source.size())
                                         : int(def_.columns.size()));
    int fetched;
    long read = 0;
    // 0 means a row was read and a negative result an error; any other result is the normal end of
    // the rows.
    while ((fetched = statement.fetchNext()) == 0) {
        if (crosstab_) {
            std::vector<Cell> cells;
            cells.reserve(size_t(width));
            for (int c = 0; c < width; ++c)
                cells.push_back(statement.rowValue(c));
            source.push_back(std::move(cells));
        } else {
            data_->appendRetrievedFrom(statement, width);
        }
        // Raised after the row is stored, so a handler can read it. The count starts at 1 for each
        // retrieve.
        if (events.retrieveRow)
            events.retrieveRow(++read);
    }
    if (fetched < 0) {
        reportDbError(trans_->sqlDbCode(), trans_->sqlErrText(), def_.select, Buffer::Primary, 0);
        afterRowsChanged();
        return -1;
    }
    statement.close();
    data_->shrinkToFit();
    if (crosstab_ && !buildCrosstab(crosstab_->sourceRows(source))) {
        afterRowsChanged();
        return -1;
    }

    if (!def_.filter.isEmpty())
        filterRows(nullptr);
    if (!def_.sort.isEmpty())
        sortRows(nullptr);
    afterRowsChanged();
    // The runtime makes row 1 current after every retrieve that found rows.
    currentRow_ = -1;
    // Rows hidden by the filter do not count, so a select that found some can still end on row 0
    // here and return 0.
    changeCurrentRow(rowCount() > 0 ? 1 : 0);
    if (events.retrieveEnd)
        events.retrieveEnd(rowCount());
    return rowCount();
}

int DataWindow::update(bool accept, bool resetFlags)
{
    // A secondary must accept its own pending edit before it hands over, since the primary's call
    // accepts the primary's edit.
    if (accept && !acceptPendingEdit())
        return -1;
    if (primary_)
        return primary_->update(accept, resetFlags);
    const UpdatePlan plan = planUpdate(def_, *data_);
    if (!plan.ok()) {
        reportDbError(-1, plan.error, QString(), Buffer::Primary, 0);
        return -1;
    }
    if (plan.statements.empty()) {
        // Nothing to send for the update table is a save that succeeded: the
        // rows count as unchanged from now on, as after any other save.
        if (resetFlags)
            data_->resetUpdate();
        return 1;
    }
    if (!trans_ || !trans_->isConnected()) {
        reportDbError(-1, kNoTransaction, QString(), Buffer::Primary, 0);
        return -1;
    }
    for (const UpdateStatement &s : plan.statements) {
        rt::SqlStatement statement;
        QList<backend::Datum> binds;
        for (const Cell &c : s.binds)
            binds << c;
        // The chain stops at the first step that fails, so the code and text read next belong to
        // that step.
        bool ok = statement.prepare(*trans_, s.sql) && statement.bind(binds) && statement.execute() == 0;
        long code = trans_->sqlDbCode();
        QString text = trans_->sqlErrText();
        if (ok && s.kind != UpdateStatement::Kind::Insert && trans_->sqlNRows() == 0) {
            // Another session changed or removed the row since it was retrieved.
            ok = false;
            code = -3;
            text = QStringLiteral("Row changed between retrieve and update.");
        }
        // The first failure ends the save. Statements already sent stay in the open transaction
        // and the row states are untouched, so the caller can roll back and save again.
        if (!ok) {
            const Buffer buffer = s.kind == UpdateStatement::Kind::Delete ? Buffer::Delete : Buffer::Primary;
            reportDbError(code, text, s.sql, buffer, 0);
            return -1;
        }
    }
    // Without the reset the rows keep their states, and the next update plans the same statements
    // again.
    if (resetFlags)
        data_->resetUpdate();
    return 1;
}

int DataWindow::resetUpdate()
{
    data_->resetUpdate();
    return 1;
}

UpdatePlan DataWindow::plannedUpdate() const { return planUpdate(def_, *data_); }

} // namespace dw
