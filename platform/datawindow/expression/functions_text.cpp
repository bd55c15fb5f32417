#include "platform/datawindow/expression/functions_impl.h"

#include <QRegularExpression>

// Positions and lengths count characters; the byte forms belong to scripts.
namespace dw::functions {
namespace {

qsizetype count(const rt::Value &value)
{
    return qsizetype(value.toLongLong());
}

// Trim and its kin remove blanks only, as the runtime does; tabs stay.
QString trimmed(const QString &text, bool left, bool right)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (left && begin < end && text[begin] == u' ')
        ++begin;
    while (right && end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Pos(s, find, start): the position of find from start on, 0 when not there
// or when start is outside the text.
qint32 position(const QString &text, const QString &find, qsizetype start)
{
    if (start < 1 || start > text.size() || find.isEmpty())
        return 0;
    return qint32(text.indexOf(find, start - 1) + 1);
}

qint32 lastPosition(const QString &text, const QString &find, qsizetype start)
{
    if (find.isEmpty())
        return 0;
    const qsizetype from = start < 1 ? -1 : std::min(start, text.size()) - 1;
    return qint32(text.lastIndexOf(find, from) + 1);
}

QString mid(const QString &text, qsizetype start, qsizetype length)
{
    if (start < 1 || length < 0)
        return {};
    return text.mid(start - 1, length);
}

// Replace(s, start, n, new): n characters from start on give way to new.
QString replaced(const QString &text, qsizetype start, qsizetype n, const QString &with)
{
    if (start < 1 || n < 0)
        return text;
    QString result = text;
    if (start - 1 > result.size())
        return result + with;
    return result.replace(start - 1, n, with);
}

QString fill(const QString &pattern, qsizetype length)
{
    if (pattern.isEmpty() || length <= 0)
        return {};
    QString result;
    while (result.size() < length)
        result += pattern;
    result.truncate(length);
    return result;
}

// Match's patterns are regular expressions of the usual kind (^ $ . [] * + ?).
// A filter runs one pattern over every row: the last one stays compiled.
bool matches(const QString &text, const QString &pattern, bool &ok)
{
    static thread_local QString lastPattern;
    static thread_local QRegularExpression expression;
    if (pattern != lastPattern || !expression.isValid()) {
        expression.setPattern(pattern);
        lastPattern = pattern;
    }
    ok = expression.isValid();
    return ok && expression.match(text).hasMatch();
}

} // namespace

std::optional<bool> text(Function function, Arguments args, rt::Value &result, QString &error)
{
    const QString s = args.empty() ? QString() : args[0].toString();
    switch (function) {
    case Function::Len: result = rt::Value(qint32(s.size())); return true;
    case Function::Left: result = rt::Value(count(args[1]) < 0 ? QString() : s.left(count(args[1]))); return true;
    case Function::Right: result = rt::Value(count(args[1]) < 0 ? QString() : s.right(count(args[1]))); return true;
    case Function::Mid:
        result = rt::Value(mid(s, count(args[1]), args.size() == 3 ? count(args[2]) : s.size()));
        return true;
    case Function::Pos:
        result = rt::Value(position(s, args[1].toString(), args.size() == 3 ? count(args[2]) : 1));
        return true;
    case Function::LastPos:
        result = rt::Value(lastPosition(s, args[1].toString(), args.size() == 3 ? count(args[2]) : s.size()));
        return true;
    case Function::Trim: result = rt::Value(trimmed(s, true, true)); return true;
    case Function::LeftTrim: result = rt::Value(trimmed(s, true, false)); return true;
    case Function::RightTrim: result = rt::Value(trimmed(s, false, true)); return true;
    case Function::Upper: result = rt::Value(s.toUpper()); return true;
    case Function::Lower: result = rt::Value(s.toLower()); return true;
    case Function::Space: result = rt::Value(fill(QStringLiteral(" "), count(args[0]))); return true;
    case Function::Fill: result = rt::Value(fill(s, count(args[1]))); return true;
    case Function::Replace:
        result = rt::Value(replaced(s, count(args[1]), count(args[2]), args[3].toString()));
        return true;
    case Function::Match: {
        bool ok = true;
        result = rt::Value(matches(s, args[1].toString(), ok));
        if (!ok)
            error = QStringLiteral("match cannot read the pattern '%1'").arg(args[1].toString());
        return ok;
    }
    case Function::Char: {
        const auto code = args[0].type() == rt::Type::String ? (s.isEmpty() ? 0 : s[0].unicode()) : args[0].toLong();
        result = rt::Value(code > 0 && code <= 0xFFFF ? QString(QChar(char16_t(code))) : QString());
        return true;
    }
    case Function::Asc: result = rt::Value(qint32(s.isEmpty() ? 0 : s[0].unicode())); return true;
    default:
        return std::nullopt;
    }
}

} // namespace dw::functions
