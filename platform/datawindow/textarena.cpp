#include "platform/datawindow/textarena.h"

#include <cstring>

namespace dw {

namespace {

// Well-formed UTF-8 of the Basic Multilingual Plane (the database's texts:
// ASCII and Chinese) decoded straight into out: the UTF-16 units written, or
// -1 for anything else (a byte order mark, four-byte or malformed sequences),
// which the general decoder then takes, so that every text reads as it would.
qsizetype decodePlainUtf8(const uchar *in, qsizetype n, char16_t *out)
{
    if (n >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF)
        return -1;
    qsizetype i = 0;
    qsizetype o = 0;
    while (i < n) {
        const uchar c = in[i];
        if (c < 0x80) {
            out[o++] = c;
            ++i;
        } else if (c >= 0xC2 && c < 0xE0 && i + 1 < n && (in[i + 1] & 0xC0) == 0x80) {
            out[o++] = char16_t((c & 0x1F) << 6 | (in[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < n && (in[i + 1] & 0xC0) == 0x80 && (in[i + 2] & 0xC0) == 0x80) {
            const char16_t u = char16_t((c & 0x0F) << 12 | (in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F));
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return -1;   // overlong, or half of a surrogate pair
            out[o++] = u;
            i += 3;
        } else {
            return -1;
        }
    }
    return o;
}

} // namespace

TextArena::Block &TextArena::blockFor(quint32 length)
{
    if (!blocks_.empty()) {
        Block &last = blocks_.back();
        if (last.capacity - last.used >= length)
            return last;
    }
    if (!spare_.empty() && spare_.back().capacity >= length) {
        blocks_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        return blocks_.back();
    }
    Block b;
    const quint32 grown = blocks_.empty() ? kFirstBlockChars
                                          : std::min(kBlockChars, blocks_.back().capacity * 2);
    b.capacity = std::max(grown, length);   // a text longer than a block gets one of its own
    b.chars.reset(new char16_t[b.capacity]);
    blocks_.push_back(std::move(b));
    return blocks_.back();
}

quint32 TextArena::add(QStringView text)
{
    const quint32 length = quint32(text.size());
    Block &b = blockFor(length);
    const quint32 offset = b.used;
    std::memcpy(b.chars.get() + offset, text.utf16(), size_t(length) * sizeof(char16_t));
    b.used += length;
    return quint32(blocks_.size() - 1) << kOffsetBits | offset;
}

quint32 TextArena::addUtf8(QByteArrayView utf8, quint32 &length)
{
    // A UTF-8 text never needs more UTF-16 units than it has bytes.
    Block &b = blockFor(quint32(utf8.size()));
    const quint32 offset = b.used;
    char16_t *start = b.chars.get() + offset;
    const qsizetype plain = decodePlainUtf8(reinterpret_cast<const uchar *>(utf8.data()), utf8.size(), start);
    if (plain >= 0) {
        length = quint32(plain);
    } else {
        utf8_.resetState();
        const QChar *end = utf8_.appendToBuffer(reinterpret_cast<QChar *>(start), utf8);
        length = quint32(end - reinterpret_cast<QChar *>(start));
    }
    b.used += length;
    return quint32(blocks_.size() - 1) << kOffsetBits | offset;
}

QStringView TextArena::view(quint32 place, quint32 length) const
{
    const Block &b = blocks_[place >> kOffsetBits];
    return QStringView(b.chars.get() + (place & (kBlockChars - 1)), qsizetype(length));
}

void TextArena::clear()
{
    // Kept in reverse, so that the first block is the first to be used again.
    while (!blocks_.empty()) {
        blocks_.back().used = 0;
        spare_.push_back(std::move(blocks_.back()));
        blocks_.pop_back();
    }
}

void TextArena::release()
{
    blocks_.clear();
    spare_.clear();
}

size_t TextArena::memoryBytes() const
{
    size_t n = (blocks_.capacity() + spare_.capacity()) * sizeof(Block);
    for (const auto *list : {&blocks_, &spare_}) {
        for (const Block &b : *list)
            n += size_t(b.capacity) * sizeof(char16_t);
    }
    return n;
}

} // namespace dw
