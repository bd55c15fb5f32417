/*
 * Draws single pages of a page map into pictures. page() sets up margins, scale and clipping, then
 * draws header, flowing bands and footer through drawBand, which hands each item to drawObject or
 * drawColumn. Positions stay in the definition's units until they are multiplied into points just
 * before drawing. For a grid, the constructor works out one slot per visible column, and these
 * slots replace the x and width that columns, headings and computed fields carry themselves.
 * Expressions are evaluated against a shared context that must know the current page first.
 */
#include "platform/datawindow/print_painter.h"

#include "platform/datawindow/datawindow.h"
#include "platform/runtime/format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace dw {

namespace {

const QColor kGridLine(192, 192, 192);

bool isGrid(const Definition &d) { return d.processing == Processing::Grid; }

// A column that names no band belongs to the detail band.
QString bandOf(const Column &c) { return c.props.value(QStringLiteral("band"), QStringLiteral("detail")); }

} // namespace

// The slots are filled only here, so column widths or an order changed later need a new painter.
PagePainter::PagePainter(const DataWindow &dw, const PageMap &pages)
    : dw_(dw), pages_(pages), context_(dw, dw.data().rows(Buffer::Primary), dw.getRow()), model_(dw)
{
    if (!isGrid(dw.definition()))
        return;
    // A grid prints its visible columns in the order and widths it shows them,
    // side by side from the first one's left edge.
    // A computed field of the detail band is a column of its own (number 0),
    // placed by its object.
    const Definition &d = dw.definition();
    // -1 means no start is known yet. The first column's own x sets it and widths advance it: x 10
    // with widths 100 and 50 gives slots at 10 and 110.
    int x = -1;
    for (int v = 0; v < model_.columnCount(); ++v) {
        const int c = model_.dwColumn(v);
        const QString computed = c == 0 ? model_.objectName(v).toLower() : QString();
        if (x < 0) {
            const DwObject *o = c == 0 ? d.object(computed) : nullptr;
            // Column numbers start at 1, hence c - 1. The branch that makes an empty map turns the
            // whole expression into a temporary copy, whose life the reference extends.
            const PropertyMap &props = c > 0 ? d.columns[size_t(c - 1)].props : o ? o->props : PropertyMap();
            x = props.intValue(QStringLiteral("x"));
        }
        const int width = model_.widthUnits(v);
        slots_.push_back(Slot{c, x, width, model_.headingObject(v).toLower(), computed});
        x += width;
    }
}

// The page number must lie within 1..pageCount; it is not checked here.
QPicture PagePainter::page(long page)
{
    QPicture picture;
    QPainter p(&picture);
    // Has to precede all drawing, since visibility and computed fields are evaluated through this
    // context.
    context_.setPages(&pages_, page);
    const PageSetup &s = pages_.setup;
    // The margins are moved in before scaling, so they keep their size in points; the other way
    // round, a scale of 0.5 would halve them. The content size is already divided by the scale, so
    // the clip below covers just the printable area.
    p.translate(s.margins.left(), s.margins.top());
    p.scale(s.scale, s.scale);
    p.setClipRect(QRectF(0, 0, s.contentWidth() * s.unitX, s.contentHeight() * s.unitY));

    const PrintedPage &printed = pages_.pages[size_t(page - 1)];
    // Header, footer and summary texts are those of the page's first row.
    const long row = printed.firstRow > 0 ? printed.firstRow : std::max(1L, dw_.rowCount());
    drawBand(p, QStringLiteral("header"), row, 0, 0);
    // A set width is held in points and goes back to units here. Otherwise the width is shared:
    // 3000 units in 3 columns start at 0, 1000 and 2000.
    const double columnWidth = s.columnWidth > 0 ? s.columnWidth / s.unitX : s.contentWidth() / s.columns;
    for (size_t c = 0; c < printed.columns.size(); ++c) {
        // The summary carries the row count as its row, so it is drawn for the last row. With no
        // rows that is 0, and the fallback row is used.
        for (const PrintedBand &b : printed.columns[c])
            drawBand(p, b.band, b.row > 0 ? b.row : row, double(c) * columnWidth, pages_.headerHeight + b.top);
    }
    // The footer sits at the bottom of the content area however little the bands above it fill.
    drawBand(p, QStringLiteral("footer"), row, 0, s.contentHeight() - pages_.footerHeight);
    p.end();
    return picture;
}

// x and y are the band's origin in the definition's units; the sum is converted to points once, at
// the end.
QRectF PagePainter::rectOf(const PropertyMap &props, double x, double y) const
{
    const PageSetup &s = pages_.setup;
    return QRectF((x + props.intValue(QStringLiteral("x"))) * s.unitX, (y + props.intValue(QStringLiteral("y"))) * s.unitY,
                  props.intValue(QStringLiteral("width")) * s.unitX, props.intValue(QStringLiteral("height")) * s.unitY);
}

