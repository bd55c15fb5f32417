/*
 * Translates column types between their written form, such as "char(20)", and a kind with a size,
 * and sorts kinds into numbers and date-likes. One table of names serves both parse() and text(),
 * so a kind added there is known to both; isNumber() and isDateLike() list their kinds themselves.
 */
#include "platform/datawindow/columntype.h"

#include <array>

namespace dw {

namespace {

struct KindName
{
    ColumnType::Kind kind;
    const char *name;
    // Whether the type is written with a size; parse() refuses one on the others, so "long(4)" is
    // no type.
    bool sized;
};

constexpr std::array kKinds = {
    KindName{ColumnType::Kind::Char, "char", true},
    KindName{ColumnType::Kind::Decimal, "decimal", true},
    KindName{ColumnType::Kind::Number, "number", false},
    KindName{ColumnType::Kind::Long, "long", false},
    KindName{ColumnType::Kind::ULong, "ulong", false},
    KindName{ColumnType::Kind::Real, "real", false},
    KindName{ColumnType::Kind::Int, "int", false},
    KindName{ColumnType::Kind::Date, "date", false},
    KindName{ColumnType::Kind::DateTime, "datetime", false},
    KindName{ColumnType::Kind::Time, "time", false},
    KindName{ColumnType::Kind::Timestamp, "timestamp", false},
    KindName{ColumnType::Kind::Blob, "blob", false},
};

} // namespace

std::optional<ColumnType> ColumnType::parse(const QString &text)
{
    QString t = text.trimmed().toLower();
    t.remove(QLatin1Char(' '));
    int size = 0;
    const qsizetype open = t.indexOf(QLatin1Char('('));
    if (open >= 0) {
        if (!t.endsWith(QLatin1Char(')')))
            return std::nullopt;
        bool ok = false;
        // Takes what lies between the brackets: "char(20)" has open 4 and length 8, so two
        // characters from 5 on. Empty brackets or "10,2" are no integer and fail.
        size = t.mid(open + 1, t.size() - open - 2).toInt(&ok);
        if (!ok || size < 0)
            return std::nullopt;
        t.truncate(open);
    }
    // Older definitions spell these out; they mean the same types.
    if (t == QLatin1String("integer"))
        t = QStringLiteral("int");
    else if (t == QLatin1String("varchar") || t == QLatin1String("string"))
        t = QStringLiteral("char");
    for (const KindName &k : kKinds) {
        if (t == QLatin1String(k.name)) {
            if (!k.sized && open >= 0)
                return std::nullopt;
            // A sized type written without brackets is accepted with size 0.
            return ColumnType{k.kind, k.sized ? size : 0};
        }
    }
    return std::nullopt;
}

QString ColumnType::text() const
{
    for (const KindName &k : kKinds) {
        if (k.kind == kind) {
            const QString name = QString::fromLatin1(k.name);
            // Gives the table's own name, so "varchar(20)" comes back as "char(20)", and a char
            // without a size as "char(0)", which parse() reads as the same type.
            return k.sized ? QStringLiteral("%1(%2)").arg(name).arg(size) : name;
        }
    }
    return {};
}

bool ColumnType::isNumber() const
{
    switch (kind) {
    case Kind::Decimal:
    case Kind::Number:
    case Kind::Long:
    case Kind::ULong:
    case Kind::Real:
    case Kind::Int:
        return true;
    default:
        return false;
    }
}

bool ColumnType::isDateLike() const
{
    return kind == Kind::Date || kind == Kind::DateTime || kind == Kind::Time
        || kind == Kind::Timestamp;
}

} // namespace dw
