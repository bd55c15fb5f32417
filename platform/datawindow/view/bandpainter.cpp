/*
 * Draws one band for one row at a given origin and names the object at a point in it, both from
 * the same rectangles. Window units become screen pixels and are then zoomed; colours, fonts and
 * visibility are looked up for the row as it stands at that moment. Objects come from the
 * definition and are painted in its order, followed by column cells whose look comes from the grid
 * model's roles. Objects listed in skipped_ are left out of painting, hit-testing and a band's
 * height alike.
 */
#include "platform/datawindow/view/bandpainter.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/rowscontext.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/datawindow/view/picturefile.h"
#include "platform/runtime/format.h"
#include "platform/runtime/units.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QWidget>
#include <qdrawutil.h>

namespace dw {

namespace {

// A model role may hold either a brush or a plain colour, and nothing at all when the cell has no
// setting of its own.
QBrush brushOf(const QVariant &v, const QBrush &fallback)
{
    if (!v.isValid())
        return fallback;
    return v.typeId() == QMetaType::QBrush ? v.value<QBrush>() : QBrush(v.value<QColor>());
}

// Pictures by file, read once: a band repaints them for every row.
const QPixmap &picture(const QString &name)
{
    // Kept until the program ends, so a picture changed on disk still shows as first read. A file
    // that cannot be loaded is kept as a null pixmap and not tried again. The returned reference
    // is for immediate use, as a later insert may move the entries.
    static QHash<QString, QPixmap> pictures;
    const QString file = pictureFile(name);
    auto it = pictures.find(file);
    if (it == pictures.end())
        it = pictures.insert(file, QPixmap(file));
    return *it;
}

} // namespace

// A button is enabled unless its setting says 0, no or false, in any letter case; every other
// text, an empty one included, leaves it enabled.
bool isButtonEnabled(const DwObject &button)
{
    const QString enabled = button.props.value(QStringLiteral("enabled")).trimmed().toLower();
    return enabled != QLatin1String("0") && enabled != QLatin1String("no") && enabled != QLatin1String("false");
}

BandPainter::BandPainter(const DataWindow &dw, const GridModel *columns) : dw_(dw), columns_(columns)
{
    refresh();
}

// To be called after the definition or its zoom changes. The painter's zoom and the reader's must
// agree, or fonts would no longer fit the rectangles.
void BandPainter::refresh()
{
    zoom_ = screenZoom(dw_.definition());
    reader_.setZoom(zoom_);
}

// Built anew at each use, so the rows and the current row are those of this moment and nothing
// goes stale between paints.
RowsContext BandPainter::contextNow() const
{
    return RowsContext(dw_, dw_.data().rows(Buffer::Primary), dw_.getRow());
}

// Reads any two properties as a pair, one across and one down, so it serves positions, sizes and
// the ends of lines. The two directions have separate unit conversions.
QPoint BandPainter::pointOf(const PropertyMap &props, const QString &x, const QString &y) const
{
    const rt::Units u = rt::Units::forScreen();
    return QPoint(zoomed(u.xToPixels(props.intValue(x))), zoomed(u.yToPixels(props.intValue(y))));
}

QRect BandPainter::rectOf(const PropertyMap &props) const
{
    const QPoint size = pointOf(props, QStringLiteral("width"), QStringLiteral("height"));
    return QRect(pointOf(props, QStringLiteral("x"), QStringLiteral("y")), QSize(size.x(), size.y()));
}

int BandPainter::height(const QString &band) const
{
    const Band *b = dw_.definition().band(band);
    // A band the definition lacks has height 0, which the banded view takes as not shown.
    const int units = b ? b->props.intValue(QStringLiteral("height")) : 0;
    // Without the skipped objects the band ends below the last object it paints.
    int bottom = 0;
    bool skippedAny = false;
    for (const DwObject &o : dw_.definition().objects) {
        if (o.band != band)
            continue;
        if (skipped_.contains(o.name.toLower())) {
            skippedAny = true;
            continue;
        }
        bottom = std::max(bottom, o.props.intValue(QStringLiteral("y")) + o.props.intValue(QStringLiteral("height")));
    }
    // A band declared 300 high whose last painted object ends at 120 shrinks to 128 once something
    // in it is skipped. The minimum keeps it from growing beyond its declared height, and with
    // nothing skipped the declared height stands.
    const int shown = skippedAny ? std::min(units, bottom + 8) : units;
    return zoomed(rt::Units::forScreen().yToPixels(shown));
}

QColor BandPainter::background(const QString &band, long row) const
{
    const Band *b = dw_.definition().band(band);
    const RowsContext context = contextNow();
    // The colour is read for the given row, so a band may change colour from row to row.
    return b ? reader_.color(b->props, QStringLiteral("color"), context, row, Qt::white) : QColor(Qt::white);
}

bool BandPainter::isShown(const PropertyMap &props, long row) const
{
    const RowsContext context = contextNow();
    // Objects show by default; just a result of 0 hides them.
    return reader_.text(props, QStringLiteral("visible"), context, row, QStringLiteral("1")).trimmed() != QLatin1String("0");
}

QString BandPainter::textOf(const DwObject &object, long row) const
{
    if (object.type == QLatin1String("compute")) {
        QString error;
        const rt::Value v = dw_.evaluate(object.props.value(QStringLiteral("expression")), row, &error);
        // A failing expression and a null both show as blank rather than as an error in the band.
        if (!error.isEmpty() || v.isNull())
            return QString();
        const QString format = object.props.value(QStringLiteral("format"));
        return format.isEmpty() ? v.toString() : rt::DisplayFormat(format).apply(v);
    }
    const RowsContext context = contextNow();
    return reader_.text(object.props, QStringLiteral("text"), context, row);
}

void BandPainter::paint(QPainter &p, const QString &band, long row, const QPoint &origin, const QWidget *style) const
{
    p.save();
    // From here on everything is drawn in the band's own coordinates, the same ones objectAt
    // expects.
    p.translate(origin);
    for (const DwObject &o : dw_.definition().objects) {
        if (o.band == band && !skipped_.contains(o.name.toLower()) && isShown(o.props, row))
            paintObject(p, o, row, style);
    }
    // The cells are fetched from the model by row, so a band painted for no existing row gets its
    // objects alone.
    if (columns_ && row >= 1 && row <= dw_.rowCount())
        paintColumns(p, band, row, style);
    p.restore();
}

void BandPainter::paintObject(QPainter &p, const DwObject &o, long row, const QWidget *style) const
{
    const RowsContext context = contextNow();
    const QRect r = rectOf(o.props);
    const QColor ink = reader_.color(o.props, QStringLiteral("color"), context, row, Qt::black);
    if (o.type == QLatin1String("line")) {
        p.setPen(ink);
        // A line has two end points instead of a rectangle, so r plays no part here.
        p.drawLine(pointOf(o.props, QStringLiteral("x1"), QStringLiteral("y1")),
                   pointOf(o.props, QStringLiteral("x2"), QStringLiteral("y2")));
        return;
    }
    if (o.type == QLatin1String("rectangle")) {
        p.setPen(ink);
        // An outline drawn with a one-pixel pen reaches one pixel past its rectangle to the right
        // and below; the adjustment keeps it inside r.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    if (o.type == QLatin1String("button")) {
        paintButton(p, o, r, row, style);
        return;
    }
    if (o.type == QLatin1String("bitmap") || o.type == QLatin1String("picture")) {
        // A picture that cannot be loaded leaves its place empty, with the border still drawn.
        if (const QPixmap &pixmap = picture(o.props.value(QStringLiteral("filename"))); !pixmap.isNull())
            p.drawPixmap(r, pixmap);
        paintBorder(p, r, reader_.number(o.props, QStringLiteral("border"), context, row, 0), style);
        return;
    }
    // Object types not handled here are not drawn at all.
    if (o.type != QLatin1String("text") && o.type != QLatin1String("compute"))
        return;
    // Without this property the band's own colour shows through behind the text.
    if (o.props.contains(QStringLiteral("background.color")))
        p.fillRect(r, reader_.color(o.props, QStringLiteral("background.color"), context, row, Qt::white));
    p.setPen(ink);
    p.setFont(reader_.font(o.props, context, row));
    const int align = int(reader_.number(o.props, QStringLiteral("alignment"), context, row, 0));
    // A text one line high stays on its line, as a label beside a field does; a taller one wraps.
    const bool oneLine = r.height() < 2 * p.fontMetrics().height();
    const QString text = textOf(o, row);
    // Texts are recorded in painting order, blank ones included.
    if (texts_)
        texts_->append(text);
    // With a font 18 high, a box of 30 is under the limit of 36 and its text is centred on one
    // line; a box of 40 wraps its words from the top.
    p.drawText(r, int(PropertyReader::alignment(align)) | (oneLine ? int(Qt::AlignVCenter) : int(Qt::TextWordWrap)),
               text);
    paintBorder(p, r, reader_.number(o.props, QStringLiteral("border"), context, row, 0), style);
}

void BandPainter::paintButton(QPainter &p, const DwObject &button, const QRect &r, long row, const QWidget *style) const
{
    const RowsContext context = contextNow();
    const QFont font = reader_.font(button.props, context, row);
    QStyleOptionButton option;
    // Takes palette and state from the widget, so style must not be null; the lines after it then
    // set what is the button's own.
    option.initFrom(style);
    option.rect = r;
    option.text = button.props.value(QStringLiteral("text"));
    option.fontMetrics = QFontMetrics(font);
    if (!isButtonEnabled(button))
        option.state &= ~QStyle::State_Enabled;
    // Keeps the button's font from carrying over to whatever is painted next.
    p.save();
    p.setFont(font);
    style->style()->drawControl(QStyle::CE_PushButton, &option, &p, style);
    p.restore();
}

void BandPainter::paintColumns(QPainter &p, const QString &band, long row, const QWidget *style) const
{
    const auto &columns = dw_.definition().columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column &c = columns[i];
        // The loop counts columns from 0, viewColumn from 1. A negative answer means the model
        // does not show the column, so there is no cell to ask.
        const int v = columns_->viewColumn(int(i) + 1);
        if (v < 0 || c.props.value(QStringLiteral("band"), QStringLiteral("detail")).toLower() != band)
            continue;
        const QRect r = rectOf(c.props);
        const QModelIndex cell = columns_->index(int(row - 1), v);
        p.fillRect(r, brushOf(cell.data(Qt::BackgroundRole), Qt::white));
        // A cell with a check state is drawn as a box, the others as text.
        const QVariant check = cell.data(Qt::CheckStateRole);
        if (check.isValid()) {
            QStyleOptionButton box;
            box.initFrom(style);
            // The box is at most 16 pixels and is centred: in a cell 30 high it starts 7 pixels
            // down. A lower cell shrinks it to its own height.
            const int side = std::min(r.height(), 16);
            box.rect = QRect(r.left() + 2, r.top() + (r.height() - side) / 2, side, side);
            box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            style->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, style);
            // The box's label ("升序") stands to its right.
            if (const QString label = c.props.value(QStringLiteral("checkbox.text")); !label.isEmpty()) {
                p.setPen(brushOf(cell.data(Qt::ForegroundRole), Qt::black).color());
                p.setFont(cell.data(Qt::FontRole).value<QFont>());
                // Two pixels before the box and four after it: with a box of 16 the label starts
                // 22 pixels in.
                p.drawText(r.adjusted(side + 6, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
            }
        } else {
            p.setPen(brushOf(cell.data(Qt::ForegroundRole), Qt::black).color());
            p.setFont(cell.data(Qt::FontRole).value<QFont>());
            p.drawText(r.adjusted(2, 0, -2, 0), cell.data(Qt::TextAlignmentRole).toInt() | Qt::AlignVCenter,
                       cell.data(Qt::DisplayRole).toString());
        }
        const RowsContext context = contextNow();
        // Drawn last, so the cell's fill and text do not cover it.
        paintBorder(p, r, reader_.number(c.props, QStringLiteral("border"), context, row, 0), style);
    }
}

// The runtime's borders: 1 shadow box, 2 box, 3 resize, 4 underline, 5 lowered, 6 raised.
void BandPainter::paintBorder(QPainter &p, const QRect &r, long border, const QWidget *style) const
{
    // The first three kinds all come out as the same plain black box, and an unknown number draws
    // nothing.
    switch (border) {
    case 1:
    case 2:
    case 3:
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case 4:
        p.setPen(Qt::black);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    case 5:
    case 6:
        // The fourth argument asks for a sunken panel, so 5 looks lowered and 6 raised, each with
        // an edge two pixels wide.
        qDrawShadePanel(&p, r, style->palette(), border == 5, 2);
        break;
    default:
        break;
    }
}

QString BandPainter::objectAt(const QString &band, const QPoint &pos) const
{
    const auto &objects = dw_.definition().objects;
    // Searched from the end, because of two overlapping objects the later one is painted on top
    // and should answer.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (it->band == band && !skipped_.contains(it->name.toLower()) && rectOf(it->props).contains(pos))
            return it->name;
    }
    // Columns are asked when no object holds the point, under the same band and visibility
    // conditions as in paintColumns.
    if (columns_) {
        for (size_t i = 0; i < dw_.definition().columns.size(); ++i) {
            const Column &c = dw_.definition().columns[i];
            if (columns_->viewColumn(int(i) + 1) >= 0
                && c.props.value(QStringLiteral("band"), QStringLiteral("detail")).toLower() == band
                && rectOf(c.props).contains(pos))
                return c.name;
        }
    }
    // Empty when the point is on the band's bare ground; hitAt still reports the row then.
    return QString();
}

} // namespace dw
