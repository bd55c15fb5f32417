#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/definition.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace dw {

// One band in the order a data window shows its rows: each group header
// before the first row of its group (outer levels first), the detail band per
// row, each group trailer after the last row of its group (inner levels first).
// row is the row the band is drawn for: the group's first row for a header,
// its last for a trailer. newPage: the group asks to begin a new page here.
struct RowBand
{
    QString band;
    long row = 0;
    bool newPage = false;
};

// The header, detail and trailer bands of the primary buffer's rows, in order,
// whatever their heights; the screen and the printed pages both lay them out.
std::vector<RowBand> rowBands(const Definition &d, const DataSet &data);

// A data window's print settings, read from its print.* properties, with every
// length in points (1/72 inch).
struct PageSetup
{
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;
    double scale = 1.0;        // print.scale as a factor
    int columns = 1;           // newspaper columns side by side
    double columnWidth = 0;    // 0: the printable width shared out evenly
    double unitX = 1.0;        // points per horizontal unit of the definition
    double unitY = 1.0;        // points per vertical unit of the definition

    static PageSetup of(const Definition &d);
    // The runtime's paper codes (9 = A4, 8 = A3, 1 = Letter …); 0 and codes not
    // known here give the printer's default paper, A4.
    static QPageSize paperOf(int code);
    // The paper's size turned to the orientation.
    QSizeF paperPoints() const;
    // Printable width and height in the definition's units, before the scale is applied.
    double contentWidth() const;
    double contentHeight() const;
};

// One band as it prints: the band, the row it is printed for (0 for a band of no
// row) and its top in the definition's vertical units, from the top of its area.
struct PrintedBand
{
    QString band;
    long row = 0;
    int top = 0;
    int height = 0;
};

struct PrintedPage
{
    long firstRow = 0;   // 0 when the page holds no detail row
    long lastRow = 0;
    // The bands between header and footer, one list per newspaper column.
    std::vector<std::vector<PrintedBand>> columns;
};

// The pages a data window prints on: the header at the top and the footer at
// the bottom of every page, between them the detail rows with their group
// headers and trailers flowing down the newspaper columns, and the summary
// after the last row.
struct PageMap
{
    PageSetup setup;
    int headerHeight = 0;
    int footerHeight = 0;
    std::vector<PrintedPage> pages;
    std::vector<long> pageOfRow;   // by row - 1 of the primary buffer

    long pageCount() const { return long(pages.size()); }
    long page(long row) const;
    // The rows printed on a page (1-based); an empty range when there are none.
    std::pair<long, long> rowsOf(long page) const;

    static PageMap of(const Definition &d, const DataSet &data);
};

} // namespace dw
