/*
 * Reads a display mask into pieces once and then runs values through them. The mask is split at
 * its semicolons, and each section loses a leading colour and is read both as a number pattern and
 * as a run of date pieces, since the value's type is known only when apply() is called. Numbers
 * travel as decimal text through Digits, so scaling and rounding work on written digits and not on
 * binary fractions. Dates and times are appended piece by piece, and texts fill the '@' places.
 * The pieces are not changed after construction, so copies share them.
 */
#include "platform/runtime/format.h"

#include "platform/runtime/value.h"

#include <array>

namespace rt {
namespace {

// A literal quoted with " or ' at i: its text, and i moved onto the closing
// quote (onto the end when none closes it).
QString quotedAt(const QString &text, qsizetype &i)
{
    const QChar quote = text[i];
    // The search starts behind the opening quote and looks for the same character, so a ' may
    // stand inside "…" and the reverse. A backslash has no meaning between quotes.
    const qsizetype end = text.indexOf(quote, i + 1);
    const qsizetype stop = end < 0 ? text.size() : end;
    const QString literal = text.mid(i + 1, stop - i - 1);
    // Callers step past the closing quote themselves. When none closes the literal, i equals
    // text.size() and that step ends their loops.
    i = stop;
    return literal;
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

} // namespace

// Yields at least one section: an empty format gives one empty string, and a trailing ';' gives an
// empty last section. Quotes and backslashes stay in the output because the pattern readers go
// over each section again and need them to tell literals from places.
QStringList DisplayFormat::sections(const QString &format)
{
    QStringList out;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u'\\' && i + 1 < format.size()) {
            // The pair is copied whole, so an escaped ';' does not split and an escaped quote does
            // not open a literal. A lone backslash at the very end falls through and is kept as an
            // ordinary character.
            current += c;
            current += format[++i];
            continue;
        } else if (c == u';') {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section has no ';' behind it, so it is added here.
    out << current;
    return out;
}

namespace {

// Tells a bracketed keyword from a colour. Any leading bracket whose word is not listed here is
// taken for a colour and dropped from the text.
bool isFormatKeyword(QStringView word)
{
    static const std::array<QLatin1StringView, 6> words = {
        QLatin1StringView("general"), QLatin1StringView("shortdate"), QLatin1StringView("longdate"),
        QLatin1StringView("time"), QLatin1StringView("date"), QLatin1StringView("currency")};
    for (const auto &known : words) {
        if (word.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// "[red]0.00" paints red; the colour is no part of the text.
QString withoutColour(const QString &section)
{
    if (section.startsWith(u'[')) {
        const qsizetype close = section.indexOf(u']');
        // The word between the brackets is compared, so "[red]0.00" becomes "0.00" while
        // "[shortdate]" stays for the date reader. Without a closing bracket the section is left
        // as it is.
        if (close > 0 && !isFormatKeyword(QStringView(section).mid(1, close - 1)))
            return section.mid(close + 1);
    }
    return section;
}

bool isGeneral(const QString &section)
{
    return section.trimmed().compare(QLatin1StringView("[general]"), Qt::CaseInsensitive) == 0;
}

// A number as sign, whole digits and fraction digits.
struct Digits
{
    bool negative = false;
    QString whole;     // no leading zeros, may be empty
    QString fraction;  // may be empty

    // Expects plain digits with an optional sign and point. It does not check the characters, so
    // an exponent would end up among the digits; plainNumberText() exists to remove it first.
    static Digits parse(const QString &text)
    {
        Digits d;
        QStringView t(text);
        t = t.trimmed();
        if (t.startsWith(u'-') || t.startsWith(u'+')) {
            d.negative = t.startsWith(u'-');
            t = t.mid(1);
        }
        const qsizetype point = t.indexOf(u'.');
        d.whole = (point < 0 ? t : t.left(point)).toString();
        d.fraction = point < 0 ? QString() : t.mid(point + 1).toString();
        d.normalise();
        return d;
    }

    // Brings the digits to one canonical form: "007.50" becomes whole "7" and fraction "5", and
    // zero becomes two empty strings. isZero() relies on this, so each change to the digits has to
    // end here.
    void normalise()
    {
        qsizetype lead = 0;
        while (lead < whole.size() && whole[lead] == u'0')
            ++lead;
        whole.remove(0, lead);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
    }

    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }

    // Moves digits across the point. For 0.9712 and two places the fraction grows to "971200", its
    // first two digits go over to the whole part, and normalising leaves "97" and "12". The
    // padding guarantees that enough digits are there to move.
    void shiftLeft(int places)  // times 10^places
    {
        fraction += QString(places, u'0');
        whole += fraction.left(places);
        fraction.remove(0, places);
        normalise();
    }

    // Half away from zero, on the decimal digits themselves.
    void round(int places)
    {
        // With no digit at index places there is nothing to round, and the read of
        // fraction[places] below would run past the end.
        if (fraction.size() <= places)
            return;
        const bool up = fraction[places] >= u'5';
        fraction.truncate(places);
        if (up) {
            // The carry runs over whole and fraction as one string. For 999.995 at two places,
            // "99999" turns into "00000", gets a leading 1, and "100000" splits into "1000" and
            // "00". An empty string, as for 0.5 at no places, becomes "1" in the same way.
            QString all = whole + fraction;
            qsizetype i = all.size() - 1;
            while (i >= 0 && all[i] == u'9')
                all[i--] = u'0';
            if (i < 0)
                all.prepend(u'1');
            else
                all[i] = QChar(all[i].unicode() + 1);
            // Counting the split from the right keeps the point in place when the carry has made
            // the string one digit longer.
            whole = all.left(all.size() - places);
            fraction = all.right(places);
        }
        normalise();
    }

    // The form without a mask: a zero loses its minus sign, an empty whole part shows as "0", and
    // no point is written without a fraction behind it.
    QString plain() const
    {
        QString text = negative && !isZero() ? QStringLiteral("-") : QString();
        text += whole.isEmpty() ? QStringLiteral("0") : whole;
        if (!fraction.isEmpty())
            text += u'.' + fraction;
        return text;
    }
};

// A number pattern read into its pieces: literal text around the digit
// placeholders, the counts of required and optional digits, grouping, percent.
struct NumberPattern
{
    QString prefix;
    QString suffix;
    int wholeMin = 0;
    int fractionMin = 0;
    int fractionMax = 0;
    bool grouping = false;
    bool percent = false;
    bool point = false;
    bool digits = false;

    // The first digit place or the point divides prefix from suffix: literals before it go in
    // front of the number, literals after it go behind. Quoted and escaped characters are taken
    // out first, so a quoted '0' or '%' is plain text and changes no count or flag.
    static NumberPattern parse(const QString &section)
    {
        NumberPattern p;
        bool seenDigit = false;
        bool inFraction = false;
        for (qsizetype i = 0; i < section.size(); ++i) {
            const QChar c = section[i];
            QString literal;
            if (isQuote(c)) {
                literal = quotedAt(section, i);
            } else if (c == u'\\' && i + 1 < section.size()) {
                literal = section[++i];
            } else if (c == u'0' || c == u'#') {
                seenDigit = true;
                p.digits = true;
                if (inFraction) {
                    ++p.fractionMax;
                    p.fractionMin += c == u'0' ? 1 : 0;
                } else {
                    p.wholeMin += c == u'0' ? 1 : 0;
                }
                // Placeholders and the grouping and point signs skip the literal step at the foot
                // of the loop, as they are not shown themselves.
                continue;
            } else if (c == u',' && !inFraction && seenDigit) {
                p.grouping = true;
                continue;
            } else if (c == u'.' && !inFraction) {
                inFraction = true;
                p.point = true;
                seenDigit = true;
                continue;
            } else {
                // An unquoted '%' does two things: it asks for hundredths and also stays in the
                // text as a literal.
                if (c == u'%')
                    p.percent = true;
                literal = c;
            }
            (seenDigit ? p.suffix : p.prefix) += literal;
        }
        return p;
    }

    // A section without digit places is a text shown in the number's stead:
    // a format expression answers "不详" for an unknown age.
    QString apply(Digits d, bool showMinus) const
    {
        if (!digits)
            return prefix + suffix;
        // Scaling has to come before rounding. With "0.00%", 0.12345 becomes 12.345 and then
        // 12.35; rounded first, it would be 0.12 and show as 12.00%.
        if (percent)
            d.shiftLeft(2);
        d.round(fractionMax);
        // Rounding strips trailing zeros, so the required ones are put back here: "0.00" turns the
        // fraction "5" into "50", while "#.##" leaves it alone.
        QString fraction = d.fraction;
        if (fraction.size() < fractionMin)
            fraction += QString(fractionMin - fraction.size(), u'0');
        QString whole = d.whole;
        if (whole.size() < wholeMin)
            whole.prepend(QString(wholeMin - whole.size(), u'0'));
        // Commas go in from the right, so an insertion does not shift the positions still to come:
        // "1234567" gets one at 4 and then at 1. The zeros are padded before this step and are
        // grouped too, so "0,000" shows 7 as "0,007".
        if (grouping) {
            for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
                whole.insert(i, u',');
        }
        // The zero test follows the rounding, so -0.001 under "0.00" shows no minus. The sign
        // stands before the prefix: -5 under "'abc'0" is "-abc5".
        QString text = showMinus && !d.isZero() ? QStringLiteral("-") : QString();
        text += prefix + whole;
        if (point && !fraction.isEmpty())
            text += u'.' + fraction;
        return text + suffix;
    }
};

// One run of the same letter, or one literal. A null letter marks literal text, which lets the
// search for minutes look past separators.
struct DatePiece
{
    QChar letter;  // y m d h s f, 'a' for am/pm, 0 for literal text
    int count = 0;
    QString text;  // the literal, or the am/pm pattern as written
    bool minutes = false;
};

// Splits a date pattern into pieces in a first pass and settles the meaning of each m in a second,
// because "mm:ss" can be decided only once the piece behind the m is known.
std::vector<DatePiece> readDatePattern(const QString &pattern)
{
    std::vector<DatePiece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        if (isQuote(c)) {
            pieces.push_back({QChar(), 0, quotedAt(pattern, i)});
            ++i;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            pieces.push_back({QChar(), 0, pattern.mid(i + 1, 1)});
            // Without branches of their own, am/pm and a/p would break up into literals, with each
            // m read as a month.
            i += 2;
        } else if (QStringView(pattern).mid(i, 5).compare(QLatin1StringView("am/pm"), Qt::CaseInsensitive) == 0) {
            pieces.push_back({u'a', 5, pattern.mid(i, 5)});
            i += 5;
        } else if (QStringView(pattern).mid(i, 3).compare(QLatin1StringView("a/p"), Qt::CaseInsensitive) == 0) {
            pieces.push_back({u'a', 3, pattern.mid(i, 3)});
            i += 3;
        } else if (QStringLiteral("ymdhsf").contains(lower)) {
            qsizetype end = i;
            while (end < pattern.size() && pattern[end].toLower() == lower)
                ++end;
            pieces.push_back({lower, int(end - i), {}});
            i = end;
        } else {
            pieces.push_back({QChar(), 0, QString(c)});
            ++i;
        }
    }
    // m stands for minutes after an hour or before seconds, for the month elsewhere.
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The nearest letter piece on the left is asked first, then the nearest on the right. In
        // "hh:mm" the left one is h, so mm is minutes; in "yyyy-mm-dd" neither h nor s is next to
        // it, so mm is the month.
        if (pieces[i].letter != u'm')
            continue;
        for (size_t j = i; j-- > 0;) {
            if (pieces[j].letter.isNull())
                continue;
            pieces[i].minutes = pieces[j].letter == u'h';
            break;
        }
        for (size_t j = i + 1; j < pieces.size() && !pieces[i].minutes; ++j) {
            if (pieces[j].letter.isNull())
                continue;
            pieces[i].minutes = pieces[j].letter == u's';
            break;
        }
    }
    return pieces;
}

const char *const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
const char *const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Digits written straight into the text: formats run for every row shown.
// Years before the first come with a minus.
void appendPadded(QString &out, int value, int width)
{
    if (value < 0)
        out += u'-';
    // Widening before the negation keeps the smallest int from overflowing.
    quint64 magnitude = value < 0 ? quint64(-qint64(value)) : quint64(value);
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // The minus is not counted in the width: -44 at width 4 gives "-0044". A value wider than the
    // width is written in full.
    for (int i = n; i < width; ++i)
        out += u'0';
    // The digits were collected lowest first, so they are written out backwards.
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

// Three letters ask for the abbreviation, which is the first three characters of the English name;
// a longer run gives the whole name.
void appendName(QString &out, const char *name, int count)
{
    const QLatin1StringView whole(name);
    out += count == 3 ? whole.left(3) : whole;
}

void appendDatePiece(QString &out, const DatePiece &p, const QDate &date, const QTime &time, bool twelveHour)
{
    switch (p.letter.unicode()) {
    case 'y':
        if (p.count <= 2)
            appendPadded(out, date.year() % 100, 2);
        else
            appendPadded(out, date.year(), 4);
        return;
    case 'm':
        // The name tables are indexed by month and weekday less one, so they may be read only for
        // a valid date; an invalid one gives an empty name.
        if (p.minutes)
            appendPadded(out, time.minute(), p.count >= 2 ? 2 : 1);
        else if (p.count >= 3)
            appendName(out, date.isValid() ? kMonthNames[date.month() - 1] : "", p.count);
        else
            appendPadded(out, date.month(), p.count);
        return;
    case 'd':
        if (p.count >= 3)
            appendName(out, date.isValid() ? kDayNames[date.dayOfWeek() - 1] : "", p.count);
        else
            appendPadded(out, date.day(), p.count);
        return;
    case 'h': {
        int hour = time.hour();
        // Hours 0 and 12 both show as 12 on the 12-hour clock, and 15 shows as 3.
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        appendPadded(out, hour, std::min(p.count, 2));
        return;
    }
    case 's':
        appendPadded(out, time.second(), std::min(p.count, 2));
        return;
    case 'f': {
        // Milliseconds are written as six digits of microseconds and cut from the left: 7 ms is
        // "007000", so "fff" shows "007". More than six letters add no digits.
        QString micro;
        appendPadded(micro, time.msec() * 1000, 6);
        out += micro.left(p.count);
        return;
    }
    case 'a': {
        const bool pm = time.hour() >= 12;
        const QString word = p.count == 5 ? (pm ? QStringLiteral("pm") : QStringLiteral("am"))
                                          : (pm ? QStringLiteral("p") : QStringLiteral("a"));
        // The mask's first letter decides the case of the whole marker.
        out += p.text[0].isUpper() ? word.toUpper() : word;
        return;
    }
    default:
        out += p.text;
    }
}

} // namespace

// Times show 24 hours with seconds.
QString DisplayFormat::withoutDateKeywords(QString section)
{
    section.replace(QLatin1StringView("[shortdate]"), QLatin1StringView("yyyy/m/d"), Qt::CaseInsensitive);
    section.replace(QLatin1StringView("[longdate]"), QStringLiteral("yyyy\"年\"m\"月\"d\"日\""), Qt::CaseInsensitive);
    section.replace(QLatin1StringView("[date]"), QLatin1StringView("yyyy/m/d"), Qt::CaseInsensitive);
    section.replace(QLatin1StringView("[time]"), QLatin1StringView("hh:mm:ss"), Qt::CaseInsensitive);
    return section;
}

// The members are initialised in the order they are declared, and each builds on earlier ones:
// general needs text, date needs general, twelveHour needs date. Reordering the declarations would
// read members not yet set.
struct DisplayFormat::Section
{
    QString text;  // colour prefix removed
    bool general = false;
    NumberPattern number;
    std::vector<DatePiece> date;
    bool twelveHour = false;

