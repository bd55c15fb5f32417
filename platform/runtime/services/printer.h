#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QString>

class QWidget;

namespace rt {

struct PrintJob
{
    QString documentName;
    QString pdfPath; // empty: the chosen printer; otherwise a PDF file
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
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
    // true when every page went out.
    virtual bool print(const QList<QPicture> &pages, const PrintJob &job) = 0;
};

class QtPrinter final : public PrinterService
{
public:
    bool setup(QWidget *parent) override;
    QString printerName() const override;
    bool print(const QList<QPicture> &pages, const PrintJob &job) override;

private:
    QString m_printerName;
    QString m_outputFile; // the set-up dialog's PDF file, when it printed to a file
};

} // namespace rt
