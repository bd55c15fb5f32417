/*
 * Reads Oracle's number and date pictures as plain text, without asking the server. A number
 * picture becomes one model in a single pass from left to right; a date picture becomes a list of
 * elements or, for five common pictures, a regular expression. The last function walks an
 * expression tree instead and tells whether its value can differ between rows. The order of calls
 * does not matter: the only state kept between them is constant tables.
 */
#include "platform/oracle/pgpictures.h"

#include <QHash>

#include <algorithm>

namespace oracle {

namespace {

// mid() clips at the end of the text, so a word longer than what is left compares unequal and the
// caller need not check the length.
bool startsWith(const QString &text, qsizetype at, QLatin1String word)
{
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<PgNumberModel> pgNumberModel(const QString &picture)
{
    PgNumberModel m;
    const QString text = picture.toUpper();
    qsizetype p = 0;
    // The prefixes are taken in this order alone: FM, S, $. "$S9" stops the loop below at the S
    // and is refused.
    if (text.startsWith(QLatin1String("FM"))) {
        m.fill = true;
        p = 2;
    }
    if (p < text.size() && text[p] == QLatin1Char('S')) {
        m.sign = QStringLiteral("S<");
        ++p;
    }
    if (p < text.size() && text[p] == QLatin1Char('$')) {
        m.dollar = true;
        ++p;
    }
    int integerDigits = 0;
    int groups = 0;
    bool point = false;
    for (; p < text.size(); ++p) {
        const QChar c = text[p];
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            m.digits += c;
            (point ? m.places : integerDigits) += 1;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
            // A group mark needs a digit before it and no point: ",999" and "9.9,9" are refused.
            if (point || integerDigits == 0)
                return std::nullopt;
            m.digits += QLatin1Char(',');
            ++groups;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('D')) {
            if (point)
                return std::nullopt;
            point = true;
            m.digits += QLatin1Char('.');
        } else {
            break;
        }
    }
    const QStringView rest = QStringView(text).mid(p);
    if (!rest.isEmpty()) {
        if (!m.sign.isEmpty())
            return std::nullopt;
        if (rest == QLatin1String("S"))
            m.sign = QStringLiteral("S>");
        else if (rest == QLatin1String("MI"))
            m.sign = QStringLiteral("MI");
        else
            return std::nullopt;
    }
    if (integerDigits == 0 && m.places == 0)
        return std::nullopt;
    // ".99" becomes "9.99" with bare set; integerDigits stays 0, so the added 9 does not count in
    // the width.
    m.bare = integerDigits == 0;
    if (m.bare)
        m.digits.prepend(QLatin1Char('9'));
    m.point = point && m.places == 0;
    if (m.point)
        m.digits.chop(1);
    // The last 1 is the sign's place: "$9,999.00" gives 4 digits, 1 group, 1 point, 2 places, 1
    // dollar and 1 sign, 10 in all. For "99." the point counts here although it was chopped from
    // digits.
    m.width = integerDigits + groups + (point ? 1 : 0) + m.places + (m.dollar ? 1 : 0) + 1;
    return m;
}

bool pgDateElements(const QString &picture, QStringList &elements, int &error)
{
    // longest first, as the stand-in reads them: "MONTH" before "MON", "DDD" before "DD" and "D"
    static const char *const codes[] = {"SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.", "YYY",
                                        "MON",   "DDD",   "DAY",  "YY",   "RR",   "MM",   "MI",   "SS",   "DD",
                                        "DY",    "HH",    "AM",   "PM",   "WW",   "IW",   "FM",   "FX",   "Y",
                                        "D",     "Q",     "W",    "J"};
    static const QStringList names = {QStringLiteral("MONTH"), QStringLiteral("MON"),  QStringLiteral("DAY"),
                                      QStringLiteral("DY"),    QStringLiteral("A.M."), QStringLiteral("P.M."),
                                      QStringLiteral("AM"),    QStringLiteral("PM")};
    elements.clear();
    for (qsizetype p = 0; p < picture.size();) {
        const QChar c = picture[p];
        if (c == QLatin1Char('"')) {
            const qsizetype close = picture.indexOf(QLatin1Char('"'), p + 1);
            if (close < 0) {
                error = 1821;
                return false;
            }
            // The opening quote stays as the mark of a literal, so a quoted P never passes for a
            // punctuation run.
            elements << QLatin1Char('"') + picture.mid(p + 1, close - p - 1);
            p = close + 1;
            continue;
        }
        // ASCII that is neither letter nor digit, blanks included, is punctuation. "YYYY-MM-DD
        // HH24:MI" gives YYYY P MM P DD P HH24 P MI.
        if (c.unicode() < 0x80 && !(c.isDigit() || (c.isLetter() && c.unicode() < 0x80))) {
            if (elements.isEmpty() || elements.last() != QLatin1String("P"))
                elements << QStringLiteral("P");
            ++p;
            continue;
        }
        const auto code = std::find_if(std::begin(codes), std::end(codes),
                                       [&](const char *k) { return startsWith(picture, p, QLatin1String(k)); });
        if (code == std::end(codes)) {
            error = 1821;
            return false;
        }
        const QString name = QString::fromLatin1(*code);
        // Reading stops at the first element that fails, so the leftmost one decides the error;
        // elements then holds what came before it.
        if (names.contains(name)) {
            error = 3001;
            return false;
        }
        p += name.size();
        if (name != QLatin1String("FM") && name != QLatin1String("FX"))
            elements << (name == QLatin1String("HH") ? QStringLiteral("HH12") : name);
    }
    return true;
}

std::optional<PgDateFastForm> pgDateFastForm(const QString &picture)
{
    static const QString hour = QStringLiteral("([01]?[0-9]|2[0-3])");
    static const QString sixty = QStringLiteral("[0-5]?[0-9]");
    // The 28th exists in every month, so the pattern needs no month lengths; the lookahead keeps
    // year 0000 out.
    static const QString day = QStringLiteral("(?!0000)[0-9]{4}-(0?[1-9]|1[0-2])-(0?[1-9]|1[0-9]|2[0-8])");
    static const QHash<QString, PgDateFastForm> forms = {
        {QStringLiteral("HH24:MI"), {QStringLiteral("^ *%1 *: *%2 *$").arg(hour, sixty), true}},
        {QStringLiteral("HH24:MI:SS"), {QStringLiteral("^ *%1 *: *%2( *: *%2)? *$").arg(hour, sixty), true}},
        {QStringLiteral("YYYY-MM-DD"), {QStringLiteral("^ *%1 *$").arg(day), false}},
        {QStringLiteral("YYYY-MM-DD HH24:MI"), {QStringLiteral("^ *%1( +%2:%3)? *$").arg(day, hour, sixty), false}},
        {QStringLiteral("YYYY-MM-DD HH24:MI:SS"),
         {QStringLiteral("^ *%1( +%2:%3(:%3)?)? *$").arg(day, hour, sixty), false}},
    };
    // The whole picture must equal a key but for case; an FM or an extra blank gives nullopt.
    const auto it = forms.constFind(picture.toUpper());
    if (it == forms.constEnd())
        return std::nullopt;
    return *it;
}

bool sameForEveryRow(const ast::Expr &e)
{
    using Kind = ast::Expr::Kind;
    static const QStringList aggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                           QStringLiteral("MIN"), QStringLiteral("MAX")};
    switch (e.kind) {
    case Kind::Column:
    case Kind::Star:
    case Kind::Rownum:
    case Kind::Sequence:
    case Kind::Subquery:
    case Kind::InSelect:
    case Kind::Exists:
        return false;
    case Kind::Function:
        if (aggregates.contains(e.text))
            return false;
        break;
    default:
        break;
    }
    // Other nodes are judged by their arguments alone; one without arguments gives true, as all_of
    // over nothing does.
    return std::all_of(e.args.begin(), e.args.end(), [](const ast::ExprPtr &a) { return sameForEveryRow(*a); });
}

} // namespace oracle
