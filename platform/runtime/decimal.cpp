#include "platform/runtime/decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr u128 pow10(int n)
{
    u128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// |units| stays below 10^28: 28 significant digits.
constexpr u128 kUnitLimit = pow10(Decimal::kMaxDigits);

// A 256-bit unsigned number, little-endian 64-bit limbs: wide enough for the
// exact product of two decimals and for a dividend scaled up by 10^38, so every
// operation is computed exactly and rounded once.
struct Wide
{
    std::array<std::uint64_t, 4> limb{};

    static Wide of(u128 v)
    {
        Wide w;
        w.limb[0] = static_cast<std::uint64_t>(v);
        w.limb[1] = static_cast<std::uint64_t>(v >> 64);
        return w;
    }

    bool fitsBelow(u128 bound) const
    {
        if (limb[2] != 0 || limb[3] != 0)
            return false;
        return ((u128(limb[1]) << 64) | limb[0]) < bound;
    }

    u128 low128() const { return (u128(limb[1]) << 64) | limb[0]; }

    bool isZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
};

int compareWide(const Wide &a, const Wide &b)
{
    for (int i = 3; i >= 0; --i) {
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    }
    return 0;
}

Wide addWide(const Wide &a, const Wide &b)
{
    Wide r;
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 s = u128(a.limb[i]) + b.limb[i] + carry;
        r.limb[i] = static_cast<std::uint64_t>(s);
        carry = s >> 64;
    }
    return r;
}

// a - b for a >= b.
Wide subtractWide(const Wide &a, const Wide &b)
{
    Wide r;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t bi = b.limb[i] + borrow;
        const bool under = bi < borrow || a.limb[i] < bi;
        r.limb[i] = a.limb[i] - bi;
        borrow = under ? 1 : 0;
    }
    return r;
}

Wide multiplyWide(u128 a, u128 b)
{
    const std::uint64_t x[2] = {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
    const std::uint64_t y[2] = {static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
    Wide r;
    for (int i = 0; i < 2; ++i) {
        u128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            const u128 t = u128(x[i]) * y[j] + r.limb[i + j] + carry;
            r.limb[i + j] = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
        r.limb[i + 2] = static_cast<std::uint64_t>(carry);
    }
    return r;
}

// Multiplies in place; the callers stay below 2^256.
void multiplySmall(Wide &w, std::uint64_t m)
{
    u128 carry = 0;
    for (auto &limb : w.limb) {
        const u128 t = u128(limb) * m + carry;
        limb = static_cast<std::uint64_t>(t);
        carry = t >> 64;
    }
}

int digitCount(u128 v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Divides in place; answers the remainder.
std::uint64_t divideSmall(Wide &w, std::uint64_t d)
{
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        const u128 cur = (rem << 64) | w.limb[i];
        w.limb[i] = static_cast<std::uint64_t>(cur / d);
        rem = cur % d;
    }
    return static_cast<std::uint64_t>(rem);
}

// Binary long division by a divisor below 2^128; answers the remainder.
u128 divideWide(Wide &w, u128 d)
{
    Wide q;
    u128 rem = 0;
    for (int bit = 255; bit >= 0; --bit) {
        const bool overflow = (rem >> 127) != 0;
        rem = (rem << 1) | ((w.limb[bit / 64] >> (bit % 64)) & 1);
        if (overflow || rem >= d) {
            rem -= d;
            q.limb[bit / 64] |= std::uint64_t(1) << (bit % 64);
        }
    }
    w = q;
    return rem;
}

u128 magnitude(Int128 v) { return v < 0 ? u128(-(v + 1)) + 1 : u128(v); }

} // namespace

Decimal::Decimal(qint64 whole) : m_units(whole), m_scale(0) {}

namespace {

// Brings an exact magnitude at `scale` into the decimal's range: digits after
// the point beyond 28, or beyond 28 significant digits, are rounded off half
// away from zero. `rem`/`divisor` is what a division left over below the last
// digit (0/1 otherwise). nullopt when the whole part does not fit.
std::optional<std::pair<u128, int>> fit(Wide mag, int scale, u128 rem, u128 divisor)
{
    int firstDropped = -1;
    while (scale > 0 && (scale > Decimal::kMaxScale || !mag.fitsBelow(kUnitLimit))) {
        firstDropped = static_cast<int>(divideSmall(mag, 10));
        --scale;
    }
    if (scale < 0 || !mag.fitsBelow(kUnitLimit))
        return std::nullopt;
    u128 units = mag.low128();
    // With a digit dropped, that digit alone decides (it is the most significant
    // of what was dropped); otherwise the division's remainder does.
    const bool roundUp = firstDropped >= 0 ? firstDropped >= 5 : (rem != 0 && rem >= divisor - rem);
    if (roundUp)
        ++units;
    if (units >= kUnitLimit) {
        if (scale == 0)
            return std::nullopt;
        units /= 10; // 10^28 exactly: the dropped digit is 0
        --scale;
    }
    return std::make_pair(units, scale);
}

// A signed result from its exact magnitude, rounded into range.
std::optional<std::pair<Int128, int>> signedFit(bool negative, const Wide &mag, int scale,
                                                  u128 rem = 0, u128 divisor = 1)
{
    const auto fitted = fit(mag, scale, rem, divisor);
    if (!fitted)
        return std::nullopt;
    const auto units = static_cast<Int128>(fitted->first);
    return std::make_pair(negative ? -units : units, fitted->second);
}

// |d| at `scale` (>= d's own scale) as an exact wide number.
Wide scaledMagnitude(Int128 units, int ownScale, int scale)
{
    return multiplyWide(magnitude(units), pow10(scale - ownScale));
}

} // namespace

std::optional<Decimal> Decimal::fromString(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    Wide mag;
    int scale = 0;
    int significant = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        anyDigit = true;
        if (significant == 0 && c == u'0') {
            if (seenPoint)
                ++scale;
            continue;
        }
        // 38 digits fit the 128-bit accumulator and are more than the rounding
        // to 28 looks at; later digits only count towards the size.
        if (significant < 38) {
            mag = addWide(multiplyWide(mag.low128(), 10), Wide::of(c - u'0'));
            ++significant;
            if (seenPoint)
                ++scale;
        } else if (!seenPoint) {
            --scale;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        bool ok = false;
        const int exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 100 || exponent < -100)
            return std::nullopt;
        scale -= exponent;
        i = text.size();
    }
    if (i != text.size())
        return std::nullopt;
    while (scale < 0) {
        if (!mag.fitsBelow(kUnitLimit))
            return std::nullopt;
        mag = multiplyWide(mag.low128(), 10);
        ++scale;
    }
    const auto r = signedFit(negative, mag, scale);
    if (!r)
        return std::nullopt;
    return Decimal(r->first, r->second);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return fromString(QString::number(value, 'g', 15));
}

