/*
 * Stacks the header band, the rows, the summary and the footer, and keeps them in step with a data
 * window. Both row views, a table and a banded area, exist throughout; isGrid() decides which one
 * refresh() shows and the other methods ask. While redraw is off, change notices only leave flags,
 * which setRedraw(true) turns into a single refresh(). The edit given to setEditor() floats over
 * its cell, and scrolling, resizing and refreshing lead back to placeEditor(). Widths dragged in
 * the heading gather in a set and go out as columnResized after the mouse event.
 */
#include "platform/datawindow/view/datawindowview.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/view/bandedarea.h"
#include "platform/datawindow/view/bandwidget.h"
#include "platform/datawindow/view/griddelegate.h"
#include "platform/datawindow/view/gridheader.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/runtime/units.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace dw {

DataWindowView::DataWindowView(const DataWindow &dw, QWidget *parent)
    : QWidget(parent), dw_(dw), model_(std::make_unique<GridModel>(dw))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = new BandWidget(dw, QStringLiteral("header"), this);
    table_ = new QTableView(this);
    banded_ = new BandedArea(dw, *model_, this);
    summary_ = new BandWidget(dw, QStringLiteral("summary"), this);
    footer_ = new BandWidget(dw, QStringLiteral("footer"), this);
    layout->addWidget(header_);
    layout->addWidget(table_, 1);
    // Both row views have stretch 1, but only one is visible at a time, so it gets all the height
    // the bands leave.
    layout->addWidget(banded_, 1);
    layout->addWidget(summary_);
    layout->addWidget(footer_);

    // Set before the connections and the event filter below, which attach to whatever horizontal
    // header the table has at that moment.
    table_->setHorizontalHeader(new GridHeader(table_));
    table_->setModel(model_.get());
    table_->setItemDelegate(new GridDelegate(table_));
    // Selection and the current row belong to the data window, not to Qt;
    // so does scrolling: Qt's own current cell must never pull the rows away
    // from under the pointer.
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setAutoScroll(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->verticalHeader()->setMinimumWidth(16);
    // The edit follows its cell.
    const auto follow = [this] { placeEditor(); };
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int viewColumn) { sectionResized(viewColumn); });
    connect(banded_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(banded_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->viewport()->installEventFilter(this);
    banded_->viewport()->installEventFilter(this);
    // Comes last, because it uses every child widget made above.
    refresh();
}

bool DataWindowView::isGrid() const
{
    const Processing p = dw_.definition().processing;
    return p != Processing::Tabular && p != Processing::Freeform;
}

QAbstractScrollArea *DataWindowView::rows() const
{
    // The cast gives both branches of the conditional a common type.
    return isGrid() ? static_cast<QAbstractScrollArea *>(table_) : banded_;
}

int DataWindowView::rowsPerPage() const
{
    const int row = isGrid() ? table_->verticalHeader()->defaultSectionSize() : banded_->rowHeight();
    // Counts whole rows only: a viewport of 300 pixels with rows of 18 gives 16. The inner max
    // keeps a row height of 0 from dividing by zero, the outer one answers 1 even when no row
    // fits.
    return std::max(1, rows()->viewport()->height() / std::max(1, row));
}

DataWindowView::~DataWindowView() = default;

QSet<QString> DataWindowView::headingNames() const
{
    QSet<QString> names;
    for (int v = 0; v < model_->columnCount(); ++v) {
        // Names go in as lower case, so spellings that differ only in case make one entry; a
        // column without a heading object adds none.
        if (const QString name = model_->headingObject(v); !name.isEmpty())
            names.insert(name.toLower());
    }
    return names;
}

void DataWindowView::applyColumnWidths()
{
    const rt::Units u = rt::Units::forScreen();
    const int zoom = screenZoom(dw_.definition());
    // Setting a width fires sectionResized just as a drag does; the flag keeps these widths from
    // being reported as the user's.
    applyingWidths_ = true;
    // The minimum grows with the zoom too: at 150 a column that converts to 100 pixels becomes 150
    // wide, and none gets narrower than 36.
    for (int v = 0; v < model_->columnCount(); ++v)
        table_->setColumnWidth(v, std::max(24 * zoom / 100, u.xToPixels(model_->widthUnits(v)) * zoom / 100));
    applyingWidths_ = false;
    const Band *detail = dw_.definition().band(QStringLiteral("detail"));
    // Without a detail band, or without a height in it, a row counts as 72 units high.
    const int rowUnits = detail ? detail->props.intValue(QStringLiteral("height"), 72) : 72;
    table_->verticalHeader()->setDefaultSectionSize(std::max(16 * zoom / 100, u.yToPixels(rowUnits) * zoom / 100));
    // Starts from the application's font each time, so that repeated refreshes don't multiply the
    // zoom: 10 points at 150 is 15 after any number of calls.
    QFont headings = QApplication::font();
    headings.setPointSizeF(headings.pointSizeF() * zoom / 100.0);
    table_->horizontalHeader()->setFont(headings);
    table_->verticalHeader()->setFont(headings);
}

void DataWindowView::refresh()
{
    if (!redraw_) {
        pending_ = true;
        return;
    }
    // The model goes first, since the heading names and column widths below are read from it.
    model_->refresh();
    table_->setVisible(isGrid());
    banded_->setVisible(!isGrid());
    banded_->refresh();
    setFocusProxy(editor_ ? editor_.data() : rows());
    // A grid draws the headings over its columns; the other layouts draw the whole header band.
    header_->setSkipped(isGrid() ? headingNames() : QSet<QString>());
    header_->refresh();
    summary_->refresh();
    footer_->refresh();
    applyColumnWidths();
    // The rows keep their place unless the current row moved meanwhile.
    showCurrentRow(dw_.getRow(), scrollPending_);
    scrollPending_ = false;
    // After the widths and the scrolling, as both move the cell the edit lies over.
    placeEditor();
}

void DataWindowView::itemChanged(long row, int column)
{
    if (redraw_) {
        model_->itemChanged(row, column);
        banded_->viewport()->update();
    } else
        pending_ = true;
}

void DataWindowView::currentRowChanged(long row)
{
    if (!redraw_) {
        pending_ = true;
        // Only the fact that the row moved is kept: the later refresh() asks the data window for
        // its row, so after several moves just the last one is scrolled to.
        scrollPending_ = true;
        return;
    }
    showCurrentRow(row, true);
}

void DataWindowView::selectionChanged()
{
    if (!redraw_) {
        pending_ = true;
        return;
    }
    model_->selectionChanged();
    banded_->viewport()->update();
}

// Repaints the three bands as well, because they draw their objects for the current row. A row
// below 1 (none is current) is passed to the model but never scrolled to.
void DataWindowView::showCurrentRow(long row, bool scroll)
{
    model_->currentRowChanged(row);
    if (scroll && row >= 1)
        scrollToRow(row);
    banded_->viewport()->update();
    table_->verticalHeader()->viewport()->update();
    header_->update();
    summary_->update();
    footer_->update();
}

void DataWindowView::scrollToRow(long row)
{
    if (!isGrid()) {
        banded_->scrollToRow(row);
        return;
    }
    // Up or down only: the columns the user scrolled to stay in sight.
    QScrollBar *across = table_->horizontalScrollBar();
    // The cell scrolled to is in column 0, which could pull the table to its left end; the old
    // position is put back afterwards.
    const int left = across->value();
    table_->scrollTo(model_->index(int(row - 1), 0));
    across->setValue(left);
}

void DataWindowView::sectionResized(int viewColumn)
{
    if (applyingWidths_)
        return;
    // A drag fires this many times for one column; the set keeps a single entry for it.
    resized_.insert(viewColumn);
    // A drag reports its widths when it ends; a double click on the border
    // fits the column at once.
    if (!resizing_)
        reportResizedLater();
}

// Once the heading has handled the mouse: the report changes the data
// window, which lays the grid and its headings out anew.
void DataWindowView::reportResizedLater()
{
    QMetaObject::invokeMethod(this, &DataWindowView::reportResized, Qt::QueuedConnection);
}

void DataWindowView::reportResized()
{
    const rt::Units u = rt::Units::forScreen();
    const int zoom = screenZoom(dw_.definition());
    // Emptied before the first signal goes out, so the loop walks its own copy and a resize noted
    // by a receiver waits for the next report. After a plain click on the heading the set is empty
    // and nothing is emitted.
    const QSet<int> resized = std::exchange(resized_, {});
    for (int v : resized) {
        const QString object = model_->objectName(v);
        // Takes the zoom out before converting to units: 180 pixels on screen at 150 count as 120.
        if (!object.isEmpty())
            emit columnResized(object, u.pixelsToX(table_->columnWidth(v) * 100 / zoom));
    }
}

void DataWindowView::setRedraw(bool on)
{
    // Must be set before refresh() runs, which otherwise would only mark itself pending again.
    redraw_ = on;
    if (on && pending_) {
        pending_ = false;
        refresh();
    }
}

void DataWindowView::setEditor(QWidget *editor, long row, int dwColumn)
{
    const QWidget *focus = QApplication::focusWidget();
    // Read before anything changes, so the focus is moved only if it was somewhere in this view
    // already.
    const bool hadFocus = focus && isAncestorOf(focus);
    editor_ = editor;
    editorRow_ = row;
    editorColumn_ = dwColumn;
    setFocusProxy(editor ? editor : rows());
    if (editor) {
        // The edit writes as the cell is drawn.
        const QModelIndex cell = model_->index(int(row - 1), model_->viewColumn(dwColumn));
        editor->setFont(model_->data(cell, Qt::FontRole).value<QFont>());
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setAlignment(Qt::Alignment(model_->data(cell, Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter);
        // Placed before it is shown, so that it doesn't appear elsewhere first.
        placeEditor();
        editor->show();
        editor->raise();
    }
    // Before the old edit goes, or Qt would pass the focus on to the next control.
    if (hadFocus)
        (editor ? editor : static_cast<QWidget *>(rows()))->setFocus(Qt::OtherFocusReason);
}

// The visible part of a cell in this widget's coordinates, or an empty rectangle when the cell
// doesn't exist or is out of sight. Rows count from 1 here and from 0 in the model, so row 5 is
// index 4.
QRect DataWindowView::cellRect(long row, int dwColumn) const
{
    if (!isGrid()) {
        const QRect r = banded_->cellRect(row, dwColumn);
        return r.isEmpty() ? QRect() : r.translated(banded_->viewport()->mapTo(this, QPoint(0, 0)));
    }
    const int v = model_->viewColumn(dwColumn);
    if (v < 0 || row < 1 || row > model_->rowCount())
        return QRect();
    // Cut to the viewport, so an edit over a half-scrolled cell doesn't cover the headings.
    const QRect r = table_->visualRect(model_->index(int(row - 1), v)).intersected(table_->viewport()->rect());
    return r.isEmpty() ? QRect() : r.translated(table_->viewport()->mapTo(this, QPoint(0, 0)));
}

void DataWindowView::placeEditor()
{
    if (!editor_)
        return;
    // A cell scrolled out of sight leaves its edit without size rather than
    // hidden: hiding would take the focus away and accept the edit.
    const QRect r = cellRect(editorRow_, editorColumn_);
    editor_->setGeometry(r.isEmpty() ? QRect(rows()->pos(), QSize(0, 0)) : r);
}

bool DataWindowView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == table_->viewport() || watched == banded_->viewport()) && event->type() == QEvent::Resize)
        placeEditor();
    if (watched == table_->horizontalHeader()->viewport()) {
        // The second press of a double click arrives as MouseButtonDblClick, not as a press, so
        // resizing_ stays false and sectionResized() reports the fitted width itself.
        if (event->type() == QEvent::MouseButtonPress) {
            resizing_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            resizing_ = false;
            reportResizedLater();
        }
    }
    // The events are only watched here and still reach their widgets.
    return QWidget::eventFilter(watched, event);
}

