#include "platform/datawindow/datawindowcontrol.h"

#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphobject.h"
#include "platform/datawindow/graphprint.h"
#include "platform/datawindow/graphview.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_preview.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/services.h"
#include "platform/runtime/units.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace dw {

namespace {

std::unique_ptr<QWidget> makeHost() { return std::make_unique<QWidget>(); }

} // namespace

DataWindowControl::DataWindowControl() : rt::Control(makeHost())
{
    declareClass(QStringLiteral("datawindow"));
    view_ = new DataWindowView(*this, widget());
    auto *layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    wireEvents();
}

DataWindowControl::~DataWindowControl() = default;

void DataWindowControl::wireEvents()
{
    view_->table()->viewport()->installEventFilter(this);
    view_->table()->horizontalHeader()->viewport()->installEventFilter(this);
    view_->table()->installEventFilter(this);
    events.rowFocusChanging = [this](long current, long next) {
        return long(triggerEvent(QStringLiteral("rowfocuschanging"),
                                 {rt::Value(qint32(current)), rt::Value(qint32(next))}).toLong());
    };
    events.rowFocusChanged = [this](long row) {
        view_->currentRowChanged(row);
        triggerEvent(QStringLiteral("rowfocuschanged"), {rt::Value(qint32(row))});
    };
    events.retrieveStart = [this]() {
        return long(triggerEvent(QStringLiteral("retrievestart")).toLong());
    };
    events.retrieveEnd = [this](long rows) {
        triggerEvent(QStringLiteral("retrieveend"), {rt::Value(qint32(rows))});
    };
    events.dbError = [this](long code, const QString &text, const QString &sql, Buffer buffer, long row) {
        return long(triggerEvent(QStringLiteral("dberror"),
                                 {rt::Value(qint32(code)), rt::Value(text), rt::Value(sql),
                                  rt::Value(qint32(int(buffer))), rt::Value(qint32(row))})
                        .toLong());
    };
    events.rowsChanged = [this]() {
        view_->refresh();
        syncPreview();
        syncGraph();
    };
    events.itemChanged = [this](long row, int column) {
        view_->itemChanged(row, column);
        if (graphView_ && graphView_->isVisibleTo(widget()))
            graphView_->refreshLater();
    };
}

bool DataWindowControl::setDataObject(const QString &name, QString *error)
{
    const bool ok = DataWindow::setDataObject(name, error);
    view_->refresh();
    syncPreview();
    syncGraph();
    return ok;
}

void DataWindowControl::setDefinition(Definition definition)
{
    DataWindow::setDefinition(std::move(definition));
    view_->refresh();
    syncPreview();
    syncGraph();
}

bool DataWindowControl::setProperty(const QString &path, const Property &value, QString *error)
{
    return DataWindow::setProperty(path, value, error);
}

bool DataWindowControl::isPreviewing() const
{
    return preview_ && !preview_->isHidden();
}

void DataWindowControl::syncPreview()
{
    const bool on = describe(QStringLiteral("DataWindow.Print.Preview")).trimmed().toLower() == QLatin1String("yes");
    if (on && !preview_) {
        preview_ = new PrintPreview(*this, widget());
        widget()->layout()->addWidget(preview_);
    }
    if (preview_) {
        if (on)
            preview_->refresh();
        preview_->setVisible(on);
    }
    view_->setVisible(!on);
}

void DataWindowControl::setRedraw(bool on)
{
    view_->setRedraw(on);
    if (graphView_)
        graphView_->setRedraw(on);
    rt::Control::setRedraw(on);
}

rt::ValueList DataWindowControl::pointerArguments(const QPoint &viewPos, long &row) const
{
    const bool onGraph = graphView_ && graphView_->isVisibleTo(widget());
    const PointerHit hit = onGraph ? PointerHit{0, graphView_->hitAt(viewPos) ? graphView_->graphName() : QString()}
                                   : view_->hitAt(viewPos);
    row = hit.row;
    const rt::Units u = rt::Units::forScreen();
    return {rt::Value(qint16(u.pixelsToX(viewPos.x()))), rt::Value(qint16(u.pixelsToY(viewPos.y()))),
            rt::Value(qint32(hit.row)), rt::Value(hit.object)};
}

void DataWindowControl::clickAt(const QPoint &viewPos)
{
    long row = 0;
    const rt::ValueList args = pointerArguments(viewPos, row);
    pointer_ = viewPos;
    const rt::Value answer = triggerEvent(QStringLiteral("clicked"), args);
    pointer_.reset();
    if (row >= 1 && answer.toLong() != 1)
        setRow(row);
}

void DataWindowControl::doubleClickAt(const QPoint &viewPos)
{
    long row = 0;
    const rt::ValueList args = pointerArguments(viewPos, row);
    pointer_ = viewPos;
    triggerEvent(QStringLiteral("doubleclicked"), args);
    pointer_.reset();
}