QString Decimal::toString() const
{
    u128 mag = magnitude(m_units);
    int scale = m_scale;
    while (scale > 0 && mag % 10 == 0) {
        mag /= 10;
        --scale;
    }
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(mag % 10)));
        mag /= 10;
    } while (mag != 0);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    if (m_units < 0)
        digits.prepend(u'-');
    return digits;
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

std::optional<qint64> Decimal::toInt64() const
{
    const Decimal r = rounded(0);
    if (r.m_units > std::numeric_limits<qint64>::max() || r.m_units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(r.m_units);
}

Decimal Decimal::negated() const
{
    return Decimal(-m_units, m_scale);
}

Decimal Decimal::abs() const
{
    return m_units < 0 ? negated() : *this;
}

Decimal Decimal::rounded(int digits) const
{
    if (digits < 0 || digits >= m_scale)
        return *this;
    const u128 unit = pow10(m_scale - digits);
    u128 mag = magnitude(m_units);
    const u128 drop = mag % unit;
    mag /= unit;
    if (drop >= unit - drop) // half or more: away from zero
        ++mag;
    const auto units = static_cast<Int128>(mag);
    return Decimal(m_units < 0 ? -units : units, digits);
}

Decimal Decimal::truncated(int digits) const
{
    if (digits < 0 || digits >= m_scale)
        return *this;
    return Decimal(m_units / static_cast<Int128>(pow10(m_scale - digits)), digits);
}

std::optional<Decimal> Decimal::add(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const Wide x = scaledMagnitude(a.m_units, a.m_scale, scale);
    const Wide y = scaledMagnitude(b.m_units, b.m_scale, scale);
    std::optional<std::pair<Int128, int>> r;
    if ((a.m_units < 0) == (b.m_units < 0)) {
        r = signedFit(a.m_units < 0, addWide(x, y), scale);
    } else if (compareWide(x, y) >= 0) {
        r = signedFit(a.m_units < 0, subtractWide(x, y), scale);
    } else {
        r = signedFit(b.m_units < 0, subtractWide(y, x), scale);
    }
    if (!r)
        return std::nullopt;
    return Decimal(r->first, r->second);
}

std::optional<Decimal> Decimal::subtract(const Decimal &a, const Decimal &b)
{
    return add(a, b.negated());
}

std::optional<Decimal> Decimal::multiply(const Decimal &a, const Decimal &b)
{
    const auto r = signedFit((a.m_units < 0) != (b.m_units < 0),
                             multiplyWide(magnitude(a.m_units), magnitude(b.m_units)),
                             a.m_scale + b.m_scale);
    if (!r)
        return std::nullopt;
    return Decimal(r->first, r->second);
}

std::optional<Decimal> Decimal::divide(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    // Scale the dividend so the quotient has about 30 digits, more than the 28
    // it keeps, then round once. The dividend then has at most 58 digits, well
    // inside the wide number's 77.
    const u128 dividend = magnitude(a.m_units);
    const u128 divisor = magnitude(b.m_units);
    const int shift = 30 + digitCount(divisor) - digitCount(dividend);
    Wide q = multiplyWide(dividend, pow10(std::min(shift, 38)));
    if (shift > 38)
        multiplySmall(q, static_cast<std::uint64_t>(pow10(shift - 38)));
    const u128 rem = divideWide(q, divisor);
    const int scale = a.m_scale + shift - b.m_scale;
    if (scale < 0)
        return std::nullopt; // a whole part of 29 digits or more
    const auto r = signedFit((a.m_units < 0) != (b.m_units < 0), q, scale, rem, divisor);
    if (!r)
        return std::nullopt;
    return Decimal(r->first, r->second).trimmed();
}

Decimal Decimal::trimmed() const
{
    Int128 units = m_units;
    int scale = m_scale;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(units, scale);
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    const int scale = std::max(a.m_scale, b.m_scale);
    const int byMagnitude = compareWide(scaledMagnitude(a.m_units, a.m_scale, scale),
                                        scaledMagnitude(b.m_units, b.m_scale, scale));
    return a.sign() < 0 ? -byMagnitude : byMagnitude;
}

} // namespace rt
