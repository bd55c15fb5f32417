/*
 * Reads SQLite arguments as Oracle-style numbers, dates and text, computes on them, and hands
 * results or ORA errors back to SQLite. An argument enters through kindOf, toNumber, toDate,
 * toInteger or TextArg; the result leaves through the result functions. Number keeps an integer
 * path and a double path apart, and ofDouble moves whole doubles to the integer one. Decimal
 * rounding rests on decimalDigits, which turns a double into a 15-digit integer so that digits are
 * dropped exactly. Date arithmetic goes through day and second counts from 1970-01-01. The code
 * keeps no mutable shared state, so calls depend only on their arguments.
 */
#include "platform/oracle/functions_value.h"

#include "platform/base/gbk.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace oracle::fn {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// 10^0 … 10^18, exact in both integer and double form.
constexpr qint64 kPow10[] = {1LL,
                             10LL,
                             100LL,
                             1000LL,
                             10000LL,
                             100000LL,
                             1000000LL,
                             10000000LL,
                             100000000LL,
                             1000000000LL,
                             10000000000LL,
                             100000000000LL,
                             1000000000000LL,
                             10000000000000LL,
                             100000000000000LL,
                             1000000000000000LL,
                             10000000000000000LL,
                             100000000000000000LL,
                             1000000000000000000LL};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline int twoDigits(const char *p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Needs v in 0 to 99: a larger or negative value would put a character other than a digit in the
// text.
inline void putTwo(char *p, int v)
{
    p[0] = char('0' + v / 10);
    p[1] = char('0' + v % 10);
}

// The 15 significant digits of a finite non-zero |v| as an integer mantissa m and
// the power e with |v| ≈ m · 10^(e − 14). False when the scaling would not be exact.
bool decimalDigits(double v, qint64 &mantissa, int &exponent)
{
    const double a = std::fabs(v);
    // The decimal exponent from the binary one; off by at most one, which the
    // loop corrects.
    int binary = 0;
    // frexp gives a as f · 2^binary with f in [0.5, 1), so binary − 1 is the whole part of
    // log2(a), and the factor below is log10(2). For 12, binary is 4 and e starts at 0; m is then
    // 1.2e15, one digit too many, so e becomes 1 and m 1.2e14.
    std::frexp(a, &binary);
    int e = int(std::floor((binary - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = 14 - e;
        // kPow10 ends at 10^18, which limits this to exponents from −4 to 32. Callers need their
        // own way out for values beyond that.
        if (scale < -18 || scale > 18)
            return false;
        const double m = std::nearbyint(scale >= 0 ? a * double(kPow10[scale])
                                                   : a / double(kPow10[-scale]));
        // Rounding can also carry into a 16th digit: 9.999999999999999 scales to 1e15 and needs
        // the next exponent up.
        if (m >= 1e15) {
            ++e;
            continue;
        }
        if (m < 1e14) {
            --e;
            continue;
        }
        mantissa = qint64(m);
        exponent = e;
        return true;
    }
    return false;
}

// Rounds or truncates an integer at 10^drop: the digits below it are dropped.
qint64 dropDigits(qint64 value, int drop, bool round)
{
    // Callers pass a magnitude and keep the sign apart, so rounding a half up here means away from
    // zero in the end. 1250 with drop 2 gives q = 12 and rem = 50, and rounds to 13.
    if (drop <= 0)
        return value;
    if (drop > 18)
        return 0;
    const qint64 unit = kPow10[drop];
    qint64 q = value / unit;
    const qint64 rem = value % unit;
    // rem is below 10^18, so doubling it cannot overflow.
    if (round && rem * 2 >= unit)
        ++q;
    return q;
}

// Puts the sign back on a magnitude and restores its scale: 13 at −2 places is the integer 1300,
// 268 at 2 places is 2.68.
Number scaleToPlaces(qint64 digits, int places, bool negative)
{
    // digits · 10^(−places)
    if (places <= 0) {
        if (-places > 18)
            return Number::ofDouble(negative ? -double(digits) * std::pow(10.0, -places)
                                             : double(digits) * std::pow(10.0, -places));
        qint64 r = 0;
        // A product too large for qint64 is not an error; it goes on as a double below.
        if (!__builtin_mul_overflow(digits, kPow10[-places], &r))
            return Number::ofInteger(negative ? -r : r);
        return Number::ofDouble((negative ? -1.0 : 1.0) * double(digits)
                                * double(kPow10[-places]));
    }
    // One division of two exactly held values gives the double nearest to the decimal. Multiplying
    // by 0.1 or 0.01 instead would bring in an error of its own.
    const double r = places <= 18 ? double(digits) / double(kPow10[places])
                                  : double(digits) / std::pow(10.0, places);
    return Number::ofDouble(negative ? -r : r);
}

Number roundOrTrunc(const Number &n, int places, bool round)
{
    if (n.isInteger) {
        if (places >= 0)
            return n;
        const bool negative = n.i < 0;
        // Negated as unsigned because the smallest qint64 has no positive counterpart; its
        // magnitude, 2^63, is caught by the next test.
        const quint64 a = negative ? quint64(0) - quint64(n.i) : quint64(n.i);
        if (a > quint64(std::numeric_limits<qint64>::max()))
            return Number::ofDouble(std::round(n.toDouble() / std::pow(10.0, -places))
                                    * std::pow(10.0, -places));
        return scaleToPlaces(dropDigits(qint64(a), -places, round), places, negative);
    }
    const double v = n.d;
    if (!std::isfinite(v) || v == 0)
        return n;
    if (places == 0 && std::fabs(v) < 1e14) {
        // The common TRUNC(x)/ROUND(x) without the decimal digits: a value within
        // the 15th digit of a whole number or of a half is taken as that.
        const double tolerance = std::fabs(v) * 5e-15;
        const double nearest = std::nearbyint(v);
        if (std::fabs(v - nearest) <= tolerance)
            return Number::ofDouble(nearest);
        const double whole = std::trunc(v);
        if (!round)
            return Number::ofDouble(whole);
        const double fraction = std::fabs(v - whole);
        // 1.4999999999999998 counts as 1.5 and gives 2. The step away from zero follows the sign
        // of v, as whole may be 0 and carry none.
        if (std::fabs(fraction - 0.5) <= tolerance)
            return Number::ofDouble(whole + (v < 0 ? -1 : 1));
        return Number::ofDouble(std::round(v));
    }
    qint64 mantissa = 0;
    int exponent = 0;
    if (!decimalDigits(v, mantissa, exponent)) {
        // Beyond the range where 15 digits scale exactly: either nothing is below
        // the point any more, or the value is far too small for `places`.
        const double p = std::pow(10.0, places);
        const double scaled = round ? std::round(v * p) : std::trunc(v * p);
        return Number::ofDouble(scaled / p);
    }
    // mantissa · 10^(exponent − 14); keep digits down to 10^(−places).
    const int drop = 14 - exponent - places;
    const qint64 kept = dropDigits(mantissa, drop, round);
    // With nothing to drop, the mantissa is still whole and has to be scaled by its own 14 −
    // exponent places, not by the places asked for.
    const int keptPlaces = drop > 0 ? places : 14 - exponent;
    return scaleToPlaces(kept, keptPlaces, v < 0);
}

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table unchecked.
int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[month - 1];
}

// Howard Hinnant's days_from_civil.
qint64 daysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day at the end of the year, where it does
    // not shift the months before it.
    const qint64 y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // (153 · m + 2) / 5 is the number of days before month m, with March as 0. For 2000-03-01, era
    // is 5 and yoe, doy and doe are 0, so the result is 5 · 146097 − 719468 = 11017.
    const qint64 doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 days, int &year, int &month, int &day)
{
    days += 719468;
    // Rounds down as in daysFromCivil, keeping doe within 0 to 146096 for days before the epoch
    // shift.
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 doe = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of a
    // 400-year era: doe 146096 becomes 145999 and gives year 399, not 400.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of daysFromCivil. Day 11017 arrives here with doy 0, so mp is 0
    // and the date is 1 March 2000.
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Counts every day as 86400 seconds, with no time zone or leap seconds. fromSeconds is the
// inverse.
qint64 toSeconds(const DateTime &d)
{
    return daysFromCivil(d.year, d.month, d.day) * kSecondsPerDay + d.hour * 3600
        + d.minute * 60 + d.second;
}

// The year is not limited here, so arithmetic can leave the range 1 to 9999; resultDate turns such
// a date into an error.
DateTime fromSeconds(qint64 seconds)
{
    qint64 days = seconds / kSecondsPerDay;
    qint64 rest = seconds % kSecondsPerDay;
    // Division truncates toward zero, so times before 1970 need a borrowed day. −1 gives day 0 and
    // rest −1, which becomes day −1 and 86399: 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    DateTime d;
    civilFromDays(days, d.year, d.month, d.day);
    d.hour = int(rest / 3600);
    d.minute = int(rest / 60 % 60);
    d.second = int(rest % 60);
    return d;
}

int dayOfWeek(const DateTime &d)
{
    const qint64 days = daysFromCivil(d.year, d.month, d.day);   // 1970-01-01 was a Thursday
    // Adding 4 makes day 0 a Thursday. The second % 7 lifts negative remainders: day −5 gives −1,
    // then 6, a Saturday.
    return int(((days + 4) % 7 + 7) % 7);
}

int dayOfYear(const DateTime &d)
{
    return int(daysFromCivil(d.year, d.month, d.day) - daysFromCivil(d.year, 1, 1)) + 1;
}

bool isValidYear(int year)
{
    return year >= 1 && year <= 9999;
}

// Fields are stored in d before their ranges are checked, so d may hold a partial or impossible
// date when this returns false.
bool parseDateText(const char *s, int n, DateTime &d)
{
    if (n != kDateTextLength && n != 10)
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(s[i]))
            return false;
    if (s[4] != '-' || s[7] != '-')
        return false;
    d.year = twoDigits(s) * 100 + twoDigits(s + 2);
    d.month = twoDigits(s + 5);
    d.day = twoDigits(s + 8);
    d.hour = d.minute = d.second = 0;
    if (n == kDateTextLength) {
        for (int i : {11, 12, 14, 15, 17, 18})
            if (!isDigit(s[i]))
                return false;
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':')
            return false;
        d.hour = twoDigits(s + 11);
        d.minute = twoDigits(s + 14);
        d.second = twoDigits(s + 17);
    }
    // The month has to be tested before daysInMonth is called, since it indexes a table there; &&
    // guarantees that order.
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month)
        && d.hour < 24 && d.minute < 60 && d.second < 60 && d.year >= 1;
}

