/*
 * Keeps one column's cells in the vector that suits its type and converts incoming values to that
 * form. append() takes a matching number, text or date straight in; the rest goes through store(),
 * which set() uses too. Texts live in arena_ while rows hold offset and length, so rows can share
 * characters, and a small table of recent UTF-8 texts finds repeats as they arrive. Whatever
 * clears or replaces the arena must also forget that table, whose entries point into it.
 */
#include "platform/datawindow/cellcolumn.h"

#include "platform/base/gbk.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace dw {

namespace {

// One particular NaN stands for null; a NaN with other bits is an ordinary value to isNull().
constexpr quint64 kNullNumberBits = 0x7ff8dead0000beefULL;
// Shared by whole numbers and date-times, so this one integer cannot be stored as a value: it
// would read back as null.
constexpr qint64 kNullWhole = std::numeric_limits<qint64>::min();
constexpr quint32 kNullLength = 0xffffffffu;

double nullNumber()
{
    double d;
    std::memcpy(&d, &kNullNumberBits, sizeof d);
    return d;
}

bool isNullNumber(double d)
{
    // Compared as bits because a NaN is unequal even to itself, so d == nullNumber() would be
    // false for a null.
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits == kNullNumberBits;
}

qint64 toSeconds(const QDateTime &dt)
{
    if (dt.timeSpec() == Qt::UTC)
        return dt.toSecsSinceEpoch();
    // Takes the date and clock reading as if they were UTC, without shifting: 08:00 on 1970-01-01
    // local time becomes 28800. fromSeconds() gives the same reading back in any time zone.
    return QDateTime(dt.date(), dt.time(), Qt::UTC).toSecsSinceEpoch();
}

QDateTime fromSeconds(qint64 s) { return QDateTime::fromSecsSinceEpoch(s, Qt::UTC); }

// The database's own text form, with or without the time.
QDateTime parseDateTimeText(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A text without a time fails the first pattern and is read as midnight. If this fails too,
    // the result is invalid and store() makes the cell null.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

// Where a short UTF-8 text is looked for among the recent ones, from its
// first and last eight bytes and its size, which tell the texts of one column
// apart well enough; the bytes themselves decide.
size_t slotOf(QByteArrayView utf8)
{
    const size_t n = size_t(utf8.size());
    const char *bytes = utf8.data();
    quint64 head = 0;
    quint64 tail = 0;
    if (n >= 8) {
        // Whole words: bytes copied in pieces and read back as one word would stall.
        std::memcpy(&head, bytes, 8);
        // From 8 to 15 bytes the two words overlap and cover the whole text. In longer ones the
        // middle goes unseen, so different texts can meet in one slot; appendUtf8() therefore
        // compares the bytes.
        std::memcpy(&tail, bytes + n - 8, 8);
    } else {
        for (size_t i = 0; i < n; ++i)
            head |= quint64(uchar(bytes[i])) << (8 * i);
    }
    const quint64 mixed = (head * 0x9E3779B97F4A7C15ULL ^ tail) * 0xC2B2AE3D27D4EB4FULL ^ n;
    // Multiplying carries the low bits upwards, so the upper half is the better mixed one.
    return size_t(mixed >> 32);
}

// Reads a cell as a number: " 12.5 " gives 12.5, while "abc", a date, a blob or a null sets ok to
// false, and the returned value must then not be used.
double cellNumber(const Cell &cell, bool &ok)
{
    ok = true;
    if (const auto *d = std::get_if<double>(&cell))
        return *d;
    if (const auto *i = std::get_if<qint64>(&cell))
        return double(*i);
    if (const auto *s = std::get_if<QString>(&cell))
        return s->trimmed().toDouble(&ok);
    ok = false;
    return 0;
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
    // Decimal, Number and Real end up here and are held as double.
    default:
        return Storage::Number;
    }
}

void CellColumn::append(const Cell &cell)
{
    // The common cases of a retrieve first: a value of the column's own kind.
    switch (storage_) {
    case Storage::Text:
        // An empty text is not taken here; it goes on to store(), which makes it a null.
        if (const auto *s = std::get_if<QString>(&cell); s && !s->isEmpty()) {
            texts_.push_back(TextRef{arena_.add(*s), quint32(s->size())});
            ++size_;
            return;
        }
        break;
    case Storage::Number:
        if (const auto *d = std::get_if<double>(&cell)) {
            numbers_.push_back(*d);
            ++size_;
            return;
        }
        break;
    case Storage::DateTime:
        if (const auto *dt = std::get_if<QDateTime>(&cell); dt && dt->isValid()) {
            wholes_.push_back(toSeconds(*dt));
            ++size_;
            return;
        }
        break;
    default:
        break;
    }
    // Lays down a null first, so that store() has a row to write to and a new cell that cannot be
    // converted is left null. Whole numbers and blobs come this way as well.
    switch (storage_) {
    case Storage::Number:
        numbers_.push_back(nullNumber());
        break;
    case Storage::Whole:
    case Storage::DateTime:
        wholes_.push_back(kNullWhole);
        break;
    case Storage::Text:
        texts_.push_back(TextRef{0, kNullLength});
        break;
    case Storage::Blob:
        blobs_.emplace_back();
        break;
    }
    ++size_;
    store(size_ - 1, cell);
}

// Looks the bytes up among the recent texts and, on a match, copies the earlier row's reference
// without decoding or storing anything. Otherwise the arena decodes them, and the slot then
// remembers the new text in place of the old one. The column must be a text column; this is not
// checked.
void CellColumn::appendUtf8(QByteArrayView utf8)
{
    RecentText *recent = recentSlot(utf8);
    // An unused slot has size 0xffffffff, which no text of at most kRecentBytes can equal, so its
    // unset bytes are never compared.
    if (recent && recent->size == quint32(utf8.size()) && std::memcmp(recent->bytes, utf8.data(), recent->size) == 0) {
        ++recentHits_;
        texts_.push_back(recent->ref);
        ++size_;
        return;
    }
    quint32 length = 0;
    const quint32 offset = arena_.addUtf8(utf8, length);
    texts_.push_back(TextRef{offset, length});
    ++size_;
    if (recent) {
        recent->size = quint32(utf8.size());
        std::memcpy(recent->bytes, utf8.data(), recent->size);
        recent->ref = texts_.back();
    }
}

CellColumn::RecentText *CellColumn::recentSlot(QByteArrayView utf8)
{
    if (utf8.size() > kRecentBytes)
        return nullptr;
    // A column whose texts hardly repeat (names, record numbers) soon stops looking.
    constexpr quint32 kTrial = 4096;
    // After 4096 lookups fewer than 512 hits end the search. The counters then stand still, so it
    // stays off until forgetRecentTexts() resets them.
    if (recentLookups_ >= kTrial && recentHits_ < recentLookups_ / 8)
        return nullptr;
    if (!recent_)
        recent_ = std::make_unique<std::array<RecentText, kRecentTexts>>();
    ++recentLookups_;
    // The mask picks a slot only because kRecentTexts is a power of two: 256 keeps the low eight
    // bits.
    return &(*recent_)[slotOf(utf8) & (kRecentTexts - 1)];
}

void CellColumn::forgetRecentTexts()
{
    recent_.reset();
    recentLookups_ = 0;
    recentHits_ = 0;
}

// Only for a column where storesDates() holds. In another one size_ would grow without the vector
// that its rows are read from.
void CellColumn::appendSeconds(qint64 seconds)
{
    wholes_.push_back(seconds);
    ++size_;
}

void CellColumn::appendNull() { append(Cell{}); }

void CellColumn::set(size_t row, const Cell &cell) { store(row, cell); }

void CellColumn::setNull(size_t row)
{
    switch (storage_) {
    case Storage::Number:
        numbers_[row] = nullNumber();
        break;
    case Storage::Whole:
    case Storage::DateTime:
        wholes_[row] = kNullWhole;
        break;
    case Storage::Text:
        // Only the length marks the null; the offset goes stale and must not be used before
        // isNull() has been asked.
        texts_[row].length = kNullLength;
        break;
    case Storage::Blob:
        blobs_[row] = QByteArray();
        break;
    }
}

bool CellColumn::isNull(size_t row) const
{
    switch (storage_) {
    case Storage::Number:
        return isNullNumber(numbers_[row]);
    case Storage::Whole:
    case Storage::DateTime:
        return wholes_[row] == kNullWhole;
    case Storage::Text:
        return texts_[row].length == kNullLength;
    case Storage::Blob:
        return blobs_[row].isNull();
    }
    return true;
}

void CellColumn::store(size_t row, const Cell &cell)
{
    // A text that is empty is a null, as the database keeps it.
    const auto *text = std::get_if<QString>(&cell);
    if (std::holds_alternative<std::monostate>(cell) || (storage_ == Storage::Text && text && text->isEmpty())) {
        setNull(row);
        return;
    }
    bool ok = true;
    switch (storage_) {
    case Storage::Number: {
        const double d = cellNumber(cell, ok);
        if (ok)
            numbers_[row] = d;
        else
            setNull(row);
        break;
    }
    case Storage::Whole: {
        // A whole number is copied as it is, since a detour through double would lose digits
        // beyond 2^53.
        if (const auto *i = std::get_if<qint64>(&cell)) {
            wholes_[row] = *i;
        } else {
            const double d = cellNumber(cell, ok);
            // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
            if (ok)
                wholes_[row] = qint64(std::llround(d));
            else
                setNull(row);
        }
        break;
    }
    case Storage::DateTime:
        if (const auto *dt = std::get_if<QDateTime>(&cell); dt && dt->isValid())
            wholes_[row] = toSeconds(*dt);
        else if (const QDateTime parsed = text ? parseDateTimeText(*text) : QDateTime(); parsed.isValid())
            wholes_[row] = toSeconds(parsed);
        else
            setNull(row);
        break;
    case Storage::Text:
        if (text)
            storeText(row, *text);
        else if (const auto *d = std::get_if<double>(&cell))
            storeText(row, QString::number(*d, 'g', 15));
        else if (const auto *i = std::get_if<qint64>(&cell))
            storeText(row, QString::number(*i));
        else if (const auto *dt = std::get_if<QDateTime>(&cell))
            storeText(row, dt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        else
            setNull(row);
        break;
    case Storage::Blob:
        // A null byte array inside a blob cell becomes an empty one, because a null array is this
        // column's mark for a null cell.
        if (const auto *b = std::get_if<QByteArray>(&cell))
            blobs_[row] = b->isNull() ? QByteArray("") : *b;
        else if (text)
            blobs_[row] = text->toUtf8();
        break;
    }
}

// Always in a place of its own: the old characters may be another row's too.
void CellColumn::storeText(size_t row, QStringView text)
{
    TextRef &ref = texts_[row];
    ref.offset = arena_.add(text);
    ref.length = quint32(text.size());
}

Cell CellColumn::get(size_t row) const
{
    if (isNull(row))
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
    if (storage_ != Storage::Text || isNull(row))
        return {};
    const TextRef &ref = texts_[row];
    return arena_.view(ref.offset, ref.length);
}

double CellColumn::number(size_t row) const
{
    // A null reads as 0, the same as a stored zero; a caller that must tell them apart asks
    // isNull().
    if (isNull(row))
        return 0;
    if (storage_ == Storage::Number)
        return numbers_[row];
    if (storage_ == Storage::Whole || storage_ == Storage::DateTime)
        return double(wholes_[row]);
    return 0;
}

qint64 CellColumn::seconds(size_t row) const
{
    return storage_ == Storage::DateTime && !isNull(row) ? wholes_[row] : 0;
}

int CellColumn::compare(size_t a, size_t b) const
{
    const bool na = isNull(a);
    const bool nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (storage_) {
    case Storage::Number:
        // Compared rather than subtracted, here and for whole numbers, where a difference could
        // overflow.
        return numbers_[a] < numbers_[b] ? -1 : (numbers_[a] > numbers_[b] ? 1 : 0);
    case Storage::Whole:
    case Storage::DateTime:
        return wholes_[a] < wholes_[b] ? -1 : (wholes_[a] > wholes_[b] ? 1 : 0);
    case Storage::Text:
        return gbk::compare(text(a), text(b));
    case Storage::Blob:
        return blobs_[a] < blobs_[b] ? -1 : (blobs_[b] < blobs_[a] ? 1 : 0);
    }
    return 0;
}

// Gathers the distinct texts, sorts them once and numbers them from 1, leaving 0 for nulls. Rows
// holding "B", null, "A", "B" get 2, 0, 1, 2. Each given row must be below rowLimit, the size of
// the result; rows not given also stay 0.
std::vector<quint32> CellColumn::textRanks(const std::vector<quint32> &rows, size_t rowLimit) const
{
    std::vector<quint32> ranks(rowLimit, 0);
    // The keys are views into the arena, not copies, so the column must not change while this
    // runs.
    QHash<QStringView, quint32> place;
    std::vector<QStringView> distinct;
    for (quint32 row : rows) {
        if (isNull(row))
            continue;
        const QStringView t = text(row);
        if (!place.contains(t)) {
            place.insert(t, 0);
            distinct.push_back(t);
        }
    }
    std::sort(distinct.begin(), distinct.end(),
              [](QStringView a, QStringView b) { return gbk::compare(a, b) < 0; });
    for (size_t i = 0; i < distinct.size(); ++i)
        place[distinct[i]] = quint32(i + 1);
    for (quint32 row : rows) {
        if (!isNull(row))
            ranks[row] = place.value(text(row));
    }
    return ranks;
}

void CellColumn::reserve(size_t rows)
{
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
    numbers_.shrink_to_fit();
    wholes_.shrink_to_fit();
    texts_.shrink_to_fit();
    blobs_.shrink_to_fit();
    arena_.dropSpare();
    // The table of recent texts only helps while rows arrive, so its memory goes back too; a later
    // append builds it again.
    forgetRecentTexts();
}

void CellColumn::clear()
{
    size_ = 0;
    numbers_.clear();
    wholes_.clear();
    texts_.clear();
    arena_.clear();
    blobs_.clear();
    // The remembered references point into the arena just emptied; a hit on one would give a new
    // row the wrong characters.
    forgetRecentTexts();
}

void CellColumn::compact()
{
    if (storage_ != Storage::Text)
        return;
    TextArena packed;
    QHash<quint64, quint32> moved;   // rows that share a text keep sharing it
    for (TextRef &ref : texts_) {
        if (ref.length == kNullLength)
            continue;
        // Offset and length together name a stored text. With offset 5 and length 2 in three rows,
        // the first copies the characters and the other two take its new offset.
        const quint64 key = quint64(ref.offset) << 32 | ref.length;
        auto it = moved.constFind(key);
        if (it == moved.constEnd())
            it = moved.insert(key, packed.add(arena_.view(ref.offset, ref.length)));
        ref.offset = *it;
    }
    // Only now may the old arena go, since the loop reads from it. The recent texts still hold old
    // offsets and are dropped with it.
    arena_ = std::move(packed);
    forgetRecentTexts();
}

size_t CellColumn::memoryBytes() const
{
    size_t blobBytes = 0;
    for (const QByteArray &b : blobs_)
        blobBytes += sizeof(QByteArray) + size_t(b.capacity());
    // Counts capacity, not size, so room reserved but not yet filled is included.
    return numbers_.capacity() * sizeof(double) + wholes_.capacity() * sizeof(qint64)
        + texts_.capacity() * sizeof(TextRef) + arena_.memoryBytes() + blobBytes;
}

} // namespace dw
