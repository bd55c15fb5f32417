/*
 * Maps the script language's string functions, whose positions count from 1, onto QStringView's
 * positions from 0, and answers out-of-range arguments with an empty text or 0. The conversions
 * and recognisers hand the text to Value, so their parsing and fallback rules live there. The byte
 * forms share a table of each character's byte offset: charactersWithin picks whole characters
 * from it, and posA uses it to turn bytes into characters and back.
 */
#include "platform/runtime/text.h"

#include "platform/base/gbk.h"
#include "platform/runtime/format.h"

#include <QRegularExpression>

namespace rt::text {

qsizetype len(QStringView s)
{
    return s.size();
}

QString left(QStringView s, qsizetype n)
{
    // Needs its own test for n below 1: QStringView::left answers a negative count with the whole
    // text.
    return n <= 0 ? QString() : s.left(n).toString();
}

QString right(QStringView s, qsizetype n)
{
    return n <= 0 ? QString() : s.right(n).toString();
}

QString mid(QStringView s, qsizetype start, std::optional<qsizetype> length)
{
    if (start < 1 || start > s.size() || (length && *length < 0))
        return QString();
    // A length running past the end is clipped by QStringView::mid. For "BABE RUTH", start 5 and
    // length 5 read from index 4 and give " RUTH".
    return length ? s.mid(start - 1, *length).toString() : s.mid(start - 1).toString();
}

qsizetype pos(QStringView s, QStringView search, qsizetype start)
{
    if (search.isEmpty() || start < 1 || start > s.size())
        return 0;
    // indexOf answers -1 when nothing is found, so adding 1 gives both the position from 1 and the
    // 0 for absent.
    return s.indexOf(search, start - 1) + 1;
}

qsizetype lastPos(QStringView s, QStringView search, std::optional<qsizetype> searchLength)
{
    if (search.isEmpty() || (searchLength && *searchLength < 0))
        return 0;
    // Through a QString: QStringView::lastIndexOf of Qt 6.4 looks past the end
    // of a view cut from a longer text.
    const QString within = (searchLength ? s.left(*searchLength) : s).toString();
    return within.lastIndexOf(search) + 1;
}

namespace {
// Gives s.size() for a text of blanks only, while endOfNonBlank gives 0 for it; trim has to cope
// with the two crossing.
qsizetype firstNonBlank(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return i;
}

qsizetype endOfNonBlank(QStringView s)
{
    qsizetype i = s.size();
    while (i > 0 && s[i - 1] == u' ')
        --i;
    return i;
}
} // namespace

QString trim(QStringView s)
{
    const qsizetype b = firstNonBlank(s);
    // For three blanks b is 3 and the end is 0; the clamp turns the length of -3 into 0.
    return s.mid(b, std::max<qsizetype>(0, endOfNonBlank(s) - b)).toString();
}

QString leftTrim(QStringView s)
{
    return s.mid(firstNonBlank(s)).toString();
}

QString rightTrim(QStringView s)
{
    return s.left(endOfNonBlank(s)).toString();
}

QString upper(QStringView s)
{
    return s.toString().toUpper();
}

QString lower(QStringView s)
{
    return s.toString().toLower();
}

QString replace(QStringView s, qsizetype start, qsizetype n, QStringView with)
{
    if (start < 1 || n < 0)
        return QString();
    // A start beyond the end is pulled back to it, which makes the replacement an append: start 20
    // in a text of 9 characters gives 9.
    const qsizetype at = std::min(start - 1, s.size());
    // Compares n with what is left instead of computing at + n first, so a huge n cannot overflow.
    // With 9 characters, at 5 and n 99, end becomes 9.
    const qsizetype end = n >= s.size() - at ? s.size() : at + n;
    return s.left(at).toString() + with.toString() + s.mid(end).toString();
}

QString space(qsizetype n)
{
    return n <= 0 ? QString() : QString(n, u' ');
}

QString fill(QStringView chars, qsizetype n)
{
    // Empty chars must be turned away here, since the loop below would never grow the text and
    // never finish.
    if (chars.isEmpty() || n <= 0)
        return QString();
    QString out;
    out.reserve(n);
    while (out.size() < n)
        out += chars;
    // The loop adds whole copies and may overshoot: "-+" for 5 characters grows to 6 and is cut
    // back.
    out.truncate(n);
    return out;
}

bool match(const QString &s, const QString &pattern)
{
    const QRegularExpression re(pattern);
    // A match anywhere in s is enough; a pattern has to carry ^ and $ itself to cover the whole
    // text.
    return re.isValid() && re.match(s).hasMatch();
}

// Uses parseDouble and not parseNumber, so a number too large for a decimal still counts as one.
bool isNumber(QStringView s) { return Value::parseDouble(s).has_value(); }
bool isDate(QStringView s) { return Value::parseDate(s).has_value(); }
bool isTime(QStringView s) { return Value::parseTime(s).has_value(); }

// A number too wide for the type wraps and is not refused: "70000" gives 4464.
qint16 integer(QStringView s) { return Value(s.toString()).toInteger(); }
qint32 longValue(QStringView s) { return Value(s.toString()).toLong(); }
qint64 longLong(QStringView s) { return Value(s.toString()).toLongLong(); }
double number(QStringView s) { return Value(s.toString()).toDouble(); }
Decimal dec(QStringView s) { return Value(s.toString()).toDecimal(); }
QDate date(QStringView s) { return Value(s.toString()).toDate(); }
QTime time(QStringView s) { return Value(s.toString()).toTime(); }
QDateTime dateTime(QStringView s) { return Value(s.toString()).toDateTime(); }

QString string(const Value &value, const QString &format)
{
    return formatValue(value, format);
}

// --- GBK byte positions ----------------------------------------------------

namespace {

// Byte offset (from 0) at which each character begins, and the total at the end.
QList<qsizetype> byteOffsets(QStringView s)
{
    // "ab急诊c" gives 0, 1, 2, 4, 6, 7. The extra entry lets callers read offsets[i + 1] as the end
    // of character i, the last one included.
    QList<qsizetype> offsets;
    offsets.reserve(s.size() + 1);
    qsizetype at = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        offsets << at;
        at += gbk::byteLength(s.mid(i, 1));
    }
    offsets << at;
    return offsets;
}

// The characters whose bytes lie wholly in [from, to) (byte offsets from 0).
QString charactersWithin(QStringView s, qsizetype from, qsizetype to)
{
    // A character cut by either edge stays out. For "ab急诊c" and bytes 3 to 7, 急 begins at 2 and is
    // skipped, 诊 and c end at 6 and 7 and are taken.
    const QList<qsizetype> offsets = byteOffsets(s);
    qsizetype first = 0;
    while (first < s.size() && offsets[first] < from)
        ++first;
    qsizetype last = first;
    while (last < s.size() && offsets[last + 1] <= to)
        ++last;
    return s.mid(first, last - first).toString();
}

} // namespace

