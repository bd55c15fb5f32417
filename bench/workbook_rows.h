#pragma once

#include <QString>

namespace bench {

// The rows of the first sheet of an .xlsx workbook (its "<row" elements,
// headings included), read back from the file; -1 when the file is no
// workbook this can read.
qint64 workbookRows(const QString &path);

} // namespace bench
