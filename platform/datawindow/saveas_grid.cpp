/*
 * Builds the list of columns a saved file holds from the grid model and answers headings, widths,
 * texts and stored values from it. The constructor settles for each column whether it is a
 * computed field, a check box or an ordinary column, and text() follows that choice. The data
 * window is held by reference and must outlive the object.
 */
#include "platform/datawindow/saveas_grid.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/values.h"
#include "platform/runtime/units.h"

#include <climits>

namespace dw {

namespace {

bool isCheckBox(const Column &c)
{
    return c.props.value(QStringLiteral("edit.style")).compare(QLatin1String("checkbox"), Qt::CaseInsensitive) == 0;
}

// A column whose cells show something other than their value (a code table's
// display text, a password's mask) is saved as that text, even in a workbook.
bool showsOtherText(const Column &c)
{
    return !c.values.empty() || c.props.boolValue(QStringLiteral("edit.password"));
}

SavedGrid::Kind kindOf(const Column &c)
{
    // The check box test comes first: with a code table as well, the column would otherwise count
    // as text although its stored number is saved.
    if (isCheckBox(c))
        return c.type.isNumber() ? SavedGrid::Kind::Number : SavedGrid::Kind::Text;
    if (showsOtherText(c))
        return SavedGrid::Kind::Text;
    if (c.type.isNumber())
        return SavedGrid::Kind::Number;
    switch (runtimeType(c.type)) {
    case rt::Type::Date:
        return SavedGrid::Kind::Date;
    case rt::Type::DateTime:
        return SavedGrid::Kind::DateTime;
    case rt::Type::Time:
        return SavedGrid::Kind::Time;
    default:
        return SavedGrid::Kind::Text;
    }
}

} // namespace

SavedGrid::SavedGrid(const DataWindow &dw) : dw_(dw), model_(dw)
{
    const Definition &d = dw.definition();
    // Each grid column adds exactly one entry, on either path, so an index into columns_ is also
    // the model's column number. heading() and widthPixels() rely on that.
    for (int v = 0; v < model_.columnCount(); ++v) {
        Shown s;
        s.dwColumn = model_.dwColumn(v);
        s.width = model_.widthUnits(v);
        if (s.dwColumn == 0) {
            // A computed field: saved as the text it shows.
            s.computed = v;
            if (const DwObject *o = d.object(model_.objectName(v)))
                s.x = o->props.intValue(QStringLiteral("x"));
            columns_.push_back(s);
            continue;
        }
        const Column &c = d.columns[size_t(s.dwColumn - 1)];
        s.kind = kindOf(c);
        s.storedText = isCheckBox(c);
        s.format = c.props.value(QStringLiteral("format"));
        s.x = c.props.intValue(QStringLiteral("x"));
        columns_.push_back(s);
    }
}

QString SavedGrid::name() const
{
    return dw_.definition().name.isEmpty() ? dw_.dataObject() : dw_.definition().name;
}

long SavedGrid::rowCount() const
{
    return dw_.rowCount();
}

QString SavedGrid::heading(int column) const
{
    return model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int SavedGrid::widthPixels(int column) const
{
    // At the standard 96 dpi, so that a file does not depend on the screen it was saved on.
    return rt::Units{}.xToPixels(model_.widthUnits(column));
}

// With columns at 0 and 200, each 100 wide, x 150 gives the first and x 350 the second. A span
// excludes its right edge.
int SavedGrid::columnAt(int x) const
{
    int best = 0;
    int bestX = INT_MIN;
    for (int c = 0; c < columnCount(); ++c) {
        const Shown &s = columns_[size_t(c)];
        if (x >= s.x && x < s.x + s.width)
            return c;
        // The strict comparison lets the earlier of two columns at the same x win.
        if (s.x <= x && s.x > bestX) {
            best = c;
            bestX = s.x;
        }
    }
    return best;
}

QString SavedGrid::text(long row, int column) const
{
    const Shown &s = columns_[size_t(column)];
    // The model counts rows from 0, this class from 1.
    if (s.computed >= 0)
        return model_.data(model_.index(int(row - 1), s.computed), Qt::DisplayRole).toString();
    if (s.storedText) {
        const rt::Value v = dw_.getItem(row, s.dwColumn);
        return v.isNull() ? QString() : v.toString();
    }
    return model_.displayText(row, s.dwColumn);
}

// A computed field has no data window column behind it (dwColumn is 0) and its kind stays Text, so
// check kind() before calling.
Cell SavedGrid::stored(long row, int column) const
{
    return dw_.data().item(Buffer::Primary, row, columns_[size_t(column)].dwColumn);
}

} // namespace dw
