#pragma once

#include <QString>

namespace dw {

class DataWindow;

// The kinds of file SaveAs writes.
//   Text       tab-separated, GBK, CR LF line ends, with the lines of the
//              group header and trailer bands where the form prints them
//   Csv        comma-separated, GBK, CR LF line ends
//   Xlsx       an Excel workbook of one sheet, cells typed
//   HtmlTable  one HTML table, UTF-8
//   Pdf        the data window's printed pages (headings as the header band prints them)
enum class SaveAsType { Text, Csv, Xlsx, HtmlTable, Pdf };

// Saves the primary buffer as the grid shows it: the visible columns in the
// order of their x positions, each cell as its display format and code table
// show it (in a workbook numbers and dates stay numbers and dates), with the
// column headings as the first line when headings is set.
//
// Answers 1, or -1 with a reason in error: no data window object, a folder
// that cannot be written, a failing write. The file is written beside the
// target under another name and renamed over it at the end, so a failed save
// leaves the target as it was and no partial file behind.
int saveAs(const DataWindow &dw, const QString &file, SaveAsType type, bool headings,
           QString *error = nullptr);

} // namespace dw
