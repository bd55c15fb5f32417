#pragma once

#include "platform/datawindow/saveas_grid.h"

#include <QString>

namespace dw {

// The spreadsheet number format for a column of the given kind shown with the
// given display format. A display format that reads the same in a spreadsheet
// ("#,##0.00", "0.00%", "yyyy-mm-dd hh:mm", "yyyy\"年\"m\"月\"") is kept, its
// null section left out; any other falls back to the kind's plain form (the
// general form for numbers), since a format a spreadsheet program cannot read
// makes it refuse the whole file. Empty for texts and the general form.
QString excelFormat(SavedGrid::Kind kind, const QString &displayFormat);

// A sheet name the spreadsheet program takes: at most 31 characters, none of
// []:*?/\, not starting or ending with an apostrophe; "Sheet1" when nothing is left.
QString excelSheetName(const QString &name);

} // namespace dw
