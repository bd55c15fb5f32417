#pragma once

#include "platform/datawindow/cellcolumn.h"
#include "platform/datawindow/columntype.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace dw {

enum class Buffer { Primary, Filter, Delete };

// The runtime's row and item states.
enum class ItemStatus { NotModified, DataModified, New, NewModified };

// The rows of a data window: its primary, filter and delete buffers, each row's
// cells and states, and the selection. Several data window views may share one
// DataSet (ShareData), each with its own current row.
//
// Rows are numbered from 1 within a buffer, as the runtime numbers them; a
// number outside the buffer is refused (false, or a null cell).
class DataSet
{
public:
    using RowId = quint32;

    explicit DataSet(std::vector<ColumnType> types = {});

    int columnCount() const { return int(columns_.size()); }
    const ColumnType &columnType(int column) const { return columns_[size_t(column - 1)].type(); }

    long rowCount(Buffer buffer = Buffer::Primary) const { return long(rows(buffer).size()); }
    long modifiedCount() const;   // changed or new-and-changed rows of the primary and filter buffers

    // Retrieve appends rows as they arrive, all NotModified.
    void reserve(size_t rows);
    void appendRetrieved(const std::vector<Cell> &cells) { appendRetrieved(cells.data(), cells.size()); }
    void appendRetrieved(const Cell *cells, size_t count);
    // A retrieved row read straight from a fetched statement row (rowValue(i),
    // rowUtf8(i, bytes), rowDateSeconds(i, seconds)): texts decoded into the
    // storage and dates read as numbers, without a value made in between.
    template<typename FetchedRow>
    void appendRetrievedFrom(const FetchedRow &row, int count)
    {
        const RowId id = RowId(states_.size());
        for (int c = 0; c < int(columns_.size()); ++c) {
            CellColumn &column = columns_[size_t(c)];
            QByteArrayView bytes;
            qint64 seconds = 0;
            if (c >= count)
                column.appendNull();
            else if (column.storesText() && row.rowUtf8(c, bytes))
                column.appendUtf8(bytes);
            else if (column.storesDates() && row.rowDateSeconds(c, seconds))
                column.appendSeconds(seconds);
            else
                column.append(row.rowValue(c));
        }
        states_.emplace_back();   // NotModified, not selected, no item changed
        primary_.push_back(id);
    }
    // After the last retrieved row: storage shrinks to what the rows use.
    void shrinkToFit();
    // Every row of every buffer goes; nothing is left to save.
    void reset();

    // A new row before row `before` (0: at the end); answers its number. The
    // cells start as given (the columns' initial values) and the row is New.
    long insertRow(long before, const std::vector<Cell> &initial);
    // The row moves to the delete buffer, unless it was never saved: a new row
    // has nothing to delete in the database and is dropped.
    bool deleteRow(long row);
    // Moves a row between buffers without changing its state (RowsMove within one DataSet).
    bool moveRow(Buffer from, long row, Buffer to, long before);
    // Takes a row out of its buffer without deleting it (it is moved elsewhere).
    bool discardRow(Buffer buffer, long row);

    Cell item(Buffer buffer, long row, int column) const;
    Cell originalItem(Buffer buffer, long row, int column) const;
    // Marks the item and its row changed, keeping the value as retrieved.
    bool setItem(Buffer buffer, long row, int column, const Cell &value);

    ItemStatus rowStatus(Buffer buffer, long row) const;
    ItemStatus itemStatus(Buffer buffer, long row, int column) const;
    // As the runtime's SetItemStatus for a row (column 0) or an item.
    bool setItemStatus(Buffer buffer, long row, int column, ItemStatus status);

    bool selectRow(long row, bool selected);   // row 0: every row of the primary buffer
    bool isSelected(long row) const;
    long selectedRow(long after) const;        // the next selected row after `after`, 0 when none

    // Reorders the primary buffer; `less` compares row ids.
    void sortPrimary(const std::function<bool(RowId, RowId)> &less);
    // Moves the rows of the primary and filter buffers that fail `keep` to the
    // filter buffer and brings back those that pass, after the primary rows.
    void filterPrimary(const std::function<bool(RowId)> &keep);

    // After a successful save: every row NotModified, the delete buffer empty.
    void resetUpdate();

    // Direct access for the engine's expressions, sort and save.
    RowId rowId(Buffer buffer, long row) const { return rows(buffer)[size_t(row - 1)]; }
    const std::vector<RowId> &rows(Buffer buffer) const;
    const CellColumn &column(int column) const { return columns_[size_t(column - 1)]; }
    Cell itemById(RowId id, int column) const { return columns_[size_t(column - 1)].get(id); }
    Cell originalById(RowId id, int column) const;
    ItemStatus rowStatusById(RowId id) const { return states_[id].status; }
    bool itemModifiedById(RowId id, int column) const;

    size_t memoryBytes() const;

private:
    struct RowState
    {
        ItemStatus status = ItemStatus::NotModified;
        bool selected = false;
        std::vector<bool> modified;   // per column, empty until a change
    };

    std::vector<CellColumn> columns_;
    std::vector<RowState> states_;
    std::vector<RowId> primary_;
    std::vector<RowId> filter_;
    std::vector<RowId> delete_;
    // Cells as retrieved, for changed items only: key (row id << 16 | column).
    std::unordered_map<quint64, Cell> originals_;

    std::vector<RowId> &mutableRows(Buffer buffer);
    bool valid(Buffer buffer, long row) const { return row >= 1 && row <= rowCount(buffer); }
    bool validColumn(int column) const { return column >= 1 && column <= columnCount(); }
    static quint64 key(RowId id, int column) { return quint64(id) << 16 | quint64(column); }
    RowId newRow(const Cell *cells, size_t count, ItemStatus status);
};

} // namespace dw
