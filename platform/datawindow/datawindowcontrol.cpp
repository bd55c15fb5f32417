#include "platform/datawindow/datawindowcontrol.h"

#include "platform/datawindow/editsession.h"
#include "platform/datawindow/editstyle.h"
#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphdefinition.h"
#include "platform/datawindow/graphobject.h"
#include "platform/datawindow/graphprint.h"
#include "platform/datawindow/graphview.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_preview.h"
#include "platform/datawindow/view/bandedarea.h"
#include "platform/datawindow/view/bandwidget.h"
#include "platform/datawindow/view/celleditor.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/units.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace dw {

namespace {

// The control's own widget, which tells the control as it starts to go, before
// its children do: a window's widget may take it down while the control lives
// on (at exit the frame's widgets go before the sheets that hold the controls).
class ControlHost : public QWidget
{
public:
    std::function<void()> going;
    ~ControlHost() override
    {
        if (going)
            going();
    }
};

} // namespace

DataWindowControl::DataWindowControl() : rt::Control(std::make_unique<ControlHost>())
{
    declareClass(QStringLiteral("datawindow"));
    widgetAs<ControlHost>()->going = [this] { widgetsGoing(); };
    view_ = new DataWindowView(*this, widget());
    auto *layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the control goes to the grid, and on to the edit over its item.
    widget()->setFocusProxy(view_);
    edit_ = std::make_unique<EditSession>(*this, *this, *view_);
    wireEvents();
    // The focus rests on the grid or the edit inside, never on the control's own widget.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inside = [this](const QWidget *w) { return w && (w == widget() || widget()->isAncestorOf(w)); };
        if (widgetsGone_ || inside(old) == inside(now))
            return;
        triggerEvent(inside(now) ? QStringLiteral("getfocus") : QStringLiteral("losefocus"));
    });
}

DataWindowControl::~DataWindowControl()
{
    // The widgets go after this destructor, in the control's base, and each
    // loses the focus as it goes: by then there is no DataWindowControl left
    // to hear it.
    disconnect(focusWatch_);
    if (auto *host = widgetAs<ControlHost>())
        host->going = nullptr;
    // Ending a share as the data window goes raises rowsChanged: the edit and
    // the view must not hear it half torn down.
    dw_.events = {};
}

void DataWindowControl::widgetsGoing()
{
    // The widgets go one by one, each losing the focus as it goes: nothing
    // they send reaches the edit, the view or a script any more. The rows stay
    // until the control goes.
    widgetsGone_ = true;
    dw_.events = {};
    view_ = nullptr;
    preview_ = nullptr;
    graphView_ = nullptr;
}

