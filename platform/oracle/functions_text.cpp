// Text functions. Positions and lengths count characters, the B forms count GBK
// bytes; a result that comes out empty is NULL, as Oracle has no empty text.

#include "platform/base/gbk.h"
#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

namespace oracle::fn {

namespace {

// Reads an integer argument; false when the result is already set (NULL or error).
bool readInteger(sqlite3_context *ctx, sqlite3_value *v, qint64 &i)
{
    // NULL is tested before the conversion, so a NULL argument yields a NULL result and only a
    // value that is present but not an integer raises the invalid number error.
    if (kindOf(v) == Kind::Null) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!toInteger(v, i)) {
        resultInvalidNumber(ctx);
        return false;
    }
    return true;
}

// The UTF-8 copy lives only until this function returns, so the result must not keep pointing into
// it.
void resultQString(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    resultTransientText(ctx, utf8.constData(), int(utf8.size()));
}

// In UTF-8 each byte of a multi-byte character is 0x80 or above, so a byte scan is enough. The
// cast matters where char is signed: 0xC3 would read as -61 and pass for ASCII. An empty text
// counts as ASCII.
bool isAscii(const char *text, int size)
{
    for (int i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// The start and optional count of SUBSTR and SUBSTRB. False when the result is
// already set: NULL for a NULL text or argument or a count below 1.
bool readRange(sqlite3_context *ctx, sqlite3_value *startArg, sqlite3_value *countArg, bool isNull,
               qint64 &start, qint64 &count)
{
    // The text is tested before the arguments are read, so a NULL text gives NULL even when the
    // start is not a valid number.
    if (isNull) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!readInteger(ctx, startArg, start))
        return false;
    // -1 stands for "no count given, run to the end". It cannot clash with a real count, as those
    // below 1 are turned away further down.
    count = -1;
    if (countArg) {
        if (!readInteger(ctx, countArg, count))
            return false;
        if (count < 1) {
            sqlite3_result_null(ctx);
            return false;
        }
    }
    return true;
}

// Position 0 is position 1; a negative one counts back from the end. False when
// the start lies outside the text.
bool resolveStart(qint64 &start, qint64 length)
{
    // With a length of 5, start -2 becomes 4 and start -6 becomes 0, which the final test refuses.
    // For length 0 no start passes, so callers can rely on 1 <= start <= length after true. The
    // start is changed in place even when the answer is false.
    if (start == 0)
        start = 1;
    if (start < 0)
        start += length + 1;
    return start >= 1 && start <= length;
}

// A null pointer is how resultSubstr learns that the text is NULL, so the flag is turned into one
// here.
void substrFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    resultSubstr(ctx, s.isNull() ? nullptr : s.data(), s.size(), argv[1], argc > 2 ? argv[2] : nullptr);
}

// SUBSTRB by GBK bytes: a character cut by either end of the range becomes blanks.
void substrbFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    qint64 start = 0;
    qint64 count = -1;
    if (!readRange(ctx, argv[1], argc > 2 ? argv[2] : nullptr, s.isNull(), start, count))
        return;
    const qint64 bytes = gbkLength(s.data(), s.size());
    // The start is resolved against the GBK byte length, not the character count or the UTF-8
    // size, because the whole range is measured in GBK bytes.
    if (!resolveStart(start, bytes)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The range is half open and counted from 0. SUBSTRB('中文', 2, 2) has 4 bytes, first = 1 and
    // last = 3. The range takes the second byte of 中 and the first of 文, so each adds one blank
    // and the result is two blanks.
    const qint64 first = start - 1;
    const qint64 last = count < 0 ? bytes : std::min(bytes, first + count);   // exclusive
    std::string out;
    qint64 position = 0;
    // p walks the UTF-8 bytes while position counts the GBK bytes the same characters would take;
    // both must advance together on each pass. Characters wholly before first match neither branch
    // and are skipped.
    for (int p = 0; p < s.size() && position < last;) {
        int used = 0;
        const int width = gbkWidth(utf8Decode(s.data() + p, s.size() - p, used));
        const qint64 begin = position;
        const qint64 end = position + width;
        if (begin >= first && end <= last)
            out.append(s.data() + p, size_t(used));
        else if (end > first)
            out.append(size_t(std::min(end, last) - std::max(begin, first)), ' ');
        position = end;
        p += used;
    }
    resultTransientText(ctx, out.data(), int(out.size()));
}

// The character position of the occurrence-th match of sub at or after start.
// A valid UTF-8 needle only matches at character boundaries, so the search runs
// over bytes; matches may overlap, as in Oracle.
qint64 findForward(const TextArg &s, const TextArg &sub, qint64 start, qint64 occurrence)
{
    // start counts characters from 1, while memmem needs a byte offset. A start beyond the last
    // character ends the search with 0, meaning not found.
    int p = utf8Offset(s.data(), s.size(), start - 1);
    if (p >= s.size())
        return 0;
    for (;;) {
        const void *hit = memmem(s.data() + p, size_t(s.size() - p), sub.data(), size_t(sub.size()));
        if (hit == nullptr)
            return 0;
        p = int(static_cast<const char *>(hit) - s.data());
        // The byte offset of the hit is turned back into a character position by counting the
        // characters before it.
        if (--occurrence == 0)
            return utf8Length(s.data(), p) + 1;
        // Moving on by one character, not by the size of the match, is what lets matches overlap.
        // INSTR('aaa', 'aa', 1, 2) hits at offset 0, steps to 1, hits again and returns 2.
        p += utf8CharSize(static_cast<unsigned char>(s.data()[p]));
    }
}

// A negative start searches backwards from that many characters before the end.
qint64 findBackward(const TextArg &s, const TextArg &sub, qint64 start, qint64 occurrence)
{
    // The text is walked forwards, because position is a character count from the start, and the
    // matches are kept so that they can be read in reverse afterwards.
    std::vector<qint64> matches;
    qint64 position = 1;
    for (int p = 0; p + sub.size() <= s.size(); ++position) {
        if (std::memcmp(s.data() + p, sub.data(), size_t(sub.size())) == 0)
            matches.push_back(position);
        p += utf8CharSize(static_cast<unsigned char>(s.data()[p]));
    }
    // The last position at which a match may begin. INSTR('abcabc', 'b', -3) finds matches at 2
    // and 5; from is 6 - 3 + 1 = 4, so 5 is passed over and 2 is returned.
    const qint64 from = utf8Length(s.data(), s.size()) + start + 1;
    // The position test comes first in the condition, so matches beyond from do not use up an
    // occurrence.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        if (*it <= from && --occurrence == 0)
            return *it;
    return 0;
}

// The numeric arguments are read before the texts are checked for NULL, so an invalid start or
// occurrence is an error even when a text is NULL. The occurrence range is checked only after
// that, so a NULL text wins over an occurrence of 0.
void instrFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    const TextArg sub(argv[1]);
    qint64 start = 1;
    qint64 occurrence = 1;
    if (argc > 2 && !readInteger(ctx, argv[2], start))
        return;
    if (argc > 3 && !readInteger(ctx, argv[3], occurrence))
        return;
    if (s.isNull() || sub.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (occurrence < 1) {
        resultOutOfRange(ctx, Number::ofInteger(occurrence));
        return;
    }
    // Start 0 finds nothing here, unlike SUBSTR, where 0 means 1. It must be answered before the
    // sign of start picks the search direction.
    if (start == 0) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const qint64 found = start > 0 ? findForward(s, sub, start, occurrence)
                                   : findBackward(s, sub, start, occurrence);
    sqlite3_result_int64(ctx, found);
}

void lengthFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    if (s.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, utf8Length(s.data(), s.size()));
}

