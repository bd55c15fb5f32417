#pragma once

#include <QString>

#include <optional>

namespace dw {

// The declared type of a data window column, written as the runtime writes it:
// "char(18)", "decimal(2)", "number", "long", "datetime" …
struct ColumnType
{
    enum class Kind { Char, Decimal, Number, Long, ULong, Real, Int, Date, DateTime, Time, Timestamp, Blob };

    Kind kind = Kind::Char;
    int size = 0;   // characters for char, places for decimal

    static std::optional<ColumnType> parse(const QString &text);
    // The ColType answer of Describe: lower case, size in parentheses for char and decimal.
    QString text() const;

    bool isText() const { return kind == Kind::Char; }
    bool isNumber() const;
    bool isDateLike() const;   // date, datetime, time, timestamp

    bool operator==(const ColumnType &) const = default;
};

} // namespace dw
