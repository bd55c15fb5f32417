/*
 * Supplies toolbar icons and registers toolbarPicture as the runtime's lookup during static
 * initialisation. programIcon does the file search and the caching, and calls the lambda only for
 * a name that has neither a file nor an icon drawn earlier. The lambda picks a drawing by base
 * name and paintedIcon runs it at each size, so the helpers all work in coordinates of a 32 by 32
 * grid. Helpers paint over one another, so the order of their calls decides what lies on top.
 */
#include "platform/host/controls/toolbarpictures.h"

#include "platform/host/controls/hosticons.h"
#include "platform/runtime/menu.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace host {

namespace {

// The look-up reads the program folder as each picture is asked for, so it
// may be installed before the folder is known.
[[maybe_unused]] const bool lookupInstalled = (rt::setToolbarPictureLookup(&toolbarPicture), true);

using Drawing = std::function<void(QPainter &)>;

const QColor kInk(60, 60, 70);
const QColor kPaper(252, 252, 248);
const QColor kBlue(45, 105, 180);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 45, 45);

// Widths are in grid units and scale with the icon: 1.5 becomes 0.75 pixels at size 16 and 3
// pixels at size 64.
QPen ink(qreal width = 2) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void page(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setPen(ink(1.5));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // These two lines meet at (20, 9) and, with the slanted edge of the sheet, form the folded
    // corner.
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void badge(QPainter &p, const QColor &colour, bool cross)
{
    p.setPen(QPen(colour.darker(130), 1.5));
    p.setBrush(colour);
    // The circle runs from 15 to 30, so its centre is 22.5, and the strokes of both signs are
    // centred there too. It covers the lower right of the picture, so page or window has to be
    // drawn before it.
    p.drawEllipse(QRectF(15, 15, 15, 15));
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        p.drawLine(QPointF(19, 19), QPointF(26, 26));
        p.drawLine(QPointF(26, 19), QPointF(19, 26));
    } else {
        p.drawLine(QPointF(22.5, 18.5), QPointF(22.5, 26.5));
        p.drawLine(QPointF(18.5, 22.5), QPointF(26.5, 22.5));
    }
}

void window(QPainter &p)
{
    p.setPen(ink(1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 5, 24, 20));
    p.setBrush(kBlue);
    // Drawn over the top 5 units of the frame as its title bar.
    p.drawRect(QRectF(3, 5, 24, 5));
}

// A button with its picture, and the label lines where the mode puts them.
void button(QPainter &p, QRectF picture, const QList<QLineF> &label)
{
    p.setPen(QPen(kInk.lighter(180), 1.2));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(picture);
    p.setPen(ink(2));
    // An empty list, as for "tbs_notext", leaves the picture alone. The caller keeps the lines
    // clear of the picture: for "tbs_bottomtext" it ends at 17 and the lines lie at 21 and 25.
    for (const QLineF &line : label)
        p.drawLine(line);
}

void tag(QPainter &p)
{
    QPainterPath shape;
    shape.moveTo(4, 10);
    shape.lineTo(18, 10);
    shape.lineTo(28, 16);
    shape.lineTo(18, 22);
    shape.lineTo(4, 22);
    shape.closeSubpath();
    p.setPen(ink(1.5));
    p.setBrush(QColor(245, 200, 60));
    p.drawPath(shape);
    p.setBrush(kPaper);
    // The hole is centred at (21, 16), level with the tip at (28, 16).
    p.drawEllipse(QRectF(19, 14, 4, 4));
    p.drawLine(QPointF(7, 16), QPointF(14, 16));
}

void disk(QPainter &p)
{
    p.setPen(ink(1.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void greyed(QPainter &p)
{
    p.setPen(ink(1.5));
    p.setBrush(QColor(230, 120, 40));
    // drawPie counts in sixteenths of a degree, counterclockwise from three o'clock: starting at
    // 90 and spanning 180 fills the left half, and the second pie, from 270, fills the right.
    p.drawPie(QRectF(4, 4, 24, 24), 90 * 16, 180 * 16);
    p.setBrush(QColor(160, 160, 160));
    p.drawPie(QRectF(4, 4, 24, 24), 270 * 16, 180 * 16);
}

void exitDoor(QPainter &p)
{
    p.setPen(ink(1.5));
    p.setBrush(QColor(170, 110, 60));
    p.drawRect(QRectF(5, 3, 14, 26));
    p.setBrush(kInk);
    p.drawEllipse(QRectF(15, 15, 2, 2));
    p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft starts inside the door, whose right edge is at 19, and ends at (29, 16), where
    // both strokes of the arrowhead meet it.
    p.drawLine(QPointF(16, 16), QPointF(29, 16));
    p.drawLine(QPointF(24, 11), QPointF(29, 16));
    p.drawLine(QPointF(24, 21), QPointF(29, 16));
}

// The frame menu's buttons, by the base name of their picture file.
const QHash<QString, Drawing> &drawings()
{
    // Keys are lower case to match the lowered base name that toolbarPicture looks up.
    static const QHash<QString, Drawing> table{
        {QStringLiteral("tbs_add"), [](QPainter &p) { page(p); badge(p, kGreen, false); }},
        {QStringLiteral("tbs_del"), [](QPainter &p) { window(p); badge(p, kRed, true); }},
        {QStringLiteral("tbs_about"), tag},
        {QStringLiteral("tbs_notext"), [](QPainter &p) { button(p, QRectF(9, 9, 14, 14), {}); }},
        {QStringLiteral("tbs_bottomtext"),
         [](QPainter &p) { button(p, QRectF(10, 5, 12, 12), {QLineF(8, 21, 24, 21), QLineF(10, 25, 22, 25)}); }},
        {QStringLiteral("tbs_righttext"),
         [](QPainter &p) { button(p, QRectF(5, 10, 12, 12), {QLineF(20, 13, 27, 13), QLineF(20, 19, 26, 19)}); }},
        {QStringLiteral("tbs_save"), disk},
        {QStringLiteral("tbs_gray"), greyed},
        {QStringLiteral("tbs_close"), exitDoor},
    };
    return table;
}

} // namespace

QIcon toolbarPicture(const QString &file)
{
    return programIcon(file, QStringLiteral("pic\\bmp\\"), [](const QString &baseName) {
        // For an unlisted name, systemIcon gets the base name without its extension:
        // "pic\bmp\foo.bmp" asks for "foo", which ends as a coloured square with an F unless a
        // file of exactly that name exists. The result is then also kept under the pic\bmp key.
        const auto drawing = drawings().constFind(baseName.toLower());
        // A picture the frame menu does not name still gets a face of its own.
        return drawing != drawings().constEnd() ? paintedIcon(*drawing) : systemIcon(baseName);
    });
}

} // namespace host