bool DataWindowView::isOnColumnBorder(const QPoint &viewPos) const
{
    const QHeaderView *h = table_->horizontalHeader();
    const QPoint at = h->viewport()->mapFrom(this, viewPos);
    if (!isGrid() || !h->viewport()->rect().contains(at))
        return false;
    const int v = h->logicalIndexAt(at.x());
    if (v < 0)
        return false;
    const int grip = h->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h);
    // With a grip of 4, a column at 100 that is 80 wide answers true for x from 100 to 103 and
    // from 177 to 179. The first column shown has no border on its left.
    const int left = h->sectionViewportPosition(v);
    // Near a column's left edge the border is that of the column before it.
    return (at.x() < left + grip && h->visualIndex(v) > 0) || at.x() > left + h->sectionSize(v) - grip;
}

// Tries the rows, then the grid's headings, then the bands. Only a hit in the rows sets a row
// here; a point in none of them gives the hit as it was made.
PointerHit DataWindowView::hitAt(const QPoint &viewPos) const
{
    PointerHit hit;
    const QPoint inRows = banded_->viewport()->mapFrom(this, viewPos);
    if (!isGrid() && banded_->viewport()->rect().contains(inRows))
        return banded_->hitAt(inRows);
    const QPoint inTable = table_->viewport()->mapFrom(this, viewPos);
    if (isGrid() && table_->viewport()->rect().contains(inTable)) {
        const QModelIndex index = table_->indexAt(inTable);
        // Below the last row or right of the last column there is no cell, and the hit stays
        // without row and object.
        if (index.isValid()) {
            hit.row = index.row() + 1;
            hit.object = model_->objectName(index.column());
        }
        return hit;
    }
    const QPoint inHeading = table_->horizontalHeader()->mapFrom(this, viewPos);
    if (isGrid() && table_->horizontalHeader()->rect().contains(inHeading)) {
        hit.object = model_->headingObject(table_->horizontalHeader()->logicalIndexAt(inHeading));
        return hit;
    }
    for (BandWidget *band : {header_, summary_, footer_}) {
        const QPoint inBand = band->mapFrom(this, viewPos);
        // A hidden band may keep its old geometry, so its rectangle alone doesn't prove a hit.
        if (band->isVisible() && band->rect().contains(inBand)) {
            hit.object = band->objectAt(inBand);
            return hit;
        }
    }
    return hit;
}

} // namespace dw
