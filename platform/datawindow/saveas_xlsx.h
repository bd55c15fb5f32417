#pragma once

#include <QString>

namespace dw {

class DataWindow;

// The grid as an .xlsx workbook of one sheet at path: numbers as numbers,
// dates, datetimes and times as the spreadsheet's dates in a date format,
// texts as texts, nulls as empty cells, the headings in bold, the columns as
// wide as the grid's. Rows go to the file as they are written, so the
// workbook's size does not grow the memory; the cells are prepared on worker
// threads while the library writes. False with the reason in error.
bool writeXlsx(const DataWindow &dw, const QString &path, bool headings, QString &error);

} // namespace dw
