#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/definition.h"
#include "platform/datawindow/property.h"
#include "platform/datawindow/rowsowner.h"
#include "platform/datawindow/updateplan.h"
#include "platform/runtime/value.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rt {
class Transaction;
}

namespace dw {

class Crosstab;
class Expression;
class RowsContext;
struct PageMap;

// A data window: a data window object (its definition, as Modify has changed
// it), its rows, and what a script does with them: retrieve, change, save,
// filter, sort, find, Describe and Modify. The control that shows it on a
// window holds one; everything here works without a display.
//
// Answers follow the runtime: rows and columns are numbered from 1, counts and
// found rows are longs, other operations answer 1 for success and -1 for
// failure, and a failing retrieve or save reports through the dbError event
// and the transaction's SQLCode, never by an exception.
//
// A control may keep an edit over the current item whose text is not yet the
// item's value. Every call that moves the current row or column (setRow,
// scrollToRow, setColumn), saves (update with accept), or changes the object
// (setDataObject, setDefinition, setProperty, setObjectText, modify) asks it
// first through events.acceptText, whoever makes the call; when the edit is
// refused the call fails and changes nothing.
//
// The const side only reads: it is safe to call from several threads at once
// (saving to a file reads the rows from worker threads) while nothing changes
// the data window.
//
// It answers its expressions' questions about it (RowsOwner); those calls are
// final here, so calls on a data window stay plain calls.
class DataWindow : public RowsOwner
{
public:
    DataWindow();
    ~DataWindow();
    DataWindow(const DataWindow &) = delete;
    DataWindow &operator=(const DataWindow &) = delete;

    // --- The data window object ------------------------------------------
    // Loads the object by name (an empty name leaves none). As assigning the
    // DataObject property does, this drops the rows, any select or text set at
    // run time, and the transaction binding. False with error on a bad name or
    // a refused pending edit.
    bool setDataObject(const QString &name, QString *error = nullptr);
    // The same with a definition at hand (external and test data windows);
    // false, and nothing changed, when the pending edit is refused.
    bool setDefinition(Definition definition);
    QString dataObject() const { return dataObject_; }
    bool hasObject() const { return !dataObject_.isEmpty() || !def_.columns.empty(); }
    const Definition &definition() const final { return def_; }

    int setTransObject(rt::Transaction *transaction);
    rt::Transaction *transObject() const { return trans_; }

    // --- Rows ---------------------------------------------------------------
    // Runs the select with the retrieval arguments in their declared order;
    // answers the rows retrieved, or -1.
    long retrieve(const std::vector<rt::Value> &arguments = {});
    int reset();
    long rowCount() const;
    long filteredCount() const;
    long deletedCount() const;
    long modifiedCount() const;
    long insertRow(long before);
    int deleteRow(long row);   // 0: the current row

    // --- Items ----------------------------------------------------------------
    int columnNumber(const QString &name) const final;   // by name or database name; 0 when unknown
    QString columnName(int column) const;
    rt::Value getItem(long row, int column, Buffer buffer = Buffer::Primary,
                      bool original = false) const;
    rt::Value getItem(long row, const QString &column, Buffer buffer = Buffer::Primary,
                      bool original = false) const;
    // GetItemString and its kin: the item in the type asked for, null when the
    // row or column does not exist or the item is null.
    QString getItemString(long row, const QString &column) const;
    double getItemNumber(long row, const QString &column) const;
    rt::Value getItemDecimal(long row, const QString &column) const;
    rt::Value getItemDate(long row, const QString &column) const;
    rt::Value getItemTime(long row, const QString &column) const;
    rt::Value getItemDateTime(long row, const QString &column) const;
    // 1, or -1 when the row or column does not exist or the column cannot
    // hold the value.
    int setItem(long row, int column, const rt::Value &value);
    int setItem(long row, const QString &column, const rt::Value &value);
    ItemStatus getItemStatus(long row, int column, Buffer buffer = Buffer::Primary) const;
    int setItemStatus(long row, int column, Buffer buffer, ItemStatus status);

    // --- Saving ---------------------------------------------------------------
    // Sends the changes on the transaction. With resetFlags the rows are then
    // unchanged and the deleted rows gone; without it they stay as they are,
    // so that a second save (of another table) sees them. A failed save leaves
    // every row as it was, for the caller to roll back and try again.
    int update(bool accept = true, bool resetFlags = true);
    int resetUpdate();
    // The statements update() would send now.
    UpdatePlan plannedUpdate() const;

    // --- Filter, sort, find ---------------------------------------------------
    int setFilter(const QString &expression);   // -1 for an invalid expression
    int filter();
    int setSort(const QString &criteria);       // "col A, #2 D, upper(name) A"
    int sort();
    QString filterText() const { return def_.filter; }
    QString sortText() const { return def_.sort; }
    // The first row from start to end (backwards when end < start) for which
    // the expression is true; 0 when none is, -1 for an invalid expression.
    long find(const QString &expression, long start, long end) const;

