/*
 * Saves a data window's grid as a one-sheet workbook through libxlsxwriter. writeXlsx checks the
 * row limit, starts the workbook and its sheet, has writeRows fill it and then closes it. Within
 * writeRows, forEachRowBlock joins two halves: prepareRows turns a range of rows into PreparedCell
 * values without touching the library, and the consumer hands those to writeCell. The workbook
 * runs in constant-memory mode, where a row cannot be gone back to once a later one is begun, so
 * headings and rows have to be written from the top down.
 */
#include "platform/datawindow/saveas_xlsx.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/saveas_blocks.h"
#include "platform/datawindow/saveas_excelformat.h"
#include "platform/datawindow/saveas_grid.h"

#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace dw {

namespace {

// The most characters a spreadsheet cell holds.
constexpr qsizetype kCellTextMax = 32767;

// Frees a workbook that was given up before workbook_close, which frees it itself.
struct WorkbookFree
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// A cell as the library takes it, made ready on a worker thread.
struct PreparedCell
{
    // Blank is the default, so a value-initialised PreparedCell stands for an empty cell; number
    // and text count only under their own type.
    enum class Type : quint8 { Blank, Number, Text };
    Type type = Type::Blank;
    double number = 0;
    QByteArray text;   // UTF-8
};
using PreparedRows = std::vector<PreparedCell>;   // row after row, every column

// An empty text becomes Blank, so no cell is written for it. The limit counts UTF-16 units, not
// bytes of the UTF-8 result.
PreparedCell textCell(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString cut = text.left(kCellTextMax);
    // A cut between the halves of a surrogate pair would leave a lone half that has no valid
    // UTF-8. If unit 32767 is a high surrogate, the text ends at 32766 units instead.
    if (cut.size() < text.size() && cut.back().isHighSurrogate())
        cut.chop(1);
    return {PreparedCell::Type::Text, 0, cut.toUtf8()};
}

// The spreadsheet's serial day number of a stored date or time; none for a
// date before 1900, which the spreadsheet cannot hold as a date.
std::optional<double> serialDate(SavedGrid::Kind kind, const QDateTime &at)
{
    const QTime t = at.time();
    // A time is the fraction of a day, so 12:00 gives 43200000 / 86400000 = 0.5. This comes before
    // the date check because the date part of a time does not matter.
    if (kind == SavedGrid::Kind::Time)
        return t.msecsSinceStartOfDay() / 86400000.0;
    const QDate d = at.date();
    if (!d.isValid() || d.year() < 1900 || d.year() > 9999)
        return std::nullopt;
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    return lxw_datetime_to_excel_datetime(&dt);
}

// Picks the cell's type from the stored value, not from its shown text, so that numbers and dates
// stay computable in the sheet. What has no numeric form falls through to the grid's text at the
// end: an infinity, a NaN, or a date serialDate refuses, such as one in 1899.
PreparedCell prepare(const SavedGrid &grid, long row, int column)
{
    const SavedGrid::Kind kind = grid.kind(column);
    if (kind == SavedGrid::Kind::Text)
        return textCell(grid.text(row, column));
    const Cell cell = grid.stored(row, column);
    // A sheet has no infinity or NaN: written as a number, either spoils the file.
    if (const auto *d = std::get_if<double>(&cell); d && std::isfinite(*d))
        return {PreparedCell::Type::Number, *d, {}};
    if (const auto *i = std::get_if<qint64>(&cell))
        return {PreparedCell::Type::Number, double(*i), {}};
    if (const auto *at = std::get_if<QDateTime>(&cell)) {
        if (const auto serial = serialDate(kind, *at))
            return {PreparedCell::Type::Number, *serial, {}};
    }
    // A null is left blank here, before the fallback could ask the grid for a text to show in its
    // place.
    if (std::holds_alternative<std::monostate>(cell))
        return {};
    return textCell(grid.text(row, column));
}

// first and last are both included: rows 1 to 3 of 4 columns give 12 cells. Each call builds its
// own SavedGrid, so calls running side by side share only the data window, which must not change
// meanwhile.
PreparedRows prepareRows(const DataWindow &dw, long first, long last)
{
    const SavedGrid grid(dw);
    PreparedRows cells;
    cells.reserve(size_t((last - first + 1) * grid.columnCount()));
    for (long r = first; r <= last; ++r) {
        for (int c = 0; c < grid.columnCount(); ++c)
            cells.push_back(prepare(grid, r, c));
    }
    return cells;
}

// One number format per column, shared by the columns of the same format text:
// the library looks a format that repeats another up again for every cell.
std::vector<lxw_format *> columnFormats(lxw_workbook *workbook, const SavedGrid &grid)
{
    QHash<QString, lxw_format *> byText;
    std::vector<lxw_format *> formats(size_t(grid.columnCount()), nullptr);
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString text = excelFormat(grid.kind(c), grid.format(c));
        if (text.isEmpty())
            continue;
        // A reference into the hash: a text seen for the first time gets a null entry, which the
        // next lines fill for later columns to find. Columns without a format text keep the null
        // pointer, the library's default format.
        lxw_format *&format = byText[text];
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, text.toUtf8().constData());
        }
        formats[size_t(c)] = format;
    }
    return formats;
}