// Measures the text as GBK would store it: 'a中' has LENGTH 2 but LENGTHB 3, although its UTF-8
// form takes 4 bytes.
void lengthbFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    if (s.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 bytes = gbkLength(s.data(), s.size());
    sqlite3_result_int64(ctx, bytes);
}

// Selects the conversion in changeCase; Initial is the one that needs to track words.
enum class Case { Upper, Lower, Initial };

void changeCase(sqlite3_context *ctx, sqlite3_value *v, Case c)
{
    const TextArg s(v);
    if (s.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    // Plain ASCII is converted byte by byte without going through UTF-16. Initial is kept out
    // because it depends on the preceding character.
    if (c != Case::Initial && isAscii(s.data(), s.size())) {
        std::string out(s.data(), size_t(s.size()));
        for (char &ch : out) {
            if (c == Case::Upper && ch >= 'a' && ch <= 'z')
                ch = char(ch - 32);
            else if (c == Case::Lower && ch >= 'A' && ch <= 'Z')
                ch = char(ch + 32);
        }
        resultTransientText(ctx, out.data(), int(out.size()));
        return;
    }
    QString text = QString::fromUtf8(s.data(), s.size());
    // Converting the whole string may change its length, as 'ß' becomes 'SS' in upper case, so the
    // result is assigned and not written in place.
    if (c == Case::Upper) {
        text = text.toUpper();
    } else if (c == Case::Lower) {
        text = text.toLower();
    } else {
        // Words are runs of letters and digits; each starts upper case.
        bool inWord = false;
        // A digit keeps the word going and any other sign ends it: 'foo_bar a1b' becomes 'Foo_Bar
        // A1b'.
        for (QChar &ch : text) {
            ch = inWord ? ch.toLower() : ch.toUpper();
            inWord = ch.isLetterOrNumber();
        }
    }
    resultQString(ctx, text);
}

void upperFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv[0], Case::Upper);
}

void lowerFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv[0], Case::Lower);
}

void initcapFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv[0], Case::Initial);
}

// The characters of a set argument (TRIM, LTRIM, RTRIM, TRANSLATE).
std::u32string characters(const char *text, int size)
{
    std::u32string out;
    for (int p = 0; p < size;) {
        int used = 0;
        out.push_back(utf8Decode(text + p, size - p, used));
        p += used;
    }
    return out;
}

// Steps back over UTF-8 continuation bytes, those of the form 10xxxxxx, to the first byte of the
// character that ends before p. p must be above 0, since it is lowered before the first test.
int previousCharStart(const char *text, int p)
{
    do
        --p;
    while (p > 0 && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80);
    return p;
}

// Narrows the byte range [from, to) from the chosen sides and returns what is left. The set is a
// collection of characters, not a string to match: LTRIM('xyxab', 'xy') gives 'ab'. Without a set,
// only the plain space is trimmed.
void trimSides(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left, bool right)
{
    const TextArg s(argv[0]);
    const TextArg set(argc > 1 ? argv[1] : nullptr);
    if (s.isNull() || (argc > 1 && set.isNull())) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::u32string chars = argc > 1 ? characters(set.data(), set.size()) : U" ";
    int from = 0;
    int to = s.size();
    while (left && from < to) {
        int used = 0;
        if (chars.find(utf8Decode(s.data() + from, to - from, used)) == std::u32string::npos)
            break;
        from += used;
    }
    // The right side starts from what the left side has left over. A text made up wholly of set
    // characters ends with from equal to to, so this loop does not run and the range is empty.
    while (right && to > from) {
        const int p = previousCharStart(s.data(), to);
        int used = 0;
        if (chars.find(utf8Decode(s.data() + p, to - p, used)) == std::u32string::npos)
            break;
        to = p;
    }
    resultTransientText(ctx, s.data() + from, to - from);
}

void trimFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    trimSides(ctx, argc, argv, true, true);
}

void ltrimFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    trimSides(ctx, argc, argv, true, false);
}

void rtrimFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    trimSides(ctx, argc, argv, false, true);
}

// LPAD and RPAD count display width, a Chinese character two columns: the text is
// cut to the width or padded up to it with as much of the pad as fits.
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool leftSide)
{
    const TextArg s(argv[0]);
    const TextArg padText(argc > 2 ? argv[2] : nullptr);
    qint64 width = 0;
    // The width is read before the texts are tested, so an invalid width is an error even for a
    // NULL text.
    if (!readInteger(ctx, argv[1], width))
        return;
    if (s.isNull() || (argc > 2 && padText.isNull()) || width < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    // The cap comes before both loops, so a huge width cannot make the output grow without limit.
    width = std::min<qint64>(width, 32767);
    std::string body;
    qint64 used = 0;
    for (int p = 0; p < s.size();) {
        int n = 0;
        const int w = gbkWidth(utf8Decode(s.data() + p, s.size() - p, n));
        // A two-column character is not split. For width 3, '中文' stops after 中 with used = 2, and
        // the remaining column is left to the filler, so RPAD gives 中 and one blank.
        if (used + w > width)
            break;
        body.append(s.data() + p, size_t(n));
        used += w;
        p += n;
    }
    std::string filler;
    const char *padData = argc > 2 ? padText.data() : " ";
    const int padSize = argc > 2 ? padText.size() : 1;
    // The pad starts again at its first character when it runs out. If its next character is too
    // wide for the columns left, filling stops, and the result may stay one column short of the
    // width.
    for (int p = 0; used < width;) {
        int n = 0;
        const int w = gbkWidth(utf8Decode(padData + p, padSize - p, n));
        if (used + w > width)
            break;
        filler.append(padData + p, size_t(n));
        used += w;
        p += n;
        if (p >= padSize)
            p = 0;
    }
    // The filler is built in reading order for both sides, so LPAD('x', 4, 'ab') gives 'abax' and
    // RPAD gives 'xaba'.
    const std::string out = leftSide ? filler + body : body + filler;
    resultTransientText(ctx, out.data(), int(out.size()));
}

void lpadFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    pad(ctx, argc, argv, true);
}

void rpadFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    pad(ctx, argc, argv, false);
}

// REPLACE: a NULL search text leaves the text alone, a NULL replacement removes.
void replaceFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    const TextArg from(argv[1]);
    const TextArg to(argc > 2 ? argv[2] : nullptr);
    if (s.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (from.isNull()) {
        resultTransientText(ctx, s.data(), s.size());
        return;
    }
    std::string out;
    int p = 0;
    // Matches are taken from left to right without overlap, and inserted text is not searched
    // again: REPLACE('aaa', 'aa', 'b') gives 'ba'.
    while (p < s.size()) {
        if (p + from.size() <= s.size()
            && std::memcmp(s.data() + p, from.data(), size_t(from.size())) == 0) {
            if (!to.isNull())
                out.append(to.data(), size_t(to.size()));
            p += from.size();
        } else {
            // Copying whole characters keeps the comparison on character boundaries. The limit on
            // the copied size stops a cut-off last character from reading past the end of the
            // text.
            const int n = utf8CharSize(static_cast<unsigned char>(s.data()[p]));
            out.append(s.data() + p, size_t(std::min(n, s.size() - p)));
            p += n;
        }
    }
    resultTransientText(ctx, out.data(), int(out.size()));
}

// Maps character by character through two parallel lists. TRANSLATE('abcd', 'abc', 'xy') gives
// 'xyd': a and b are replaced, c has no partner and is dropped, and d is not listed and stays.
void translateFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    const TextArg from(argv[1]);
    const TextArg to(argv[2]);
    if (s.isNull() || from.isNull() || to.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::u32string source = characters(from.data(), from.size());
    const std::u32string target = characters(to.data(), to.size());
    std::string out;
    for (int p = 0; p < s.size();) {
        int used = 0;
        const char32_t c = utf8Decode(s.data() + p, s.size() - p, used);
        // find returns the first place, so when a character is listed twice in from, the first
        // entry decides.
        const size_t k = source.find(c);
        if (k == std::u32string::npos) {
            out.append(s.data() + p, size_t(used));
        } else if (k < target.size()) {
            // Four bytes are enough for any UTF-8 character; the returned size is used because the
            // buffer has no terminator.
            char buffer[4];
            out.append(buffer, size_t(utf8Encode(target[k], buffer)));
        }   // a character without a counterpart is removed
        p += used;
    }
    resultTransientText(ctx, out.data(), int(out.size()));
}

// CHR and ASCII speak the database character set, GBK.
void chrFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 code = 0;
    if (!readInteger(ctx, argv[0], code))
        return;
    QByteArray bytes;
    if (code < 0 || code > 0xFFFF) {
        resultInvalidNumber(ctx);
        return;
    }
    // Codes above 0xFF are two-byte characters with the high byte first: 54992 is 0xD6D0, which
    // gives the bytes D6 D0 and so 中.
    if (code > 0xFF)
        bytes.append(char(code >> 8));
    bytes.append(char(code & 0xFF));
    if (code == 0) {
        sqlite3_result_text(ctx, "", 1, SQLITE_STATIC);
        return;
    }
    resultQString(ctx, gbk::decode(bytes));
}