// Expects fields already in range. Only the last four digits of the year are written, so
// resultDate checks the year before calling this.
void writeDateText(const DateTime &d, char out[kDateTextLength + 1])
{
    putTwo(out, d.year / 100 % 100);
    putTwo(out + 2, d.year % 100);
    out[4] = '-';
    putTwo(out + 5, d.month);
    out[7] = '-';
    putTwo(out + 8, d.day);
    out[10] = ' ';
    putTwo(out + 11, d.hour);
    out[13] = ':';
    putTwo(out + 14, d.minute);
    out[16] = ':';
    putTwo(out + 17, d.second);
    out[19] = '\0';
}

Number Number::ofDouble(double v)
{
    // Below 9.0e15 a double holds every whole number exactly, so the cast loses nothing. NaN fails
    // the first test and infinity the second; both stay doubles.
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
        return ofInteger(qint64(v));
    return {false, 0, v};
}

int Number::sign() const
{
    if (isInteger)
        return i > 0 ? 1 : (i < 0 ? -1 : 0);
    // NaN compares false both ways and yields 0.
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

bool parseNumberText(const char *s, int n, Number &out)
{
    int b = 0;
    int e = n;
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    int p = b;
    bool negative = false;
    if (p < e && (s[p] == '+' || s[p] == '-'))
        negative = s[p++] == '-';
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "." and a lone
    // sign are not.
    int digits = 0;
    qint64 value = 0;
    bool overflow = false;
    while (p < e && isDigit(s[p])) {
        // After an overflow the scan goes on, because the rest of the text must still be valid;
        // value is no longer used and strtod reads the number instead.
        if (!overflow && (__builtin_mul_overflow(value, 10, &value)
                          || __builtin_add_overflow(value, s[p] - '0', &value)))
            overflow = true;
        ++p;
        ++digits;
    }
    bool plain = true;
    if (p < e && s[p] == '.') {
        plain = false;
        ++p;
        while (p < e && isDigit(s[p])) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (p < e && (s[p] == 'e' || s[p] == 'E')) {
        plain = false;
        ++p;
        if (p < e && (s[p] == '+' || s[p] == '-'))
            ++p;
        const int expStart = p;
        while (p < e && isDigit(s[p]))
            ++p;
        if (p == expStart)
            return false;
    }
    // Anything left over, such as a letter or an inner blank, makes the whole text invalid.
    if (p != e)
        return false;
    // Integers skip the double so that all their digits survive: 9007199254740993 would become
    // ...992 through strtod.
    if (plain && !overflow) {
        out = Number::ofInteger(negative ? -value : value);
        return true;
    }
    // strtod needs a terminated string, which the input range does not promise. The syntax is
    // already checked, so no end pointer is needed; trimmed text of 128 characters or more is
    // refused.
    char buffer[128];
    const int len = e - b;
    if (len >= int(sizeof buffer))
        return false;
    std::memcpy(buffer, s + b, size_t(len));
    buffer[len] = '\0';
    const double v = std::strtod(buffer, nullptr);
    // An exponent too large, as in "1e999", comes back as infinity and is rejected.
    if (!std::isfinite(v))
        return false;
    // "1.0" and "1e3" become integers here through ofDouble.
    out = Number::ofDouble(v);
    return true;
}

double cleanDecimal(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v;
    qint64 mantissa = 0;
    int exponent = 0;
    if (!decimalDigits(v, mantissa, exponent))
        return v;
    const int scale = 14 - exponent;
    const double a = scale >= 0 ? double(mantissa) / double(kPow10[scale])
                                : double(mantissa) * double(kPow10[-scale]);
    // 0.1 + 0.2 has mantissa 300000000000000 and exponent −1, so it is divided by 10^15 to give
    // 0.3, one unit from v, and is replaced. 1/3 cut to 15 digits lies about six units away and is
    // kept.
    const double snapped = v < 0 ? -a : a;
    // Only noise is removed: a value that truly needs more digits (1/3) keeps
    // them, so that 1/3*3 is still 1.
    const double ulp = std::fabs(std::nextafter(v, v < 0 ? -INFINITY : INFINITY) - v);
    return std::fabs(snapped - v) <= 2 * ulp ? snapped : v;
}

Number roundNumber(const Number &n, int places)
{
    return roundOrTrunc(n, places, true);
}

Number truncNumber(const Number &n, int places)
{
    return roundOrTrunc(n, places, false);
}

Kind kindOf(sqlite3_value *v, DateTime *date)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Kind::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return Kind::Number;
    case SQLITE_TEXT: {
        const int n = sqlite3_value_bytes(v);
        // Empty text counts as NULL, as in Oracle.
        if (n == 0)
            return Kind::Null;
        DateTime d;
        // Only the full 19-character form makes a DATE. A bare 'YYYY-MM-DD' stays Text here,
        // though toDate accepts it.
        if (n == kDateTextLength
            && parseDateText(reinterpret_cast<const char *>(sqlite3_value_text(v)), n,
                             date ? *date : d))
            return Kind::Date;
        return Kind::Text;
    }
    default:
        return Kind::Other;
    }
}

