#pragma once

#include <QHeaderView>

namespace dw {

// The column headings of a grid, each drawn as its heading object is: its
// background colour filled edge to edge with a grid line at its right and
// bottom, its text in its own font, colour and alignment. A heading without
// a background colour of its own is drawn as the style draws headings.
// Dragging a border between two headings resizes the column to its left.
class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace dw
