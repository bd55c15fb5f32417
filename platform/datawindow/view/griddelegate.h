#pragma once

#include <QStyledItemDelegate>

namespace dw {

// Draws a grid cell straight from the model's roles: background, then the
// check box or the text on one line. A page of a year's registrations is
// forty columns by forty rows of cells; the style's general item drawing
// (icons, eliding, focus frames) costs more than the cells need.
//
// A text wider than its cell is cut at the cell's edge; its whole text shows
// as the cell's tooltip, so two numbers that differ only in their last
// digits never look alike.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the cell's text is wider than the room the cell gives it.
    static bool isCut(const QStyleOptionViewItem &option, const QModelIndex &index);

private:
    // Where the text goes inside the cell.
    static QRect textRect(const QStyleOptionViewItem &option);
};

} // namespace dw
