// Date functions: ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, NEXT_DAY, and TRUNC/ROUND
// of a DATE (the number forms dispatch here).

#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <cmath>
#include <cstring>

namespace oracle::fn {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

enum class Unit { Invalid, Century, Year, Quarter, Month, Week, IsoWeek, MonthWeek, YearWeek, Day, Hour, Minute };

// Folds only ASCII a to z. Other bytes, such as those of UTF-8 Chinese text, pass through
// unchanged, so sameWord can compare them too.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The size is in bytes and the text needs no terminator. Only the text is folded, so word must be
// given in capitals.
bool sameWord(const char *text, int size, const char *word)
{
    if (int(std::strlen(word)) != size)
        return false;
    for (int i = 0; i < size; ++i)
        if (upper(text[i]) != word[i])
            return false;
    return true;
}

// Matches whole words, case ignored: 'DAY', 'DY' and 'D' mean the week, but 'DD', 'DDD' and 'J'
// the day. A word outside the table gives Invalid.
Unit unitOf(const char *text, int size)
{
    static constexpr struct
    {
        const char *word;
        Unit unit;
    } kUnits[] = {
        {"CC", Unit::Century},    {"SCC", Unit::Century}, {"SYYYY", Unit::Year},
        {"YYYY", Unit::Year},     {"YEAR", Unit::Year},   {"SYEAR", Unit::Year},
        {"YYY", Unit::Year},      {"YY", Unit::Year},     {"Y", Unit::Year},
        {"Q", Unit::Quarter},     {"MONTH", Unit::Month}, {"MON", Unit::Month},
        {"MM", Unit::Month},      {"RM", Unit::Month},    {"WW", Unit::YearWeek},
        {"IW", Unit::IsoWeek},    {"W", Unit::MonthWeek}, {"DDD", Unit::Day},
        {"DD", Unit::Day},        {"J", Unit::Day},       {"DAY", Unit::Week},
        {"DY", Unit::Week},       {"D", Unit::Week},      {"HH", Unit::Hour},
        {"HH12", Unit::Hour},     {"HH24", Unit::Hour},   {"MI", Unit::Minute},
    };
    for (const auto &u : kUnits)
        if (sameWord(text, size, u.word))
            return u.unit;
    return Unit::Invalid;
}

DateTime dayStart(qint64 days)
{
    DateTime d;
    civilFromDays(days, d.year, d.month, d.day);
    return d;
}

// Carries months past 12 into the year: (2014, 13) becomes January 2015. Months below 1 are not
// carried, so callers must pass 1 or more.
DateTime monthStart(int year, int month)
{
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return DateTime{year, month, 1, 0, 0, 0};
}

// The start of the unit holding d, and the start of the next one.
void unitBounds(const DateTime &d, Unit unit, DateTime &start, DateTime &next)
{
    const qint64 days = daysFromCivil(d.year, d.month, d.day);
    switch (unit) {
    case Unit::Century: {
        // A century starts in year 1 of its hundred: 2014 − 2013 % 100 = 2001, while 2000 − 1999 %
        // 100 = 1901.
        const int first = d.year - (d.year - 1) % 100;
        start = DateTime{first, 1, 1, 0, 0, 0};
        next = DateTime{first + 100, 1, 1, 0, 0, 0};
        return;
    }
    case Unit::Year:
        start = DateTime{d.year, 1, 1, 0, 0, 0};
        next = DateTime{d.year + 1, 1, 1, 0, 0, 0};
        return;
    case Unit::Quarter:
        // August gives 8 − 7 % 3 = 7. From October the next quarter is month 13, which monthStart
        // carries into January.
        start = monthStart(d.year, d.month - (d.month - 1) % 3);
        next = monthStart(start.year, start.month + 3);
        return;
    case Unit::Month:
        start = monthStart(d.year, d.month);
        next = monthStart(d.year, d.month + 1);
        return;
    case Unit::Week:   // weeks start on Sunday, as in the Chinese territory
        start = dayStart(days - dayOfWeek(d));
        break;
    case Unit::IsoWeek:
        // Shifts the count so that Monday is 0 and Sunday 6: Sunday 2014-01-05 goes back six days
        // to 2013-12-30.
        start = dayStart(days - (dayOfWeek(d) + 6) % 7);
        break;
    case Unit::MonthWeek:
        // Counted from the 1st, so these weeks start on days 1, 8, 15, 22 and 29, whatever the
        // weekday.
        start = dayStart(days - (d.day - 1) % 7);
        break;
    case Unit::YearWeek:
        start = dayStart(days - (dayOfYear(d) - 1) % 7);
        break;
    case Unit::Day:
        start = dayStart(days);
        next = dayStart(days + 1);
        return;
    case Unit::Hour:
        start = DateTime{d.year, d.month, d.day, d.hour, 0, 0};
        // Going through seconds lets 23:00 roll over into the next day, month or year.
        next = fromSeconds(toSeconds(start) + 3600);
        return;
    case Unit::Minute:
        start = DateTime{d.year, d.month, d.day, d.hour, d.minute, 0};
        next = fromSeconds(toSeconds(start) + 60);
        return;
    case Unit::Invalid:
        break;
    }
    // The four week units break out of the switch to get here with start set. Invalid must be
    // turned away by the caller, as resultRoundedDate does.
    next = fromSeconds(toSeconds(start) + 7 * kSecondsPerDay);
}

// Where ROUND goes up: half a day, the 16th of a month, July, half a week …
bool roundsUp(const DateTime &d, Unit unit, const DateTime &start, const DateTime &next)
{
    switch (unit) {
    case Unit::Year:
    case Unit::Century:
        // A century rounds up from its 51st year: 2050 gives 49 and stays, 2051 gives 50 and goes
        // up.
        return unit == Unit::Year ? d.month >= 7 : (d.year - 1) % 100 >= 50;
    case Unit::Quarter: {
        const int monthInQuarter = (d.month - 1) % 3;
        // The turning point is the 16th of the middle month: 15 August goes to July, 16 August to
        // October.
        return monthInQuarter == 2 || (monthInQuarter == 1 && d.day >= 16);
    }
    case Unit::Month:
        return d.day >= 16;
    default: {
        // The other units go by elapsed time, and exactly half goes up: noon is 43200 seconds,
        // doubled 86400, the length of the day.
        const qint64 elapsed = toSeconds(d) - toSeconds(start);
        const qint64 length = toSeconds(next) - toSeconds(start);
        return elapsed * 2 >= length;
    }
    }
}

// Works on a running month number: January 2014 less 13 is 24168 − 13 = 24155, year 2012 and
// remainder 11, so December 2012.
DateTime addMonths(const DateTime &d, qint64 months)
{
    const qint64 index = qint64(d.year) * 12 + (d.month - 1) + months;
    DateTime r = d;
    // Division truncates toward zero, so a negative index is lowered by 11 first to round down: −1
    // gives year −1, month 12.
    r.year = int(index >= 0 ? index / 12 : (index - 11) / 12);
    r.month = int(index - qint64(r.year) * 12) + 1;
    if (!isValidYear(r.year))
        return r;
    // The last day of a month stays the last day; a day the new month lacks
    // becomes its last.
    const int last = daysInMonth(r.year, r.month);
    if (d.day == daysInMonth(d.year, d.month) || d.day > last)
        r.day = last;
    return r;
}

// False means the result, NULL or an error, is already set and the caller must return without
// setting another.
bool readDate(sqlite3_context *ctx, sqlite3_value *v, DateTime &d, bool &isNull)
{
    isNull = kindOf(v) == Kind::Null;
    if (isNull) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!toDate(v, d)) {
        resultError(ctx, "ORA-01861: literal does not match format string");
        return false;
    }
    return true;
}

void addMonthsFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime d;
    bool isNull = false;
    if (!readDate(ctx, argv[0], d, isNull))
        return;
    if (kindOf(argv[1]) == Kind::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 months = 0;
    if (!toInteger(argv[1], months)) {
        resultInvalidNumber(ctx);
        return;
    }
    // 120000 months are 10000 years. Beyond that the sum is skipped, which also keeps the year
    // within int, and a date in year 0 goes to resultDate.
    if (months > 120000 || months < -120000) {
        resultDate(ctx, DateTime{0, 1, 1, 0, 0, 0});
        return;
    }
    resultDate(ctx, addMonths(d, months));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime d;
    bool isNull = false;
    if (!readDate(ctx, argv[0], d, isNull))
        return;
    d.day = daysInMonth(d.year, d.month);
    resultDate(ctx, d);
}

void monthsBetween(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime a;
    DateTime b;
    bool isNull = false;
    if (!readDate(ctx, argv[0], a, isNull) || !readDate(ctx, argv[1], b, isNull))
        return;
    const qint64 months = (qint64(a.year) - b.year) * 12 + (a.month - b.month);
    const bool bothLast =
        a.day == daysInMonth(a.year, a.month) && b.day == daysInMonth(b.year, b.month);
    // Whole months when the days of month agree or both are month ends; otherwise
    // the rest counts in 31sts of a month, time of day included.
    if (a.day == b.day || bothLast) {
        resultNumber(ctx, Number::ofInteger(months));
        return;
    }
    // The rest may be negative. For 2014-02-16 12:00 against 2014-01-01 it is 15.5 days, and 1 +
    // 15.5 / 31 = 1.5.
    const qint64 seconds = qint64(a.day - b.day) * kSecondsPerDay
        + (a.hour - b.hour) * 3600 + (a.minute - b.minute) * 60 + (a.second - b.second);
    resultNumber(ctx, Number::ofDouble(cleanDecimal(double(months)
                                                    + double(seconds) / (31.0 * kSecondsPerDay))));
}

