#pragma once

#include "platform/runtime/services/printer.h"

#include <QList>
#include <QPicture>
#include <QString>

namespace dw {

class DataWindow;

// The data window's pages as its print settings lay them out: pictures in
// points from the paper's top left corner, one per page.
QList<QPicture> printPages(const DataWindow &dw);
// One of them (from 1), drawn alone, and how many there are: what a preview
// shows costs one page, not all of them. An empty picture for no such page.
QPicture printPage(const DataWindow &dw, long page);
long printPageCount(const DataWindow &dw);

// The job the pages go out as: paper, orientation, copies and the document
// name (DataWindow.Print.DocumentName, else the data window object's name).
rt::PrintJob printJob(const DataWindow &dw);

// Print(): every page to the printer chosen in the printer set-up. Answers 1,
// or -1 with a reason in error (no data window object, the printer failed).
int print(const DataWindow &dw, rt::PrinterService &printer, QString *error = nullptr);

// The same pages to a PDF file. The file is written beside the target under
// another name and renamed over it at the end, so a failed print leaves the
// target as it was. Answers 1 or -1 with a reason in error.
int printToPdf(const DataWindow &dw, const QString &file, QString *error = nullptr);

} // namespace dw
