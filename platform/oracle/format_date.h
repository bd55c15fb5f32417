#pragma once

#include "platform/oracle/functions_value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oracle {
class Clock;
}

namespace oracle::fn {

// A compiled Oracle date format model ('yyyy-mm-dd hh24:mi:ss', 'fmdd"日"'), used
// both ways: TO_CHAR writes a date through it, TO_DATE reads one. Names are those of
// a database whose date language is Simplified Chinese ("星期日", "1月", "上午").
class DateFormat
{
public:
    static std::unique_ptr<DateFormat> compile(const char *text, int size);

    // The ORA text when the model is not valid, else nullptr.
    const char *error() const { return m_error; }

    // The date as text; the result lives until the next call.
    const std::string &format(const DateTime &d) const;

    // Reads text as Oracle does: numbers may be shorter than their field, any
    // punctuation matches the model's punctuation, blanks before a number are
    // skipped and input that stops early leaves the remaining fields at their
    // defaults (the current year and month, day 1, midnight). The clock is read only
    // when a default needs it; with `sameStatement` the model keeps that reading
    // for its later calls, as SYSDATE stands still for the whole statement.
    // Returns nullptr on success, else the ORA text.
    const char *parse(const char *text, int size, const Clock *clock, bool sameStatement,
                      DateTime &out) const;

    enum class Code {
        Year4,
        Year3,
        Year2,
        Year1,
        RoundYear4,
        RoundYear2,
        Month,
        MonthName,
        MonthAbbr,
        Day,
        DayOfYear,
        DayOfWeek,
        DayName,
        DayAbbr,
        Hour12,
        Hour24,
        Minute,
        Second,
        SecondsOfDay,
        Meridian,
        MeridianDots,
        Quarter,
        WeekOfYear,
        WeekOfMonth,
        IsoWeek,
        Julian,
        FillMode,
        Exact,
        Quoted,
        Punctuation,
    };

private:
    struct Element
    {
        Code code;
        bool fill;              // FM in force: no padding, no leading zeros
        std::string literal;    // Quoted and Punctuation only
    };

    struct Fields;
    const char *readElement(const Element &e, const char *&p, const char *end,
                            Fields &f) const;
    void writeElement(const Element &e, const DateTime &d, std::string &out) const;

    std::vector<Element> m_elements;
    const char *m_error = nullptr;
    mutable std::string m_buffer;
    mutable std::optional<DateTime> m_now;
};

} // namespace oracle::fn
