/*
 * Runs a data window over a definition (def_), a set of rows (data_) that other windows may share,
 * and a current row and column of its own. setRow(), setColumn() and the calls that replace or
 * modify the definition first have a pending edit accepted. Inserts, deletes, item and selection
 * changes go through bumpVersion(), which marks cached page maps as stale, and are then reported
 * through the events callbacks. Expressions are worked out by evaluate(), and a drop-down column
 * takes its texts from a child window that getChild() creates on demand.
 */
#include "platform/datawindow/datawindow.h"

#include "platform/datawindow/crosstab.h"
#include "platform/datawindow/describe.h"
#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/modify.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/rowscontext.h"
#include "platform/datawindow/values.h"

#include <mutex>
#include <utility>
#include <vector>

namespace dw {

namespace {

const QString kEditRefused = QStringLiteral("the edit of the current item was not accepted");

// The repeated texts whose text is an expression, each as the property path of
// its text and the text it evaluates to now that the rows are there (a crosstab
// heading's "if(rowcount() > 0, '@ksmc', '科    室')"), the expression kept, so
// that views and Describe show it.
std::vector<std::pair<QString, Property>> evaluatedRepeatedTexts(const DataWindow &dw, const QStringList &names)
{
    std::vector<std::pair<QString, Property>> texts;
    for (const QString &name : names) {
        const DwObject *o = dw.definition().object(name);
        const Property *text = o ? o->props.find(QStringLiteral("text")) : nullptr;
        // A plain text needs no evaluation, and a name without an object is skipped as well.
        if (!text || !text->hasExpression())
            continue;
        QString error;
        // Row 1 is the row to evaluate for when there is one; 0 stands for no row.
        const rt::Value v = dw.evaluate(text->expression, dw.rowCount() > 0 ? 1 : 0, &error);
        // An expression that fails is left out, so its object keeps the text it had. A null result
        // becomes an empty text.
        if (error.isEmpty())
            texts.emplace_back(name + QStringLiteral(".text"), Property{v.isNull() ? QString() : v.toString(), text->expression});
    }
    return texts;
}

} // namespace

// Begins with an empty set without columns, so data_ can be used before a definition is there.
DataWindow::DataWindow() : data_(std::make_shared<DataSet>()) {}

DataWindow::~DataWindow()
{
    shareDataOff();
    // Walks a copy, so the loop stays valid if shareDataOff() alters sharing_. No secondary may
    // keep a link to a window that is going away.
    for (DataWindow *secondary : std::vector<DataWindow *>(sharing_))
        secondary->shareDataOff();
}

bool DataWindow::acceptPendingEdit()
{
    // Without a handler there is nothing to refuse; with one, only an answer of 1 lets the caller
    // go on.
    return !events.acceptText || events.acceptText() == 1;
}

bool DataWindow::setDataObject(const QString &name, QString *error)
{
    if (!acceptPendingEdit()) {
        if (error)
            *error = kEditRefused;
        return false;
    }
    // A blank name is a valid request: it leaves an empty definition without columns or rows.
    if (name.trimmed().isEmpty()) {
        dataObject_.clear();
        return setDefinition(Definition{});
    }
    QString why;
    // Loading comes before any change, so a name that cannot be loaded leaves the present
    // definition, rows and transaction as they were.
    auto d = loadDefinition(name, why);
    if (!d) {
        if (error)
            *error = why;
        return false;
    }
    setDefinition(std::move(*d));
    dataObject_ = def_.name;
    // The transaction does not carry over to the new object; setTransObject() has to be called
    // again afterwards. The objectChanged event has already run by now.
    trans_ = nullptr;
    return true;
}

// Replaces everything that depends on the definition. Sharing ends first, in both directions, so
// the new rows are this window's alone. The rows are rebuilt only after def_ is in place because
// their column types come from it, and objectChanged comes last so that its handler sees the
// finished state.
bool DataWindow::setDefinition(Definition definition)
{
    if (!acceptPendingEdit())
        return false;
    shareDataOff();
    for (DataWindow *secondary : std::vector<DataWindow *>(sharing_))
        secondary->shareDataOff();
    def_ = std::move(definition);
    dataObject_ = def_.name;
    children_.clear();
    arguments_.clear();
    crosstab_.reset();
    if (def_.processing == Processing::Crosstab && def_.crosstab) {
        const QString staticMode = QStringLiteral("crosstab.staticmode");
        // A value already among the properties wins over the one in the crosstab part.
        if (!def_.props.contains(staticMode))
            def_.props.set(staticMode, def_.crosstab->staticMode ? QStringLiteral("yes") : QStringLiteral("no"));
        // Stays for the life of this definition: buildCrosstab() replaces def_ with each result
        // but goes on using this object.
        crosstab_ = std::make_unique<Crosstab>(def_);
    }
    resetData();
    if (events.objectChanged)
        events.objectChanged();
    return true;
}

void DataWindow::resetData()
{
    // A new set rather than an emptied one, since the column types may differ. The current row is
    // set directly, so no rowFocusChanged is raised here.
    data_ = std::make_shared<DataSet>(columnTypes());
    currentRow_ = 0;
    currentColumn_ = def_.columns.empty() ? 0 : 1;
}

std::vector<ColumnType> DataWindow::columnTypes() const
{
    std::vector<ColumnType> types;
    types.reserve(def_.columns.size());
    for (const Column &c : def_.columns)
        types.push_back(c.type);
    return types;
}

int DataWindow::setTransObject(rt::Transaction *transaction)
{
    trans_ = transaction;
    return 1;
}

int DataWindow::reset()
{
    // Empties the set in place, so windows sharing it lose their rows too; afterRowsChanged() then
    // brings their current rows down to 0.
    data_->reset();
    changeCurrentRow(0);
    afterRowsChanged();
    return 1;
}

long DataWindow::rowCount() const { return data_->rowCount(Buffer::Primary); }
long DataWindow::filteredCount() const { return data_->rowCount(Buffer::Filter); }
long DataWindow::deletedCount() const { return data_->rowCount(Buffer::Delete); }
long DataWindow::modifiedCount() const { return data_->modifiedCount(); }

std::vector<Cell> DataWindow::initialRow() const
{
    std::vector<Cell> cells;
    cells.reserve(def_.columns.size());
    for (const Column &c : def_.columns) {
        Cell cell;
        // Initial values are texts, converted to the column's type first. One that does not fit
        // gives a null cell instead of stopping the insert.
        if (!c.initial.isEmpty() && !toCell(rt::Value(c.initial).convert(runtimeType(c.type)), c.type, cell))
            cell = Cell{};
        cells.push_back(cell);
    }
    return cells;
}

long DataWindow::insertRow(long before)
{
    const long row = data_->insertRow(before, initialRow());
    if (row < 0)
        return -1;
    // Keeps the same row current: with row 3 current, an insert before 2 makes it 4. Focus has not
    // moved, so no event is raised.
    if (currentRow_ >= row)
        ++currentRow_;
    afterRowsChanged();
    // The first row of an empty window becomes current, this time with the event, after views have
    // learned of the rows.
    if (currentRow_ == 0)
        changeCurrentRow(row);
    return row;
}

int DataWindow::deleteRow(long row)
{
    // Row 0 means the current row. If there is none, the target stays 0 and the data set refuses
    // it.
    const long target = row == 0 ? currentRow_ : row;
    if (!data_->deleteRow(target))
        return -1;
    if (target < currentRow_) {
        --currentRow_;   // the same row, one place up: no focus change
    } else if (target == currentRow_) {
        // The row that takes the deleted one's place becomes current.
        const long next = std::min(currentRow_, rowCount());
        // No row has this number, so changeCurrentRow() raises its event even when the number
        // stays the same. Deleting current row 2 of three gives 2 again, now another row; deleting
        // row 3 gives 2, and deleting the only row gives 0.
        currentRow_ = -1;
        changeCurrentRow(next);
    }
    afterRowsChanged();
    return 1;
}

int DataWindow::columnNumber(const QString &name) const
{
    return def_.findColumn(name);
}

QString DataWindow::columnName(int column) const
{
    if (column < 1 || column > int(def_.columns.size()))
        return QString();
    return def_.columns[size_t(column - 1)].name;
}

rt::Value DataWindow::getItem(long row, int column, Buffer buffer, bool original) const
{
    // Guards the index into def_.columns below. A row out of range needs no check here, because
    // the data set answers it with a null cell.
    if (column < 1 || column > int(def_.columns.size()))
        return rt::Value();
    const Cell cell = original ? data_->originalItem(buffer, row, column)
                               : data_->item(buffer, row, column);
    return toValue(cell, def_.columns[size_t(column - 1)].type);
}

rt::Value DataWindow::getItem(long row, const QString &column, Buffer buffer, bool original) const
{
    // A name that is not found gives column 0, which the other overload turns into a null value.
    return getItem(row, columnNumber(column), buffer, original);
}

QString DataWindow::getItemString(long row, const QString &column) const
{
    const rt::Value v = getItem(row, column);
    // A null and an empty text look alike to the caller; getItem() tells them apart.
    return v.isNull() ? QString() : v.toString();
}

double DataWindow::getItemNumber(long row, const QString &column) const
{
    return getItem(row, column).toDouble();
}

rt::Value DataWindow::getItemDecimal(long row, const QString &column) const
{
    return getItem(row, column).convert(rt::Type::Decimal);
}

rt::Value DataWindow::getItemDate(long row, const QString &column) const
{
    return getItem(row, column).convert(rt::Type::Date);
}

rt::Value DataWindow::getItemTime(long row, const QString &column) const
{
    return getItem(row, column).convert(rt::Type::Time);
}

rt::Value DataWindow::getItemDateTime(long row, const QString &column) const
{
    return getItem(row, column).convert(rt::Type::DateTime);
}

int DataWindow::setItem(long row, int column, const rt::Value &value)
{
    if (column < 1 || column > int(def_.columns.size()) || row < 1 || row > rowCount())
        return -1;
    Cell cell;
    // The value is converted before anything is touched, so one that does not fit the column
    // leaves item and status unchanged.
    if (!toCell(value, def_.columns[size_t(column - 1)].type, cell))
        return -1;
    if (!data_->setItem(Buffer::Primary, row, column, cell))
        return -1;
    // Comes before the event, so a handler that evaluates a page expression gets a fresh page map.
    bumpVersion();
    if (events.itemChanged)
        events.itemChanged(row, column);
    return 1;
}

int DataWindow::setItem(long row, const QString &column, const rt::Value &value)
{
    return setItem(row, columnNumber(column), value);
}

ItemStatus DataWindow::getItemStatus(long row, int column, Buffer buffer) const
{
    // Column 0 asks for the status of the row as a whole.
    return column == 0 ? data_->rowStatus(buffer, row) : data_->itemStatus(buffer, row, column);
}

int DataWindow::setItemStatus(long row, int column, Buffer buffer, ItemStatus status)
{
    return data_->setItemStatus(buffer, row, column, status) ? 1 : -1;
}

int DataWindow::selectRow(long row, bool selected)
{
    if (!data_->selectRow(row, selected))
        return -1;
    afterSelectionChanged();
    return 1;
}

bool DataWindow::isSelected(long row) const { return data_->isSelected(row); }

long DataWindow::getSelectedRow(long after) const { return data_->selectedRow(after); }

// Raises rowFocusChanged for real changes only, and after currentRow_ is set, so a handler already
// reads the new row. Callers that need the event for an unchanged number set currentRow_ to -1
// first.
void DataWindow::changeCurrentRow(long row)
{
    if (row == currentRow_)
        return;
    currentRow_ = row;
    if (events.rowFocusChanged)
        events.rowFocusChanged(row);
}

int DataWindow::setRow(long row)
{
    if (row < 1 || row > rowCount())
        return -1;
    // The edit belongs to the row being left, so it has to be accepted before focus can move.
    if (!acceptPendingEdit())
        return -1;
    // A handler that answers 1 forbids the move. It is not asked when the row is already current.
    if (row != currentRow_ && events.rowFocusChanging && events.rowFocusChanging(currentRow_, row) == 1)
        return -1;
    changeCurrentRow(row);
    return 1;
}

int DataWindow::setColumn(int column)
{
    if (column < 1 || column > int(def_.columns.size()))
        return -1;
    // Runs even when the column stays the same, so setting the current column again also accepts
    // the edit.
    if (!acceptPendingEdit())
        return -1;
    if (column == currentColumn_)
        return 1;
    currentColumn_ = column;
    if (events.columnChanged)
        events.columnChanged(column);
    return 1;
}

int DataWindow::setColumn(const QString &column) { return setColumn(columnNumber(column)); }

// Raises the version that pageMap() compares with, here and in the windows linked to this one,
// because their pages are laid out from the same rows.
void DataWindow::bumpVersion()
{
    ++version_;
    if (primary_)
        ++primary_->version_;
    for (DataWindow *secondary : sharing_)
        ++secondary->version_;
}

void DataWindow::afterRowsChanged()
{
    bumpVersion();
    for (DataWindow *secondary : sharing_) {
        // A window that shares the rows may point past the end after a delete: row 5 with three
        // rows left becomes 3. This window's own current row is the caller's task.
        if (secondary->currentRow_ > secondary->rowCount())
            secondary->changeCurrentRow(secondary->rowCount());
        if (secondary->events.rowsChanged)
            secondary->events.rowsChanged();
    }
    if (primary_ && primary_->events.rowsChanged)
        primary_->events.rowsChanged();
    if (events.rowsChanged)
        events.rowsChanged();
}

// A selection changes only how rows look: a view repaints them and keeps
// its place, where a change of rows would lay them out anew.
void DataWindow::afterSelectionChanged()
{
    bumpVersion();
    // A view without a selectionChanged handler is told through rowsChanged, so it still repaints.
    const auto tell = [](const Events &e) {
        if (e.selectionChanged)
            e.selectionChanged();
        else if (e.rowsChanged)
            e.rowsChanged();
    };
    for (DataWindow *secondary : sharing_)
        tell(secondary->events);
    if (primary_)
        tell(primary_->events);
    tell(events);
}

QString DataWindow::describe(const QString &request) const
{
    DescribeContext context;
    context.evaluate = [this](const QString &expression, long row) {
        QString error;
        const rt::Value v = evaluate(expression, row, &error);
        // A failed expression answers "!", which keeps it apart from a null result, shown as an
        // empty text.
        if (!error.isEmpty())
            return QStringLiteral("!");
        return v.isNull() ? QString() : v.toString();
    };
    return dw::describe(def_, request, context);
}

QString DataWindow::modify(const QString &text)
{
    if (!acceptPendingEdit())
        return kEditRefused;
    const QString error = dw::modify(def_, text);
    // Runs whatever dw::modify() reports, so page maps are renewed and views told even when an
    // error comes back.
    afterRowsChanged();
    return error;
}

bool DataWindow::setProperty(const QString &path, const Property &value, QString *error)
{
    if (!acceptPendingEdit()) {
        if (error)
            *error = kEditRefused;
        return false;
    }
    QString why;
    // The caller's error text is written only on failure and is otherwise left as it was.
    const bool ok = dw::setProperty(def_, path, value, why);
    if (!ok && error)
        *error = why;
    afterRowsChanged();
    return ok;
}

bool DataWindow::setObjectText(const QString &object, const QString &text)
{
    // The empty second part means that an expression the text had is replaced along with it.
    return setProperty(object + QStringLiteral(".Text"), Property{text, {}});
}

int DataWindow::setSQLSelect(const QString &select)
{
    // A blank statement is refused. An accepted one changes the definition only; the rows stay as
    // they are.
    if (select.trimmed().isEmpty())
        return -1;
    def_.select = select;
    return 1;
}

rt::Value DataWindow::evaluate(const QString &expression, long row, QString *error) const
{
    QString why;
    // Parses the text anew on each call, so evaluating one expression over many rows repeats that
    // work.
    const Expression e = Expression::parse(expression, why);
    if (!e.isValid()) {
        if (error)
            *error = why;
        return rt::Value();
    }
    // Sees the primary buffer only, in its present order, together with the current row.
    RowsContext context(*this, data_->rows(Buffer::Primary), currentRow_);
    // Paginating costs a pass over the rows: only for what asks about pages.
    if (expression.contains(QLatin1String("page"), Qt::CaseInsensitive))
        context.setPages(&pageMap());
    const rt::Value v = e.evaluate(context, row, why);
    if (error)
        *error = why;
    return v;
}

const PageMap &DataWindow::pageMap() const
{
    // Saving reads a data window from several threads through its const side.
    const std::lock_guard lock(pageMapMutex_);
    // The map is rebuilt only when none exists or the version has moved on. The returned reference
    // points into the cached map and holds until a later call replaces it.
    if (!pageMap_ || pageMapVersion_ != version_) {
        pageMap_ = std::make_shared<const PageMap>(PageMap::of(def_, *data_));
        pageMapVersion_ = version_;
    }
    return *pageMap_;
}

// Tells "no entry" (nullopt) from an entry whose display text is empty, which displayValue()
// relies on. A column with a child window is looked up there and does not fall back to its code
// table, except for a null value, which goes to the table directly.
std::optional<QString> DataWindow::codeTableText(int column, const rt::Value &value) const
{
    if (column < 1 || column > int(def_.columns.size()))
        return std::nullopt;
    const Column &c = def_.columns[size_t(column - 1)];
    // A drop-down data window shows its display column for the data value, once its rows are there.
    if (const auto child = children_.find(c.name.toLower()); child != children_.end() && !value.isNull()) {
        const DataWindow &d = *child->second;
        const QString display = c.props.value(QStringLiteral("dddw.displaycolumn"));
        // Without a data column of its own, the display column serves for both.
        const QString data = c.props.value(QStringLiteral("dddw.datacolumn"), display);
        for (long r = 1; r <= d.rowCount(); ++r) {
            // Values are compared as texts and the first matching row wins; rows with null data
            // are passed over.
            if (const rt::Value v = d.getItem(r, data); !v.isNull() && v.toString() == value.toString()) {
                const rt::Value shown = d.getItem(r, display);
                return shown.isNull() ? QString() : shown.toString();
            }
        }
        return std::nullopt;
    }
    for (const CodeEntry &e : c.values) {
        if (value.isNull()) {
            // An entry with empty data supplies the text shown for null.
            if (e.data.isEmpty())
                return e.display;
            continue;
        }
        if (c.type.isNumber()) {
            // Numbers are compared by value, so data written as "1.0" matches 1. Data that is not
            // a number matches nothing.
            bool ok = false;
            const double data = e.data.trimmed().toDouble(&ok);
            if (ok && data == value.toDouble())
                return e.display;
        } else if (e.data == value.toString()) {
            return e.display;
        }
    }
    return std::nullopt;
}

QString DataWindow::displayValue(int column, const rt::Value &value) const
{
    // An empty display text counts as found and is shown; only a missing entry falls back to the
    // value itself.
    if (const auto text = codeTableText(column, value))
        return *text;
    return value.isNull() ? QString() : value.toString();
}

QString DataWindow::lookupDisplay(int column, long row) const
{
    return displayValue(column, getItem(row, column));
}

long DataWindow::pivot(const DataSet &source)
{
    // The rows and the crosstab definition belong to the primary, so a secondary hands the work
    // over.
    if (primary_)
        return primary_->pivot(source);
    const bool built = buildCrosstab(source);
    // Needed after a failure too, because a failed build has emptied the rows.
    afterRowsChanged();
    // Forces rowFocusChanged even if row 1 was current before, since it now holds other data.
    currentRow_ = -1;
    changeCurrentRow(rowCount() > 0 ? 1 : 0);
    return built ? rowCount() : -1;
}

bool DataWindow::buildCrosstab(const DataSet &source)
{
    if (!crosstab_) {
        reportDbError(-1, QStringLiteral("%1 is not a crosstab").arg(def_.name), def_.select, Buffer::Primary, 0);
        return false;
    }
    Crosstab::Result result;
    QString error;
    if (!crosstab_->build(source, def_, result, error)) {
        // Old results must not remain beside an error. The definition is kept, so a later pivot
        // can try again.
        data_->reset();
        reportDbError(-1, error, def_.select, Buffer::Primary, 0);
        return false;
    }
    def_ = std::move(result.definition);
    *data_ = std::move(*result.rows);   // in place: data windows sharing the rows see the crosstab
    // Definition and rows have to be in place first: the expressions look up objects in def_ and
    // may ask for the row count. All texts are worked out before the first one is set.
    for (const auto &[path, text] : evaluatedRepeatedTexts(*this, crosstab_->repeatedObjects())) {
        QString why;
        dw::setProperty(def_, path, text, why);
    }
    return true;
}

DataWindow *DataWindow::getChild(const QString &column)
{
    const int n = columnNumber(column);
    if (n == 0)
        return nullptr;
    const Column &c = def_.columns[size_t(n - 1)];
    const QString name = c.props.value(QStringLiteral("dddw.name"));
    if (name.isEmpty())
        return nullptr;
    // Keyed by the lower-case name, as codeTableText() looks it up. The entry exists from here on,
    // even while it is still empty.
    auto &child = children_[c.name.toLower()];
    if (!child) {
        child = std::make_unique<DataWindow>();
        if (!child->setDataObject(name)) {
            // The empty entry has to go, since codeTableText() dereferences whatever it finds. The
            // reference `child` is dead after this, and the next call tries the load again.
            children_.erase(c.name.toLower());
            return nullptr;
        }
    }
    // The window stays owned by children_ and lives until the next setDefinition(). It may have no
    // rows yet; until it has, the column shows its plain values.
    return child.get();
}

} // namespace dw
