/*
 * Works out the values to offer for one column by asking the data window to describe it and
 * branching on its edit style. Each style has a helper that reads the grid's rows, the child's
 * rows, the code table or the check box properties. Nothing is kept between calls, so the list
 * reflects the data at that moment.
 */
#include "zivuz/conditions/valuechoices.h"

#include "platform/datawindow/datawindow.h"
#include "platform/host/objects/n_cst_string.h"
#include "platform/host/objects/n_tpn_utility.h"

#include <QSet>

namespace zivuz {

namespace {

bool withinBound(long rows)
{
    // No rows and 10,000 rows both fail, and the callers then give an empty list.
    return rows > 0 && rows <= kMostValueRows;
}

// Each value once, at its first row: a hash set keeps the look-up flat, and a
// value holding a quote is just a value.
QStringList distinctValues(const dw::DataWindow &grid, const QString &column)
{
    QStringList values;
    const long rows = grid.rowCount();
    if (!withinBound(rows))
        return values;
    const host::n_tpn_utility lnv_utility;
    QSet<QString> seen;
    seen.reserve(rows);
    for (long i = 1; i <= rows; ++i) {
        const rt::Value t = lnv_utility.of_getitemany(grid, i, column);
        // Nulls are dropped before the conversion, which could otherwise turn them into an empty
        // choice.
        if (t.isNull())
            continue;
        const QString text = t.toString();
        if (!seen.contains(text)) {
            seen.insert(text);
            values.append(text);
        }
    }
    return values;
}

QStringList childValues(dw::DataWindow &target, const QString &name)
{
    QStringList values;
    const dw::DataWindow *child = target.getChild(name);
    if (!child || !withinBound(child->rowCount()))
        return values;
    const QString datacol = target.describe(name + QStringLiteral(".dddw.Datacolumn"));
    const host::n_tpn_utility lnv_utility;
    // Repeats are kept here, unlike in distinctValues: a child holding 2, 1, 2 offers 2, 1, 2.
    for (long i = 1; i <= child->rowCount(); ++i)
        values.append(lnv_utility.of_getitemany(*child, i, datacol).toString());
    return values;
}

QStringList codeTableValues(const dw::DataWindow &target, const QString &name)
{
    QStringList pieces;
    host::n_cst_string().of_parsetoarray(target.describe(name + QStringLiteral(".values")), QStringLiteral("/"),
                                         pieces);
    QStringList values;
    for (const QString &piece : pieces) {
        // An entry is display text, a tab and the stored value, so "男\t1" gives 1; without a tab
        // the whole entry is the value.
        const qsizetype tab = piece.indexOf(QLatin1Char('\t'));
        values.append(tab < 0 ? piece : piece.mid(tab + 1));
    }
    return values;
}

QStringList checkBoxValues(const dw::DataWindow &target, const QString &name)
{
    QStringList values{target.describe(name + QStringLiteral(".checkbox.on")),
                       target.describe(name + QStringLiteral(".checkbox.off"))};
    if (target.describe(name + QStringLiteral(".checkbox.threed")).toLower() == QLatin1String("yes"))
        values.append(target.describe(name + QStringLiteral(".checkbox.other")));
    return values;
}

} // namespace

QStringList valueChoices(dw::DataWindow &target, qint32 column)
{
    const QString name = target.describe(QStringLiteral("#") + QString::number(column) + QStringLiteral(".Name"));
    // describe answers "!" for an expression it cannot resolve, such as a column number past the
    // last.
    if (column < 1 || name == QLatin1String("!"))
        return {};
    // Five letters are enough to tell the styles apart: "checkbox" becomes "check" and
    // "radiobuttons" becomes "radio", while "editmask" becomes "editm" and so needs its own test
    // beside "edit".
    const QString style = target.describe(name + QStringLiteral(".Edit.Style")).toLower().left(5);
    if (style == QLatin1String("edit") || style == QLatin1String("editm"))
        return distinctValues(target, name);
    if (style == QLatin1String("dddw"))
        return childValues(target, name);
    if (style == QLatin1String("ddlb") || style == QLatin1String("radio"))
        return codeTableValues(target, name);
    if (style == QLatin1String("check"))
        return checkBoxValues(target, name);
    return {};
}

} // namespace zivuz