// NULL and blobs also return false, so a caller that has not dealt with NULL first cannot tell it
// from invalid text.
bool toNumber(sqlite3_value *v, Number &n)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        n = Number::ofInteger(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        n = Number::ofDouble(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT:
        return parseNumberText(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                               sqlite3_value_bytes(v), n);
    default:
        return false;
    }
}

bool toDate(sqlite3_value *v, DateTime &d)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    return parseDateText(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                         sqlite3_value_bytes(v), d);
}

bool toInteger(sqlite3_value *v, qint64 &i)
{
    // Stored integers skip the Number conversion and keep their full range.
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        i = sqlite3_value_int64(v);
        return true;
    }
    Number n;
    if (!toNumber(v, n))
        return false;
    const Number t = truncNumber(n, 0);
    if (t.isInteger) {
        i = t.i;
        return true;
    }
    // Whole values that fit qint64 have become integers by now; 1e16 does so in scaleToPlaces.
    // What is left, such as 1e30, is clamped to the nearest limit, so a huge position or length
    // still acts as a huge one.
    const double d = t.toDouble();
    i = d > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return true;
}

// kNumberTextCapacity is enough for every result: the longest, at exponent −39, takes a sign, a
// point, 38 zeros and 15 digits, 55 characters in all.
int writeNumberText(const Number &n, char *out, int capacity)
{
    if (n.isInteger)
        return std::snprintf(out, size_t(capacity), "%lld", static_cast<long long>(n.i));
    const double v = n.d;
    if (std::isnan(v))
        return std::snprintf(out, size_t(capacity), "NaN");
    if (std::isinf(v))
        return std::snprintf(out, size_t(capacity), v < 0 ? "-~" : "~");
    // 15 significant digits, then Oracle's layout: no leading zero before the
    // point, no trailing zeros, scientific form only for very large or small values.
    char sci[40];
    // Letting printf round first means a carry already shows in the exponent: 9.999999999999999
    // prints as 1.00000000000000e+01.
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(v));
    char digits[16];
    int nd = 0;
    for (const char *p = sci; *p && *p != 'e'; ++p)
        if (isDigit(*p))
            digits[nd++] = *p;
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    // One digit is kept at least, so that the layouts below have something to print.
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    int len = 0;
    // Keeps the last byte for the terminator and drops characters that do not fit.
    auto put = [&](char c) {
        if (len < capacity - 1)
            out[len++] = c;
    };
    if (v < 0)
        put('-');
    // 1.5e40 has the digits 15 and becomes "1.5E+40".
    if (exponent >= 40 || exponent < -39) {
        put(digits[0]);
        if (nd > 1) {
            put('.');
            for (int i = 1; i < nd; ++i)
                put(digits[i]);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%d", exponent < 0 ? '-' : '+', std::abs(exponent));
        for (const char *p = tail; *p; ++p)
            put(*p);
    } else if (exponent < 0) {
        // 0.05 has exponent −2, so one zero follows the point: ".05".
        put('.');
        for (int i = -1; i > exponent; --i)
            put('0');
        for (int i = 0; i < nd; ++i)
            put(digits[i]);
    } else {
        // Pads with zeros once the digits run out, so 1e20 prints in full. 1200.5 has the digits
        // 12005 and exponent 3: four go before the point, one after.
        for (int i = 0; i <= exponent; ++i)
            put(i < nd ? digits[i] : '0');
        if (nd > exponent + 1) {
            put('.');
            for (int i = exponent + 1; i < nd; ++i)
                put(digits[i]);
        }
    }
    out[len] = '\0';
    return len;
}

