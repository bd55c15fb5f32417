#include "platform/runtime/services/printer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace rt {

bool QtPrinter::setup(QWidget *parent)
{
    QPrinter printer;
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printerName = printer.printerName();
    // "Print to file" in the dialog has no printer name: without its file the
    // next print would go to the default printer, or nowhere.
    m_outputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return true;
}

QString QtPrinter::printerName() const
{
    return m_printerName;
}

bool QtPrinter::print(const QList<QPicture> &pages, const PrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.documentName);
    printer.setFullPage(true);
    printer.setPageSize(job.pageSize);
    printer.setPageOrientation(job.orientation);
    printer.setCopyCount(job.copies);
    const QString pdfPath = job.pdfPath.isEmpty() ? m_outputFile : job.pdfPath;
    if (!pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    } else if (!m_printerName.isEmpty()) {
        printer.setPrinterName(m_printerName);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        // Pages are drawn in points. A picture already plays scaled by the
        // device's resolution against the one it was recorded at, so the
        // painter adds only the rest of the way from points to dots.
        const qreal played = qreal(printer.logicalDpiY()) / pages[i].logicalDpiY();
        const qreal scale = printer.resolution() / 72.0 / played;
        painter.save();
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, pages[i]);
        painter.restore();
    }
    return painter.end();
}

} // namespace rt
