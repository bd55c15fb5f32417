#pragma once

#include "platform/datawindow/columntype.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <variant>
#include <vector>

namespace dw {

// One stored cell as the storage sees it: null, a number, a whole number, a
// text, a date-time (naive, Qt::UTC spec; dates at midnight, times on
// 1900-01-01) or a blob.
using Cell = std::variant<std::monostate, double, qint64, QString, QDateTime, QByteArray>;

// The cells of one column for every row a data window holds, indexed by row
// id. Storage follows the column's type so that a year of registrations stays
// small: numbers and date-times as 8-byte values with a null mark, texts in one
// UTF-16 arena referenced by offset and length (a changed text is appended and
// the old characters are left behind until compact()).
class CellColumn
{
public:
    explicit CellColumn(ColumnType type = {});

    const ColumnType &type() const { return type_; }
    size_t size() const { return nulls_.size(); }

    void append(const Cell &cell);
    void appendNull();
    void set(size_t row, const Cell &cell);
    Cell get(size_t row) const;

    bool isNull(size_t row) const { return nulls_[row] != 0; }
    // Valid for text columns, until the next change of the column.
    QStringView text(size_t row) const;
    double number(size_t row) const;           // numbers and whole numbers
    qint64 seconds(size_t row) const;          // date-likes: seconds since 1970-01-01

    // Three-way order of two rows' cells: nulls first, texts in GBK order.
    int compare(size_t a, size_t b) const;

    void reserve(size_t rows);
    // Gives back what growing while rows arrived left unused.
    void shrinkToFit();
    void clear();
    // Drops text characters no row refers to any more.
    void compact();
    size_t memoryBytes() const;

private:
    enum class Storage : quint8 { Number, Whole, Text, DateTime, Blob };

    struct TextRef
    {
        quint32 offset = 0;
        quint32 length = 0;
    };

    ColumnType type_;
    Storage storage_;
    std::vector<quint8> nulls_;
    std::vector<double> numbers_;
    std::vector<qint64> wholes_;    // whole numbers and date-time seconds
    std::vector<TextRef> texts_;
    std::vector<char16_t> arena_;
    std::vector<QByteArray> blobs_;

    static Storage storageFor(ColumnType type);
    void store(size_t row, const Cell &cell);
    void storeText(size_t row, QStringView text);
};

} // namespace dw
