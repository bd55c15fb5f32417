/*
 * Compiles a date format model into a list of elements and runs that list both ways, from date to
 * text and from text to date. format hands each element to writeElement; parse hands them to
 * readElement, which moves a cursor through the input and collects raw values in Fields. Ranges
 * and defaults are settled by parse after the whole input is consumed, because they depend on
 * several fields at once. Errors are pointers to constant text that nobody frees. The output
 * buffer and a kept clock reading are mutable members, so const calls on one object still must not
 * run at the same time.
 */
#include "platform/oracle/format_date.h"

#include "platform/oracle/functions_groups.h"

#include <cstring>

namespace oracle::fn {

namespace {

using Code = DateFormat::Code;

constexpr const char *kNotRecognized = "ORA-01821: date format not recognized";
constexpr const char *kNonNumeric =
    "ORA-01858: a non-numeric character was found where a numeric was expected";
constexpr const char *kLiteral = "ORA-01861: literal does not match format string";
constexpr const char *kNotMonth = "ORA-01843: not a valid month";
constexpr const char *kNotDay = "ORA-01846: not a valid day of the week";
constexpr const char *kNotMeridian = "ORA-01855: AM/A.M. or PM/P.M. required";
constexpr const char *kTwice = "ORA-01810: format code appears twice";
constexpr const char *kNotInput = "ORA-01820: format code cannot appear in date input format";
constexpr const char *kPictureEnds =
    "ORA-01830: date format picture ends before converting entire input string";

// One spelling and its code. Several spellings may share a code, as HH and HH12 do.
struct Keyword
{
    const char *text;
    Code code;
};

// Longest first, so that "MONTH" wins over "MON" and "DDD" over "DD" and "D".
constexpr Keyword kKeywords[] = {
    {"SSSSS", Code::SecondsOfDay}, {"MONTH", Code::MonthName}, {"YYYY", Code::Year4},
    {"RRRR", Code::RoundYear4},    {"HH24", Code::Hour24},     {"HH12", Code::Hour12},
    {"A.M.", Code::MeridianDots},  {"P.M.", Code::MeridianDots}, {"YYY", Code::Year3},
    {"MON", Code::MonthAbbr},      {"DDD", Code::DayOfYear},   {"DAY", Code::DayName},
    {"YY", Code::Year2},           {"RR", Code::RoundYear2},   {"MM", Code::Month},
    {"MI", Code::Minute},          {"SS", Code::Second},       {"DD", Code::Day},
    {"DY", Code::DayAbbr},         {"HH", Code::Hour12},       {"AM", Code::Meridian},
    {"PM", Code::Meridian},        {"WW", Code::WeekOfYear},   {"IW", Code::IsoWeek},
    {"FM", Code::FillMode},        {"FX", Code::Exact},        {"Y", Code::Year1},
    {"D", Code::DayOfWeek},        {"Q", Code::Quarter},       {"W", Code::WeekOfMonth},
    {"J", Code::Julian},
};

// Indexed by dayOfWeek(), where Sunday is 0.
constexpr const char *kDayNames[] = {"星期日", "星期一", "星期二", "星期三",
                                     "星期四", "星期五", "星期六"};
// For reading only; writeElement gives the Chinese names.
constexpr const char *kEnglishDays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                        "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr const char *kEnglishMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                          "MAY",     "JUNE",     "JULY",      "AUGUST",
                                          "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// For reading only; writeElement puts months in digits, as in "1月".
constexpr const char *kChineseNumerals[] = {"一", "二", "三", "四", "五", "六",
                                            "七", "八", "九", "十", "十一", "十二"};
constexpr const char *kMonthSuffix = "月";
constexpr const char *kMorning = "上午";
constexpr const char *kAfternoon = "下午";
// Julian day number of 1970-01-01.
constexpr qint64 kJulianEpoch = 2440588;

// Folds ASCII letters only, whatever the locale, so the bytes of UTF-8 characters pass unchanged.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length is compared first, because the text ends at `end` and need not be terminated there.
bool startsWithNoCase(const char *p, const char *end, const char *word)
{
    const size_t n = std::strlen(word);
    if (size_t(end - p) < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (upper(p[i]) != upper(word[i]))
            return false;
    return true;
}

// Digits are collected lowest first and written out backwards; the do-while gives 0 its one digit.
// width is a minimum, never a cut: with width 2, 5 becomes "05" (or "5" with fill) and 123 stays
// "123".
void appendNumber(std::string &out, qint64 value, int width, bool fill)
{
    char digits[24];
    int n = 0;
    qint64 v = value < 0 ? -value : value;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (value < 0)
        out.push_back('-');
    if (!fill)
        for (int i = n; i < width; ++i)
            out.push_back('0');
    while (n > 0)
        out.push_back(digits[--n]);
}

// The last `digits` digits of the year (YY, YYY, Y).
int yearTail(int year, int digits)
{
    // Indexed by the number of digits: 2014 with 2 digits is 2014 % 100 = 14.
    static constexpr int kMod[] = {1, 10, 100, 1000};
    return year % kMod[digits];
}

// An ISO week belongs to the year that holds its Thursday, so the week is counted from 1 January
// of that year. Monday 2014-12-29 has its Thursday on 2015-01-01, zero days into 2015, and so lies
// in week 1.
int isoWeek(const DateTime &d)
{
    const qint64 days = daysFromCivil(d.year, d.month, d.day);
    // Day 0, 1970-01-01, was a Thursday, hence the 3. The second % 7 brings the negative
    // remainders of days before 1970 back into 0 to 6.
    const int weekday = int(((days + 3) % 7 + 7) % 7);   // 0 = Monday
    const qint64 thursday = days - weekday + 3;
    int y = 0;
    int m = 0;
    int day = 0;
    civilFromDays(thursday, y, m, day);
    return int((thursday - daysFromCivil(y, 1, 1)) / 7) + 1;
}

// Width of the field a number is read from.
int fieldWidth(Code code)
{
    // These widths are what separates numbers that touch: '20140105' read with 'yyyymmdd' splits
    // into 2014, 01 and 05. They are upper limits; shorter numbers are accepted.
    switch (code) {
    case Code::Year4:
    case Code::RoundYear4:
        return 4;
    case Code::Year3:
    case Code::DayOfYear:
        return 3;
    case Code::Year1:
    case Code::DayOfWeek:
        return 1;
    case Code::SecondsOfDay:
        return 5;
    case Code::Julian:
        return 7;
    default:
        return 2;
    }
}

// Reads a month name: "1月", "01月", "一月", "JAN", "JANUARY".
int readMonthName(const char *&p, const char *end)
{
    // Digits are tried on a copy of the cursor, so that p stays put for the other spellings when
    // no suffix follows. The result is 0, with p unmoved, when no spelling fits.
    const char *q = p;
    int value = 0;
    int digits = 0;
    while (q < end && isDigit(*q) && digits < 2) {
        value = value * 10 + (*q++ - '0');
        ++digits;
    }
    // "13月" fails here and matches none of the later forms either, so it ends as 0.
    if (digits > 0 && startsWithNoCase(q, end, kMonthSuffix) && value >= 1 && value <= 12) {
        p = q + std::strlen(kMonthSuffix);
        return value;
    }
    for (int m = 12; m >= 1; --m) {   // "十二" before "十"
        const char *numeral = kChineseNumerals[m - 1];
        const size_t n = std::strlen(numeral);
        if (startsWithNoCase(p, end, numeral)
            && startsWithNoCase(p + n, end, kMonthSuffix)) {
            p += n + std::strlen(kMonthSuffix);
            return m;
        }
    }
    // Full names come before the three-letter forms; otherwise "JANUARY" would match as "JAN" and
    // leave "UARY" in the input.
    for (int m = 1; m <= 12; ++m) {
        if (startsWithNoCase(p, end, kEnglishMonths[m - 1])) {
            p += std::strlen(kEnglishMonths[m - 1]);
            return m;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        const char *name = kEnglishMonths[m - 1];
        if (end - p >= 3 && upper(p[0]) == name[0] && upper(p[1]) == name[1]
            && upper(p[2]) == name[2]) {
            p += 3;
            return m;
        }
    }
    return 0;
}

// Moves past the name and tells whether there was one; no field of Fields takes the weekday.
bool readDayName(const char *&p, const char *end)
{
    for (const char *name : kDayNames) {
        if (startsWithNoCase(p, end, name)) {
            p += std::strlen(name);
            return true;
        }
    }
    // A second common word for Sunday, which the table of written names does not hold.
    if (startsWithNoCase(p, end, "星期天")) {
        p += std::strlen("星期天");
        return true;
    }
    for (const char *name : kEnglishDays) {
        if (startsWithNoCase(p, end, name)) {
            p += std::strlen(name);
            return true;
        }
    }
    for (const char *name : kEnglishDays) {
        if (end - p >= 3 && upper(p[0]) == name[0] && upper(p[1]) == name[1]
            && upper(p[2]) == name[2]) {
            p += 3;
            return true;
        }
    }
    return false;
}

// 0 morning, 1 afternoon, -1 none.
int readMeridian(const char *&p, const char *end)
{
    // The spelling in the input need not be the model's: each form is accepted for AM, PM, A.M.
    // and P.M. alike.
    static constexpr struct
    {
        const char *text;
        int value;
    } kForms[] = {{"上午", 0}, {"下午", 1}, {"A.M.", 0}, {"P.M.", 1}, {"AM", 0}, {"PM", 1}};
    for (const auto &form : kForms) {
        if (startsWithNoCase(p, end, form.text)) {
            p += std::strlen(form.text);
            return form.value;
        }
    }
    return -1;
}

} // namespace

// What the input said, field by field; -1 where it said nothing.
struct DateFormat::Fields
{
    int year = -1;
    // Negative after Y, YY and YYY (-2 for YY), which tells completeYear to take the leading
    // digits from the current year.
    int yearDigits = 0;     // how many digits were read, for YY and RR
    bool roundYear = false;
    int month = -1;
    int day = -1;
    int dayOfYear = -1;
    int hour = -1;
    bool hour12 = false;
    int meridian = -1;
    int minute = -1;
    int second = -1;
    int secondsOfDay = -1;
    qint64 julian = -1;
    unsigned seen = 0;      // bit per Code, to catch a code given twice
};

// The result is never null. A model that cannot be compiled comes back with m_error set and the
// elements found so far; parse checks for that, format does not, so its caller has to ask error()
// first.
std::unique_ptr<DateFormat> DateFormat::compile(const char *text, int size)
{
    auto model = std::make_unique<DateFormat>();
    bool fill = false;
    const char *p = text;
    const char *end = text + size;
    while (p < end) {
        if (*p == '"') {
            // The search is bounded by the model's size; a quote without a partner makes the whole
            // model invalid.
            const char *close = static_cast<const char *>(std::memchr(p + 1, '"', size_t(end - p - 1)));
            if (close == nullptr) {
                model->m_error = kNotRecognized;
                return model;
            }
            model->m_elements.push_back({Code::Quoted, fill, std::string(p + 1, close)});
            p = close + 1;
            continue;
        }
        // Bytes from 0x80 up are not punctuation and match no keyword, so Chinese text in a model
        // must stand in double quotes.
        if (static_cast<unsigned char>(*p) < 0x80 && !isAsciiAlnum(*p)) {
            // Neighbouring marks form one element because readElement takes a whole run of input
            // marks for it. A second element would find nothing left and reject a letter that
            // follows.
            if (!model->m_elements.empty() && model->m_elements.back().code == Code::Punctuation)
                model->m_elements.back().literal.push_back(*p);
            else
                model->m_elements.push_back({Code::Punctuation, fill, std::string(1, *p)});
            ++p;
            continue;
        }
        const Keyword *match = nullptr;
        for (const Keyword &k : kKeywords) {
            if (startsWithNoCase(p, end, k.text)) {
                match = &k;
                break;
            }
        }
        if (match == nullptr) {
            model->m_error = kNotRecognized;
            return model;
        }
        p += std::strlen(match->text);
        if (match->code == Code::FillMode) {
            // FM is a switch that holds for the elements after it: 'fmmm-fmdd' turns it on for the
            // month and off again for the day, so 5 January becomes "1-05".
            fill = !fill;
            continue;
        }
        if (match->code == Code::Exact)
            continue;
        // The fill state is stored with the element, so format needs no state of its own between
        // elements.
        model->m_elements.push_back({match->code, fill, {}});
    }
    return model;
}

const std::string &DateFormat::format(const DateTime &d) const
{
    m_buffer.clear();
    for (const Element &e : m_elements)
        writeElement(e, d, m_buffer);
    return m_buffer;
}

void DateFormat::writeElement(const Element &e, const DateTime &d, std::string &out) const
{
    switch (e.code) {
    case Code::Year4:
    // RRRR and RR write the same as YYYY and YY; they differ only in reading.
    case Code::RoundYear4:
        appendNumber(out, d.year, 4, e.fill);
        break;
    case Code::Year3:
        appendNumber(out, yearTail(d.year, 3), 3, e.fill);
        break;
    case Code::Year2:
    case Code::RoundYear2:
        appendNumber(out, yearTail(d.year, 2), 2, e.fill);
        break;
    case Code::Year1:
        appendNumber(out, yearTail(d.year, 1), 1, e.fill);
        break;
    case Code::Month:
        appendNumber(out, d.month, 2, e.fill);
        break;
    case Code::MonthName:
    case Code::MonthAbbr:
        // Fill is forced here so that the number gets no leading zero: January is "1月", not "01月".
        // Any padding goes behind the suffix.
        appendNumber(out, d.month, 1, true);
        out += kMonthSuffix;
        // Names are padded to the widest one ("12月") unless FM is in force.
        if (!e.fill && d.month < 10)
            out.push_back(' ');
        break;
    case Code::Day:
        appendNumber(out, d.day, 2, e.fill);
        break;
    case Code::DayOfYear:
        appendNumber(out, dayOfYear(d), 3, e.fill);
        break;
    case Code::DayOfWeek:
        // Sunday is day 1, as a database in the Chinese territory counts.
        appendNumber(out, dayOfWeek(d) + 1, 1, e.fill);
        break;
    case Code::DayName:
    case Code::DayAbbr:
        out += kDayNames[dayOfWeek(d)];
        break;
    case Code::Hour12:
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        appendNumber(out, d.hour % 12 == 0 ? 12 : d.hour % 12, 2, e.fill);
        break;
    case Code::Hour24:
        appendNumber(out, d.hour, 2, e.fill);
        break;
    case Code::Minute:
        appendNumber(out, d.minute, 2, e.fill);
        break;
    case Code::Second:
        appendNumber(out, d.second, 2, e.fill);
        break;
    case Code::SecondsOfDay:
        // 14:30:05 gives 50400 + 1800 + 5 = 52205.
        appendNumber(out, d.hour * 3600 + d.minute * 60 + d.second, 5, e.fill);
        break;
    case Code::Meridian:
    case Code::MeridianDots:
        // Noon, hour 12, already counts as afternoon.
        out += d.hour < 12 ? kMorning : kAfternoon;
        break;
    case Code::Quarter:
        appendNumber(out, (d.month - 1) / 3 + 1, 1, e.fill);
        break;
    case Code::WeekOfYear:
        // Weeks are counted in sevens from 1 January whatever its weekday, so 8 January opens week
        // 2. Code::IsoWeek follows the calendar week instead.
        appendNumber(out, (dayOfYear(d) - 1) / 7 + 1, 2, e.fill);
        break;
    case Code::WeekOfMonth:
        // Days 1 to 7 are week 1, and 29 to 31 are week 5.
        appendNumber(out, (d.day - 1) / 7 + 1, 1, e.fill);
        break;
    case Code::IsoWeek:
        appendNumber(out, isoWeek(d), 2, e.fill);
        break;
    case Code::Julian:
        appendNumber(out, daysFromCivil(d.year, d.month, d.day) + kJulianEpoch, 7, e.fill);
        break;
    case Code::Quoted:
    case Code::Punctuation:
        out += e.literal;
        break;
    // compile consumes both codes without storing an element.
    case Code::FillMode:
    case Code::Exact:
        break;
    }
}

// Reads one element at p, moves p behind it and stores the raw value in f. Returns nullptr on
// success, else the message; most range checks are left to parse, which knows the other fields.
const char *DateFormat::readElement(const Element &e, const char *&p, const char *end,
                                    Fields &f) const
{
    switch (e.code) {
    case Code::Punctuation: {
        // Any run of punctuation or blanks stands for the model's punctuation, and
        // digits may follow directly ('20140105' read with 'yyyy-mm-dd').
        const char *start = p;
        while (p < end && static_cast<unsigned char>(*p) < 0x80 && !isAsciiAlnum(*p))
            ++p;
        // '5JAN' read with 'dd-mon' stops here: no mark follows the 5, and J is not a digit.
        if (p == start && p < end && !isDigit(*p))
            return kLiteral;
        return nullptr;
    }
    case Code::Quoted:
        // The text must be present in the input, though its ASCII letters may differ in case.
        if (!startsWithNoCase(p, end, e.literal.c_str()))
            return kLiteral;
        p += e.literal.size();
        return nullptr;
    // Refused here and not in compile, since the same model may serve for writing, where these
    // codes are valid.
    case Code::Quarter:
    case Code::WeekOfYear:
    case Code::WeekOfMonth:
    case Code::IsoWeek:
        return kNotInput;
    default:
        break;
    }

    // The highest Code has the value 29, so the bits fit a 32-bit unsigned; more than two further
    // codes would need a wider type.
    const unsigned bit = 1u << unsigned(e.code);
    if (f.seen & bit)
        return kTwice;
    f.seen |= bit;

    switch (e.code) {
    case Code::MonthName:
    case Code::MonthAbbr:
        // The name readers advance p themselves and return before the number handling, so blanks
        // in front of a name are not skipped.
        f.month = readMonthName(p, end);
        return f.month == 0 ? kNotMonth : nullptr;
    case Code::DayName:
    case Code::DayAbbr:
        return readDayName(p, end) ? nullptr : kNotDay;
    case Code::Meridian:
    case Code::MeridianDots:
        f.meridian = readMeridian(p, end);
        return f.meridian < 0 ? kNotMeridian : nullptr;
    default:
        break;
    }

    while (p < end && *p == ' ')
        ++p;
    // Only blanks were left, so the field keeps its -1 and takes the default, as if the input had
    // ended before it.
    if (p == end)
        return nullptr;
    const int width = fieldWidth(e.code);
    qint64 value = 0;
    int digits = 0;
    // At most seven digits are taken, so the value fits the int fields. Digits beyond the width
    // stay for the next element.
    while (p < end && digits < width && isDigit(*p)) {
        value = value * 10 + (*p++ - '0');
        ++digits;
    }
    if (digits == 0)
        return kNonNumeric;

    switch (e.code) {
    case Code::Year4:
    case Code::Year3:
    case Code::Year2:
    case Code::Year1:
    case Code::RoundYear4:
    case Code::RoundYear2:
        // Two different year codes, such as YYYY and RR, have separate bits in seen, so the
        // repetition is caught by the field itself.
        if (f.year >= 0)
            return kTwice;
        f.year = int(value);
        f.yearDigits = digits;
        f.roundYear = e.code == Code::RoundYear4 || e.code == Code::RoundYear2;
        if (e.code == Code::Year3 || e.code == Code::Year2 || e.code == Code::Year1)
            f.yearDigits = -width;   // always completed from the current year
        break;
    case Code::Month:
        f.month = int(value);
        break;
    case Code::Day:
        f.day = int(value);
        break;
    case Code::DayOfYear:
        f.dayOfYear = int(value);
        break;
    case Code::DayOfWeek:
        break;
    case Code::Hour12:
    case Code::Hour24:
        // The same test for HH12 together with HH24.
        if (f.hour >= 0)
            return kTwice;
        f.hour = int(value);
        f.hour12 = e.code == Code::Hour12;
        break;
    case Code::Minute:
        f.minute = int(value);
        break;
    case Code::Second:
        f.second = int(value);
        break;
    case Code::SecondsOfDay:
        f.secondsOfDay = int(value);
        break;
    case Code::Julian:
        f.julian = value;
        break;
    default:
        break;
    }
    return nullptr;
}

namespace {

int completeYear(int value, int digits, bool roundYear, int currentYear)
{
    if (digits < 0) {
        // YY, YYY, Y: the current year's leading digits.
        static constexpr int kMod[] = {1, 10, 100, 1000};
        // With 2024 as the current year, YY reading 14 gives 2024 - 24 + 14 = 2014, and YYY
        // reading 999 gives 2000 + 999 = 2999.
        const int mod = kMod[-digits];
        return currentYear - currentYear % mod + value;
    }
    if (roundYear && digits <= 2) {
        // RR: the century that puts the year nearest to now.
        const int century = currentYear - currentYear % 100;
        // Both the value and the current year are placed in the lower or upper half of a century.
        // In 2024, 49 becomes 2049 and 50 becomes 1950; in 2060, 49 becomes 2149 and 50 becomes
        // 2050.
        const int current = currentYear % 100;
        if (value < 50)
            return current < 50 ? century + value : century + 100 + value;
        return current < 50 ? century - 100 + value : century + value;
    }
    return value;
}

} // namespace

const char *DateFormat::parse(const char *text, int size, const Clock *clock,
                              bool sameStatement, DateTime &out) const
{
    if (m_error)
        return m_error;
    Fields f;
    const char *p = text;
    const char *end = text + size;
    for (const Element &e : m_elements) {
        // Elements beyond the end of the input are not looked at, so '2014-03' passes with
        // 'yyyy-mm-dd' and gives the first of March.
        if (p == end)
            break;
        if (const char *error = readElement(e, p, end, f))
            return error;
    }
    // Blanks after the last element are tolerated; anything else left over is an error.
    while (p < end && *p == ' ')
        ++p;
    if (p != end)
        return kPictureEnds;

    std::optional<DateTime> readNow;
    // Reads the clock at most once in a call, so a defaulted year and month come from the same
    // moment. Nothing here clears m_now: a model used with sameStatement must not serve a later
    // statement, or its defaults would be out of date.
    auto now = [&]() -> const DateTime & {
        std::optional<DateTime> &slot = sameStatement ? m_now : readNow;
        if (!slot)
            slot = clockNow(clock);
        return *slot;
    };
    DateTime d;
    // Y, YY and YYY are always completed; RR and RRRR only when one or two digits were read, so
    // RRRR takes '2014' as it stands. A year from YYYY is never changed.
    d.year = f.year < 0 ? now().year
        : f.yearDigits < 0 || (f.roundYear && f.yearDigits <= 2)
        ? completeYear(f.year, f.yearDigits, f.roundYear, now().year)
        : f.year;
    if (!isValidYear(d.year))
        return "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
    // An explicit 0 differs from the -1 of a missing month, so it is rejected and not replaced by
    // the default.
    d.month = f.month >= 0 ? f.month : now().month;
    if (d.month < 1 || d.month > 12)
        return kNotMonth;
    d.day = f.day >= 0 ? f.day : 1;
    if (d.day < 1 || d.day > 31)
        return "ORA-01847: day of month must be between 1 and last day of month";
    // Needs a month already known to be valid. The two day checks differ in their message: 32
    // fails the one above, 30 February this one.
    if (d.day > daysInMonth(d.year, d.month))
        return "ORA-01839: date not valid for month specified";
    // The day of the year overrides month and day. Day 60 is 29 February in 2024 but 1 March in
    // 2023.
    if (f.dayOfYear >= 0) {
        if (f.dayOfYear < 1 || f.dayOfYear > (isLeapYear(d.year) ? 366 : 365))
            return "ORA-01848: day of year must be between 1 and 365 (366 for leap year)";
        civilFromDays(daysFromCivil(d.year, 1, 1) + f.dayOfYear - 1, d.year, d.month, d.day);
    }
    // A Julian day replaces year, month and day together, so it comes after everything else that
    // sets them.
    if (f.julian >= 0) {
        if (f.julian < 1)
            return "ORA-01854: julian date must be between 1 and 5373484";
        civilFromDays(f.julian - kJulianEpoch, d.year, d.month, d.day);
    }
    if (f.hour >= 0) {
        // A meridian makes the hour a 12-hour one even when it was read with HH24.
        if (f.hour12 || f.meridian >= 0) {
            if (f.hour < 1 || f.hour > 12)
                return "ORA-01849: hour must be between 1 and 12";
            // The % 12 turns 12 into 0 before the afternoon is added: 12 AM is hour 0, 12 PM is 12
            // and 1 PM is 13.
            d.hour = f.hour % 12 + (f.meridian == 1 ? 12 : 0);
        } else {
            if (f.hour > 23)
                return "ORA-01850: hour must be between 0 and 23";
            d.hour = f.hour;
        }
    }
    if (f.minute >= 0) {
        if (f.minute > 59)
            return "ORA-01851: minutes must be between 0 and 59";
        d.minute = f.minute;
    }
    if (f.second >= 0) {
        if (f.second > 59)
            return "ORA-01852: seconds must be between 0 and 59";
        d.second = f.second;
    }
    // Seconds of the day override hour, minute and second: 52205 gives 14, then 870 % 60 = 30,
    // then 5.
    if (f.secondsOfDay >= 0) {
        if (f.secondsOfDay > 86399)
            return "ORA-01853: seconds in day must be between 0 and 86399";
        d.hour = f.secondsOfDay / 3600;
        d.minute = f.secondsOfDay / 60 % 60;
        d.second = f.secondsOfDay % 60;
    }
    // out is assigned only here, so a failed parse leaves the caller's date untouched.
    out = d;
    return nullptr;
}

} // namespace oracle::fn
