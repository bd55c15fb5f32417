#pragma once

#include <QChar>
#include <QString>

class QIODevice;

namespace dw {

class DataWindow;

// A field of a delimited line: as it stands, or in double quotes (quotes in it
// doubled) when it holds the separator, a line break or, for commas, a quote,
// so that a spreadsheet program reads it back as one cell.
QString delimitedField(const QString &text, QChar separator);

// The grid as lines of fields joined by the separator, CR LF after each, in
// GBK. With withGroups the texts and computed fields of the group header and
// trailer bands become lines of their own where the form prints those bands
// (a subtotal after its group's last row), each text in the column it stands
// under. False when the device refuses a write.
bool writeDelimited(const DataWindow &dw, QIODevice &out, QChar separator, bool headings, bool withGroups);
// The grid as one HTML table in UTF-8, every text escaped.
bool writeHtmlTable(const DataWindow &dw, QIODevice &out, bool headings);

} // namespace dw