// The null state of m_data stands for NULL, so each early return without data leaves the argument
// NULL. Numbers are written into m_buffer, while text stays in SQLite's memory and is only pointed
// to; neither pointer may be used after this object or the value is gone.
TextArg::TextArg(sqlite3_value *v)
{
    if (v == nullptr)
        return;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
        m_size = writeNumberText(Number::ofInteger(sqlite3_value_int64(v)), m_buffer,
                                 kNumberTextCapacity);
        m_data = m_buffer;
        return;
    case SQLITE_FLOAT:
        m_size = writeNumberText(Number::ofDouble(sqlite3_value_double(v)), m_buffer,
                                 kNumberTextCapacity);
        m_data = m_buffer;
        return;
    default:
        m_size = sqlite3_value_bytes(v);
        // Empty text becomes NULL as well, matching kindOf.
        if (m_size == 0)
            return;
        m_data = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return;
    }
}

void resultNumber(sqlite3_context *ctx, const Number &n)
{
    // A NUMBER holds neither infinity nor NaN.
    if (!n.isInteger && !std::isfinite(n.d))
        resultError(ctx, "ORA-01426: numeric overflow");
    else if (n.isInteger)
        sqlite3_result_int64(ctx, n.i);
    else
        sqlite3_result_double(ctx, n.d);
}

