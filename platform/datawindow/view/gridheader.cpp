/*
 * Draws column headings from the roles the model's headerData() returns, asked for afresh at each
 * paint so that nothing here can go stale. A valid background role decides between this drawing
 * and the style's own.
 */
#include "platform/datawindow/view/gridheader.h"

#include <QPainter>

namespace dw {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Headings keep the model's order, so a column's place on screen and its number in the model
    // stay the same.
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QVariant fill = model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    if (!fill.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The same painter goes on to draw the other headings, so its pen and font are put back at the
    // end.
    painter->save();
    painter->fillRect(rect, fill.value<QColor>());
    // The grid's lines go on between the headings as between the cells.
    painter->setPen(palette().color(QPalette::Mid));
    // Drawn after the fill, which would otherwise cover the lines.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    if (font.isValid())
        painter->setFont(font.value<QFont>());
    const QVariant ink = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->setPen(ink.isValid() ? ink.value<QColor>() : palette().color(QPalette::ButtonText));
    const int alignment = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt();
    painter->drawText(rect.adjusted(2, 0, -2, 0), alignment | Qt::AlignVCenter | Qt::TextWordWrap,
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace dw