    // --- Selection, current row and column --------------------------------------
    int selectRow(long row, bool selected);
    bool isSelected(long row) const;
    long getSelectedRow(long after) const;
    long getRow() const { return currentRow_; }
    int setRow(long row);
    int scrollToRow(long row) { return setRow(row); }
    int setColumn(int column);
    int setColumn(const QString &column);
    int getColumn() const { return currentColumn_; }
    QString getColumnName() const { return columnName(currentColumn_); }

    // --- Properties -------------------------------------------------------------
    QString describe(const QString &request) const;
    QString modify(const QString &text);
    // Typed setters, so that code never builds a Modify text around a value.
    bool setProperty(const QString &path, const Property &value, QString *error = nullptr);
    bool setObjectText(const QString &object, const QString &text);
    QString getSQLSelect() const { return def_.select; }
    int setSQLSelect(const QString &select);

    rt::Value evaluate(const QString &expression, long row, QString *error = nullptr) const;
    // The text a column shows for a row: its code table's display value, else
    // the value as text.
    QString lookupDisplay(int column, long row) const;
    QString displayValue(int column, const rt::Value &value) const final;
    // The code table's display text for a value, when the table has the value.
    std::optional<QString> codeTableText(int column, const rt::Value &value) const;

    // --- Sharing and copying ----------------------------------------------------------
    // The secondary shows this data window's rows; both see every change.
    int shareData(DataWindow &secondary);
    int shareDataOff();
    int rowsCopy(long start, long end, Buffer from, DataWindow &target, long before, Buffer to);
    int rowsMove(long start, long end, Buffer from, DataWindow &target, long before, Buffer to);
    // The drop-down data window of a column (its own rows, retrieved on its
    // own transaction); nullptr when the column has none.
    DataWindow *getChild(const QString &column);

    // --- Crosstab ---------------------------------------------------------------
    // Pivots source rows (the columns of crosstab.source) as retrieve pivots
    // the select's rows, for crosstabs fed from elsewhere; answers the rows,
    // or -1 (reported through dbError) when this is no crosstab or the rows do
    // not fit it.
    long pivot(const DataSet &source);
    // The crosstab's design and its last build; nullptr for other data windows.
    const Crosstab *crosstab() const final { return crosstab_.get(); }

    // --- Events -------------------------------------------------------------
    // What the control (or a test) hears; each has the runtime's arguments.
    struct Events
    {
        std::function<long()> retrieveStart;          // 1: do not retrieve, 2: keep the rows
        std::function<void(long rows)> retrieveRow;   // after each row read, with the rows read so far
        std::function<void(long rows)> retrieveEnd;
        std::function<long(long current, long next)> rowFocusChanging;   // 1 refuses
        std::function<void(long row)> rowFocusChanged;
        std::function<long(long code, const QString &text, const QString &sql, Buffer, long row)> dbError;
        std::function<void()> rowsChanged;            // rows added, removed or reordered
        // Rows selected or deselected; a listener without it hears rowsChanged.
        std::function<void()> selectionChanged;
        std::function<void(long row, int column)> itemChanged;
        // The control's pending edit becomes the item: 1 lets the call that
        // asked go ahead, anything else makes it fail. Unset: nothing pending.
        std::function<int()> acceptText;
        std::function<void(int column)> columnChanged;   // the current column moved
        std::function<void()> objectChanged;             // another object, or the same loaded again
    };
    Events events;

    // Changes with every change of rows, values or properties, so expressions
    // may reuse what they computed while it stays the same.
    quint64 version() const final { return version_; }

    // The pages the primary buffer prints on under the current print
    // settings; worked out again after any change.
    const PageMap &pageMap() const;

    // The rows as the engine's parts see them.
    const DataSet &data() const final { return *data_; }
    long retrievalArgumentCount() const final { return long(arguments_.size()); }
    const rt::Value &retrievalArgument(int index) const final { return arguments_[size_t(index)]; }

private:
    QString dataObject_;
    Definition def_;
    std::shared_ptr<DataSet> data_;
    std::vector<DataWindow *> sharing_;      // secondaries of this primary
    DataWindow *primary_ = nullptr;          // set while this one shares another's rows
    rt::Transaction *trans_ = nullptr;
    std::vector<rt::Value> arguments_;       // of the last retrieve
    long currentRow_ = 0;
    int currentColumn_ = 0;
    quint64 version_ = 1;
    std::map<QString, std::unique_ptr<DataWindow>> children_;   // by lower-case column name
    std::unique_ptr<Crosstab> crosstab_;
    mutable std::shared_ptr<const PageMap> pageMap_;
    mutable quint64 pageMapVersion_ = 0;
    mutable std::mutex pageMapMutex_;

    // Asks the control to accept its pending edit: false when it was refused.
    bool acceptPendingEdit();
    void resetData();
    std::vector<ColumnType> columnTypes() const;
    std::vector<Cell> initialRow() const;
    void changeCurrentRow(long row);
    void afterRowsChanged();
    void afterSelectionChanged();
    void bumpVersion();
    long reportDbError(long code, const QString &text, const QString &sql, Buffer buffer, long row);
    bool buildCrosstab(const DataSet &source);
    bool filterRows(QString *error);
    bool sortRows(QString *error);
    int copyRows(long start, long end, Buffer from, DataWindow &target, long before, Buffer to,
                 bool move);
};

} // namespace dw
