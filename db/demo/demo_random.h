#pragma once

#include <QtGlobal>

#include <array>
#include <initializer_list>
#include <span>

namespace demo {

// A small random source with a fixed algorithm (xoshiro256**, seeded through
// splitmix64). The standard library's distributions differ between library
// versions; the demo department must come out the same everywhere for one seed.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed);

    quint64 next();
    double unit();                                  // [0, 1)
    int between(int low, int high);                 // [low, high], both included
    bool chance(double probability);
    double normal(double mean, double deviation);
    // An index into weights, drawn in proportion to them.
    int weighted(std::span<const double> weights);
    int weighted(std::initializer_list<double> weights)
    {
        return weighted(std::span<const double>(weights.begin(), weights.size()));
    }
    template <typename T, std::size_t N>
    const T &pick(const std::array<T, N> &items) { return items[between(0, int(N) - 1)]; }

private:
    std::array<quint64, 4> m_state{};
};

} // namespace demo
