#pragma once

#include "platform/datawindow/cellcolumn.h"
#include "platform/datawindow/view/gridmodel.h"

#include <QString>

#include <vector>

namespace dw {

class DataWindow;

// What a saved file holds of a data window: the grid's visible columns in the
// order it shows them, their headings and widths, and for every row of the
// primary buffer the text a cell shows or, for a spreadsheet, the typed value
// behind it. Columns are numbered from 0, rows from 1.
//
// It only reads the data window, but keeps caches of its own: one thread, one
// SavedGrid.
class SavedGrid
{
public:
    // How a spreadsheet cell of the column holds its value.
    enum class Kind { Text, Number, Date, DateTime, Time };

    explicit SavedGrid(const DataWindow &dw);

    // The data window object's name (a sheet's or a page's title).
    QString name() const;
    int columnCount() const { return int(columns_.size()); }
    long rowCount() const;

    QString heading(int column) const;
    int widthPixels(int column) const;
    // The column a band's object at x (window units) stands under: the one
    // whose span holds x, else the nearest one left of x, else the first.
    int columnAt(int x) const;
    Kind kind(int column) const { return columns_[size_t(column)].kind; }
    // The column's display format as its definition sets it; per-row forms are
    // left to the texts.
    QString format(int column) const { return columns_[size_t(column)].format; }

    // The cell's text as the grid shows it. A check box shows its stored value,
    // since a box drawn or not cannot be written into a file.
    QString text(long row, int column) const;
    // The stored value behind a cell whose kind is not Text.
    Cell stored(long row, int column) const;

private:
    struct Shown
    {
        int dwColumn = 0;
        Kind kind = Kind::Text;
        bool storedText = false;   // a check box: the stored value, not the shown one
        int computed = -1;         // the grid column of a computed field
        int x = 0;                 // window units
        int width = 0;
        QString format;
    };

    const DataWindow &dw_;
    GridModel model_;
    std::vector<Shown> columns_;
};

} // namespace dw
