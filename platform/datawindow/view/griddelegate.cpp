/*
 * Paints a cell from the roles the model returns for its index, and answers hover events with the
 * text of a cell that is cut. A cell with a check state gets only its box; any other gets one line
 * of text over its background. paint() and isCut() choose the font the same way and share
 * textRect(), so the tooltip is decided on the room the text was drawn in. No state is kept
 * between calls.
 */
#include "platform/datawindow/view/griddelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace dw {

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A selected row gives its background as a brush from the palette, other rows as a plain
    // colour.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(option.rect, background.typeId() == QMetaType::QBrush ? background.value<QBrush>()
                                                                                  : QBrush(background.value<QColor>()));
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid()) {
        QStyleOptionViewItem box(option);
        // Without this feature flag the style reserves no room for a box and the rectangle asked
        // for below would be empty.
        box.features |= QStyleOptionViewItem::HasCheckIndicator;
        box.checkState = Qt::CheckState(check.toInt());
        // The primitive is drawn by these state flags, not by checkState, so both are set.
        box.state |= box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, option.widget);
        box.rect.moveCenter(QPoint(box.rect.center().x(), option.rect.center().y()));
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant ink = index.data(Qt::ForegroundRole);
    painter->setPen(!ink.isValid() ? option.palette.color(QPalette::Text)
                    : ink.typeId() == QMetaType::QBrush ? ink.value<QBrush>().color()
                                                        : ink.value<QColor>());
    const QVariant font = index.data(Qt::FontRole);
    painter->setFont(font.isValid() ? font.value<QFont>() : option.font);
    int alignment = index.data(Qt::TextAlignmentRole).toInt();
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    // drawText() clips to the rectangle, which is what cuts a long text at the cell's edge.
    painter->drawText(textRect(option), alignment | Qt::TextSingleLine, text);
}

// The margin is taken off both sides: with a focus margin of 2, a cell 100 wide leaves 94 for its
// text.
QRect GridDelegate::textRect(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

bool GridDelegate::isCut(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.data(Qt::CheckStateRole).isValid())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : option.font);
    // A text that fits exactly is not cut.
    return metrics.horizontalAdvance(text) > textRect(option).width();
}

bool GridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (isCut(option, index))
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}

} // namespace dw
