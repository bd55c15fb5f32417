#include "platform/datawindow/saveas_xlsx.h"

#include "platform/datawindow/saveas_excelformat.h"
#include "platform/datawindow/saveas_grid.h"

#include <QFile>

#include <xlsxwriter.h>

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

QByteArray cellText(const QString &text)
{
    QString cut = text.left(kCellTextMax);
    if (cut.size() < text.size() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut.toUtf8();
}

// The spreadsheet's serial day number of a date or time value; none for a date
// before 1900, which the spreadsheet cannot hold as a date.
std::optional<double> serialDate(SavedGrid::Kind kind, const rt::Value &value)
{
    if (kind == SavedGrid::Kind::Time)
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    const QDateTime at = kind == SavedGrid::Kind::Date ? QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)
                                                       : value.toDateTime();
    const QDate d = at.date();
    const QTime t = at.time();
    if (!d.isValid() || d.year() < 1900 || d.year() > 9999)
        return std::nullopt;
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    return lxw_datetime_to_excel_datetime(&dt);
}

lxw_error writeText(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QString &text, lxw_format *format)
{
    if (text.isEmpty())
        return LXW_NO_ERROR;
    return worksheet_write_string(sheet, row, col, cellText(text).constData(), format);
}

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, const SavedGrid &grid, long r, int c, lxw_format *format)
{
    const SavedGrid::Kind kind = grid.kind(c);
    const auto col = lxw_col_t(c);
    if (kind == SavedGrid::Kind::Text)
        return writeText(sheet, row, col, grid.text(r, c), nullptr);
    const rt::Value value = grid.value(r, c);
    if (value.isNull())
        return LXW_NO_ERROR;
    if (kind == SavedGrid::Kind::Number)
        return worksheet_write_number(sheet, row, col, value.toDouble(), format);
    if (const auto serial = serialDate(kind, value))
        return worksheet_write_number(sheet, row, col, *serial, format);
    return writeText(sheet, row, col, grid.text(r, c), nullptr);
}

// One number format per column, made once; null where the cells need none.
std::vector<lxw_format *> columnFormats(lxw_workbook *workbook, const SavedGrid &grid)
{
    std::vector<lxw_format *> formats(size_t(grid.columnCount()), nullptr);
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString text = excelFormat(grid.kind(c), grid.format(c));
        if (text.isEmpty())
            continue;
        formats[size_t(c)] = workbook_add_format(workbook);
        format_set_num_format(formats[size_t(c)], text.toUtf8().constData());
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

bool writeRows(lxw_workbook *workbook, lxw_worksheet *sheet, const SavedGrid &grid, bool headings, QString &error)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(grid.widthPixels(c)), nullptr);
    const std::vector<lxw_format *> formats = columnFormats(workbook, grid);
    lxw_row_t row = 0;
    if (headings) {
        lxw_format *bold = workbook_add_format(workbook);
        format_set_bold(bold);
        for (int c = 0; c < grid.columnCount(); ++c)
            writeText(sheet, row, lxw_col_t(c), grid.heading(c), bold);
        ++row;
    }
    for (long r = 1; r <= grid.rowCount(); ++r, ++row) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const lxw_error e = writeCell(sheet, row, grid, r, c, formats[size_t(c)]);
            if (e != LXW_NO_ERROR) {
                error = QStringLiteral("row %1, column %2: %3").arg(r).arg(c + 1).arg(QString::fromUtf8(lxw_strerror(e)));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool writeXlsx(const SavedGrid &grid, const QString &path, bool headings, QString &error)
{
    if (grid.rowCount() + (headings ? 1 : 0) > LXW_ROW_MAX || grid.columnCount() > LXW_COL_MAX) {
        error = QStringLiteral("%1 rows of %2 columns do not fit on a sheet (at most %3 rows of %4)")
                    .arg(grid.rowCount()).arg(grid.columnCount()).arg(LXW_ROW_MAX).arg(LXW_COL_MAX);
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
    lxw_worksheet *sheet = addSheet(workbook.get(), grid);
    if (!sheet) {
        error = QStringLiteral("the sheet cannot be started (no room for its temporary file?)");
        return false;
    }
    if (!writeRows(workbook.get(), sheet, grid, headings, error))
        return false;
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    return true;
}

} // namespace dw