void DataWindowControl::syncGraph()
{
    const bool graph = definition().processing == Processing::Graph;
    if (graph && !graphView_) {
        graphView_ = new GraphView(*this, widget());
        widget()->layout()->addWidget(graphView_);
        graphView_->chart()->viewport()->installEventFilter(this);
    }
    if (!graphView_)
        return;
    if (graph) {
        graphView_->refresh();
        view_->setVisible(false);
    }
    graphView_->setVisible(graph && !isPreviewing());
}

GraphData DataWindowControl::graphOf(const QString &graph) const
{
    GraphData data;
    QString error;
    const DwObject *object = graphObject(definition(), graph);
    if (!object || !graphData(*this, *object, data, error))
        data.clear();
    return data;
}

std::optional<GraphObjectType> DataWindowControl::objectAtPointer(const QString &graph, int &series, int &point) const
{
    series = 0;
    point = 0;
    if (!graphView_ || !graphView_->shows(graph))
        return std::nullopt;
    const QPoint at = pointer_ ? *pointer_ : graphView_->mapFromGlobal(QCursor::pos());
    const auto hit = graphView_->hitAt(at);
    if (!hit)
        return std::nullopt;
    series = hit->series;
    point = hit->point;
    return hit->type;
}

QString DataWindowControl::categoryName(const QString &graph, int category) const
{
    const GraphData data = graphOf(graph);
    return category >= 1 && category <= data.categoryCount() ? data.categories()[category - 1] : QString();
}

QString DataWindowControl::seriesName(const QString &graph, int series) const
{
    const GraphData data = graphOf(graph);
    return series >= 1 && series <= data.seriesCount() ? data.series()[size_t(series - 1)].name : QString();
}

double DataWindowControl::getData(const QString &graph, int series, int point) const
{
    return graphOf(graph).value(series, point).value_or(0);
}

int DataWindowControl::clipboard(const QString &graph)
{
    if (!graphView_ || !graphView_->shows(graph))
        return -1;
    rt::services().clipboard().setImage(graphView_->chart()->picture());
    return 1;
}

int DataWindowControl::print(QString *error)
{
    if (!graphView_ || definition().processing != Processing::Graph)
        return dw::print(*this, rt::services().printer(), error);
    if (!rt::services().printer().print(graphPages(*this, graphView_->chart()->size()), printJob(*this))) {
        if (error)
            *error = QStringLiteral("the printer did not take the graph");
        return -1;
    }
    return 1;
}

bool DataWindowControl::handleKey(int key)
{
    const long rows = rowCount();
    if (rows == 0)
        return false;
    const int page = std::max(1, view_->table()->viewport()->height()
                                     / std::max(1, view_->table()->verticalHeader()->defaultSectionSize()));
    long next = getRow();
    switch (key) {
    case Qt::Key_Down:
        next = std::min(rows, getRow() + 1);
        break;
    case Qt::Key_Up:
        next = std::max(1L, getRow() - 1);
        break;
    case Qt::Key_PageDown:
        next = std::min(rows, getRow() + page);
        break;
    case Qt::Key_PageUp:
        next = std::max(1L, getRow() - page);
        break;
    case Qt::Key_Home:
        next = 1;
        break;
    case Qt::Key_End:
        next = rows;
        break;
    default:
        return false;
    }
    if (next != getRow())
        setRow(next);
    return true;
}

bool DataWindowControl::eventFilter(QObject *watched, QEvent *event)
{
    if (!view_)   // while the view itself is being made
        return rt::Control::eventFilter(watched, event);
    if (graphView_ && watched == graphView_->chart()->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto *m = static_cast<QMouseEvent *>(event);
        const QPoint pos = graphView_->chart()->viewport()->mapTo(graphView_, m->position().toPoint());
        long row = 0;
        if (event->type() == QEvent::MouseButtonDblClick)
            doubleClickAt(pos);
        else if (m->button() == Qt::RightButton)
            triggerEvent(QStringLiteral("rbuttondown"), pointerArguments(pos, row));
        else
            clickAt(pos);
        return true;
    }
    QTableView *table = view_->table();
    const bool pointerArea = watched == table->viewport() || watched == table->horizontalHeader()->viewport();
    if (pointerArea) {
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            const QPoint pos = w->mapTo(view_, m->position().toPoint());
            table->setFocus();
            if (m->button() == Qt::RightButton) {
                long row = 0;
                triggerEvent(QStringLiteral("rbuttondown"), pointerArguments(pos, row));
            } else {
                clickAt(pos);
            }
            return true;   // the data window, not Qt, decides the current row
        }
        case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(event);
            doubleClickAt(w->mapTo(view_, m->position().toPoint()));
            return true;
        }
        default:
            break;
        }
    }
    if (watched == table && event->type() == QEvent::KeyPress) {
        if (handleKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return rt::Control::eventFilter(watched, event);
}

} // namespace dw