// Computed slots all have number 0, so that number must never match. Null means the grid does not
// show the column.
const PagePainter::Slot *PagePainter::slotOf(int dwColumn) const
{
    for (const Slot &s : slots_) {
        if (s.dwColumn == dwColumn && dwColumn > 0)
            return &s;
    }
    return nullptr;
}

const PagePainter::Slot *PagePainter::slotComputing(const DwObject &o) const
{
    if (o.type != QLatin1String("compute"))
        return nullptr;
    const QString name = o.name.toLower();
    for (const Slot &s : slots_) {
        if (s.dwColumn == 0 && s.computed == name)
            return &s;
    }
    return nullptr;
}

// Works on a copy, leaving the definition's own properties as they are.
PropertyMap PagePainter::inSlot(const PropertyMap &props, const Slot &slot) const
{
    PropertyMap placed = props;
    placed.set(QStringLiteral("x"), QString::number(slot.x));
    placed.set(QStringLiteral("width"), QString::number(slot.width));
    // A grid's cell fills its row where the column gives no height of its own.
    if (placed.intValue(QStringLiteral("height")) <= 0) {
        const Band *detail = dw_.definition().band(QStringLiteral("detail"));
        placed.set(QStringLiteral("y"), QStringLiteral("0"));
        placed.set(QStringLiteral("height"), QString::number(detail ? detail->props.intValue(QStringLiteral("height")) : 0));
    }
    return placed;
}

const PagePainter::Slot *PagePainter::slotHeadedBy(const QString &object) const
{
    const QString name = object.toLower();
    for (const Slot &s : slots_) {
        // The empty check keeps an object without a name from matching a slot without a heading.
        if (!s.heading.isEmpty() && s.heading == name)
            return &s;
    }
    return nullptr;
}

// Only a value of exactly 0 after trimming hides an item; a missing property counts as 1.
bool PagePainter::hidden(const PropertyMap &props, long row) const
{
    return reader_.text(props, QStringLiteral("visible"), context_, row, QStringLiteral("1")).trimmed() == QLatin1String("0");
}

// Objects are drawn in definition order and columns after them, so where they overlap the columns
// lie on top.
void PagePainter::drawBand(QPainter &p, const QString &band, long row, double x, double y)
{
    const Definition &d = dw_.definition();
    for (const DwObject &o : d.objects) {
        if (o.band.compare(band, Qt::CaseInsensitive) != 0 || hidden(o.props, row))
            continue;
        // A grid's heading moves with the column it heads.
        if (const Slot *slot = isGrid(d) ? slotHeadedBy(o.name) : nullptr) {
            // Only x and width come from the slot; the heading keeps its own y and height.
            PropertyMap props = o.props;
            props.set(QStringLiteral("x"), QString::number(slot->x));
            props.set(QStringLiteral("width"), QString::number(slot->width));
            drawObject(p, o, props, row, x, y);
            // The frame is drawn last, otherwise the text's background fill would cover it.
            p.setPen(QPen(kGridLine, 0.5));
            p.drawRect(rectOf(props, x, y));
            continue;
        }
        // So does a computed field shown as a column of the grid.
        if (const Slot *slot = isGrid(d) ? slotComputing(o) : nullptr) {
            const PropertyMap props = inSlot(o.props, *slot);
            drawObject(p, o, props, row, x, y);
            p.setPen(QPen(kGridLine, 0.5));
            p.drawRect(rectOf(props, x, y));
            continue;
        }
        drawObject(p, o, o.props, row, x, y);
    }
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const Column &c = d.columns[i];
        if (bandOf(c).compare(band, Qt::CaseInsensitive) == 0)
            drawColumn(p, c, int(i) + 1, row, x, y);
    }
}

