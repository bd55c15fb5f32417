#pragma once

#include "platform/datawindow/view/pointerhit.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class QAbstractScrollArea;
class QTableView;

namespace dw {

class BandedArea;
class BandWidget;
class DataWindow;
class GridModel;

// The picture of a data window on a window: its header band, the rows (as a
// grid with the column headings, or for a tabular or freeform object as its
// detail band repeated), then its summary and footer bands. The view only
// shows; the control that owns it decides what clicks and keys do.
class DataWindowView : public QWidget
{
    Q_OBJECT
public:
    explicit DataWindowView(const DataWindow &dw, QWidget *parent = nullptr);
    ~DataWindowView() override;

    // The object, its properties or its rows changed.
    void refresh();
    void itemChanged(long row, int column);
    // Shows the current row (indicator, scrolled into view).
    void currentRowChanged(long row);
    // Repaints the rows' highlight; the view stays where it is.
    void selectionChanged();
    void setRedraw(bool on);

    // The edit over an item (nullptr for none), placed over its cell as the
    // grid scrolls and its columns resize. A grid that has the focus gives it
    // to the edit, and focus given to the grid later goes to the edit.
    void setEditor(QWidget *editor, long row, int dwColumn);
    QWidget *editor() const { return editor_; }
    // Where a cell is, in the view's coordinates (empty when not shown).
    QRect cellRect(long row, int dwColumn) const;

    PointerHit hitAt(const QPoint &viewPos) const;
    // Whether the point is on a border between column headings, where a drag
    // widens or narrows the column to its left.
    bool isOnColumnBorder(const QPoint &viewPos) const;
    QTableView *table() const { return table_; }
    BandedArea *banded() const { return banded_; }
    // The one of the two that shows the rows of this object.
    QAbstractScrollArea *rows() const;
    bool isGrid() const;
    int rowsPerPage() const;
    GridModel *model() const { return model_.get(); }

signals:
    // The user dragged a column to a new width (window units at actual size),
    // told once the drag has ended, from the event loop.
    void columnResized(const QString &object, int widthUnits);

private:
    const DataWindow &dw_;
    std::unique_ptr<GridModel> model_;
    BandWidget *header_ = nullptr;
    QTableView *table_ = nullptr;
    BandedArea *banded_ = nullptr;
    BandWidget *summary_ = nullptr;
    BandWidget *footer_ = nullptr;
    bool redraw_ = true;
    bool pending_ = false;
    bool scrollPending_ = false;     // the current row changed while redraw was off
    bool applyingWidths_ = false;
    bool resizing_ = false;          // a heading border is being dragged
    QSet<int> resized_;              // view columns the drag has resized
    QPointer<QWidget> editor_;
    long editorRow_ = 0;
    int editorColumn_ = 0;

    void applyColumnWidths();
    void showCurrentRow(long row, bool scroll);
    void scrollToRow(long row);
    void sectionResized(int viewColumn);
    void reportResizedLater();
    void reportResized();
    void placeEditor();
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSet<QString> headingNames() const;
};

} // namespace dw