void resultDate(sqlite3_context *ctx, const DateTime &d)
{
    if (!isValidYear(d.year)) {
        resultError(ctx, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        return;
    }
    char text[kDateTextLength + 1];
    writeDateText(d, text);
    // The buffer is on the stack, so SQLite has to take its own copy.
    sqlite3_result_text(ctx, text, kDateTextLength, SQLITE_TRANSIENT);
}

void resultTransientText(sqlite3_context *ctx, const char *text, int length)
{
    if (text == nullptr || length <= 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text, length, SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const char *oraText)
{
    sqlite3_result_error(ctx, oraText, -1);
}

void resultInvalidNumber(sqlite3_context *ctx)
{
    resultError(ctx, "ORA-01722: invalid number");
}

void resultOutOfRange(sqlite3_context *ctx, const Number &argument)
{
    char text[kNumberTextCapacity];
    writeNumberText(argument, text, kNumberTextCapacity);
    char message[128];
    std::snprintf(message, sizeof message, "ORA-01428: argument '%s' is out of range", text);
    // SQLite copies the error text, which is why a local buffer can be passed.
    resultError(ctx, message);
}

// Stray continuation bytes and invalid leads count as one byte, so loops that step by this size
// always move forward.
int utf8CharSize(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

// Counts the bytes that start a character. On well-formed text this agrees with the steps
// utf8Offset takes.
int utf8Length(const char *text, int size)
{
    int count = 0;
    for (int i = 0; i < size; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

int utf8Offset(const char *text, int size, qint64 index)
{
    int p = 0;
    while (index > 0 && p < size) {
        p += utf8CharSize(static_cast<unsigned char>(text[p]));
        --index;
    }
    // A character cut off at the end can carry p past size, so the result is clamped. An index of
    // zero or less gives 0.
    return p < size ? p : size;
}

// Needs at least one byte. A stray byte or a character cut short gives U+FFFD with used set to 1,
// so the caller can resume at the next byte.
char32_t utf8Decode(const char *text, int size, int &used)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    const int n = utf8CharSize(s[0]);
    if (n > size || n == 1) {
        used = 1;
        return s[0] < 0x80 ? s[0] : 0xFFFD;
    }
    // The mask removes the length bits of the lead: for E4 B8 AD it leaves 4, and adding six bits
    // from each following byte gives 0x138, then 0x4E2D.
    char32_t cp = s[0] & (0xFF >> (n + 1));
    for (int i = 1; i < n; ++i)
        cp = (cp << 6) | (s[i] & 0x3F);
    used = n;
    return cp;
}

// out needs room for four bytes; no terminator is written.
int utf8Encode(char32_t cp, char *out)
{
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

int gbkWidth(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    if (cp > 0xFFFF)
        return 1;   // outside GBK: stored as one '?'
    // Up to 0xFFFF a code point is a single UTF-16 unit, so a view of one element covers it.
    const char16_t c = char16_t(cp);
    return int(gbk::byteLength(QStringView(&c, 1)));
}

qint64 gbkLength(const char *text, int size)
{
    qint64 bytes = 0;
    for (int p = 0; p < size;) {
        int used = 0;
        bytes += gbkWidth(utf8Decode(text + p, size - p, used));
        // used is at least 1 even for malformed bytes, so the loop always ends.
        p += used;
    }
    return bytes;
}

// No destructor is registered, so SQLite never frees userData; it must outlive the registration.
// Pass deterministic as false for a function whose result can differ between calls with equal
// arguments, or SQLite may reuse an earlier result.
bool defineFunction(sqlite3 *db, const char *name, int argCount, ScalarFunction f,
                    void *userData, bool deterministic)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    return sqlite3_create_function_v2(db, name, argCount, flags, userData, f, nullptr, nullptr,
                                      nullptr)
        == SQLITE_OK;
}

} // namespace oracle::fn
