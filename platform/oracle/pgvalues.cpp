#include "platform/oracle/pgvalues.h"

#include <QByteArrayView>
#include <QDateTime>

namespace oracle {

using backend::ColumnKind;
using backend::Datum;

namespace {

// A number as Oracle keeps it: whole when it is whole (numeric(10,2) reads
// "3.00"), a double otherwise.
Datum numberValue(QByteArrayView text)
{
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    QByteArrayView t = text;
    if (t.contains('.') && !t.contains('e') && !t.contains('E')) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.')) {
            t.chop(1);
            const qint64 w = t.toLongLong(&ok);
            if (ok)
                return w;
        }
    }
    return text.toDouble();
}

// The digits of text from..from+count as a number, -1 where one is no digit.
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "YYYY-MM-DD[ HH:MM:SS[.fraction]]" read by hand: a year's retrieve reads
// hundreds of thousands of dates, which QDate's picture reading makes the
// larger part of its time.
Datum dateValue(QByteArrayView text)
{
    // a timestamp(0) never has fractions; an expression's may
    const bool timed = text.size() >= 19;
    const bool shaped = text.size() >= 10 && text[4] == '-' && text[7] == '-'
                        && (!timed || (text[10] == ' ' && text[13] == ':' && text[16] == ':'));
    const QDate date = shaped ? QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2)) : QDate();
    const QTime time = !shaped ? QTime() : timed ? QTime(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2))
                                                 : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return QString::fromLatin1(text);
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// PostgreSQL's type numbers the values are read by.
ColumnKind pgColumnKind(Oid type)
{
    switch (type) {
    case 16:    // bool
    case 20:    // int8
    case 21:    // int2
    case 23:    // int4
    case 700:   // float4
    case 701:   // float8
    case 1700:  // numeric
        return ColumnKind::Number;
    case 1082:  // date
    case 1114:  // timestamp
    case 1184:  // timestamptz
        return ColumnKind::Date;
    case 17:    // bytea
        return ColumnKind::Blob;
    default:
        return ColumnKind::Text;
    }
}

Datum pgValue(const PGresult *r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return std::monostate();
    const QByteArrayView text(PQgetvalue(r, row, column), PQgetlength(r, row, column));
    const Oid type = PQftype(r, column);
    switch (pgColumnKind(type)) {
    case ColumnKind::Number:
        if (type == 16)
            return qint64(text == "t" ? 1 : 0);
        return numberValue(text);
    case ColumnKind::Date:
        return dateValue(text);
    case ColumnKind::Blob:
        return QByteArray::fromHex(text.sliced(2).toByteArray());
    case ColumnKind::Text:
        break;
    }
    if (text.isEmpty())
        return std::monostate();   // '' is NULL
    return QString::fromUtf8(text);
}

} // namespace oracle
