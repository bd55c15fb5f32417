#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QString>

#include <optional>

class QWidget;

namespace rt {

struct PrintJob
{
    QString documentName;
    QString pdfPath; // empty: the chosen printer; otherwise a PDF file
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    // The tray, in the codes of PrinterPaper; 0 leaves it to the printer.
    int paperSource = 0;
    bool monochrome = false;
};

// What the chosen printer prints on, in the codes a data window's print
// settings use: papers by the desktop's paper numbers (1 Letter, 8 A3, 9 A4 …),
// trays by its paper-source numbers (1 upper, 2 lower, 4 manual feed, 7
// automatic …).
struct PrinterPaper
{
    QList<int> paperSizes;   // the papers it takes, ascending
    int paperSize = 0;       // the paper it is set to; 0 for none
    int paperSource = 0;     // the tray it is set to; 0 for none
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The printer set-up and printing seam. Pages are pictures drawn in points
// (1/72 inch) from the paper's top left corner, margins included; each is
// played onto one sheet at the printer's resolution.
class PrinterService
{
public:
    virtual ~PrinterService() = default;
    // The printer set-up dialog; true when the user confirmed.
    virtual bool setup(QWidget *parent) = 0;
    // The chosen printer's name (empty for the system default).
    virtual QString printerName() const = 0;
    virtual PrinterPaper paper() const = 0;
    // true when every page went out.
    virtual bool print(const QList<QPicture> &pages, const PrintJob &job) = 0;
};

// The desktop's printers through Qt. What the set-up dialog chose (a printer
// or a PDF file, the paper, tray and orientation) stays chosen for the run.
class QtPrinter final : public PrinterService
{
public:
    bool setup(QWidget *parent) override;
    QString printerName() const override;
    PrinterPaper paper() const override;
    bool print(const QList<QPicture> &pages, const PrintJob &job) override;

private:
    QString m_printerName;
    QString m_outputFile;   // a PDF file chosen in the dialog
    std::optional<QPageSize> m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_paperSource = 0;
};

} // namespace rt
