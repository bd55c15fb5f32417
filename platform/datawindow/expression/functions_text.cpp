/*
 * Evaluates the string functions, mostly by handing texts and counts to rt::text. text reads its
 * first two arguments as strings, refuses space, fill and replace results that would be too long,
 * and then runs the function. callFunction also offers it the numeric and date functions, so the
 * steps ahead of the switch must do no harm to a foreign call or to one without arguments.
 */
#include "platform/datawindow/expression/functions_impl.h"

#include "platform/runtime/text.h"

#include <QRegularExpression>

// The runtime's string functions: positions and lengths count characters.
namespace dw::functions {
namespace {

qsizetype count(const rt::Value &value)
{
    return qsizetype(value.toLongLong());
}

// Match as the runtime has it (an invalid pattern matches nothing), but a
// filter runs one pattern over every row: the last one stays compiled.
bool matches(const QString &text, const QString &pattern)
{
    static thread_local QString lastPattern;
    static thread_local QRegularExpression expression;
    // Pattern and expression change together; otherwise a later call could match with the wrong
    // one. An invalid pattern is set again on each call and still gives false.
    if (pattern != lastPattern || !expression.isValid()) {
        expression.setPattern(pattern);
        lastPattern = pattern;
    }
    // A match anywhere in the text is enough, unless the pattern itself anchors it.
    return expression.isValid() && expression.match(text).hasMatch();
}

QString character(const rt::Value &code)
{
    // Text stands for its first character, a number for the character with that code: both 65 and
    // "Apple" give "A". Codes below 1 or above 0xFFFF do not fit one QChar and give an empty text.
    const qint64 unicode = code.type() == rt::Type::String ? (code.toString().isEmpty() ? 0 : code.toString()[0].unicode())
                                                           : code.toLongLong();
    return unicode > 0 && unicode <= 0xFFFF ? QString(QChar(char16_t(unicode))) : QString();
}

std::optional<qsizetype> optionalCount(Arguments args, size_t index)
{
    // An absent argument stays distinct from a count of 0, so the called function can use its own
    // default.
    return args.size() > index ? std::optional<qsizetype>(count(args[index])) : std::nullopt;
}

// The length of replace(s, start, n, with), for a start from 1 and an n from 0.
qint64 replacedLength(const QString &s, qsizetype start, qsizetype n, const QString &with)
{
    const qsizetype at = std::min(start - 1, s.size());
    // Comparing n with what is left avoids start + n, which could overflow. For 5 characters,
    // start 4, n 10 and 3 new ones: at is 3, removed is 2, and the length is 6. A start past the
    // end removes nothing.
    const qsizetype removed = std::min(n, s.size() - at);
    return qint64(s.size()) - removed + with.size();
}

// The texts these make are as long as asked: one too long is refused before it is made.
bool fitsBeforeMade(Function function, Arguments args, const QString &s, QString &error)
{
    switch (function) {
    case Function::Space:
        return textFits(QLatin1StringView("space"), count(args[0]), error);
    case Function::Fill:
        // An empty text has nothing to repeat, so it passes whatever the count.
        return s.isEmpty() || textFits(QLatin1StringView("fill"), count(args[1]), error);
    case Function::Replace:
        // replacedLength needs a start from 1 and an n from 0; other values skip the length test
        // and go on to replace as they are.
        if (count(args[1]) < 1 || count(args[2]) < 0)
            return true;
        return textFits(QLatin1StringView("replace"),
                        replacedLength(s, count(args[1]), count(args[2]), args[3].toString()), error);
    default:
        return true;
    }
}

} // namespace

std::optional<bool> text(Function function, Arguments args, rt::Value &result, QString &error)
{
    namespace t = rt::text;
    const QString s = args.empty() ? QString() : args[0].toString();
    const QString second = args.size() > 1 ? args[1].toString() : QString();
    // This false becomes an optional that holds false, so callFunction stops with the error
    // instead of asking the next family.
    if (!fitsBeforeMade(function, args, s, error))
        return false;
    switch (function) {
    case Function::Len: result = rt::Value(qint32(t::len(s))); break;
    case Function::Left: result = rt::Value(t::left(s, count(args[1]))); break;
    case Function::Right: result = rt::Value(t::right(s, count(args[1]))); break;
    case Function::Mid: result = rt::Value(t::mid(s, count(args[1]), optionalCount(args, 2))); break;
    // The search starts at 1 unless a start is given; lastpos is told that the start is absent
    // instead.
    case Function::Pos: result = rt::Value(qint32(t::pos(s, second, optionalCount(args, 2).value_or(1)))); break;
    case Function::LastPos: result = rt::Value(qint32(t::lastPos(s, second, optionalCount(args, 2)))); break;
    case Function::Trim: result = rt::Value(t::trim(s)); break;
    case Function::LeftTrim: result = rt::Value(t::leftTrim(s)); break;
    case Function::RightTrim: result = rt::Value(t::rightTrim(s)); break;
    case Function::Upper: result = rt::Value(t::upper(s)); break;
    case Function::Lower: result = rt::Value(t::lower(s)); break;
    case Function::Space: result = rt::Value(t::space(count(args[0]))); break;
    case Function::Fill: result = rt::Value(t::fill(s, count(args[1]))); break;
    case Function::Replace: result = rt::Value(t::replace(s, count(args[1]), count(args[2]), args[3].toString())); break;
    case Function::Match: result = rt::Value(matches(s, second)); break;
    case Function::Char: result = rt::Value(character(args[0])); break;
    // Gives the first UTF-16 unit of the text, and 0 for an empty one.
    case Function::Asc: result = rt::Value(qint32(s.isEmpty() ? 0 : s[0].unicode())); break;
    default: return std::nullopt;
    }
    return true;
}

} // namespace dw::functions