void DataWindowControl::wireEvents()
{
    view_->table()->viewport()->installEventFilter(this);
    view_->table()->horizontalHeader()->viewport()->installEventFilter(this);
    view_->table()->installEventFilter(this);
    view_->banded()->viewport()->installEventFilter(this);
    view_->banded()->installEventFilter(this);
    // mousemove follows the pointer over the rows, as the board's icons need.
    view_->table()->viewport()->setMouseTracking(true);
    view_->banded()->viewport()->setMouseTracking(true);
    DataWindow::Events &events = dw_.events;
    events.rowFocusChanging = [this](long current, long next) {
        return long(triggerEvent(QStringLiteral("rowfocuschanging"),
                                 {rt::Value(qint32(current)), rt::Value(qint32(next))}).toLong());
    };
    events.rowFocusChanged = [this](long row) {
        view_->currentRowChanged(row);
        triggerEvent(QStringLiteral("rowfocuschanged"), {rt::Value(qint32(row))});
        edit_->rowChanged();
        watchEditor();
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
    events.selectionChanged = [this]() { view_->selectionChanged(); };
    // A column the user widened keeps its width, in print too. Sizing it is
    // the user's own layout: the edit over the current item stays pending.
    connect(view_, &DataWindowView::columnResized, this, [this](const QString &object, int width) {
        const QScopedValueRollback sizing(userSizing_, true);
        dw_.setProperty(object + QStringLiteral(".Width"), Property{QString::number(width), {}});
    });
    events.rowsChanged = [this]() {
        pointed_ = {};   // its row may hold another record now
        view_->refresh();
        syncPreview();
        syncGraph();
        edit_->refresh();
        watchEditor();
    };
    events.itemChanged = [this](long row, int column) {
        view_->itemChanged(row, column);
        edit_->itemChanged(row, column);
        if (graphView_ && graphView_->isVisibleTo(widget()))
            graphView_->refreshLater();
    };
    events.acceptText = [this] { return userSizing_ ? 1 : edit_->acceptText(); };
    events.columnChanged = [this](int) {
        edit_->columnChanged();
        watchEditor();
    };
    events.objectChanged = [this] { objectChanged(); };
}

void DataWindowControl::objectChanged()
{
    // A new object starts on its first column in tab order.
    const std::vector<int> columns = tabColumns(definition());
    if (!columns.empty())
        dw_.setColumn(columns.front());
    pointed_ = {};
    view_->refresh();
    syncPreview();
    syncGraph();
    edit_->refresh();
    watchEditor();
}

void DataWindowControl::watchEditor()
{
    // The edit's keys and focus pass the control first, as the grid's do.
    if (CellEditor *e = edit_->editor(); e && e->widget()) {
        e->widget()->installEventFilter(this);
        for (QWidget *child : e->widget()->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
}

int DataWindowControl::acceptText()
{
    return edit_->acceptText();
}

QString DataWindowControl::getText() const
{
    return edit_->getText();
}

int DataWindowControl::setText(const QString &text)
{
    return edit_->setText(text);
}

int DataWindowControl::selectText(int start, int length)
{
    return edit_->selectText(start, length);
}

QString DataWindowControl::selectedText() const
{
    return edit_->selectedText();
}

int DataWindowControl::selectedStart() const
{
    return edit_->selectedStart();
}

int DataWindowControl::copy() const
{
    return edit_->copy();
}

int DataWindowControl::cut()
{
    return edit_->cut();
}

int DataWindowControl::paste()
{
    return edit_->paste();
}

int DataWindowControl::clear()
{
    return edit_->clear();
}

QString DataWindowControl::getObjectAtPointer() const
{
    // While a click is being answered, the place clicked.
    const QPoint pos = pointer_ ? *pointer_ : view_->mapFromGlobal(QCursor::pos());
    if (!view_->rect().contains(pos))
        return QString();
    const PointerHit hit = view_->hitAt(pos);
    return hit.object.isEmpty() ? QString() : hit.object + QLatin1Char('\t') + QString::number(hit.row);
}

bool DataWindowControl::isPreviewing() const
{
    return previewArea_ && !previewArea_->isHidden();
}

void DataWindowControl::syncPreview()
{
    const bool on = describe(QStringLiteral("DataWindow.Print.Preview")).trimmed().toLower() == QLatin1String("yes");
    if (on && !preview_) {
        // Scrolled, so that a page larger than the grid shows all of it.
        previewArea_ = new QScrollArea(widget());
        previewArea_->setFrameShape(QFrame::NoFrame);
        previewArea_->setWidgetResizable(true);
        preview_ = new PrintPreview(*this);
        previewArea_->setWidget(preview_);
        widget()->layout()->addWidget(previewArea_);
    }
    if (preview_) {
        if (on)
            preview_->refresh();
        previewArea_->setVisible(on);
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
    const QString object = args[3].toString();
    pointer_ = viewPos;
    const rt::Value answer = triggerEvent(QStringLiteral("clicked"), args);
    pointer_.reset();
    if (const DwObject *o = definition().object(object); o && o->type == QLatin1String("button") && isButtonEnabled(*o))
        triggerEvent(QStringLiteral("buttonclicked"), {rt::Value(qint32(row)), rt::Value(qint32(0)), rt::Value(object)});
    if (row < 1 || answer.toLong() == 1)
        return;
    // A click on an item the user may change makes it current; on any other
    // the column stays. The same click toggles a check box or picks a radio
    // button, as it would on the item already current.
    const int clicked = columnNumber(object);
    const bool item = clicked >= 1 && isEditable(*this, row, clicked);
    if (edit_->moveTo(row, item ? clicked : getColumn()) == 1 && item) {
        edit_->toggleCheckBox();
        if (CellEditor *editor = edit_->editor(); editor && editor->widget())
            editor->pickChoiceAt(editor->widget()->mapFrom(view_, viewPos));
    }
    watchEditor();
}

void DataWindowControl::editorClicked(QWidget *where, const QMouseEvent &click)
{
    // Raised once, by the innermost widget of the edit under the pointer
    // (the press travels on to its parents when it is not taken).
    QWidget *editor = edit_->editor()->widget();
    const QPoint pos = where->mapTo(editor, click.position().toPoint());
    QWidget *innermost = editor->childAt(pos);
    if (where != (innermost ? innermost : editor))
        return;
    long row = 0;
    const QPoint viewPos = where->mapTo(view_, click.position().toPoint());
    const rt::ValueList args = pointerArguments(viewPos, row);
    pointer_ = viewPos;
    triggerEvent(QStringLiteral("clicked"), args);
    pointer_.reset();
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

std::vector<long> DataWindowControl::graphRows(const QString &graph, int series, int point) const
{
    GraphData data;
    GraphRows rows;
    QString error;
    const DwObject *object = graphObject(definition(), graph);
    if (!object || !graphData(*this, *object, data, error, &rows))
        return {};
    const auto found = rows.find({series, point});
    return found == rows.end() ? std::vector<long>{} : found->second;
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

bool DataWindowControl::moveRows(int key)
{
    const long rows = rowCount();
    if (rows == 0)
        return false;
    const int page = view_->rowsPerPage();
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

bool DataWindowControl::keyPress(QObject *watched, QKeyEvent &key)
{
    const QPointer<QObject> alive(watched);
    if (triggerEvent(QStringLiteral("key"), {rt::Value(qint32(rt::keyCode(key))), rt::Value(qint32(rt::keyFlags(key)))})
            .toLong()
        == 1)
        return true;
    // The key's script may have closed the window.
    if (!alive || !widget()->isVisible())
        return true;
    return handleKey(watched, key);
}

bool DataWindowControl::handleKey(QObject *watched, const QKeyEvent &key)
{
    const CellEditor *editor = edit_->editor();
    const bool inEditor = editor && watched != view_->rows();
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool moved = edit_->tab(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
        watchEditor();
        return moved;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edit_->enter();
        watchEditor();
        return true;
    case Qt::Key_Space:
        if (inEditor || !edit_->currentIsCheckBox())
            return false;
        edit_->toggleCheckBox();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (editor && editor->isListShown())
            return false;
        return moveRows(key.key());
    case Qt::Key_Home:
    case Qt::Key_End:
        // In an edit they move the text cursor.
        return !inEditor && moveRows(key.key());
    default:
        return false;
    }
}

void DataWindowControl::focusLeaving(QEvent *event)
{
    // Leaving the control for another control of the window accepts the edit,
    // as any move does; a list opening, a message box or another window
    // taking over the desktop does not.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    const QWidget *next = QApplication::focusWidget();
    if (!next || widget()->isAncestorOf(next))
        return;
    edit_->acceptText();
}

bool DataWindowControl::pointerEvent(QWidget *area, QWidget *base, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    auto *m = static_cast<QMouseEvent *>(event);
    const QPoint pos = area->mapTo(base, m->position().toPoint());
    // On a border between headings the press is the heading's own: it drags the width.
    if (type != QEvent::MouseMove && base == view_ && view_->isOnColumnBorder(pos))
        return false;
    if (type == QEvent::MouseMove) {
        const rt::Units u = rt::Units::forScreen();
        triggerEvent(QStringLiteral("mousemove"), {rt::Value(qint32(0)), rt::Value(qint16(u.pixelsToX(pos.x()))),
                                                   rt::Value(qint16(u.pixelsToY(pos.y())))});
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        doubleClickAt(pos);
        return true;
    }
    if (base == view_) {
        view_->rows()->setFocus();
        if (const PointerHit hit = view_->hitAt(pos); hit.row >= 1)
            pointed_ = hit;
    }
    if (m->button() == Qt::RightButton) {
        long row = 0;
        triggerEvent(QStringLiteral("rbuttondown"), pointerArguments(pos, row));
    } else {
        clickAt(pos);
    }
    return true;   // the data window, not Qt, decides the current row
}

bool DataWindowControl::eventFilter(QObject *watched, QEvent *event)
{
    if (widgetsGone_)
        return false;
    if (!view_ || !edit_)   // while the control is being made
        return rt::Control::eventFilter(watched, event);
    auto *watchedWidget = qobject_cast<QWidget *>(watched);
    if (graphView_ && watched == graphView_->chart()->viewport()) {
        if (pointerEvent(watchedWidget, graphView_, event))
            return true;
    }
    const QTableView *table = view_->table();
    if (watched == table->viewport() || watched == table->horizontalHeader()->viewport()
        || watched == view_->banded()->viewport()) {
        if (pointerEvent(watchedWidget, view_, event))
            return true;
    }
    QWidget *rows = view_->rows();
    const CellEditor *editor = edit_->editor();
    const bool editorWidget = editor && editor->widget() && watchedWidget
                              && (watchedWidget == editor->widget() || editor->widget()->isAncestorOf(watchedWidget));
    if (editorWidget && event->type() == QEvent::MouseButtonPress) {
        // The edit itself takes the press (it places the cursor or picks),
        // unless the clicked script took the edit away.
        auto *press = static_cast<QMouseEvent *>(event);
        const QPointer<QObject> alive(watched);
        if (press->button() == Qt::LeftButton)
            editorClicked(watchedWidget, *press);
        return !alive;
    }
    if (watched == rows || editorWidget) {
        // Once, where the key was pressed, not again as it travels up.
        const QWidget *focus = QApplication::focusWidget();
        const bool pressedHere = focus ? watched == focus : (watched == rows || watchedWidget == editor->widget());
        if (event->type() == QEvent::KeyPress && pressedHere)
            return keyPress(watched, *static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut)
            focusLeaving(event);
    }
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        // A key the grid or its edit left unused travels on to the window; its
        // key event has been raised where it was pressed.
        const QWidget *focus = QApplication::focusWidget();
        if (focus && focus != widget() && widget()->isAncestorOf(focus))
            return false;
    }
    return rt::Control::eventFilter(watched, event);
}

} // namespace dw
