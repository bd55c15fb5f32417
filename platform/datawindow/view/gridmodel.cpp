/*
 * Presents a data window's definition and rows as a Qt table. readColumns() builds shown_, a list
 * of the visible columns and the detail band's computed fields from left to right, and the other
 * methods look up a view column in it. data() works out texts and looks per row, except for looks
 * without an expression, which readConstants() stores beforehand. Expressions see the current row
 * through context_, which is replaced when that row changes. Entries of shown_ hold positions in
 * the definition, so refresh() has to follow a change of the definition. Rows and columns count
 * from 1 in the data window and from 0 in the model.
 */
#include "platform/datawindow/view/gridmodel.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/editstyle.h"
#include "platform/datawindow/rowscontext.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace dw {

namespace {

// A missing property counts as visible; only the value "0" hides.
bool isShown(const PropertyMap &props)
{
    const Property *v = props.find(QStringLiteral("visible"));
    return !v || v->value.trimmed() != QLatin1String("0");
}

int xOf(const PropertyMap &props) { return props.intValue(QStringLiteral("x")); }

// A number or date column without a display format shows as its edit mask
// formats it ("37.0" under "#,###.0"); a text mask is for typing only.
QString displayFormatOf(const Column &c)
{
    const QString format = c.props.value(QStringLiteral("format"));
    if (format.isEmpty() && editStyle(c) == EditStyle::EditMask && !c.type.isText())
        return editMask(c);
    return format;
}

} // namespace

GridModel::GridModel(const DataWindow &dw, QObject *parent) : QAbstractTableModel(parent), dw_(dw)
{
    readColumns();
}

GridModel::~GridModel() = default;

void GridModel::refresh()
{
    beginResetModel();
    // The zoom comes before readColumns(), which stores fonts made by reader_; the other way round
    // they would keep the old size.
    reader_.setZoom(screenZoom(dw_.definition()));
    readColumns();
    endResetModel();
}

// A column that is not shown has no cell to update, and row 0 means no row. Row 3 is model row 2.
void GridModel::itemChanged(long row, int column)
{
    const int v = viewColumn(column);
    if (v < 0 || row < 1)
        return;
    const QModelIndex i = index(int(row - 1), v);
    emit dataChanged(i, i);
}

// Names only the two colour roles, since a selection changes no text. An empty model has no valid
// corners to announce.
void GridModel::selectionChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

