#include "tolerance/counter_random.h"

#include <cmath>
#include <numbers>

namespace orvane::tolerance {

std::uint64_t Mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double UniformDraw(std::uint64_t seed, std::uint64_t build, std::uint64_t draw) {
    // Each word is mixed in before the next, so (seed, build, draw) and any
    // permutation of it give unrelated numbers.
    const std::uint64_t h = Mix64(Mix64(Mix64(seed) ^ build) ^ draw);
    return (static_cast<double>(h >> 11) + 0.5) * 0x1.0p-53;
}

double NormalDraw(std::uint64_t seed, std::uint64_t build, std::uint64_t draw) {
    const double u1 = UniformDraw(seed, build, 2 * draw);
    const double u2 = UniformDraw(seed, build, 2 * draw + 1);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

}  // namespace orvane::tolerance
