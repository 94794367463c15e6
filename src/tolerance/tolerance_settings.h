#pragma once

// The figures of a tolerance run: the design's [tolerance] keys with each
// one not set at its default.

#include <cstdint>

#include "model/design.h"

namespace orvane::tolerance {

// The defaults of the keys not set: coils and capacitors of 5 %, resistors
// of 2 %, drivers whose resonance and Q spread 10 % and level 1 dB from unit
// to unit, each tolerance as 3 sigma of a normal distribution; 1000 builds,
// seed 1, a window of +-1 dB.
inline constexpr double kDefaultInductorPct = 5.0;
inline constexpr double kDefaultCapacitorPct = 5.0;
inline constexpr double kDefaultResistorPct = 2.0;
inline constexpr double kDefaultResonancePct = 10.0;
inline constexpr double kDefaultQPct = 10.0;
inline constexpr double kDefaultLevelDb = 1.0;
inline constexpr int kDefaultBuilds = 1000;
inline constexpr int kDefaultSeed = 1;
inline constexpr double kDefaultWindowDb = 1.0;
// A relative tolerance must leave every drawn value positive: a normal draw
// stays within 8.6 sigma, so 3 sigma of 30 % stays above 0.
inline constexpr double kLargestPct = 30.0;
inline constexpr int kMostBuilds = 1000000;

struct ToleranceSettings {
    // Relative tolerances as fractions (0.05 is 5 %); the level's in dB.
    double inductor = kDefaultInductorPct / 100.0;
    double capacitor = kDefaultCapacitorPct / 100.0;
    double resistor = kDefaultResistorPct / 100.0;
    double resonance = kDefaultResonancePct / 100.0;
    double q = kDefaultQPct / 100.0;
    double levelDb = kDefaultLevelDb;
    ToleranceDistribution distribution = ToleranceDistribution::kNormal;
    int builds = kDefaultBuilds;
    std::uint64_t seed = kDefaultSeed;
    double windowDb = kDefaultWindowDb;
};

ToleranceSettings SettingsOf(const ToleranceKeys& keys);

// Every tolerance 0: each build is the nominal one.
ToleranceSettings WithoutTolerances(ToleranceSettings settings);

}  // namespace orvane::tolerance