// Any column may have an expression that uses the current row, so all cells are announced. The
// looks stored by readConstants() stay right because they have no expressions. Being told the same
// row again costs no repaint.
void GridModel::currentRowChanged(long row)
{
    if (context_ && context_->currentRow() == row)
        return;
    context_ = std::make_unique<RowsContext>(dw_, dw_.data().rows(Buffer::Primary), row);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Tries the column's name with "_t", then the numbered form, then the position. The result may be
// null, and it points into the definition.
const DwObject *GridModel::headingFor(const QString &column, int x) const
{
    const Definition &d = dw_.definition();
    if (const DwObject *o = d.object(column + QStringLiteral("_t")); o && o->band == QLatin1String("header"))
        return o;
    // A crosstab's generated column "lqrc_2" is headed by "lqrc_t_2".
    const qsizetype cut = column.lastIndexOf(QLatin1Char('_'));
    bool numbered = false;
    // For "lqrc_2" the cut is at 4 and "2" is a number, so the name becomes "lqrc" + "_t" + "_2".
    // A name without an underscore, or with its only one in front, is not tried.
    if (cut > 0)
        column.mid(cut + 1).toInt(&numbered);
    if (numbered) {
        const QString name = column.left(cut) + QStringLiteral("_t") + column.mid(cut);
        if (const DwObject *o = d.object(name); o && o->band == QLatin1String("header"))
            return o;
    }
    // A heading under another name stands above its column in the header's last line.
    const DwObject *best = nullptr;
    for (const DwObject &o : d.objects) {
        if (o.type != QLatin1String("text") || o.band != QLatin1String("header"))
            continue;
        // A column at x 220 accepts headings from x 204 to 236. Of several, the one with the
        // largest y wins, and the first found if they are level.
        if (std::abs(o.props.intValue(QStringLiteral("x")) - x) > 16)
            continue;
        if (!best || o.props.intValue(QStringLiteral("y")) > best->props.intValue(QStringLiteral("y")))
            best = &o;
    }
    return best;
}

QString GridModel::headingObject(int viewColumn) const
{
    return viewColumn >= 0 && viewColumn < int(shown_.size()) ? shown_[size_t(viewColumn)].headingObject : QString();
}

void GridModel::readColumns()
{
    shown_.clear();
    computes_.clear();
    const Definition &d = dw_.definition();
    // Without a heading object the column's own name is shown and headingObject stays empty, so
    // headingData() uses its defaults.
    auto headed = [this](Shown &s, const QString &name, int x) {
        if (const DwObject *h = headingFor(name, x)) {
            s.heading = h->props.value(QStringLiteral("text"));
            s.headingObject = h->name;
        } else {
            s.heading = name;
        }
    };
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const Column &c = d.columns[i];
        if (!isShown(c.props))
            continue;
        Shown s;
        // The definition's list counts from 0, the data window's columns from 1.
        s.column = int(i) + 1;
        s.width = c.props.intValue(QStringLiteral("width"), 300);
        headed(s, c.name, xOf(c.props));
        s.format = displayFormatOf(c);
        const QString style = c.props.value(QStringLiteral("edit.style")).toLower();
        s.checkbox = style == QLatin1String("checkbox");
        s.checkedValue = c.props.value(QStringLiteral("checkbox.on"), QStringLiteral("1"));
        s.password = c.props.boolValue(QStringLiteral("edit.password"));
        // A check box shows no text, so a code table would have no use there.
        s.codeTable = (!c.values.empty() || c.props.contains(QStringLiteral("dddw.name"))) && !s.checkbox;
        shown_.push_back(s);
    }
    // Computed fields of the detail band (a crosstab's row totals among them)
    // are columns of the grid too.
    for (size_t i = 0; i < d.objects.size(); ++i) {
        const DwObject &o = d.objects[i];
        if (o.type != QLatin1String("compute") || o.band != QLatin1String("detail") || !isShown(o.props))
            continue;
        Shown s;
        s.compute = int(i);
        s.width = o.props.intValue(QStringLiteral("width"), 300);
        headed(s, o.name, xOf(o.props));
        s.format = o.props.value(QStringLiteral("format"));
        shown_.push_back(s);
    }
    // Columns at x 10, 700 and 420 are shown as first, third, second. The sort is stable, so at
    // the same x the order of the definition holds, and a column comes before a computed field.
    std::stable_sort(shown_.begin(), shown_.end(), [this](const Shown &a, const Shown &b) {
        return xOf(propsOf(a)) < xOf(propsOf(b));
    });
    // Has to exist before readConstants(), which reads properties through it.
    context_ = std::make_unique<RowsContext>(dw_, dw_.data().rows(Buffer::Primary), dw_.getRow());
    for (Shown &s : shown_)
        readConstants(s);
}

// Properties without an expression are the same for all rows, so they are read once, for row 1,
// rather than at each paint. Where there is an expression the field stays unset, and data() then
// asks reader_ for the row at hand.
void GridModel::readConstants(Shown &s) const
{
    const PropertyMap &props = propsOf(s);
    auto constant = [&props](std::initializer_list<const char *> paths) {
        for (const char *path : paths) {
            const Property *p = props.find(QLatin1String(path));
            if (p && p->hasExpression())
                return false;
        }
        return true;
    };
    // The font is stored only as a whole: an expression in one of its five parts means reading it
    // per row.
    if (constant({"font.face", "font.height", "font.weight", "font.italic", "font.underline"}))
        s.font = reader_.font(props, *context_, 1);
    if (constant({"background.color"}))
        s.background = reader_.color(props, QStringLiteral("background.color"), *context_, 1, Qt::white);
    if (constant({"color"}))
        s.color = reader_.color(props, QStringLiteral("color"), *context_, 1, Qt::black);
    if (constant({"alignment"})) {
        // Numbers and computed fields default to alignment 1, the rest to 0.
        const bool number = s.compute >= 0 || dw_.definition().columns[size_t(s.column - 1)].type.isNumber();
        s.alignment = int(PropertyReader::alignment(
            reader_.number(props, QStringLiteral("alignment"), *context_, 1, number ? 1 : 0)));
    }
}