// Looks at the first character only. It is the reverse of CHR: '中' encodes to D6 D0 and gives 0xD6
// * 256 + 0xD0 = 54992.
void asciiFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    if (s.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    int used = 0;
    const char32_t c = utf8Decode(s.data(), s.size(), used);
    if (c < 0x80) {
        sqlite3_result_int(ctx, int(c));
        return;
    }
    const QByteArray bytes = gbk::encode(QString::fromUtf8(s.data(), used));
    int code = 0;
    // The cast to unsigned keeps a byte such as 0xD0 from being widened as a negative number,
    // which would set all the higher bits of code.
    for (char b : bytes)
        code = code << 8 | static_cast<unsigned char>(b);
    sqlite3_result_int(ctx, code);
}

// Full-width forms (ＡＢＣ１２３, the ideographic space) to their ASCII characters.
void toSingleByte(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const TextArg s(argv[0]);
    if (s.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    for (int p = 0; p < s.size();) {
        int used = 0;
        char32_t c = utf8Decode(s.data() + p, s.size() - p, used);
        // The full-width forms lie in the same order as ASCII 0x21 to 0x7E, so one subtraction
        // maps them all: Ａ is 0xFF21 and becomes 0x41. The ideographic space is outside that block
        // and needs its own case.
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        else if (c == 0x3000)
            c = ' ';
        // Takes both converted characters and those that were ASCII already; anything else is
        // copied with its original bytes.
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            out.append(s.data() + p, size_t(used));
        }
        p += used;
    }
    resultTransientText(ctx, out.data(), int(out.size()));
}

} // namespace

// The SUBSTR logic on a bare text pointer, where null means a NULL text and a null count means up
// to the end. SUBSTR('abcdef', -3, 2) resolves the start to 4, so from is 3 and to is 5, giving
// 'de'.
void resultSubstr(sqlite3_context *ctx, const char *text, int size, sqlite3_value *start, sqlite3_value *count)
{
    qint64 first = 0;
    qint64 length = -1;
    if (!readRange(ctx, start, count, text == nullptr, first, length))
        return;
    if (!resolveStart(first, utf8Length(text, size))) {
        sqlite3_result_null(ctx);
        return;
    }
    const int from = utf8Offset(text, size, first - 1);
    // The count is measured from the resolved start, and the bytes left are passed along, so a
    // count larger than the rest of the text relies on utf8Offset stopping at that size.
    const int to = length < 0 ? size : from + utf8Offset(text + from, size - from, length);
    resultTransientText(ctx, text + from, to - from);
}

// Each argument count is registered on its own, and the handlers depend on it: they read their
// required arguments unchecked and test argc only for the optional ones. The chain stops at the
// first failure and returns false, leaving the functions defined before it in place.
bool registerTextFunctions(sqlite3 *db)
{
    return defineFunction(db, "substr", 2, substrFunction)
        && defineFunction(db, "substr", 3, substrFunction)
        && defineFunction(db, "substrb", 2, substrbFunction)
        && defineFunction(db, "substrb", 3, substrbFunction)
        && defineFunction(db, "instr", 2, instrFunction)
        && defineFunction(db, "instr", 3, instrFunction)
        && defineFunction(db, "instr", 4, instrFunction)
        && defineFunction(db, "length", 1, lengthFunction)
        && defineFunction(db, "lengthb", 1, lengthbFunction)
        && defineFunction(db, "upper", 1, upperFunction)
        && defineFunction(db, "lower", 1, lowerFunction)
        && defineFunction(db, "initcap", 1, initcapFunction)
        && defineFunction(db, "trim", 1, trimFunction) && defineFunction(db, "trim", 2, trimFunction)
        && defineFunction(db, "ltrim", 1, ltrimFunction)
        && defineFunction(db, "ltrim", 2, ltrimFunction)
        && defineFunction(db, "rtrim", 1, rtrimFunction)
        && defineFunction(db, "rtrim", 2, rtrimFunction)
        && defineFunction(db, "lpad", 2, lpadFunction) && defineFunction(db, "lpad", 3, lpadFunction)
        && defineFunction(db, "rpad", 2, rpadFunction) && defineFunction(db, "rpad", 3, rpadFunction)
        && defineFunction(db, "replace", 2, replaceFunction)
        && defineFunction(db, "replace", 3, replaceFunction)
        && defineFunction(db, "translate", 3, translateFunction)
        && defineFunction(db, "chr", 1, chrFunction) && defineFunction(db, "ascii", 1, asciiFunction)
        && defineFunction(db, "to_single_byte", 1, toSingleByte);
}

} // namespace oracle::fn