qsizetype lenA(QStringView s)
{
    return gbk::byteLength(s);
}

QString leftA(QStringView s, qsizetype bytes)
{
    return bytes <= 0 ? QString() : charactersWithin(s, 0, bytes);
}

QString rightA(QStringView s, qsizetype bytes)
{
    if (bytes <= 0)
        return QString();
    const qsizetype total = lenA(s);
    // Asking for 2 bytes of "ab急诊c" starts at byte 5, in the middle of 诊, so only "c" comes back;
    // the result may be shorter than asked.
    return charactersWithin(s, std::max<qsizetype>(0, total - bytes), total);
}

QString midA(QStringView s, qsizetype start, std::optional<qsizetype> length)
{
    const qsizetype total = lenA(s);
    if (start < 1 || start > total || (length && *length < 0))
        return QString();
    const qsizetype from = start - 1;
    return charactersWithin(s, from, length ? std::min(total, from + *length) : total);
}

qsizetype posA(QStringView s, QStringView search, qsizetype start)
{
    if (search.isEmpty() || start < 1 || start > lenA(s))
        return 0;
    const QList<qsizetype> offsets = byteOffsets(s);
    // Moves to the first character that begins at or after the start byte. Start 4 in "ab急诊c" lies
    // inside 急, so the search begins at 诊 and finds it at byte 5.
    qsizetype from = 0;
    while (from < s.size() && offsets[from] < start - 1)
        ++from;
    // Searches by characters, not bytes, so a match cannot begin at the second byte of a
    // character.
    const qsizetype found = s.indexOf(search, from);
    return found < 0 ? 0 : offsets[found] + 1;
}

} // namespace rt::text
