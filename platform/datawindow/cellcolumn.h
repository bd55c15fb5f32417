#pragma once

#include "platform/base/backend.h"
#include "platform/datawindow/columntype.h"
#include "platform/datawindow/textarena.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace dw {

// One stored cell as the storage sees it: null, a whole number, a number, a
// text, a date-time (naive, Qt::UTC spec; dates at midnight, times on
// 1900-01-01) or a blob: the database's own values, so retrieved rows are
// stored without a conversion.
using Cell = backend::Datum;

// The cells of one column for every row a data window holds, indexed by row
// id. Storage follows the column's type so that a year of registrations stays
// small: numbers and date-times as 8-byte values, texts in a
// UTF-16 arena referenced by place and length. A text that repeats while rows
// arrive (a department, a grade) is stored once and shared by its rows; a
// changed text is added anew and the old characters are left behind until
// compact().
class CellColumn
{
public:
    explicit CellColumn(ColumnType type = {});

    const ColumnType &type() const { return type_; }
    size_t size() const { return size_; }

    void append(const Cell &cell);
    // A text column's value as the database's UTF-8 bytes (not empty).
    void appendUtf8(QByteArrayView utf8);
    bool storesText() const { return storage_ == Storage::Text; }
    // A date column's value as seconds since 1970-01-01 (naive).
    void appendSeconds(qint64 seconds);
    bool storesDates() const { return storage_ == Storage::DateTime; }
    void appendNull();
    void set(size_t row, const Cell &cell);
    Cell get(size_t row) const;

    bool isNull(size_t row) const;
    // Valid for text columns, until the next change of the column.
    QStringView text(size_t row) const;
    double number(size_t row) const;           // numbers and whole numbers
    qint64 seconds(size_t row) const;          // date-likes: seconds since 1970-01-01

    // Three-way order of two rows' cells: nulls first, texts in GBK order.
    int compare(size_t a, size_t b) const;
    // For sorting by a text column: each row's place among the distinct texts
    // of the given rows in GBK order (a null 0), indexed by row. Comparing two
    // places is then one integer comparison instead of two texts.
    std::vector<quint32> textRanks(const std::vector<quint32> &rows, size_t rowLimit) const;

    void reserve(size_t rows);
    // Gives back what growing while rows arrived left unused.
    void shrinkToFit();
    // Every row goes; the memory stays for the next rows.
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
    size_t size_ = 0;
    // A null is a value no cell can hold: a NaN of our own, the smallest
    // 64-bit number, a text of length ~0, a null byte array. No separate
    // marks means one stream of memory per column while rows arrive.
    std::vector<double> numbers_;
    std::vector<qint64> wholes_;    // whole numbers and date-time seconds
    std::vector<TextRef> texts_;
    TextArena arena_;
    std::vector<QByteArray> blobs_;

    // The texts appended lately as UTF-8, by a hash of their bytes, while rows
    // arrive; forgotten once they have.
    static constexpr qsizetype kRecentBytes = 40;
    static constexpr size_t kRecentTexts = 256;
    struct RecentText
    {
        quint32 size = 0xffffffffu;   // none yet
        TextRef ref;
        char bytes[kRecentBytes];
    };
    std::unique_ptr<std::array<RecentText, kRecentTexts>> recent_;
    quint32 recentLookups_ = 0;
    quint32 recentHits_ = 0;

    RecentText *recentSlot(QByteArrayView utf8);
    void forgetRecentTexts();

    static Storage storageFor(ColumnType type);
    void store(size_t row, const Cell &cell);
    void setNull(size_t row);
    void storeText(size_t row, QStringView text);
};

} // namespace dw
