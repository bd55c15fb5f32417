#include "platform/datawindow/textarena.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace dw {
namespace {

// Texts arrive as the database's UTF-8 and read as Qt's decoder reads them,
// whichever way the arena decodes them.
TEST(TextArena, ReadsUtf8AsQtsDecoderDoes)
{
    const QByteArray cases[] = {
        "R12-345",
        "内科 Ⅰ级",
        "caf\xc3\xa9 \xc2\xb0",                 // two-byte sequences
        "\xf0\x9f\x98\x80 emoji",               // beyond the Basic Multilingual Plane
        "\xef\xbb\xbf" "bom",                   // a byte order mark first
        "a\xef\xbb\xbf" "b",                    // and inside
        "\xc0\xaf",                             // overlong
        "\xe0\x80\xaf",                         // overlong, three bytes
        "\xed\xa0\x80",                         // half a surrogate pair
        "abc\xe5\x86",                          // cut off in a character
        "\x80\xbf plain",                       // continuation bytes alone
        "\xff\xfe",
        QByteArray("nul\0inside", 10),
        QByteArray(70000, 'x'),                 // longer than a block
    };
    TextArena arena;
    for (const QByteArray &utf8 : cases) {
        quint32 length = 0;
        const quint32 place = arena.addUtf8(utf8, length);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString expected = decoder.decode(utf8);
        EXPECT_EQ(arena.view(place, length).toString(), expected) << utf8.left(40).toHex().toStdString();
    }
}

} // namespace
} // namespace dw
