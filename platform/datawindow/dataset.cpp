/*
 * Keeps rows as ids into parallel storage: the cells of each column and the entries of states_ are
 * indexed by a row id, while the primary, filter and delete buffers are lists of such ids.
 * Sorting, filtering, deleting and moving therefore rearrange ids and leave cells, status and
 * selection in place. Adding a row appends one cell to every column and one state, which keeps the
 * indexes aligned. The calls that take a buffer and row number check the range before they look up
 * the id; the ById methods take an id unchecked.
 */
#include "platform/datawindow/dataset.h"

#include <algorithm>

namespace dw {

DataSet::DataSet(std::vector<ColumnType> types)
{
    columns_.reserve(types.size());
    for (const ColumnType &t : types)
        columns_.emplace_back(t);
}

const std::vector<DataSet::RowId> &DataSet::rows(Buffer buffer) const
{
    switch (buffer) {
    case Buffer::Filter:
        return filter_;
    case Buffer::Delete:
        return delete_;
    default:
        return primary_;
    }
}

std::vector<DataSet::RowId> &DataSet::mutableRows(Buffer buffer)
{
    // The cast is sound because this runs only on a non-const object; going through rows() keeps a
    // single mapping from buffer to list.
    return const_cast<std::vector<RowId> &>(std::as_const(*this).rows(buffer));
}

long DataSet::modifiedCount() const
{
    // Rows in the delete buffer are left out, and a row that is still New does not count.
    long n = 0;
    for (const auto *list : {&primary_, &filter_}) {
        for (RowId id : *list) {
            const ItemStatus s = states_[id].status;
            n += s == ItemStatus::DataModified || s == ItemStatus::NewModified;
        }
    }
    return n;
}

void DataSet::reserve(size_t rows)
{
    for (CellColumn &c : columns_)
        c.reserve(rows);
    states_.reserve(rows);
    primary_.reserve(rows);
}

DataSet::RowId DataSet::newRow(const Cell *cells, size_t count, ItemStatus status)
{
    // The next id is the number of states so far. Ids are not reused when a row leaves its buffer,
    // so an id stays valid until reset().
    const RowId id = RowId(states_.size());
    for (size_t c = 0; c < columns_.size(); ++c) {
        // Every column has to grow by one even when fewer cells are given, or later ids would
        // point at the wrong cells. Surplus cells are ignored.
        if (c < count)
            columns_[c].append(cells[c]);
        else
            columns_[c].appendNull();
    }
    states_.push_back(RowState{status, false, {}});
    return id;
}

void DataSet::appendRetrieved(const Cell *cells, size_t count)
{
    primary_.push_back(newRow(cells, count, ItemStatus::NotModified));
}

void DataSet::shrinkToFit()
{
    for (CellColumn &c : columns_)
        c.shrinkToFit();
    states_.shrink_to_fit();
    primary_.shrink_to_fit();
}

void DataSet::reset()
{
    // Cells and states go together because ids start again at 0 and index both. The columns
    // themselves stay, so rows can be added again at once.
    for (CellColumn &c : columns_)
        c.clear();
    states_.clear();
    primary_.clear();
    filter_.clear();
    delete_.clear();
    originals_.clear();
}

long DataSet::insertRow(long before, const std::vector<Cell> &initial)
{
    if (before < 0 || before > rowCount())
        return -1;
    const RowId id = newRow(initial.data(), initial.size(), ItemStatus::New);
    // With three rows, a `before` of 0 gives 4, and begin() + 3 is the end of the list. A `before`
    // of 4 has been refused above.
    const long at = before == 0 ? rowCount() + 1 : before;
    primary_.insert(primary_.begin() + (at - 1), id);
    return at;
}

bool DataSet::deleteRow(long row)
{
    if (!valid(Buffer::Primary, row))
        return false;
    const RowId id = primary_[size_t(row - 1)];
    primary_.erase(primary_.begin() + (row - 1));
    // A New or NewModified row is now in no buffer; its cells and state remain in storage, out of
    // reach of row numbers, until reset().
    const ItemStatus s = states_[id].status;
    if (s != ItemStatus::New && s != ItemStatus::NewModified)
        delete_.push_back(id);
    return true;
}

bool DataSet::moveRow(Buffer from, long row, Buffer to, long before)
{
    if (!valid(from, row))
        return false;
    auto &src = mutableRows(from);
    const RowId id = src[size_t(row - 1)];
    src.erase(src.begin() + (row - 1));
    auto &dst = mutableRows(to);
    // The size is read after the erase, so within one buffer the target counts without the moved
    // row: moving row 1 of A, B, C before 2 gives B, A, C. A target out of range means the end.
    const long at = before <= 0 || before > long(dst.size()) ? long(dst.size()) + 1 : before;
    dst.insert(dst.begin() + (at - 1), id);
    return true;
}

bool DataSet::discardRow(Buffer buffer, long row)
{
    if (!valid(buffer, row))
        return false;
    auto &list = mutableRows(buffer);
    list.erase(list.begin() + (row - 1));
    return true;
}

Cell DataSet::item(Buffer buffer, long row, int column) const
{
    if (!valid(buffer, row) || !validColumn(column))
        return Cell{};
    return itemById(rowId(buffer, row), column);
}

Cell DataSet::originalById(RowId id, int column) const
{
    // No entry means nothing was kept for the item, as for an unchanged item or one in a new row;
    // its current value then counts as the original.
    const auto it = originals_.find(key(id, column));
    return it != originals_.end() ? it->second : itemById(id, column);
}

Cell DataSet::originalItem(Buffer buffer, long row, int column) const
{
    if (!valid(buffer, row) || !validColumn(column))
        return Cell{};
    return originalById(rowId(buffer, row), column);
}

bool DataSet::setItem(Buffer buffer, long row, int column, const Cell &value)
{
    if (!valid(buffer, row) || !validColumn(column))
        return false;
    const RowId id = rowId(buffer, row);
    RowState &state = states_[id];
    CellColumn &col = columns_[size_t(column - 1)];
    const bool retrieved = state.status == ItemStatus::NotModified
        || state.status == ItemStatus::DataModified;
    // Has to run before the cell is overwritten, and only for the first change: 38.0 set to 39.1
    // and then to 39.4 keeps 38.0.
    if (retrieved && !originals_.contains(key(id, column)))
        originals_.emplace(key(id, column), col.get(id));
    col.set(id, value);
    if (state.modified.empty())
        state.modified.resize(columns_.size(), false);
    state.modified[size_t(column - 1)] = true;
    if (state.status == ItemStatus::NotModified)
        state.status = ItemStatus::DataModified;
    else if (state.status == ItemStatus::New)
        state.status = ItemStatus::NewModified;
    return true;
}

bool DataSet::itemModifiedById(RowId id, int column) const
{
    const RowState &s = states_[id];
    return !s.modified.empty() && s.modified[size_t(column - 1)];
}

ItemStatus DataSet::rowStatus(Buffer buffer, long row) const
{
    return valid(buffer, row) ? states_[rowId(buffer, row)].status : ItemStatus::NotModified;
}

ItemStatus DataSet::itemStatus(Buffer buffer, long row, int column) const
{
    if (!valid(buffer, row) || !validColumn(column))
        return ItemStatus::NotModified;
    return itemModifiedById(rowId(buffer, row), column) ? ItemStatus::DataModified
                                                        : ItemStatus::NotModified;
}

bool DataSet::setItemStatus(Buffer buffer, long row, int column, ItemStatus status)
{
    if (!valid(buffer, row) || column < 0 || column > columnCount())
        return false;
    const RowId id = rowId(buffer, row);
    RowState &state = states_[id];
    if (column == 0) {
        state.status = status;
        // Dropping the kept values makes the present ones the new originals. DataModified and
        // NewModified leave the item flags and kept values alone.
        if (status == ItemStatus::NotModified || status == ItemStatus::New) {
            state.modified.clear();
            for (int c = 1; c <= columnCount(); ++c)
                originals_.erase(key(id, c));
        }
        return true;
    }
    if (state.modified.empty())
        state.modified.resize(columns_.size(), false);
    // Any status but DataModified clears the item's flag. The row's own status is not lowered by
    // that, even when no flagged item remains.
    const bool changed = status == ItemStatus::DataModified;
    state.modified[size_t(column - 1)] = changed;
    if (changed && state.status == ItemStatus::NotModified)
        state.status = ItemStatus::DataModified;
    else if (changed && state.status == ItemStatus::New)
        state.status = ItemStatus::NewModified;
    return true;
}

bool DataSet::selectRow(long row, bool selected)
{
    if (row == 0) {
        for (RowId id : primary_)
            states_[id].selected = selected;
        return true;
    }
    if (!valid(Buffer::Primary, row))
        return false;
    states_[rowId(Buffer::Primary, row)].selected = selected;
    return true;
}

bool DataSet::isSelected(long row) const
{
    return valid(Buffer::Primary, row) && states_[rowId(Buffer::Primary, row)].selected;
}

long DataSet::selectedRow(long after) const
{
    // A negative `after` searches from row 1, just as 0 does.
    for (long row = std::max(after, 0L) + 1; row <= rowCount(); ++row) {
        if (states_[rowId(Buffer::Primary, row)].selected)
            return row;
    }
    return 0;
}

void DataSet::sortPrimary(const std::function<bool(RowId, RowId)> &less)
{
    // `less` has to be a strict weak ordering, so it must answer false for equal rows; these keep
    // their former order.
    std::stable_sort(primary_.begin(), primary_.end(), less);
}

void DataSet::filterPrimary(const std::function<bool(RowId)> &keep)
{
    std::vector<RowId> passed;
    std::vector<RowId> failed;
    passed.reserve(primary_.size() + filter_.size());
    // Primary rows are tested first, so returning rows land behind them. Both buffers stay
    // untouched until the swaps, and `keep` can still read them.
    for (const auto *list : {&primary_, &filter_}) {
        for (RowId id : *list)
            (keep(id) ? passed : failed).push_back(id);
    }
    primary_.swap(passed);
    filter_.swap(failed);
}

void DataSet::resetUpdate()
{
    delete_.clear();
    originals_.clear();
    // Covers rows in the filter buffer too, since it walks states rather than a buffer. The
    // selection is kept.
    for (RowState &s : states_) {
        s.status = ItemStatus::NotModified;
        s.modified.clear();
    }
}

size_t DataSet::memoryBytes() const
{
    // Counts capacity rather than size, so space set aside by reserve() shows until it is given
    // back.
    size_t n = states_.capacity() * sizeof(RowState)
        + (primary_.capacity() + filter_.capacity() + delete_.capacity()) * sizeof(RowId);
    for (const CellColumn &c : columns_)
        n += c.memoryBytes();
    return n;
}

} // namespace dw
