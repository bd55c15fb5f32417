#pragma once

#include <QList>
#include <QPicture>
#include <QSizeF>

namespace dw {

class DataWindow;

// The page a graph data window prints on, as printPages() gives pages: its
// graph across the printable area within the margins, laid out as it shows
// at drawnSize (empty: four by three) and kept in that shape. Empty when
// the data window object has no graph.
QList<QPicture> graphPages(const DataWindow &dw, const QSizeF &drawnSize = {});

} // namespace dw
