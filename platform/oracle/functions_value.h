#pragma once

#include <QtGlobal>

#include <sqlite3.h>

// Values as the SQL functions see them. SQLite hands us INTEGER, REAL, TEXT and
// NULL; Oracle's DATE travels as the text 'YYYY-MM-DD HH:MM:SS' and its NUMBER as
// INTEGER or REAL. These helpers decide an argument's Oracle type at run time and
// convert it the way Oracle's implicit conversions do, without allocating.
namespace oracle::fn {

struct DateTime
{
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
qint64 daysFromCivil(int year, int month, int day);
void civilFromDays(qint64 days, int &year, int &month, int &day);
qint64 toSeconds(const DateTime &d);
DateTime fromSeconds(qint64 seconds);
// 0 = Sunday … 6 = Saturday.
int dayOfWeek(const DateTime &d);
int dayOfYear(const DateTime &d);

// The stored form 'YYYY-MM-DD HH:MM:SS'; a bare 'YYYY-MM-DD' is read as midnight,
// since bound values and hand-written literals sometimes come without a time.
bool parseDateText(const char *text, int length, DateTime &d);
constexpr int kDateTextLength = 19;
void writeDateText(const DateTime &d, char out[kDateTextLength + 1]);
// Years Oracle's DATE can hold here (no BC dates in this system).
bool isValidYear(int year);

// An Oracle NUMBER: exact as an integer where it is one, else a double.
struct Number
{
    bool isInteger = true;
    qint64 i = 0;
    double d = 0;

    static Number ofInteger(qint64 v) { return {true, v, double(v)}; }
    static Number ofDouble(double v);   // integral values within range become integers
    double toDouble() const { return isInteger ? double(i) : d; }
    bool isZero() const { return isInteger ? i == 0 : d == 0; }
    int sign() const;
};

// Oracle's text-to-number: blanks around, a sign, digits with one '.', an exponent.
bool parseNumberText(const char *text, int length, Number &n);
// Strips the noise binary doubles add to decimal arithmetic (0.1 + 0.2 is 0.3): a
// value within two units in the last place of a 15-digit decimal becomes it.
double cleanDecimal(double v);
// Half away from zero (round) or toward zero (trunc) at `places` digits after the
// point (negative: before it), on the decimal value the double stands for.
Number roundNumber(const Number &n, int places);
Number truncNumber(const Number &n, int places);

enum class Kind { Null, Number, Date, Text, Other };
// The Oracle type of an argument: a text in the date form is a DATE, read into
// `date` when given.
Kind kindOf(sqlite3_value *v, DateTime *date = nullptr);

// Converts an argument to a NUMBER; false when it is a text that is not one.
// The caller has already dealt with NULL.
bool toNumber(sqlite3_value *v, Number &n);
bool toDate(sqlite3_value *v, DateTime &d);
// An integer argument (positions, lengths, counts): numbers are truncated as Oracle
// does with a non-integer position.
bool toInteger(sqlite3_value *v, qint64 &i);

// Oracle's own text of a number (TO_CHAR without a format): ".5", "-1.25", "10".
int writeNumberText(const Number &n, char *out, int capacity);
constexpr int kNumberTextCapacity = 64;

// An argument as text, numbers converted by Oracle's rules. Holds the converted
// text itself, so it lives as long as the value it came from.
class TextArg
{
public:
    explicit TextArg(sqlite3_value *v);   // nullptr: an absent argument, NULL
    bool isNull() const { return m_data == nullptr; }
    const char *data() const { return m_data; }
    int size() const { return m_size; }

private:
    const char *m_data = nullptr;
    int m_size = 0;
    char m_buffer[kNumberTextCapacity];
};

void resultNumber(sqlite3_context *ctx, const Number &n);
void resultDate(sqlite3_context *ctx, const DateTime &d);
// Oracle has no empty text: an empty result is NULL. The text is copied.
void resultTransientText(sqlite3_context *ctx, const char *text, int length);
// `oraText` is the whole message, "ORA-01722: invalid number".
void resultError(sqlite3_context *ctx, const char *oraText);
void resultInvalidNumber(sqlite3_context *ctx);
// ORA-01428 naming the argument's value.
void resultOutOfRange(sqlite3_context *ctx, const Number &argument);

// UTF-8 walking by characters.
int utf8Length(const char *text, int size);
// Byte offset of character `index` (0-based), or size when past the end.
int utf8Offset(const char *text, int size, qint64 index);
int utf8CharSize(unsigned char lead);
char32_t utf8Decode(const char *text, int size, int &used);
int utf8Encode(char32_t cp, char *out);
// Width of a character as a GBK terminal shows it: its GBK byte count.
int gbkWidth(char32_t cp);
// Length of a UTF-8 text in GBK bytes.
qint64 gbkLength(const char *text, int size);

using ScalarFunction = void (*)(sqlite3_context *, int, sqlite3_value **);
// Registers one function for UTF-8 text; deterministic ones may be evaluated once
// per statement where their arguments are constant.
bool defineFunction(sqlite3 *db, const char *name, int argCount, ScalarFunction f,
                    void *userData = nullptr, bool deterministic = true);

} // namespace oracle::fn