// The reference points into the definition and lasts only as long as that is unchanged.
const PropertyMap &GridModel::propsOf(const Shown &s) const
{
    const Definition &d = dw_.definition();
    return s.compute >= 0 ? d.objects[size_t(s.compute)].props : d.columns[size_t(s.column - 1)].props;
}

// Each expression text is parsed once and kept in computes_, also when it does not parse, so a bad
// one is not parsed again for each cell. Such an expression, or one that fails for this row, gives
// a null value.
rt::Value GridModel::computeValue(const Shown &s, long row) const
{
    const QString text = dw_.definition().objects[size_t(s.compute)].props.value(QStringLiteral("expression"));
    auto it = computes_.find(text);
    if (it == computes_.end()) {
        QString error;
        it = computes_.insert(text, Expression::parse(text, error));
    }
    if (!it->isValid())
        return rt::Value();
    QString error;
    const rt::Value v = it->evaluate(*context_, row, error);
    return error.isEmpty() ? v : rt::Value();
}

QString GridModel::formatted(const Shown &s, const rt::Value &value, long row) const
{
    const QString fmt = reader_.text(propsOf(s), QStringLiteral("format"), *context_, row, s.format);
    // Without a format the value shows as plain text, and null as nothing.
    if (fmt.isEmpty())
        return value.isNull() ? QString() : value.toString();
    return format(fmt).apply(value);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below a cell, so a valid parent gets 0; columnCount() does the same.
    return parent.isValid() ? 0 : int(dw_.rowCount());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

int GridModel::dwColumn(int viewColumn) const
{
    return viewColumn >= 0 && viewColumn < int(shown_.size()) ? shown_[size_t(viewColumn)].column : 0;
}

int GridModel::viewColumn(int dwColumn) const
{
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].column == dwColumn)
            return int(i);
    }
    return -1;
}

QString GridModel::objectName(int viewColumn) const
{
    if (viewColumn < 0 || viewColumn >= int(shown_.size()))
        return QString();
    const Shown &s = shown_[size_t(viewColumn)];
    return s.compute >= 0 ? dw_.definition().objects[size_t(s.compute)].name : dw_.columnName(s.column);
}

int GridModel::widthUnits(int viewColumn) const
{
    return viewColumn >= 0 && viewColumn < int(shown_.size()) ? shown_[size_t(viewColumn)].width : 0;
}

// data() asks for a format with each cell drawn, so one is built per distinct text and kept.
const rt::DisplayFormat &GridModel::format(const QString &text) const
{
    auto it = formats_.find(text);
    if (it == formats_.end())
        it = formats_.insert(text, rt::DisplayFormat(text));
    return *it;
}