// Returns 0 for Sunday to 6 for Saturday, the numbering of dayOfWeek, or −1. English names match
// in full or by their first three letters.
int weekdayOf(const char *text, int size)
{
    static constexpr const char *kChinese[] = {"星期日", "星期一", "星期二", "星期三",
                                               "星期四", "星期五", "星期六"};
    static constexpr const char *kEnglish[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                               "THURSDAY", "FRIDAY", "SATURDAY"};
    for (int i = 0; i < 7; ++i) {
        if (sameWord(text, size, kChinese[i]) || sameWord(text, size, kEnglish[i]))
            return i;
        if (size == 3 && upper(text[0]) == kEnglish[i][0] && upper(text[1]) == kEnglish[i][1]
            && upper(text[2]) == kEnglish[i][2])
            return i;
    }
    if (sameWord(text, size, "星期天"))
        return 0;
    return -1;
}

void nextDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateTime d;
    bool isNull = false;
    if (!readDate(ctx, argv[0], d, isNull))
        return;
    const TextArg name(argv[1]);
    if (name.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const int weekday = weekdayOf(name.data(), name.size());
    if (weekday < 0) {
        resultError(ctx, "ORA-01846: not a valid day of the week");
        return;
    }
    // Adding 7 keeps the remainder from going negative. A day already on the wanted weekday moves
    // a full week: Sunday 2014-01-05 to 'SUNDAY' gives 2014-01-12.
    int ahead = (weekday - dayOfWeek(d) + 7) % 7;
    if (ahead == 0)
        ahead = 7;
    resultDate(ctx, fromSeconds(toSeconds(d) + ahead * kSecondsPerDay));
}

} // namespace

void resultRoundedDate(sqlite3_context *ctx, const DateTime &d, sqlite3_value *unitValue,
                       bool round)
{
    Unit unit = Unit::Day;
    if (unitValue != nullptr) {
        const TextArg text(unitValue);
        // A unit given as NULL makes the result NULL, unlike a missing unit, which means the day.
        if (text.isNull()) {
            sqlite3_result_null(ctx);
            return;
        }
        unit = unitOf(text.data(), text.size());
    }
    if (unit == Unit::Invalid) {
        resultError(ctx, "ORA-01899: bad precision specifier");
        return;
    }
    DateTime start;
    DateTime next;
    unitBounds(d, unit, start, next);
    resultDate(ctx, round && roundsUp(d, unit, start, next) ? next : start);
}

bool registerDateFunctions(sqlite3 *db)
{
    return defineFunction(db, "add_months", 2, addMonthsFunction)
        && defineFunction(db, "last_day", 1, lastDay)
        && defineFunction(db, "months_between", 2, monthsBetween)
        && defineFunction(db, "next_day", 2, nextDay);
}

} // namespace oracle::fn