    explicit Section(const QString &section)
        : text(withoutColour(section))
        , general(text.isEmpty() || isGeneral(text))
        , number(NumberPattern::parse(text))
        , date(readDatePattern(withoutDateKeywords(general ? QStringLiteral("yyyy-mm-dd hh:mm:ss") : text)))
        , twelveHour(std::any_of(date.begin(), date.end(), [](const DatePiece &p) { return p.letter == u'a'; }))
    {}
};

DisplayFormat::DisplayFormat(const QString &format)
{
    // An empty format keeps the pointer null, which is how isEmpty() and section() recognise it.
    if (format.isEmpty())
        return;
    auto read = std::make_shared<std::vector<Section>>();
    for (const QString &s : sections(format))
        read->emplace_back(s);
    sections_ = std::move(read);
}

int DisplayFormat::sectionCount() const
{
    return sections_ ? int(sections_->size()) : 0;
}

// Gives null for a section the format does not have, so callers can test for optional forms
// without comparing counts.
const DisplayFormat::Section *DisplayFormat::section(int index) const
{
    return index < sectionCount() ? &(*sections_)[size_t(index)] : nullptr;
}

// Chooses the section by sign and zero before any rounding, so 0.001 under "0.00;-0.00;零" uses the
// first section and shows "0.00". A missing or empty second or third section falls back to the
// first.
QString DisplayFormat::number(const QString &decimalText) const
{
    const Digits digits = Digits::parse(decimalText);
    const Section *chosen = section(0);
    bool showMinus = digits.negative;
    if (digits.negative && section(1) && !section(1)->text.isEmpty()) {
        chosen = section(1);
        // The negative section brings its own sign or brackets: "0.00;(0.00)" shows -3.5 as
        // "(3.50)".
        showMinus = false;
    } else if (digits.isZero() && section(2) && !section(2)->text.isEmpty()) {
        chosen = section(2);
    }
    if (!chosen || chosen->general)
        return digits.plain();
    return chosen->number.apply(digits, showMinus);
}

QString DisplayFormat::dateTime(const QDate &date, const QTime &time) const
{
    // Built once on first use. The empty text makes it general, so its date pieces are those of
    // "yyyy-mm-dd hh:mm:ss".
    static const Section general{QString()};
    const Section *chosen = section(0) ? section(0) : &general;
    QString text;
    text.reserve(24);
    for (const DatePiece &p : chosen->date)
        appendDatePiece(text, p, date, time, chosen->twelveHour);
    return text;
}

// Characters of the value beyond the last '@' are left out. When the value runs short, the spare
// '@' places show nothing but the literals remain: "05" through "@@@-@@@@" gives "05-".
QString DisplayFormat::text(const QString &value) const
{
    const Section *chosen = section(0);
    if (!chosen || chosen->general || !chosen->text.contains(u'@'))
        return value;
    const QString &pattern = chosen->text;
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'@') {
            if (next < value.size())
                text += value[next++];
        } else if (isQuote(c)) {
            text += quotedAt(pattern, i);
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            text += pattern[++i];
        } else {
            text += c;
        }
    }
    return text;
}

QString DisplayFormat::null(bool number) const
{
    const Section *chosen = section(number ? 3 : 1);
    return chosen ? chosen->text : QString();
}

QString plainNumberText(double value)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3". The 'g' form may
    // still use an exponent, which the rest of the function writes out as digits.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    const int exponent = text.mid(e + 1).toInt();
    Digits d = Digits::parse(text.left(e));
    if (exponent >= 0) {
        d.shiftLeft(exponent);
    } else {
        // Zeros in front make sure there are enough digits to move behind the point. For 1.5e-7,
        // "00000001" splits into "0" and "0000001", and the old fraction "5" follows, giving
        // 0.00000015.
        const QString all = QString(-exponent, u'0') + d.whole;
        d.whole = all.left(all.size() + exponent);
        d.fraction = all.right(-exponent) + d.fraction;
        d.normalise();
    }
    return d.plain();
}

QString DisplayFormat::apply(const Value &value) const
{
    // Nulls are handled before the general form, so they take their section's text whatever the
    // first section is. An untyped null counts as a number only when the format has four sections.
    if (value.isNull())
        return null(value.isNumber() || (value.type() == Type::Any && sectionCount() == 4));
    if (!section(0) || section(0)->general)
        return value.toString();
    switch (value.type()) {
    case Type::Integer:
    case Type::Long:
    case Type::LongLong:
    case Type::Decimal:
        return number(value.toString());
    case Type::Double:
        // Digits::parse() reads no exponent, so a double is written out in plain digits first.
        return number(plainNumberText(value.toDouble()));
    case Type::Date:
        return date(value.toDate());
    case Type::Time:
        return time(value.toTime());
    case Type::DateTime:
        return dateTime(value.toDate(), value.toTime());
    case Type::String:
        return text(value.toString());
    default:
        return value.toString();
    }
}

// The null test comes before the mask, so a null form in the mask has no effect here. The mask is
// read anew on each call; code that shows many values through one mask can keep a DisplayFormat.
QString formatValue(const Value &value, const QString &mask)
{
    return value.isNull() ? QString() : DisplayFormat(mask).apply(value);
}

} // namespace rt