QString GridModel::displayText(long row, int dwColumn) const
{
    const int v = viewColumn(dwColumn);
    // A column that is not in the grid still has a text, which the data window itself gives.
    if (v < 0)
        return dw_.lookupDisplay(dwColumn, row);
    const Shown &s = shown_[size_t(v)];
    if (s.checkbox)
        return QString();
    const rt::Value value = dw_.getItem(row, dwColumn);
    // A value the code table has shows its text; any other shows through the format.
    if (s.codeTable) {
        if (const auto text = dw_.codeTableText(dwColumn, value))
            return *text;
    }
    // One asterisk per character: "abc" shows as "***". This comes before the format, which would
    // show the value.
    if (s.password)
        return value.isNull() ? QString() : QString(value.toString().size(), QLatin1Char('*'));
    return formatted(s, value, row);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= int(shown_.size()))
        return {};
    const Shown &s = shown_[size_t(index.column())];
    const long row = index.row() + 1;
    const PropertyMap &props = propsOf(s);
    switch (role) {
    case Qt::DisplayRole:
        return s.compute >= 0 ? formatted(s, computeValue(s, row), row) : displayText(row, s.column);
    case Qt::CheckStateRole:
        // The delegate takes an invalid answer to mean that the cell has no box and draws its
        // text.
        if (!s.checkbox)
            return {};
        // Compared as text: a stored 1.0 reads "1" and matches the default "1". Any other text
        // leaves the box empty.
        return dw_.getItem(row, s.column).toString() == s.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // The selection wins over the column's own colours, here and for the ink below.
        if (dw_.isSelected(row))
            return QApplication::palette().brush(QPalette::Highlight);
        return s.background ? *s.background
                            : reader_.color(props, QStringLiteral("background.color"), *context_, row, Qt::white);
    case Qt::ForegroundRole:
        if (dw_.isSelected(row))
            return QApplication::palette().brush(QPalette::HighlightedText);
        return s.color ? *s.color : reader_.color(props, QStringLiteral("color"), *context_, row, Qt::black);
    case Qt::TextAlignmentRole: {
        if (s.alignment)
            return *s.alignment;
        const bool number = s.compute >= 0 || dw_.definition().columns[size_t(s.column - 1)].type.isNumber();
        return int(PropertyReader::alignment(
            reader_.number(props, QStringLiteral("alignment"), *context_, row, number ? 1 : 0)));
    }
    case Qt::FontRole:
        return s.font ? *s.font : reader_.font(props, *context_, row);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row headings carry only the mark of the current row.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1 == dw_.getRow() ? QStringLiteral("▶") : QString();
        return {};
    }
    if (section < 0 || section >= int(shown_.size()))
        return {};
    const Shown &s = shown_[size_t(section)];
    if (role == Qt::DisplayRole)
        return s.heading;
    return headingData(s, role);
}

// What the heading object sets of its looks; the rest is the style's. Its
// expressions see the current row, as the header band's objects do.
QVariant GridModel::headingData(const Shown &s, int role) const
{
    const DwObject *heading = s.headingObject.isEmpty() ? nullptr : dw_.definition().object(s.headingObject);
    // With no current row the expressions are evaluated for row 1, as rows count from 1.
    const long row = std::max(1L, dw_.getRow());
    const auto sets = [heading](const char *path) { return heading && heading->props.contains(QLatin1String(path)); };
    switch (role) {
    case Qt::TextAlignmentRole:
        if (!sets("alignment"))
            return int(Qt::AlignCenter);
        return int(PropertyReader::alignment(reader_.number(heading->props, QStringLiteral("alignment"), *context_, row, 2)));
    // The invalid answer makes GridHeader leave the whole heading to the style.
    case Qt::BackgroundRole:
        if (!sets("background.color"))
            return {};
        return reader_.color(heading->props, QStringLiteral("background.color"), *context_, row, Qt::white);
    case Qt::ForegroundRole:
        if (!sets("color"))
            return {};
        return reader_.color(heading->props, QStringLiteral("color"), *context_, row, Qt::black);
    case Qt::FontRole:
        // A heading that sets only its weight, say, keeps the style's font altogether.
        if (!sets("font.face") && !sets("font.height"))
            return {};
        return reader_.font(heading->props, *context_, row);
    default:
        return {};
    }
}

QString GridModel::copyText(long row, int viewColumn) const
{
    if (viewColumn < 0 || viewColumn >= int(shown_.size()))
        return QString();
    const Shown &s = shown_[size_t(viewColumn)];
    // displayText() is empty for a check box, so its stored value is copied instead.
    if (s.checkbox)
        return dw_.getItem(row, s.column).toString();
    return data(index(int(row - 1), viewColumn), Qt::DisplayRole).toString();
}

// Empty cells are joined too, so each value keeps its column when the line is pasted.
QString GridModel::copyText(long row) const
{
    QStringList cells;
    for (int v = 0; v < columnCount(); ++v)
        cells << copyText(row, v);
    return cells.join(QLatin1Char('\t'));
}

} // namespace dw
