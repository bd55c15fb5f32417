/*
 * Converts between UTF-16 text and GBK bytes, and measures and orders texts by those bytes. One
 * table, filled through iconv on first use, gives the code of a BMP code point; a second, inverted
 * from it, serves decoding. Encoding, measuring and the encodability check read code points from
 * UTF-16 and look them up. Both comparisons share one loop that pulls code points from two
 * readers, UTF-16 or UTF-8, and turns differing ones into sort keys, so neither builds encoded
 * copies.
 */
#include "platform/base/gbk.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>

namespace gbk {

namespace {

constexpr quint16 kUnencodable = 0;

// GBK code of every BMP code point: a one-byte character c as c, a two-byte one as
// (lead << 8) | trail, kUnencodable where GBK has none. Built once through iconv.
struct CodeTable
{
    std::array<quint16, 0x10000> code{};

    CodeTable()
    {
        iconv_t cd = iconv_open("GBK", "UTF-16LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            qFatal("gbk: iconv cannot convert to GBK on this machine");
        for (uint cp = 0; cp < 0x10000; ++cp) {
            // Surrogates are halves of a pair, not characters, so their entries stay kUnencodable.
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            // Low byte first, as UTF-16LE wants whatever the machine's own byte order: U+6025 goes
            // in as 25 60.
            char in[2] = {char(cp & 0xFF), char(cp >> 8)};
            char out[4];
            char *inp = in;
            char *outp = out;
            size_t inLeft = 2;
            size_t outLeft = sizeof out;
            // Puts the converter back into its initial state, so a failed conversion cannot affect
            // the next code point.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
                continue;
            const size_t n = sizeof out - outLeft;
            if (n == 1)
                code[cp] = quint8(out[0]);
            else if (n == 2)
                code[cp] = quint16(quint8(out[0]) << 8 | quint8(out[1]));
        }
        code[0] = 0;   // NUL encodes as itself; kUnencodable is only tested for cp != 0
        iconv_close(cd);
    }
};

const CodeTable &table()
{
    // Built on the first call; the language makes other threads wait until it is complete, and it
    // is const afterwards.
    static const CodeTable t;
    return t;
}

// Reverse map for decoding, indexed by the two-byte code.
struct DecodeTable
{
    std::array<char16_t, 0x10000> cp{};
    DecodeTable()
    {
        const auto &t = table();
        for (uint c = 0x80; c < 0x10000; ++c) {
            const quint16 g = t.code[c];
            // Where several code points share a code the lowest wins, as the loop goes upwards and
            // a filled entry is kept.
            if (g > 0xFF && cp[g] == 0)
                cp[g] = char16_t(c);
        }
    }
};

const DecodeTable &decodeTable()
{
    static const DecodeTable t;
    return t;
}

// Sort key of one code point: the bytes of its GBK form read as one big-endian
// number, one-byte characters shifted into the high byte so they compare against
// a two-byte character's lead byte as memcmp would.
quint32 sortKey(char32_t cp)
{
    // ASCII needs no lookup: 'A' gives 0x4100, below the 0xBCB1 of 急, just as byte 41 sorts before
    // lead byte BC.
    if (cp < 0x80)
        return quint32(cp) << 8;
    if (cp < 0x10000) {
        const quint16 g = table().code[cp];
        if (g > 0xFF)
            return g;
        if (g != kUnencodable)
            return quint32(g) << 8;
    }
    // The key of a real '?', because encode() writes that byte; two different unencodable
    // characters tie and the comparison moves on.
    return quint32('?') << 8;
}

template<typename Next>
int compareKeys(Next nextA, Next nextB)
{
    for (;;) {
        char32_t a = 0;
        char32_t b = 0;
        const bool hasA = nextA(a);
        const bool hasB = nextB(b);
        // With all before it equal, the text that ends first is the smaller: "A" against "AB"
        // gives -1.
        if (!hasA || !hasB)
            return hasA ? 1 : (hasB ? -1 : 0);
        if (a == b)
            continue;
        const quint32 ka = sortKey(a);
        const quint32 kb = sortKey(b);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
}

struct Utf16Reader
{
    QStringView s;
    qsizetype i = 0;
    bool operator()(char32_t &cp)
    {
        if (i >= s.size())
            return false;
        const QChar c = s[i++];
        // A surrogate without its partner is passed on as it stands; the table has no code for it,
        // so it encodes as '?'.
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, s[i++]);
        else
            cp = c.unicode();
        return true;
    }
};

struct Utf8Reader
{
    const unsigned char *p;
    const unsigned char *end;
    bool operator()(char32_t &cp)
    {
        if (p >= end)
            return false;
        const unsigned char c = *p++;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        // Each continuation byte adds six bits: E6 80 A5 gives 6, then 0x180, then 0x6025. The
        // test against end keeps a cut sequence from reading past the text.
        while (extra-- > 0 && p < end)
            cp = (cp << 6) | (*p++ & 0x3F);
        return true;
    }
};

} // namespace

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    Utf16Reader read{text};
    char32_t cp = 0;
    while (read(cp)) {
        const quint16 g = cp < 0x10000 ? table().code[cp] : kUnencodable;
        // NUL has to be tested first, since its table entry equals kUnencodable and it would come
        // out as '?'.
        if (cp == 0)
            out.append('\0');
        else if (g > 0xFF)
            out.append(char(g >> 8)).append(char(g & 0xFF));
        else if (g != kUnencodable)
            out.append(char(g));
        else
            out.append('?');
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto &rev = decodeTable().cp;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 c = quint8(bytes[i]);
        if (c < 0x80) {
            out.append(QChar(c));
            continue;
        }
        if (i + 1 >= bytes.size())
            break;   // a lead byte whose trail was cut off
        const quint16 g = quint16(c << 8 | quint8(bytes[i + 1]));
        const char16_t u = rev[g];
        if (u != 0) {
            out.append(QChar(u));
            ++i;
        } else {
            out.append(QChar(QChar::ReplacementCharacter));
            // The second byte is skipped too only if it is 0x40 or more. A lower one is read again
            // by itself: 81 31 gives U+FFFD and then '1'.
            if (quint8(bytes[i + 1]) >= 0x40)
                ++i;
        }
    }
    return out;
}

bool isEncodable(QStringView text)
{
    Utf16Reader read{text};
    char32_t cp = 0;
    while (read(cp)) {
        if (cp != 0 && (cp >= 0x10000 || table().code[cp] == kUnencodable))
            return false;
    }
    return true;
}

qsizetype byteLength(QStringView text)
{
    qsizetype n = 0;
    Utf16Reader read{text};
    char32_t cp = 0;
    while (read(cp))
        n += (cp < 0x10000 && table().code[cp] > 0xFF) ? 2 : 1;
    return n;
}

int compare(QStringView a, QStringView b)
{
    return compareKeys(Utf16Reader{a}, Utf16Reader{b});
}

int compareUtf8(const char *a, int aLen, const char *b, int bLen)
{
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    return compareKeys(Utf8Reader{ua, ua + aLen}, Utf8Reader{ub, ub + bLen});
}

} // namespace gbk
