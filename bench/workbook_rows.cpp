/*
 * Counts the rows of a workbook's first sheet with zlib alone. sheetXml() finds the sheet through
 * the directory at the end of the zip and unpacks it in memory, and workbookRows() counts the
 * opening row tags in the text. A sheet that is not found or does not inflate comes back empty,
 * which the caller sees as -1.
 */
#include "bench/workbook_rows.h"

#include <QFile>

#include <zlib.h>

namespace bench {

namespace {

constexpr char kSheet[] = "xl/worksheets/sheet1.xml";

quint32 little(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 v = 0;
    // Goes from the highest byte down: the bytes 34 12 (hex) with width 2 give 0x1234. The caller
    // keeps at + width within the array.
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | quint8(bytes[at + i]);
    return v;
}

// The sheet's member, found through the zip's central directory (a member's
// own header may leave its sizes to a descriptor after the data).
QByteArray sheetXml(const QByteArray &zip)
{
    // The end record comes last in a zip, hence the search from the back; it takes 22 bytes
    // without its comment.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return {};
    qsizetype entry = little(zip, end + 16, 4);
    for (quint32 n = little(zip, end + 10, 2); n > 0 && entry + 46 <= zip.size(); --n) {
        const quint32 nameLength = little(zip, entry + 28, 2);
        // An entry is 46 fixed bytes, then name, extra field and comment: with lengths 24, 0 and 0
        // the next one starts 70 bytes on.
        const qsizetype next = entry + 46 + nameLength + little(zip, entry + 30, 2) + little(zip, entry + 32, 2);
        if (zip.mid(entry + 46, nameLength) != kSheet) {
            entry = next;
            continue;
        }
        const qsizetype local = little(zip, entry + 42, 4);
        // The lengths are read anew from the local header, because its extra field can differ in
        // size from the directory's.
        const qsizetype data = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
        const quint32 packed = little(zip, entry + 20, 4), size = little(zip, entry + 24, 4);
        if (little(zip, entry + 10, 2) == 0)
            return zip.mid(data, packed);
        QByteArray xml(qsizetype(size), '\0');
        z_stream z{};
        // Negative window bits select raw deflate, as a zip holds its data without zlib's header
        // and checksum.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef *>(xml.data());
        z.avail_out = size;
        // One call suffices because the output buffer already has the unpacked size; data that
        // ends early does not reach Z_STREAM_END.
        const int done = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return done == Z_STREAM_END ? xml : QByteArray();
    }
    return {};
}

} // namespace

qint64 workbookRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray xml = sheetXml(file.readAll());
    // The blank after the name keeps other elements, such as <rowBreaks, out of the count.
    return xml.isEmpty() ? -1 : xml.count("<row ");
}

} // namespace bench
