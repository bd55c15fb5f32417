#include "platform/runtime/format.h"

#include <QRegularExpression>

namespace rt {

namespace {

// The mask split at ";" outside quotes.
QStringList sections(const QString &mask)
{
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            out << QString();
            continue;
        }
        out.last() += c;
        if (c == u'\\' && i + 1 < mask.size())
            out.last() += mask[++i];
    }
    return out;
}

// A number section: literal text around one run of digit placeholders.
struct NumberSection
{
    QString prefix;
    QString suffix;
    QString digits; // the run of 0 # , .
    bool percent = false;
};

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

NumberSection parseNumberSection(const QString &section)
{
    NumberSection s;
    bool inRun = false;
    bool runDone = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            literal = section[++i];
        } else if (!runDone && (c == u'0' || c == u'#' || (inRun && isPlaceholder(c)))) {
            inRun = true;
            s.digits += c;
            continue;
        } else {
            if (c == u'%')
                s.percent = true;
            literal = c;
        }
        if (inRun)
            runDone = true;
        (runDone ? s.suffix : s.prefix) += literal;
    }
    return s;
}

QString groupThousands(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString formatDigits(const Decimal &magnitude, const QString &run)
{
    const qsizetype point = run.indexOf(u'.');
    const QString intMask = point < 0 ? run : run.left(point);
    QString fracMask = point < 0 ? QString() : run.mid(point + 1);
    fracMask.remove(u',');
    const int decimals = static_cast<int>(fracMask.size());
    const int mandatory = static_cast<int>(fracMask.lastIndexOf(u'0') + 1);
    const QString text = magnitude.rounded(decimals).toString();
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    fraction = fraction.leftJustified(decimals, u'0', true);
    while (fraction.size() > mandatory && fraction.endsWith(u'0'))
        fraction.chop(1);
    const auto minWhole = intMask.count(u'0');
    if (whole == QStringLiteral("0") && minWhole == 0)
        whole.clear();
    whole = whole.rightJustified(minWhole, u'0');
    if (intMask.contains(u','))
        whole = groupThousands(whole);
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

QString formatNumber(Decimal value, const QString &mask)
{
    const QStringList parts = sections(mask);
    QString section = parts[0];
    bool minus = value.sign() < 0;
    if (minus && parts.size() > 1 && !parts[1].isEmpty()) {
        section = parts[1];
        minus = false;
    } else if (value.isZero() && parts.size() > 2 && !parts[2].isEmpty()) {
        section = parts[2];
    }
    const NumberSection s = parseNumberSection(section);
    if (s.digits.isEmpty())
        return s.prefix + s.suffix;
    if (s.percent)
        value = Decimal::multiply(value, Decimal(100)).value_or(value);
    const QString digits = formatDigits(value.abs(), s.digits);
    const bool showsMinus = minus && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (showsMinus ? QStringLiteral("-") : QString()) + s.prefix + digits + s.suffix;
}

// --- dates and times -------------------------------------------------------

const char *const kMonths[] = {"January", "February", "March", "April", "May", "June",
                               "July", "August", "September", "October", "November", "December"};
const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString padded(int v, qsizetype width) { return QString::number(v).rightJustified(width, u'0'); }

struct Token
{
    QChar letter; // 0 for literal text
    qsizetype count = 0;
    QString literal;
};

QList<Token> tokenize(const QString &mask)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i].toLower();
        if (mask[i] == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            tokens.append({QChar(), 0, mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1)});
            i = end < 0 ? mask.size() : end;
        } else if (mask[i] == u'\\' && i + 1 < mask.size()) {
            tokens.append({QChar(), 0, QString(mask[++i])});
        } else if (QStringLiteral("ymdhsf").contains(c)) {
            qsizetype n = 1;
            while (i + n < mask.size() && mask[i + n].toLower() == c)
                ++n;
            tokens.append({c, n, QString()});
            i += n - 1;
        } else {
            tokens.append({QChar(), 0, QString(mask[i])});
        }
    }
    return tokens;
}

// "m" means minutes right after an hour or right before seconds.
bool isMinute(const QList<Token> &tokens, qsizetype i)
{
    for (qsizetype j = i - 1; j >= 0; --j) {
        if (!tokens[j].letter.isNull()) {
            if (tokens[j].letter == u'h')
                return true;
            break;
        }
    }
    for (qsizetype j = i + 1; j < tokens.size(); ++j) {
        if (!tokens[j].letter.isNull())
            return tokens[j].letter == u's';
    }
    return false;
}

QString formatToken(const Token &t, bool minute, QDate d, QTime tm)
{
    const qsizetype n = t.count;
    switch (t.letter.unicode()) {
    case u'y': return n >= 3 ? padded(d.year(), 4) : padded(d.year() % 100, 2);
    case u'm':
        if (minute)
            return padded(tm.minute(), std::min<qsizetype>(n, 2));
        if (n >= 4)
            return QString::fromLatin1(kMonths[d.month() - 1]);
        if (n == 3)
            return QString::fromLatin1(kMonths[d.month() - 1]).left(3);
        return padded(d.month(), n);
    case u'd':
        if (n >= 4)
            return QString::fromLatin1(kDays[d.dayOfWeek() - 1]);
        if (n == 3)
            return QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
        return padded(d.day(), n);
    case u'h': return padded(tm.hour(), std::min<qsizetype>(n, 2));
    case u's': return padded(tm.second(), std::min<qsizetype>(n, 2));
    case u'f': return padded(tm.msec() * 1000, 6).left(std::min<qsizetype>(n, 6));
    default: return t.literal;
    }
}

QString formatDateTime(QDate d, QTime t, const QString &mask)
{
    const QList<Token> tokens = tokenize(mask);
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        out += formatToken(tokens[i], tokens[i].letter == u'm' && isMinute(tokens, i), d, t);
    return out;
}

} // namespace

QString formatValue(const Value &value, const QString &mask)
{
    if (value.isNull())
        return QString();
    if (mask.isEmpty())
        return value.toString();
    switch (value.type()) {
    case Type::Integer:
    case Type::Long:
    case Type::LongLong:
    case Type::Decimal:
        return formatNumber(value.toDecimal(), mask);
    case Type::Double: {
        // A double beyond the decimal's 28 digits has no mask form.
        const auto exact = Decimal::fromDouble(value.toDouble());
        return exact ? formatNumber(*exact, mask) : value.toString();
    }
    case Type::Date:
        return formatDateTime(value.toDate(), QTime(0, 0), mask);
    case Type::Time:
        return formatDateTime(QDate(1900, 1, 1), value.toTime(), mask);
    case Type::DateTime:
        return formatDateTime(value.toDateTime().date(), value.toDateTime().time(), mask);
    default:
        return value.toString();
    }
}

} // namespace rt
