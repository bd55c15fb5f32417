/*
 * Turns one 64-bit seed into a repeatable stream of numbers: the seed is spread over four state
 * words, next() advances them, and the other draws are all built on next(). A result depends on
 * the seed and on the draws made before it, so adding or removing one call shifts everything that
 * follows.
 */
#include "db/demo/demo_random.h"

#include <cmath>
#include <numbers>

namespace demo {

namespace {

// Advances x in place, which is why the constructor's four calls on the same seed variable give
// four different state words.
quint64 splitmix64(quint64 &x)
{
    quint64 z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63, since shifting a 64-bit value by 64 is undefined.
quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

DemoRandom::DemoRandom(quint64 seed)
{
    for (quint64 &s : m_state)
        s = splitmix64(seed);
}

quint64 DemoRandom::next()
{
    const quint64 result = rotl(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

double DemoRandom::unit()
{
    // Keeps the top 53 bits, as many as a double holds exactly. The largest result is (2^53 - 1) /
    // 2^53, so 1 is never reached.
    return double(next() >> 11) * 0x1.0p-53;
}

int DemoRandom::between(int low, int high)
{
    // An empty or single-value range uses up no draw.
    if (high <= low)
        return low;
    // For between(3, 7) the span is 5, the remainder 0 to 4 and the result 3 to 7.
    const quint64 span = quint64(high - low) + 1;
    return low + int(next() % span);
}

bool DemoRandom::chance(double probability)
{
    return unit() < probability;
}

double DemoRandom::normal(double mean, double deviation)
{
    // Box-Muller; 1 - unit() keeps the logarithm away from zero.
    const double u1 = 1.0 - unit();
    const double u2 = unit();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

int DemoRandom::weighted(std::span<const double> weights)
{
    double total = 0;
    for (double w : weights)
        total += w;
    // With weights 1 and 3 and a draw of 0.5, x starts at 2; it is not below 1, so it drops to 1,
    // which is below 3, and index 1 is returned.
    double x = unit() * total;
    int index = 0;
    for (double w : weights) {
        if (x < w)
            return index;
        x -= w;
        ++index;
    }
    // Reached when rounding or weights that are all zero leave x unclaimed; the last index is then
    // the answer.
    return int(weights.size()) - 1;
}

} // namespace demo
