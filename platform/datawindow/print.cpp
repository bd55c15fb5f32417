/*
 * Turns a data window into one picture per page and sends the pictures, with a job description, to
 * a printer or a PDF file. Graphs bypass pagination and come from graphPages; everything else is
 * cut by the data window's page map and drawn by PagePainter. Both output calls take their pages
 * from printPages and their settings from printJob, so paper and PDF get the same layout.
 */
#include "platform/datawindow/print.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/graphprint.h"
#include "platform/datawindow/print_painter.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dw {

namespace {

const QString kNoObject = QStringLiteral("the data window has no data window object to print");

// -1, with the reason in error, as the runtime answers a failed print.
int fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return -1;
}

} // namespace

QList<QPicture> printPages(const DataWindow &dw)
{
    // A graph has no bands to paginate: it prints as its one picture.
    if (dw.definition().processing == Processing::Graph)
        return graphPages(dw);
    const PageMap &pages = dw.pageMap();
    // One painter serves all pages, so grid positions and parsed expressions are worked out once.
    // It holds a reference to the page map, which must outlive it.
    PagePainter painter(dw, pages);
    QList<QPicture> pictures;
    for (long p = 1; p <= pages.pageCount(); ++p)
        pictures.append(painter.page(p));
    return pictures;
}

QPicture printPage(const DataWindow &dw, long page)
{
    if (dw.definition().processing == Processing::Graph)
        return graphPages(dw).value(qsizetype(page - 1));
    const PageMap &pages = dw.pageMap();
    // PagePainter::page indexes the page list unchecked, so numbers outside 1..pageCount have to
    // stop here.
    if (page < 1 || page > pages.pageCount())
        return QPicture();
    return PagePainter(dw, pages).page(page);
}

long printPageCount(const DataWindow &dw)
{
    if (dw.definition().processing == Processing::Graph)
        return long(graphPages(dw).size());
    return dw.pageMap().pageCount();
}

rt::PrintJob printJob(const DataWindow &dw)
{
    const Definition &d = dw.definition();
    const PageSetup setup = PageSetup::of(d);
    rt::PrintJob job;
    job.documentName = d.props.value(QStringLiteral("print.documentname"));
    if (job.documentName.isEmpty())
        job.documentName = d.name.isEmpty() ? dw.dataObject() : d.name;
    job.pageSize = setup.paper;
    job.orientation = setup.orientation;
    // Zero or negative copies become 1.
    job.copies = std::max(1, d.props.intValue(QStringLiteral("print.copies"), 1));
    job.paperSource = d.props.intValue(QStringLiteral("print.paper.source"), 0);
    // Only an explicit 0 means monochrome; an unset print.color reads as 1.
    job.monochrome = d.props.intValue(QStringLiteral("print.color"), 1) == 0;
    return job;
}

int print(const DataWindow &dw, rt::PrinterService &printer, QString *error)
{
    if (!dw.hasObject())
        return fail(error, kNoObject);
    if (!printer.print(printPages(dw), printJob(dw)))
        return fail(error, QStringLiteral("the printer did not take every page"));
    return 1;
}

int printToPdf(const DataWindow &dw, const QString &file, QString *error)
{
    const QString path = rt::nativePath(file);
    const QFileInfo target(path);
    // The target itself may be missing, but its folder must exist.
    if (path.isEmpty() || target.isDir() || !QFileInfo(target.absolutePath()).isDir())
        return fail(error, QStringLiteral("%1 is not a file in an existing folder").arg(QDir::toNativeSeparators(path)));
    // For report.pdf this makes .report.pdf.XXXXXX, with the X's replaced by Qt, in the target's
    // own folder, because a rename cannot cross file systems.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open())
        return fail(error, QStringLiteral("the folder %1 cannot be written: %2")
                               .arg(QDir::toNativeSeparators(target.absolutePath()), temp.errorString()));
    // Closing keeps the file and its name; the PDF is written to it by name below.
    temp.close();
    if (!dw.hasObject())
        return fail(error, kNoObject);
    rt::PrintJob job = printJob(dw);
    job.pdfPath = temp.fileName();
    // Always onto a real file, whatever printer the services stand for.
    rt::QtPrinter pdf;
    if (!pdf.print(printPages(dw), job))
        return fail(error, QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(path)));
    // QTemporaryFile creates its file for the owner alone; this lets others read the finished PDF.
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(error, QStringLiteral("%1 cannot be written: %2")
                               .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno))));
    // Until here, every error return lets the destructor delete the temporary file.
    temp.setAutoRemove(false);
    return 1;
}

} // namespace dw
