/*
 * Compiles a number format model into digit counts, flags and a sign mode, and writes numbers
 * through it. compile reads the prefixes, the digit positions and the sign suffix in that order.
 * format rounds the number, has decimalParts split its digits, fills the integer positions from
 * the right, and adds point, sign and padding after that. A number with too many integer digits
 * becomes a row of '#'. The text stays in m_buffer until the next call overwrites it.
 */
#include "platform/oracle/format_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace oracle::fn {

namespace {

constexpr const char *kInvalidModel = "ORA-01481: invalid number format model";

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The digits of |n| with exactly `fraction` digits after the point, split at it.
void decimalParts(const Number &n, int fraction, std::string &integer, std::string &decimals)
{
    if (n.isInteger) {
        // Negating in unsigned arithmetic also works for the lowest signed value, where -n.i would
        // overflow.
        unsigned long long a = n.i < 0 ? 0ULL - static_cast<unsigned long long>(n.i)
                                       : static_cast<unsigned long long>(n.i);
        integer.clear();
        // Zero leaves integer empty, the same result the other branch reaches by stripping leading
        // zeros.
        while (a > 0) {
            integer.push_back(char('0' + a % 10));
            a /= 10;
        }
        std::reverse(integer.begin(), integer.end());
        decimals.assign(size_t(fraction), '0');
        return;
    }
    {
        // A double has up to 309 digits before the point, which leaves room for 89 decimals.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", fraction, std::fabs(n.d));
        std::string text = buffer;
        const size_t point = text.find('.');
        integer = text.substr(0, point);
        decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    }
    // Leading zeros carry no digit: the model decides which positions show a 0.
    size_t zeros = 0;
    while (zeros < integer.size() && integer[zeros] == '0')
        ++zeros;
    integer.erase(0, zeros);
}

} // namespace

std::unique_ptr<NumberFormat> NumberFormat::compile(const char *text, int size)
{
    auto model = std::make_unique<NumberFormat>();
    int p = 0;
    // Moves the model out, so its result must be returned at once.
    auto fail = [&]() {
        model->m_error = kInvalidModel;
        return std::move(model);
    };
    // The prefixes are accepted only in the order FM, S, $: 'S$99' compiles, '$S99' does not.
    if (p + 1 < size && upper(text[p]) == 'F' && upper(text[p + 1]) == 'M') {
        model->m_fill = true;
        p += 2;
    }
    if (p < size && upper(text[p]) == 'S') {
        model->m_sign = Sign::Leading;
        ++p;
    }
    if (p < size && text[p] == '$') {
        model->m_dollar = true;
        ++p;
    }
    bool zeroSeen = false;
    for (; p < size; ++p) {
        const char c = upper(text[p]);
        if (c == '9' || c == '0') {
            if (model->m_point) {
                ++model->m_fraction;
                // Ends up as the position of the last 0: '.909' gives 2, so FM keeps at least two
                // decimals.
                if (c == '0')
                    model->m_minimumFraction = model->m_fraction;
            } else {
                model->m_integer.push_back(c);
                ++model->m_digits;
                if (c == '0')
                    zeroSeen = true;
                // Every position from the first 0 on must show a digit: '9099' gives 3, so 5 is
                // written as 005.
                if (zeroSeen)
                    ++model->m_minimumDigits;
            }
        } else if (c == ',' || c == 'G') {
            if (model->m_point || model->m_digits == 0)
                return fail();
            model->m_integer.push_back(',');
        } else if (c == '.' || c == 'D') {
            if (model->m_point)
                return fail();
            model->m_point = true;
        } else {
            break;
        }
    }
    if (p < size) {
        // A sign suffix must end the model and cannot be combined with a leading S.
        if (model->m_sign == Sign::Default && p + 1 == size && upper(text[p]) == 'S')
            model->m_sign = Sign::Trailing;
        else if (model->m_sign == Sign::Default && p + 2 == size && upper(text[p]) == 'M'
                 && upper(text[p + 1]) == 'I')
            model->m_sign = Sign::Minus;
        else
            return fail();
    }
    if (model->m_digits == 0 && model->m_fraction == 0)
        return fail();
    return model;
}

// The final 1 is the place of the sign: '999.99' is 3 + 1 + 2 + 1 = 7 wide.
int NumberFormat::width() const
{
    return int(m_integer.size()) + (m_point ? 1 : 0) + m_fraction + (m_dollar ? 1 : 0) + 1;
}

const std::string &NumberFormat::format(const Number &n) const
{
    // Rounding comes first because it can add a digit: 9.96 through '9.9' becomes 10.0, which no
    // longer fits and gives "####".
    const Number rounded = roundNumber(n, m_fraction);
    std::string integer;
    std::string decimals;
    decimalParts(rounded, m_fraction, integer, decimals);
    const bool negative = rounded.sign() < 0;

    m_buffer.clear();
    if (int(integer.size()) > m_digits) {
        m_buffer.assign(size_t(width()), '#');
        return m_buffer;
    }
    if (int(integer.size()) < m_minimumDigits)
        integer.insert(0, size_t(m_minimumDigits) - integer.size(), '0');
    if (integer.empty() && m_fraction == 0)
        integer.push_back('0');   // zero still shows one digit

    // The integer part right to left, groups only between digits.
    std::string body;
    int k = int(integer.size());
    // Stops when the digits run out, so no comma is left in front: 1234 through '9,999,999' gives
    // "1,234".
    for (int i = int(m_integer.size()) - 1; i >= 0 && k > 0; --i) {
        if (m_integer[size_t(i)] == ',')
            body.push_back(',');
        else
            body.push_back(integer[size_t(--k)]);
    }
    if (!body.empty() && body.back() == ',')
        body.pop_back();
    std::string text(body.rbegin(), body.rend());
    // Inserted before the sign is, so a negative amount reads "-$5".
    if (m_dollar)
        text.insert(0, 1, '$');
    if (m_point) {
        if (m_fill) {
            size_t keep = decimals.size();
            // 1.5 is "1.5" through 'FM9.99' but "1.50" through 'FM9.90'. The point itself stays,
            // so 5 through 'FM9.99' is "5.".
            while (int(keep) > m_minimumFraction && decimals[keep - 1] == '0')
                --keep;
            decimals.resize(keep);
            if (text.empty() && decimals.empty())
                text.push_back('0');   // FM leaves no digit otherwise: 0 is "0."
        }
        text.push_back('.');
        text += decimals;
    }
    // S shows a sign for every number; the default and MI show only a minus and, without FM, hold
    // its place with a blank.
    switch (m_sign) {
    case Sign::Default:
        if (negative)
            text.insert(0, 1, '-');
        else if (!m_fill)
            text.insert(0, 1, ' ');
        break;
    case Sign::Leading:
        text.insert(0, 1, negative ? '-' : '+');
        break;
    case Sign::Trailing:
        text.push_back(negative ? '-' : '+');
        break;
    case Sign::Minus:
        if (negative)
            text.push_back('-');
        else if (!m_fill)
            text.push_back(' ');
        break;
    }
    // Without FM the text is padded on the left: 5 through '999' is " 5" here and gets two more
    // blanks to reach width 4.
    if (!m_fill && int(text.size()) < width())
        m_buffer.assign(size_t(width()) - text.size(), ' ');
    m_buffer += text;
    return m_buffer;
}

} // namespace oracle::fn
