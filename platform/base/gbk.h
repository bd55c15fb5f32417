#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The GBK code page: the database's character set and the encoding of the
// system's files and of the native library's texts. Widths, byte positions and
// sort order are those of a text's GBK bytes.
namespace gbk {

// Characters GBK cannot represent become '?', as an Oracle client converting
// into a GBK database stores them.
QByteArray encode(QStringView text);
// Malformed bytes become U+FFFD; a lead byte cut off at the end is dropped.
QString decode(const QByteArray &bytes);

bool isEncodable(QStringView text);
// Length in GBK bytes (an unencodable character counts as its one '?').
qsizetype byteLength(QStringView text);

// Order of the GBK bytes of a and b: < 0, 0, > 0. Bit-for-bit the order of
// memcmp over encode(a) and encode(b), without encoding either.
int compare(QStringView a, QStringView b);
// The same over UTF-8 bytes, as SQLite hands them to a collation.
int compareUtf8(const char *a, int aLen, const char *b, int bLen);

} // namespace gbk
