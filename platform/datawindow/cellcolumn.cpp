#include "platform/datawindow/cellcolumn.h"

#include "platform/oracle/gbk.h"

#include <cmath>

namespace dw {

namespace {

const QDateTime kEpoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);

qint64 toSeconds(const QDateTime &dt)
{
    return kEpoch.secsTo(QDateTime(dt.date(), dt.time(), Qt::UTC));
}

QDateTime fromSeconds(qint64 s) { return kEpoch.addSecs(s); }

// The database's own text form, with or without the time.
QDateTime parseDateTimeText(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

double cellNumber(const Cell &cell)
{
    if (const auto *d = std::get_if<double>(&cell))
        return *d;
    if (const auto *i = std::get_if<qint64>(&cell))
        return double(*i);
    if (const auto *s = std::get_if<QString>(&cell))
        return s->trimmed().toDouble();
    return 0;
}

qint64 cellWhole(const Cell &cell)
{
    if (const auto *i = std::get_if<qint64>(&cell))
        return *i;
    return qint64(std::llround(cellNumber(cell)));
}

} // namespace

CellColumn::CellColumn(ColumnType type) : type_(type), storage_(storageFor(type)) {}

CellColumn::Storage CellColumn::storageFor(ColumnType type)
{
    switch (type.kind) {
    case ColumnType::Kind::Char:
        return Storage::Text;
    case ColumnType::Kind::Long:
    case ColumnType::Kind::ULong:
    case ColumnType::Kind::Int:
        return Storage::Whole;
    case ColumnType::Kind::Date:
    case ColumnType::Kind::DateTime:
    case ColumnType::Kind::Time:
    case ColumnType::Kind::Timestamp:
        return Storage::DateTime;
    case ColumnType::Kind::Blob:
        return Storage::Blob;
    default:
        return Storage::Number;
    }
}

void CellColumn::append(const Cell &cell)
{
    nulls_.push_back(1);
    switch (storage_) {
    case Storage::Number:
        numbers_.push_back(0);
        break;
    case Storage::Whole:
    case Storage::DateTime:
        wholes_.push_back(0);
        break;
    case Storage::Text:
        texts_.push_back({});
        break;
    case Storage::Blob:
        blobs_.emplace_back();
        break;
    }
    store(nulls_.size() - 1, cell);
}

void CellColumn::appendNull() { append(Cell{}); }

void CellColumn::set(size_t row, const Cell &cell) { store(row, cell); }

void CellColumn::store(size_t row, const Cell &cell)
{
    // A text that is empty is a null, as the database keeps it.
    const auto *text = std::get_if<QString>(&cell);
    const bool null = std::holds_alternative<std::monostate>(cell)
        || (storage_ == Storage::Text && text && text->isEmpty());
    nulls_[row] = null ? 1 : 0;
    if (null) {
        if (storage_ == Storage::Blob)
            blobs_[row].clear();
        return;
    }
    switch (storage_) {
    case Storage::Number:
        numbers_[row] = cellNumber(cell);
        break;
    case Storage::Whole:
        wholes_[row] = cellWhole(cell);
        break;
    case Storage::DateTime:
        if (const auto *dt = std::get_if<QDateTime>(&cell); dt && dt->isValid())
            wholes_[row] = toSeconds(*dt);
        else if (const QDateTime parsed = text ? parseDateTimeText(*text) : QDateTime(); parsed.isValid())
            wholes_[row] = toSeconds(parsed);
        else
            nulls_[row] = 1;
        break;
    case Storage::Text:
        if (text) {
            storeText(row, *text);
        } else if (const auto *d = std::get_if<double>(&cell)) {
            storeText(row, QString::number(*d, 'g', 15));
        } else if (const auto *i = std::get_if<qint64>(&cell)) {
            storeText(row, QString::number(*i));
        } else if (const auto *dt = std::get_if<QDateTime>(&cell)) {
            storeText(row, dt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
            nulls_[row] = 1;
        }
        break;
    case Storage::Blob:
        if (const auto *b = std::get_if<QByteArray>(&cell))
            blobs_[row] = *b;
        else if (text)
            blobs_[row] = text->toUtf8();
        break;
    }
}

void CellColumn::storeText(size_t row, QStringView text)
{
    TextRef &ref = texts_[row];
    if (quint32(text.size()) <= ref.length && ref.length > 0) {
        // Fits where the old text was: no arena growth for edits that shorten.
        std::copy(text.utf16(), text.utf16() + text.size(), arena_.begin() + ref.offset);
        ref.length = quint32(text.size());
        return;
    }
    ref.offset = quint32(arena_.size());
    ref.length = quint32(text.size());
    arena_.insert(arena_.end(), text.utf16(), text.utf16() + text.size());
}

Cell CellColumn::get(size_t row) const
{
    if (nulls_[row])
        return Cell{};
    switch (storage_) {
    case Storage::Number:
        return numbers_[row];
    case Storage::Whole:
        return wholes_[row];
    case Storage::DateTime:
        return fromSeconds(wholes_[row]);
    case Storage::Text:
        return text(row).toString();
    case Storage::Blob:
        return blobs_[row];
    }
    return Cell{};
}

QStringView CellColumn::text(size_t row) const
{
    if (storage_ != Storage::Text || nulls_[row])
        return {};
    const TextRef &ref = texts_[row];
    return QStringView(arena_.data() + ref.offset, qsizetype(ref.length));
}

double CellColumn::number(size_t row) const
{
    if (nulls_[row])
        return 0;
    if (storage_ == Storage::Number)
        return numbers_[row];
    if (storage_ == Storage::Whole || storage_ == Storage::DateTime)
        return double(wholes_[row]);
    return 0;
}

qint64 CellColumn::seconds(size_t row) const
{
    return storage_ == Storage::DateTime && !nulls_[row] ? wholes_[row] : 0;
}

int CellColumn::compare(size_t a, size_t b) const
{
    const bool na = nulls_[a] != 0;
    const bool nb = nulls_[b] != 0;
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (storage_) {
    case Storage::Number:
        return numbers_[a] < numbers_[b] ? -1 : (numbers_[a] > numbers_[b] ? 1 : 0);
    case Storage::Whole:
    case Storage::DateTime:
        return wholes_[a] < wholes_[b] ? -1 : (wholes_[a] > wholes_[b] ? 1 : 0);
    case Storage::Text:
        return oracle::gbk::compare(text(a), text(b));
    case Storage::Blob:
        return blobs_[a] < blobs_[b] ? -1 : (blobs_[b] < blobs_[a] ? 1 : 0);
    }
    return 0;
}

void CellColumn::reserve(size_t rows)
{
    nulls_.reserve(rows);
    switch (storage_) {
    case Storage::Number:
        numbers_.reserve(rows);
        break;
    case Storage::Whole:
    case Storage::DateTime:
        wholes_.reserve(rows);
        break;
    case Storage::Text:
        texts_.reserve(rows);
        break;
    case Storage::Blob:
        blobs_.reserve(rows);
        break;
    }
}

void CellColumn::shrinkToFit()
{
    nulls_.shrink_to_fit();
    numbers_.shrink_to_fit();
    wholes_.shrink_to_fit();
    texts_.shrink_to_fit();
    arena_.shrink_to_fit();
    blobs_.shrink_to_fit();
}

void CellColumn::clear()
{
    nulls_.clear();
    numbers_.clear();
    wholes_.clear();
    texts_.clear();
    arena_.clear();
    blobs_.clear();
}

void CellColumn::compact()
{
    if (storage_ != Storage::Text)
        return;
    std::vector<char16_t> packed;
    size_t used = 0;
    for (const TextRef &ref : texts_)
        used += ref.length;
    packed.reserve(used);
    for (size_t row = 0; row < texts_.size(); ++row) {
        TextRef &ref = texts_[row];
        if (nulls_[row]) {
            ref = {};
            continue;
        }
        const quint32 offset = quint32(packed.size());
        packed.insert(packed.end(), arena_.begin() + ref.offset,
                      arena_.begin() + ref.offset + ref.length);
        ref.offset = offset;
    }
    arena_.swap(packed);
}

size_t CellColumn::memoryBytes() const
{
    size_t blobBytes = 0;
    for (const QByteArray &b : blobs_)
        blobBytes += sizeof(QByteArray) + size_t(b.capacity());
    return nulls_.capacity() + numbers_.capacity() * sizeof(double)
        + wholes_.capacity() * sizeof(qint64) + texts_.capacity() * sizeof(TextRef)
        + arena_.capacity() * sizeof(char16_t) + blobBytes;
}

} // namespace dw
