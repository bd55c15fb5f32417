#pragma once

#include "platform/oracle/functions_value.h"

#include <memory>
#include <string>

namespace oracle::fn {

// A compiled Oracle number format model: FM, '9' and '0' digits, ',' or G groups,
// '.' or D, a leading '$', S at either end, MI at the end. Without FM the text has
// the model's full width with one place for the sign, so a positive number starts
// with a blank (TO_CHAR(5,'00') is ' 05'); a number too wide becomes '#'s.
class NumberFormat
{
public:
    static std::unique_ptr<NumberFormat> compile(const char *text, int size);

    // The ORA text when the model is not valid, else nullptr.
    const char *error() const { return m_error; }

    // The number as text; the result lives until the next call.
    const std::string &format(const Number &n) const;

private:
    enum class Sign { Default, Leading, Trailing, Minus };

    int width() const;

    std::string m_integer;      // '9', '0' and ',' in model order
    int m_digits = 0;           // '9' and '0' positions before the point
    int m_minimumDigits = 0;    // positions from the first '0' to the point
    bool m_point = false;
    int m_fraction = 0;         // positions after the point
    int m_minimumFraction = 0;  // up to the last '0' after the point (kept under FM)
    bool m_fill = false;
    bool m_dollar = false;
    Sign m_sign = Sign::Default;
    const char *m_error = nullptr;
    mutable std::string m_buffer;
};

} // namespace oracle::fn
