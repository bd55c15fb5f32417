/*
 * Keeps what the set-up dialog chose, describes it in the desktop's codes and prints recorded
 * pages. setup stores the choice, and paper reports it together with the papers the destination
 * takes. print uses only the stored destination, a printer or a PDF file; paper, tray and
 * orientation come from the job, so the dialog's choice of these reaches a sheet only when the
 * caller copies it into the job.
 */
#include "platform/runtime/services/printer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace rt {

namespace {

// The desktop's paper-source numbers and Qt's trays, in both directions.
const std::pair<int, QPrinter::PaperSource> kSources[] = {
    {1, QPrinter::OnlyOne},      {2, QPrinter::Lower},          {3, QPrinter::Middle},
    {4, QPrinter::Manual},       {5, QPrinter::Envelope},       {6, QPrinter::EnvelopeManual},
    {7, QPrinter::Auto},         {8, QPrinter::Tractor},        {9, QPrinter::SmallFormat},
    {10, QPrinter::LargeFormat}, {11, QPrinter::LargeCapacity}, {14, QPrinter::Cassette},
    {15, QPrinter::FormSource},
};

// A tray that is not in the table becomes 0, the "none" of PrinterPaper.
int sourceCode(QPrinter::PaperSource source)
{
    for (const auto &[code, tray] : kSources) {
        if (tray == source)
            return code;
    }
    return 0;
}

// A number that is not in the table, 0 included, gives no tray, and print then leaves the paper
// source untouched.
std::optional<QPrinter::PaperSource> trayOf(int code)
{
    for (const auto &[number, tray] : kSources) {
        if (number == code)
            return tray;
    }
    return std::nullopt;
}

// Every paper Qt knows by a desktop number: what a PDF file can be printed on.
QList<int> allPapers()
{
    QList<int> codes;
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const int code = QPageSize::windowsId(QPageSize::PageSizeId(id));
        // Several Qt sizes can share one desktop number, so each number is taken once; sizes
        // without a number in the range are left out.
        if (code >= 1 && code <= 256 && !codes.contains(code))
            codes.append(code);
    }
    return codes;
}

} // namespace

bool QtPrinter::setup(QWidget *parent)
{
    QPrinter printer;
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    if (!m_outputFile.isEmpty())
        printer.setOutputFileName(m_outputFile);
    if (m_pageSize)
        printer.setPageSize(*m_pageSize);
    printer.setPageOrientation(m_orientation);
    QPrintDialog dialog(&printer, parent);
    // Cancelling returns before any member is written, so the earlier choice stays in force.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printerName = printer.printerName();
    // Emptied when a real printer is chosen: print prefers a file name to a printer name, so a
    // leftover one would keep sending jobs to the old PDF.
    m_outputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    m_pageSize = printer.pageLayout().pageSize();
    m_orientation = printer.pageLayout().orientation();
    m_paperSource = sourceCode(printer.paperSource());
    return true;
}

QString QtPrinter::printerName() const
{
    return m_printerName;
}

PrinterPaper QtPrinter::paper() const
{
    PrinterPaper paper;
    const QPrinterInfo info =
        m_printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_printerName);
    // A PDF file is not bound to a device's papers, and an unknown or absent printer cannot list
    // any, so all numbered papers are offered.
    if (info.isNull() || !m_outputFile.isEmpty()) {
        paper.paperSizes = allPapers();
    } else {
        for (const QPageSize &size : info.supportedPageSizes()) {
            const int code = size.windowsId();
            if (code >= 1 && code <= 256 && !paper.paperSizes.contains(code))
                paper.paperSizes.append(code);
        }
    }
    std::sort(paper.paperSizes.begin(), paper.paperSizes.end());
    // The dialog's paper comes first, then the printer's default, then A4 when there is no printer
    // to ask.
    const QPageSize current = m_pageSize ? *m_pageSize : (info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize());
    paper.paperSize = std::clamp(current.windowsId(), 0, 256);
    paper.paperSource = m_paperSource;
    paper.orientation = m_orientation;
    return paper;
}

bool QtPrinter::print(const QList<QPicture> &pages, const PrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.documentName);
    // Puts the painter's origin at the corner of the paper. The pages already include their
    // margins, so without this they would be shifted by the printer's margins as well.
    printer.setFullPage(true);
    printer.setPageSize(job.pageSize);
    printer.setPageOrientation(job.orientation);
    printer.setCopyCount(job.copies);
    printer.setColorMode(job.monochrome ? QPrinter::GrayScale : QPrinter::Color);
    if (const auto tray = trayOf(job.paperSource))
        printer.setPaperSource(*tray);
    // The job's own path wins over the file chosen in the dialog. With neither, the stored printer
    // is used, or Qt's default when no name is stored.
    const QString pdf = !job.pdfPath.isEmpty() ? job.pdfPath : m_outputFile;
    if (!pdf.isEmpty()) {
        // Set explicitly so that a file name without the .pdf suffix also produces a PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    } else if (!m_printerName.isEmpty()) {
        printer.setPrinterName(m_printerName);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // begin has already opened the first sheet, so a new one is asked for only from the second
        // picture on.
        if (i > 0 && !printer.newPage())
            return false;
        // Pages are drawn in points. A picture already plays scaled by the
        // device's resolution against the one it was recorded at, so the
        // painter adds only the rest of the way from points to dots.
        const qreal played = qreal(printer.logicalDpiY()) / pages[i].logicalDpiY();
        // With both printer resolutions at 1200 and a picture recorded at 96, played is 12.5 and
        // scale is 1200 / 72 / 12.5 = 1.333; together they give 16.67 dots per point.
        const qreal scale = printer.resolution() / 72.0 / played;
        // Restored after each page, as the scales would otherwise multiply from one page to the
        // next.
        painter.save();
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, pages[i]);
        painter.restore();
    }
    return painter.end();
}

} // namespace rt
