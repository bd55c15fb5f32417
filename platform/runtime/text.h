#pragma once

#include "platform/runtime/value.h"

#include <QString>
#include <QStringView>

#include <optional>

// The runtime's string functions. Positions count from 1 and lengths in
// characters; the ...A forms count in the bytes of the GBK text and never cut
// a two-byte character. Null texts are the caller's: these take plain texts.
namespace rt::text {

qsizetype len(QStringView s);
// n <= 0 gives the empty text, n beyond the end the whole text.
QString left(QStringView s, qsizetype n);
QString right(QStringView s, qsizetype n);
// From start, length characters (all the rest without length). A start before
// 1 or beyond the end, or a negative length, gives the empty text.
QString mid(QStringView s, qsizetype start, std::optional<qsizetype> length = std::nullopt);
// Position of the first `search` at or after start; 0 when absent, when
// `search` is empty or start is out of range.
qsizetype pos(QStringView s, QStringView search, qsizetype start = 1);
// Position of the last `search` that lies within the first searchLength
// characters (all of s without it); 0 when absent.
qsizetype lastPos(QStringView s, QStringView search, std::optional<qsizetype> searchLength = std::nullopt);
// Blanks (the space character) only: tabs and line breaks stay.
QString trim(QStringView s);
QString leftTrim(QStringView s);
QString rightTrim(QStringView s);
QString upper(QStringView s);
QString lower(QStringView s);
// n characters from start give way to `with`; a start beyond the end appends,
// n beyond the end replaces the rest. Start before 1 or negative n: empty.
QString replace(QStringView s, qsizetype start, qsizetype n, QStringView with);
QString space(qsizetype n);
// `chars` repeated to exactly n characters.
QString fill(QStringView chars, qsizetype n);
// Match(text, pattern): the runtime's patterns (^ $ . [ ] * + ? \) are
// regular expressions; an invalid pattern matches nothing.
bool match(const QString &s, const QString &pattern);

bool isNumber(QStringView s);
bool isDate(QStringView s);
bool isTime(QStringView s);

// The conversions of texts (see Value for the rules: 0, 1900-01-01, 00:00:00
// for a text that is not one).
qint16 integer(QStringView s);
qint32 longValue(QStringView s);
qint64 longLong(QStringView s);
double number(QStringView s);
Decimal dec(QStringView s);
QDate date(QStringView s);
QTime time(QStringView s);
QDateTime dateTime(QStringView s);

// String(value, format): numbers with a mask such as "0.00", "#,##0.00" or
// "0.00%" (sections for negative and zero after ";"), dates and times with
// "yyyy-mm-dd hh:mm:ss" masks. An empty format is String(value).
QString string(const Value &value, const QString &format = QString());

qsizetype lenA(QStringView s);
QString leftA(QStringView s, qsizetype bytes);
QString rightA(QStringView s, qsizetype bytes);
// The characters that lie wholly within the bytes start … start+length-1.
QString midA(QStringView s, qsizetype start, std::optional<qsizetype> length = std::nullopt);
// Byte position of the first `search` that begins at or after byte `start`.
qsizetype posA(QStringView s, QStringView search, qsizetype start = 1);

} // namespace rt::text
