/*
 * Lets several data windows show one set of rows, and copies or moves rows between data windows. A
 * share is one level deep: a primary lists its secondaries, and each of them points back to it and
 * to its rows. Copying and moving go through one routine, which works directly on the row store
 * when both sides hold the same rows and otherwise carries the cell values across.
 */
#include "platform/datawindow/datawindow.h"

namespace dw {

int DataWindow::shareData(DataWindow &secondary)
{
    // A secondary cannot be a primary in turn, and sharing twice with the same primary is refused
    // too.
    if (&secondary == this || primary_ || secondary.primary_ == this)
        return -1;
    // Both must describe their rows alike: the same column types in order.
    if (secondary.columnTypes() != columnTypes())
        return -1;
    // Ends the shares the secondary is part of, on either side, before its rows are replaced.
    secondary.shareDataOff();
    secondary.data_ = data_;
    secondary.primary_ = this;
    sharing_.push_back(&secondary);
    secondary.currentRow_ = -1;
    secondary.changeCurrentRow(rowCount() > 0 ? 1 : 0);
    if (secondary.events.rowsChanged)
        secondary.events.rowsChanged();
    return 1;
}

int DataWindow::shareDataOff()
{
    if (primary_) {
        auto &list = primary_->sharing_;
        // The primary's own loop below walks a copy of this list, because each call takes an entry
        // out of it.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        primary_ = nullptr;
        resetData();
        if (events.rowsChanged)
            events.rowsChanged();
        return 1;
    }
    // Turning it off on the primary ends every share of its rows.
    for (DataWindow *secondary : std::vector<DataWindow *>(sharing_))
        secondary->shareDataOff();
    return 1;
}

int DataWindow::rowsCopy(long start, long end, Buffer from, DataWindow &target, long before, Buffer to)
{
    return copyRows(start, end, from, target, before, to, false);
}

int DataWindow::rowsMove(long start, long end, Buffer from, DataWindow &target, long before, Buffer to)
{
    return copyRows(start, end, from, target, before, to, true);
}

int DataWindow::copyRows(long start, long end, Buffer from, DataWindow &target, long before,
                         Buffer to, bool move)
{
    const long available = data_->rowCount(from);
    if (start < 1 || end < start || end > available)
        return -1;
    const long count = end - start + 1;

    if (move && target.data_ == data_) {
        // Within the same rows a move keeps each row's state.
        for (long i = 0; i < count; ++i) {
            const long at = before <= 0 ? 0 : before + i;
            if (!data_->moveRow(from, start, to, at))
                return -1;
        }
    } else {
        const int columns = std::min(target.data_->columnCount(), data_->columnCount());
        // All values are read before the first insert, since inserting into the same data window
        // would shift the row numbers still to be read.
        std::vector<std::vector<Cell>> rows;
        rows.reserve(size_t(count));
        for (long r = start; r <= end; ++r) {
            std::vector<Cell> cells(size_t(target.data_->columnCount()));
            for (int c = 1; c <= columns; ++c)
                cells[size_t(c - 1)] = data_->item(from, r, c);
            rows.push_back(std::move(cells));
        }
        const long limit = target.data_->rowCount(Buffer::Primary);
        // A position past the last row means the end, as 0 does.
        long at = before <= 0 || before > limit ? 0 : before;
        for (const auto &cells : rows) {
            // Rows bound for another buffer are appended to the primary one first and moved from
            // there.
            const long row = target.data_->insertRow(to == Buffer::Primary ? at : 0, cells);
            // Copied rows are new to the target and carry values: NewModified.
            target.data_->setItemStatus(Buffer::Primary, row, 0, ItemStatus::NewModified);
            if (to != Buffer::Primary)
                target.data_->moveRow(Buffer::Primary, row, to, 0);
            else if (at > 0)
                ++at;
        }
        if (move) {
            // Discarding leaves no trace in the delete buffer, so no DELETE is planned. The next
            // row slides into the freed place: for rows 3 to 4, row 3 is discarded twice.
            for (long i = 0; i < count; ++i)
                data_->discardRow(from, start);
        }
    }
    // With row 4 current and rows 3 to 4 moved away, row 2 becomes current; with none left it is
    // 0.
    if (currentRow_ > rowCount())
        changeCurrentRow(rowCount());
    afterRowsChanged();
    if (&target != this) {
        if (target.currentRow_ == 0 && target.rowCount() > 0)
            target.changeCurrentRow(1);
        target.afterRowsChanged();
    }
    return 1;
}

} // namespace dw
