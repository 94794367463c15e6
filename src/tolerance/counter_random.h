#pragma once

// The random numbers of the tolerance runs: a pure function of (seed,
// build, draw), so that each build has its own stream whatever thread works
// it and whatever order the builds are worked in, and the same design and
// seed give the same builds on any machine. The normal transform is our
// own (Box-Muller from two of these uniforms), not a standard library's
// distribution, whose algorithm differs from one library to the next.

#include <cstdint>

namespace orvane::tolerance {

// SplitMix64's finaliser: a bijection of 64-bit words that mixes every bit
// into every other.
std::uint64_t Mix64(std::uint64_t x);

// A uniform number in (0, 1), never 0 or 1, for draw `draw` of `build`:
// the top 53 bits of the hash of the three, centred in their step.
double UniformDraw(std::uint64_t seed, std::uint64_t build, std::uint64_t draw);

// A standard normal number for draw `draw` of `build` (Box-Muller from the
// uniforms of the draw's two halves). Its magnitude stays below 8.6: the
// smallest uniform is 2^-54.
double NormalDraw(std::uint64_t seed, std::uint64_t build, std::uint64_t draw);

}  // namespace orvane::tolerance
