/*
 * Maps each UTF-16 unit of a text by itself: ASCII directly, the rest through its two-byte GBK
 * code and a table of run starts. A zero from initialOf() means that the character is left out, so
 * the result can be shorter than the text.
 */
#include "platform/host/objects/pinyininitials.h"

#include "platform/base/gbk.h"

#include <iterator>

namespace host::pinyininitials {

namespace {

struct Start { int code; char initial; };

// Where each initial's characters begin in GB2312's first level (0xB0A1 to
// 0xD7F9). No reading there begins with I, U or V.
constexpr Start kStarts[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
};
constexpr int kLastCode = 0xD7F9;

char initialOf(QChar c)
{
    if (c.unicode() < 128) {
        const char a = char(c.unicode());
        if ((a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9'))
            return a;
        if (a >= 'a' && a <= 'z')
            return char(a - 'a' + 'A');
        return 0;
    }
    const QByteArray bytes = gbk::encode(QString(c));
    if (bytes.size() != 2)
        return 0;
    // Without quint8 a signed char would make bytes above 0x7F negative and spoil the code.
    const int code = (quint8(bytes[0]) << 8) | quint8(bytes[1]);
    if (code < kStarts[0].code || code > kLastCode)
        return 0;
    char initial = 0;
    // The last start not above the code wins, so kStarts must stay ascending: 0xB0C4 still gives
    // A, 0xB0C5 gives B.
    for (const Start &start : kStarts) {
        if (code < start.code)
            break;
        initial = start.initial;
    }
    return initial;
}

} // namespace

QString of(const QString &text)
{
    QString code;
    for (QChar c : text) {
        if (const char initial = initialOf(c))
            code += QLatin1Char(initial);
    }
    return code;
}

} // namespace host::pinyininitials
