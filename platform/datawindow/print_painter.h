#pragma once

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/propertyvalue.h"
#include "platform/datawindow/rowscontext.h"
#include "platform/datawindow/view/gridmodel.h"

#include <QHash>
#include <QPicture>

class QPainter;

namespace dw {

class DataWindow;

// Draws the pages of a page map as pictures in points from the paper's top
// left corner: the bands' texts, computed fields, columns, lines and
// rectangles, a grid's columns side by side under their headings as the grid
// view shows them. Computed fields see page() and pageCount() of the page
// being drawn.
class PagePainter
{
public:
    PagePainter(const DataWindow &dw, const PageMap &pages);

    QPicture page(long page);
    // Collects every text drawn from now on, in drawing order (nullptr stops it).
    void recordTexts(QStringList *texts) { texts_ = texts; }

private:
    // Where a grid column prints across the page, in the definition's units.
    struct Slot
    {
        int dwColumn = 0;
        int x = 0;
        int width = 0;
        QString heading;   // the header text object above it, lower case
        QString computed;  // the detail band's computed field it shows (dwColumn 0), lower case
    };

    const DataWindow &dw_;
    const PageMap &pages_;
    RowsContext context_;
    PropertyReader reader_;
    GridModel model_;
    QHash<QString, Expression> computes_;
    std::vector<Slot> slots_;
    QStringList *texts_ = nullptr;

    void drawBand(QPainter &p, const QString &band, long row, double x, double y);
    void drawObject(QPainter &p, const DwObject &o, const PropertyMap &props, long row, double x, double y);
    void drawColumn(QPainter &p, const Column &c, int number, long row, double x, double y);
    void drawCheckBox(QPainter &p, const QRectF &r, const PropertyMap &props, long row, int column);
    void drawText(QPainter &p, const QRectF &r, const PropertyMap &props, long row, const QString &text);
    QString computed(const DwObject &o, long row);
    QRectF rectOf(const PropertyMap &props, double x, double y) const;
    const Slot *slotOf(int dwColumn) const;
    const Slot *slotHeadedBy(const QString &object) const;
    const Slot *slotComputing(const DwObject &o) const;
    PropertyMap inSlot(const PropertyMap &props, const Slot &slot) const;
    bool hidden(const PropertyMap &props, long row) const;
};

} // namespace dw
