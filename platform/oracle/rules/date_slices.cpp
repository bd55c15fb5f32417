// Date slices: TO_CHAR of a DATE in a fixed-width numeric picture is a slice
// of the stored 'YYYY-MM-DD HH:MM:SS', cut out by SQLite's substring (not the
// Oracle SUBSTR registered as substr); TO_NUMBER of a slice of digits is an
// integer cast.

#include "platform/oracle/rules/rules.h"

#include <QHash>
#include <QSet>

namespace oracle::rules {

using namespace ast;

namespace {

struct Slice {
    int from;
    int length;
    bool digits;    // only digits: TO_NUMBER of it is an integer cast
};

std::optional<Slice> sliceFor(const QString &picture)
{
    static const QHash<QString, Slice> slices = {
        {QStringLiteral("yyyy-mm-dd hh24:mi:ss"), {1, 19, false}},
        {QStringLiteral("yyyy-mm-dd hh24:mi"), {1, 16, false}},
        {QStringLiteral("yyyy-mm-dd"), {1, 10, false}},
        {QStringLiteral("yyyy-mm"), {1, 7, false}},
        {QStringLiteral("hh24:mi:ss"), {12, 8, false}},
        {QStringLiteral("hh24:mi"), {12, 5, false}},
        {QStringLiteral("yyyy"), {1, 4, true}},
        {QStringLiteral("mm"), {6, 2, true}},
        {QStringLiteral("dd"), {9, 2, true}},
        {QStringLiteral("hh24"), {12, 2, true}},
        {QStringLiteral("mi"), {15, 2, true}},
        {QStringLiteral("ss"), {18, 2, true}},
    };
    const auto it = slices.constFind(picture.toLower());
    if (it == slices.constEnd())
        return std::nullopt;
    return it.value();
}

// Whether a DATE expression's value is text written by this layer's own date
// functions, 'YYYY-MM-DD HH:MM:SS' with every field in its place (a year
// before 1000 or BC aside, which only the year's slice would see).
bool isWrittenDate(const Expr &e)
{
    static const QSet<QString> functions = {QStringLiteral("TO_DATE"), QStringLiteral("ADD_MONTHS"),
                                            QStringLiteral("LAST_DAY"), QStringLiteral("NEXT_DAY")};
    switch (e.kind) {
    case Expr::Kind::Sysdate:
        return true;
    case Expr::Kind::Binary:
        return e.text == QLatin1String("+") || e.text == QLatin1String("-");
    case Expr::Kind::Function:
        return functions.contains(e.text);
    default:
        return false;
    }
}

} // namespace

void dateSlice(const Expr &e, Emitted &out)
{
    if (e.text != QLatin1String("TO_CHAR") || e.args.size() != 2 || out.parts[0].kind != ColumnKind::Date
        || e.args[1]->kind != Expr::Kind::String)
        return;
    const std::optional<Slice> slice = sliceFor(e.args[1]->text);
    if (!slice)
        return;
    // a stored column is written in its place; a computed date only from the month on
    if (e.args[0]->kind != Expr::Kind::Column && !(isWrittenDate(*e.args[0]) && slice->from > 4))
        return;
    out.sql = QStringLiteral("substring(%1, %2, %3)").arg(out.parts[0].sql).arg(slice->from).arg(slice->length);
    out.facts.byRule = true;
    out.facts.digitSlice = slice->digits ? slice->length : 0;
}

void digitSliceAsNumber(const Expr &e, Emitted &out)
{
    if (e.text != QLatin1String("TO_NUMBER") || e.args.size() != 1 || out.parts[0].facts.digitSlice == 0)
        return;
    out.sql = QStringLiteral("CAST(") + out.parts[0].sql + QStringLiteral(" AS INTEGER)");
    out.kind = ColumnKind::Number;
    qint64 largest = 1;
    for (int i = 0; i < out.parts[0].facts.digitSlice; ++i)
        largest *= 10;
    out.facts.whole = largest - 1;
    out.facts.byRule = true;
}

} // namespace oracle::rules