lxw_worksheet *addSheet(lxw_workbook *workbook, const SavedGrid &grid)
{
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, excelSheetName(grid.name()).toUtf8().constData());
    if (!sheet)   // a name the library still refuses: its own "Sheet1"
        sheet = workbook_add_worksheet(workbook, nullptr);
    return sheet;
}

// The column's format goes to numbers alone, dates among them. A text in a date column is written
// plain, and a blank writes nothing and counts as success.
lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const PreparedCell &cell, lxw_format *format)
{
    switch (cell.type) {
    case PreparedCell::Type::Number:
        return worksheet_write_number(sheet, row, col, cell.number, format);
    case PreparedCell::Type::Text:
        return worksheet_write_string(sheet, row, col, cell.text.constData(), nullptr);
    case PreparedCell::Type::Blank:
        break;
    }
    return LXW_NO_ERROR;
}

void writeHeadings(lxw_workbook *workbook, lxw_worksheet *sheet, const SavedGrid &grid)
{
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (int c = 0; c < grid.columnCount(); ++c) {
        const PreparedCell heading = textCell(grid.heading(c));
        if (heading.type == PreparedCell::Type::Text)
            worksheet_write_string(sheet, 0, lxw_col_t(c), heading.text.constData(), bold);
    }
}

bool writeRows(const DataWindow &dw, lxw_workbook *workbook, lxw_worksheet *sheet, bool headings, QString &error)
{
    const SavedGrid grid(dw);
    const int columns = grid.columnCount();
    for (int c = 0; c < columns; ++c)
        worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(grid.widthPixels(c)), nullptr);
    const std::vector<lxw_format *> formats = columnFormats(workbook, grid);
    if (headings)
        writeHeadings(workbook, sheet, grid);
    // Declared outside the consumer so that the count runs on from block to block; this relies on
    // the blocks arriving in row order.
    lxw_row_t row = headings ? 1 : 0;
    return forEachRowBlock<PreparedRows>(
        dw.rowCount(), [&dw](long first, long last) { return prepareRows(dw, first, last); },
        [&](PreparedRows &cells) {
            // The cells lie row after row, so the remainder gives the column: with 3 columns, cell
            // 7 is column 1 of the block's third row. The sheet row moves on after the last
            // column, so a block must hold whole rows.
            for (size_t i = 0; i < cells.size(); ++i) {
                const auto c = lxw_col_t(i % size_t(columns));
                if (const lxw_error e = writeCell(sheet, row, c, cells[i], formats[c]); e != LXW_NO_ERROR) {
                    // The message counts data rows from 1: the first is sheet row 1 below
                    // headings, or sheet row 0 plus 1 without them.
                    error = QStringLiteral("row %1, column %2: %3")
                                .arg(row + (headings ? 0 : 1)).arg(c + 1).arg(QString::fromUtf8(lxw_strerror(e)));
                    return false;
                }
                if (c + 1 == lxw_col_t(columns))
                    ++row;
            }
            return true;
        });
}

} // namespace

bool writeXlsx(const DataWindow &dw, const QString &path, bool headings, QString &error)
{
    // The heading takes a row of the sheet too, so with headings one data row fewer fits. Checked
    // before the workbook is started, so a grid too long fails without any writing.
    const long rows = dw.rowCount() + (headings ? 1 : 0);
    if (rows > LXW_ROW_MAX) {
        error = QStringLiteral("%1 rows do not fit on a sheet (at most %2)").arg(rows).arg(LXW_ROW_MAX);
        return false;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    Workbook workbook(workbook_new_opt(file.constData(), &options));
    if (!workbook) {
        error = QStringLiteral("the workbook cannot be started");
        return false;
    }
    lxw_worksheet *sheet = addSheet(workbook.get(), SavedGrid(dw));
    if (!sheet) {
        error = QStringLiteral("the sheet cannot be started (no room for its temporary file?)");
        return false;
    }
    if (!writeRows(dw, workbook.get(), sheet, headings, error))
        return false;
    // release() comes first because workbook_close frees the workbook even when it fails; the
    // owner would otherwise free it again. The file at path is put together in this call, so its
    // result decides whether the save succeeded.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    return true;
}

} // namespace dw
