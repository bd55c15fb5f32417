// The end of a time-of-day band,
// TO_CHAR(TO_DATE(h || ':' || m, 'hh24:mi') + n/(24*60), 'hh24:mi') of whole
// h, m and n, worked out in minutes of the day. Only rows where TO_DATE reads
// h and m as they are (0-23, 0-59) and the date moves forward by less than a
// day — never out of the years a DATE holds — take it; every other row keeps
// the general form and with it Oracle's errors.

#include "platform/oracle/rules/rules.h"

namespace oracle::rules {

using namespace ast;

namespace {

bool isHourMinutePicture(const Expr &e)
{
    return e.kind == Expr::Kind::String && e.text.compare(QLatin1String("hh24:mi"), Qt::CaseInsensitive) == 0;
}

bool isTimeOfDay(const Expr &x)
{
    return x.kind == Expr::Kind::Function && x.text == QLatin1String("TO_DATE") && x.args.size() == 2
           && isHourMinutePicture(*x.args[1]);
}

bool isConcatenation(const Expr &x)
{
    return x.kind == Expr::Kind::Binary && x.text == QLatin1String("||");
}

// One side of h || ':' || m as SQLite integer arithmetic can read it: a whole
// number written by TO_CHAR(x, '00') or concatenated as it is. Empty otherwise.
QString wholeTimeField(const Expr &e, const Emitted &lowered, qint64 largest, SpeedRules &rules)
{
    const Expr *x = &e;
    const Emitted *xLowered = &lowered;
    if (e.kind == Expr::Kind::Function && e.text == QLatin1String("TO_CHAR") && e.args.size() == 2) {
        if (e.args[1]->kind != Expr::Kind::String || e.args[1]->text != QLatin1String("00") || lowered.facts.byRule)
            return {};
        x = e.args[0].get();
        xLowered = &lowered.parts[0];
    }
    const std::optional<qint64> bound = rules.whole(*x, *xLowered);
    return bound && *bound <= kLargestWhole / largest ? xLowered->sql : QString();
}

// The seconds a whole number of days or minutes (x / (24*60)) moves a date, as
// SQLite integer arithmetic. Empty when they are not exactly that.
QString secondsOf(const Expr &days, const Emitted &lowered, SpeedRules &rules)
{
    constexpr qint64 secondsPerDay = 86400;
    const Expr *x = &days;
    const Emitted *xLowered = &lowered;
    qint64 perUnit = secondsPerDay;
    if (days.kind == Expr::Kind::Binary && days.text == QLatin1String("/")) {
        const std::optional<qint64> divisor = constantOf(*days.args[1]);
        if (!divisor || *divisor <= 0 || secondsPerDay % *divisor != 0 || lowered.parts.empty())
            return {};
        x = days.args[0].get();
        xLowered = &lowered.parts[0];
        perUnit = secondsPerDay / *divisor;
    }
    const std::optional<qint64> bound = rules.whole(*x, *xLowered);
    if (!bound || !boundedProduct(*bound, perUnit))
        return {};
    return QStringLiteral("(%1 * %2)").arg(xLowered->sql, QString::number(perUnit));
}

} // namespace

void timeOfDayBand(const Expr &e, Emitted &out, SpeedRules &rules)
{
    if (e.text != QLatin1String("TO_CHAR") || e.args.size() != 2 || !isHourMinutePicture(*e.args[1]))
        return;
    const Expr &sum = *e.args[0];
    const Emitted &sumLowered = out.parts[0];
    if (sum.kind != Expr::Kind::Binary || sum.text != QLatin1String("+"))
        return;
    const int date = isTimeOfDay(*sum.args[0]) ? 0 : 1;
    const Expr &time = *sum.args[size_t(date)];
    if (!isTimeOfDay(time))
        return;
    const Expr &text = *time.args[0];
    const Emitted &textLowered = sumLowered.parts[size_t(date)].parts[0];
    if (!isConcatenation(text))
        return;
    const Expr &left = *text.args[0];
    const Emitted &leftLowered = textLowered.parts[0];
    if (!isConcatenation(left) || left.args[1]->kind != Expr::Kind::String || left.args[1]->text != QLatin1String(":"))
        return;
    const QString h = wholeTimeField(*left.args[0], leftLowered.parts[0], 3600, rules);
    const QString m = wholeTimeField(*text.args[1], textLowered.parts[1], 60, rules);
    const QString s = secondsOf(*sum.args[size_t(1 - date)], sumLowered.parts[size_t(1 - date)], rules);
    if (h.isEmpty() || m.isEmpty() || s.isEmpty())
        return;
    const QString ofDay = QStringLiteral("((%1 * 3600 + %2 * 60 + %3) % 86400)").arg(h, m, s);
    // printf's own %02d must not meet QString::arg
    out.sql = QStringLiteral("CASE WHEN %1 BETWEEN 0 AND 23 AND %2 BETWEEN 0 AND 59 AND %3 BETWEEN 0 AND 86399 THEN ")
                  .arg(h, m, s)
              + QStringLiteral("printf('%02d:%02d', ") + ofDay + QStringLiteral(" / 3600, ") + ofDay
              + QStringLiteral(" % 3600 / 60) ELSE ") + out.sql + QStringLiteral(" END");
    out.facts.byRule = true;
}

} // namespace oracle::rules
