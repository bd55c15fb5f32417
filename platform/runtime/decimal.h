#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace rt {

// The 128-bit integer of GCC and Clang; __extension__ keeps -Wpedantic quiet.
__extension__ typedef __int128 Int128;

// The runtime's exact decimal: up to 28 significant digits and at most 28 digits
// after the point, held as a whole number of units of 10^-scale. No binary
// rounding ever happens: 2.675 stays 2.675, and 0.1 + 0.2 is 0.3.
//
// Results that need more digits are rounded half away from zero; a result whose
// whole part needs more than 28 digits does not exist (std::nullopt).
class Decimal
{
public:
    static constexpr int kMaxDigits = 28;
    static constexpr int kMaxScale = 28;

    Decimal() = default;
    Decimal(qint64 whole);

    // "2.675", "-0.5", ".5", "+12", "1.5e3" (blanks around it allowed).
    static std::optional<Decimal> fromString(QStringView text);
    // Through the double's shortest 15-digit form, as the runtime shows doubles:
    // fromDouble(2.675) is 2.675, not 2.67499999….
    static std::optional<Decimal> fromDouble(double value);

    // Plain digits, no exponent; trailing zeros after the point are dropped.
    QString toString() const;
    double toDouble() const;
    // Rounded half away from zero; nullopt outside the 64-bit range.
    std::optional<qint64> toInt64() const;

    int scale() const { return m_scale; }
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }
    bool isZero() const { return m_units == 0; }

    Decimal negated() const;
    Decimal abs() const;
    // Half away from zero to `digits` after the point (0…28).
    Decimal rounded(int digits) const;
    // Cut to `digits` after the point, toward zero.
    Decimal truncated(int digits) const;
    // The same value without trailing zeros after the point.
    Decimal trimmed() const;

    static std::optional<Decimal> add(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> subtract(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> multiply(const Decimal &a, const Decimal &b);
    // nullopt also for a zero divisor.
    static std::optional<Decimal> divide(const Decimal &a, const Decimal &b);

    static int compare(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        return compare(a, b) <=> 0;
    }

private:
    Decimal(Int128 units, int scale) : m_units(units), m_scale(scale) {}

    Int128 m_units = 0;
    int m_scale = 0;
};

} // namespace rt
