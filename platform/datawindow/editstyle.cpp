/*
 * Turns a column's textual properties into editing behaviour: its style of edit, its place in the
 * tab order, its choices, and the two-way passage between item values and edit text. editText
 * gives the text an edit starts with. On the way back dataText replaces a display text by its data
 * text, and itemValue parses that into the column's type. Style and choices are worked out from
 * the properties at each call, so nothing here has to be refreshed when they change.
 */
#include "platform/datawindow/editstyle.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/propertyvalue.h"
#include "platform/datawindow/rowscontext.h"
#include "platform/datawindow/values.h"
#include "platform/runtime/format.h"

#include <algorithm>

namespace dw {

namespace {

// Column numbers count from 1, the vector from 0: with three columns, 3 gives columns[2], while 0
// and 4 give nullptr. The pointer leads into the definition's own vector, so it must not outlive a
// change to it.
const Column *columnAt(const Definition &d, int column)
{
    return column >= 1 && column <= int(d.columns.size()) ? &d.columns[size_t(column - 1)] : nullptr;
}

// A code table also stands behind a plain edit that says so.
bool usesCodeTable(const Column &c)
{
    // Edit masks, check boxes and drop-down data windows answer false even when edit.codetable is
    // set.
    switch (editStyle(c)) {
    case EditStyle::DropDownList:
    case EditStyle::RadioButtons:
        return true;
    case EditStyle::Edit:
        return c.props.boolValue(QStringLiteral("edit.codetable"));
    default:
        return false;
    }
}

} // namespace

EditStyle editStyle(const Column &column)
{
    const QString style = column.props.value(QStringLiteral("edit.style")).trimmed().toLower();
    if (style == QLatin1String("editmask"))
        return EditStyle::EditMask;
    if (style == QLatin1String("ddlb"))
        return EditStyle::DropDownList;
    if (style == QLatin1String("dddw"))
        return EditStyle::DropDownDataWindow;
    if (style == QLatin1String("checkbox"))
        return EditStyle::CheckBox;
    if (style == QLatin1String("radiobuttons"))
        return EditStyle::RadioButtons;
    // A missing or unknown style counts as a plain edit.
    return EditStyle::Edit;
}

QString editMask(const Column &column)
{
    return column.props.value(QStringLiteral("edit.mask"), column.props.value(QStringLiteral("editmask.mask")));
}

std::vector<int> tabColumns(const Definition &definition)
{
    std::vector<int> columns;
    for (size_t i = 0; i < definition.columns.size(); ++i) {
        if (definition.columns[i].props.intValue(QStringLiteral("tabsequence")) > 0)
            columns.push_back(int(i) + 1);
    }
    // The sort must be stable to keep ties in column order: sequences 20, 0, 10, 20 collect
    // columns 1, 3, 4 and sort to 3, 1, 4.
    std::stable_sort(columns.begin(), columns.end(), [&definition](int a, int b) {
        return definition.columns[size_t(a - 1)].props.intValue(QStringLiteral("tabsequence"))
               < definition.columns[size_t(b - 1)].props.intValue(QStringLiteral("tabsequence"));
    });
    return columns;
}

bool isEditable(const DataWindow &dw, long row, int column)
{
    const Column *c = columnAt(dw.definition(), column);
    // The tab sequence is read as a plain number, whereas visible and protect below go through the
    // reader and can differ by row.
    if (!c || row < 1 || row > dw.rowCount() || c->props.intValue(QStringLiteral("tabsequence")) <= 0)
        return false;
    const RowsContext context(dw, dw.data().rows(Buffer::Primary), dw.getRow());
    const PropertyReader reader;
    // The defaults make a column with neither property visible and unprotected.
    return reader.number(c->props, QStringLiteral("visible"), context, row, 1) != 0
           && reader.number(c->props, QStringLiteral("protect"), context, row, 0) == 0;
}

std::vector<CodeEntry> editChoices(DataWindow &dw, int column)
{
    const Column *c = columnAt(dw.definition(), column);
    if (!c)
        return {};
    if (editStyle(*c) != EditStyle::DropDownDataWindow)
        return usesCodeTable(*c) ? c->values : std::vector<CodeEntry>{};
    DataWindow *child = dw.getChild(c->name);
    if (!child)
        return {};
    const QString display = c->props.value(QStringLiteral("dddw.displaycolumn"));
    // Without a data column, the display column supplies both texts.
    const QString data = c->props.value(QStringLiteral("dddw.datacolumn"), display);
    std::vector<CodeEntry> choices;
    choices.reserve(size_t(child->rowCount()));
    for (long r = 1; r <= child->rowCount(); ++r) {
        const rt::Value d = child->getItem(r, data);
        const rt::Value shown = child->getItem(r, display);
        // A null becomes an empty text, so the row still stays among the choices.
        choices.push_back({shown.isNull() ? QString() : shown.toString(), d.isNull() ? QString() : d.toString()});
    }
    return choices;
}

QString editText(DataWindow &dw, long row, int column)
{
    const Column *c = columnAt(dw.definition(), column);
    if (!c)
        return QString();
    const rt::Value value = dw.getItem(row, column);
    switch (editStyle(*c)) {
    case EditStyle::DropDownDataWindow:
        if (!value.isNull()) {
            for (const CodeEntry &e : editChoices(dw, column)) {
                // Values are compared as text and the first match wins. A value that no child row
                // holds falls through to its plain text.
                if (e.data == value.toString())
                    return e.display;
            }
        }
        break;
    case EditStyle::EditMask:
        // Strings skip the mask here and appear as stored.
        if (!value.isNull() && value.type() != rt::Type::String && !editMask(*c).isEmpty())
            return rt::formatValue(value, editMask(*c));
        break;
    default:
        if (usesCodeTable(*c)) {
            // The lookup precedes any null test, so the code table is asked about nulls too.
            if (const auto text = dw.codeTableText(column, value))
                return *text;
        }
        if (const QString format = c->props.value(QStringLiteral("edit.format")); !format.isEmpty() && !value.isNull())
            return rt::DisplayFormat(format).apply(value);
        break;
    }
    return value.isNull() ? QString() : value.toString();
}

QString dataText(DataWindow &dw, int column, const QString &text)
{
    const Column *c = columnAt(dw.definition(), column);
    if (!c)
        return text;
    // A mask left unfilled, such as "--/--", holds no letter or digit and becomes empty data,
    // which itemValue turns into null for columns that aren't text.
    if (editStyle(*c) == EditStyle::EditMask
        && std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
        return QString();
    for (const CodeEntry &e : editChoices(dw, column)) {
        // The match is exact, case included. With "Open" standing for 1, "Open" gives "1" but
        // "open" is returned as typed.
        if (e.display == text)
            return e.data;
    }
    return text;
}

std::optional<rt::Value> itemValue(const Column &column, const QString &data)
{
    const rt::Type type = runtimeType(column.type);
    const QString text = data.trimmed();
    // Text columns keep the untrimmed data, so blanks survive and two spaces are not null even
    // with edit.nilisnull.
    if (column.type.isText()) {
        if (data.isEmpty() && column.props.boolValue(QStringLiteral("edit.nilisnull")))
            return rt::Value::null(type);
        return rt::Value(data);
    }
    if (text.isEmpty())
        return rt::Value::null(type);
    if (column.type.isNumber()) {
        QString digits = text;
        // Commas count as grouping, never as a decimal sign: "1,234.5" is read as 1234.5 and "1,5"
        // as 15.
        digits.remove(QLatin1Char(','));
        const auto number = rt::Value::parseNumber(digits);
        if (!number)
            return std::nullopt;
        bool ok = false;
        // Parsing alone is not enough: a number that fails conversion to the column's type is
        // refused as well.
        const rt::Value v = rt::Value(*number).convert(type, &ok);
        return ok ? std::optional<rt::Value>(v) : std::nullopt;
    }
    switch (type) {
    case rt::Type::Date:
        // A colon marks a time of day, which a date column refuses rather than drops.
        if (const auto d = rt::Value::parseDate(text); d && !text.contains(QLatin1Char(':')))
            return rt::Value(*d);
        return std::nullopt;
    case rt::Type::Time:
        if (const auto t = rt::Value::parseTime(text))
            return rt::Value(*t);
        return std::nullopt;
    case rt::Type::DateTime:
        if (const auto dt = rt::Value::parseDateTime(text))
            return rt::Value(*dt);
        // A date alone is accepted as midnight UTC.
        if (const auto d = rt::Value::parseDate(text))
            return rt::Value(QDateTime(*d, QTime(0, 0), Qt::UTC));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace dw