// o supplies the type and expression, props the placement and look; in a grid the two differ.
// Types other than the four handled draw nothing.
void PagePainter::drawObject(QPainter &p, const DwObject &o, const PropertyMap &props, long row, double x, double y)
{
    const PageSetup &s = pages_.setup;
    const QColor ink = reader_.color(props, QStringLiteral("color"), context_, row, Qt::black);
    if (o.type == QLatin1String("line")) {
        p.setPen(QPen(ink, 0.5));
        // A line is placed by its two end points, not by x, y, width and height, so rectOf does
        // not apply.
        p.drawLine(QPointF((x + props.intValue(QStringLiteral("x1"))) * s.unitX, (y + props.intValue(QStringLiteral("y1"))) * s.unitY),
                   QPointF((x + props.intValue(QStringLiteral("x2"))) * s.unitX, (y + props.intValue(QStringLiteral("y2"))) * s.unitY));
        return;
    }
    const QRectF r = rectOf(props, x, y);
    if (o.type == QLatin1String("rectangle")) {
        p.setPen(QPen(ink, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    if (o.type == QLatin1String("text"))
        drawText(p, r, props, row, reader_.text(props, QStringLiteral("text"), context_, row));
    else if (o.type == QLatin1String("compute"))
        drawText(p, r, props, row, computed(o, row));
}

void PagePainter::drawColumn(QPainter &p, const Column &c, int number, long row, double x, double y)
{
    // Without rows, bands are still drawn for row 1: their texts print, but there is no item to
    // read for a column.
    if (row < 1 || row > dw_.rowCount())
        return;
    PropertyMap props = c.props;
    if (isGrid(dw_.definition())) {
        // In a grid the slot list alone decides whether a column shows; the visible property is
        // consulted only outside grids.
        const Slot *slot = slotOf(number);
        if (!slot)
            return;   // hidden
        props = inSlot(props, *slot);
    } else if (hidden(props, row)) {
        return;
    }
    const QRectF r = rectOf(props, x, y);
    if (props.value(QStringLiteral("edit.style")).toLower() == QLatin1String("checkbox")) {
        drawCheckBox(p, r, props, row, number);
    } else {
        drawText(p, r, props, row, model_.displayText(row, number));
    }
    if (isGrid(dw_.definition())) {
        p.setPen(QPen(kGridLine, 0.5));
        p.drawRect(r);
    }
}

void PagePainter::drawCheckBox(QPainter &p, const QRectF &r, const PropertyMap &props, long row, int column)
{
    if (props.contains(QStringLiteral("background.color")))
        p.fillRect(r, reader_.color(props, QStringLiteral("background.color"), context_, row, Qt::white));
    // A box of the text's height in the middle of the cell, ticked for the "on" value.
    const double side = std::min(r.height() * 0.6, 9.0);
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.save();
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    const rt::Value v = dw_.getItem(row, column);
    // Compared as text, so the item must read exactly like the "on" value; a null item stays
    // unticked.
    if (!v.isNull() && v.toString() == props.value(QStringLiteral("checkbox.on"), QStringLiteral("1"))) {
        p.drawLine(QPointF(box.left() + side * 0.2, box.center().y()), QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2));
        p.drawLine(QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2), QPointF(box.right() - side * 0.15, box.top() + side * 0.2));
    }
    p.restore();
}

void PagePainter::drawText(QPainter &p, const QRectF &r, const PropertyMap &props, long row, const QString &text)
{
    // The fill comes before the empty check, so an empty cell still shows its background.
    if (props.contains(QStringLiteral("background.color")))
        p.fillRect(r, reader_.color(props, QStringLiteral("background.color"), context_, row, Qt::white));
    if (text.isEmpty())
        return;
    if (texts_)
        texts_->append(text);
    // Texts go into the picture as outlines: a picture's fonts are sized anew
    // for the resolution of whatever plays it, and would no longer match the
    // points the rest of the page is scaled from. A pixel is a point here.
    QFont font = reader_.font(props, context_, row);
    // Qt rejects a pixel size of 0 or less, hence the minimum of 1.
    font.setPixelSize(std::max(1, qRound(font.pointSizeF())));
    const QFontMetricsF metrics(font);
    const Qt::Alignment align = PropertyReader::alignment(reader_.number(props, QStringLiteral("alignment"), context_, row, 0));
    // A text of several lines ("急\r\n诊") stands as one block in the middle.
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    const double top = r.center().y() - lines.size() * metrics.height() / 2;
    QPainterPath path;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(lines[i]);
        double x = r.left();
        if (align & Qt::AlignRight)
            x = r.right() - width;
        else if (align & Qt::AlignHCenter)
            x = r.center().x() - width / 2;
        // addText expects the baseline, so the ascent is added to the line's top.
        path.addText(QPointF(x, top + i * metrics.height() + metrics.ascent()), font, lines[i]);
    }
    p.save();
    // Intersecting keeps the page's own clip in force; replacing it would let a cell that crosses
    // the margin print there.
    p.setClipRect(r, Qt::IntersectClip);
    p.fillPath(path, reader_.color(props, QStringLiteral("color"), context_, row, Qt::black));
    p.restore();
}

// Parsed expressions are kept by their text, so objects with equal expressions share one, and a
// failed parse is not repeated for each row. Invalid expressions, evaluation errors and null
// results print as nothing.
QString PagePainter::computed(const DwObject &o, long row)
{
    const QString text = o.props.value(QStringLiteral("expression"));
    auto it = computes_.find(text);
    if (it == computes_.end()) {
        QString error;
        it = computes_.insert(text, Expression::parse(text, error));
    }
    if (!it->isValid())
        return QString();
    QString error;
    const rt::Value v = it->evaluate(context_, row, error);
    if (!error.isEmpty() || v.isNull())
        return QString();
    // Printed as shown: a share of "0.00%" prints as a percentage, not its fraction.
    const QString format = o.props.value(QStringLiteral("format"));
    return format.isEmpty() ? v.toString() : rt::DisplayFormat(format).apply(v);
}

} // namespace dw
