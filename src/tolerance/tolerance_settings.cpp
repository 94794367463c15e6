#include "tolerance/tolerance_settings.h"

namespace orvane::tolerance {

ToleranceSettings SettingsOf(const ToleranceKeys& k) {
    ToleranceSettings s;
    s.inductor = k.inductorPct.value_or(kDefaultInductorPct) / 100.0;
    s.capacitor = k.capacitorPct.value_or(kDefaultCapacitorPct) / 100.0;
    s.resistor = k.resistorPct.value_or(kDefaultResistorPct) / 100.0;
    s.resonance = k.resonancePct.value_or(kDefaultResonancePct) / 100.0;
    s.q = k.qPct.value_or(kDefaultQPct) / 100.0;
    s.levelDb = k.levelDb.value_or(kDefaultLevelDb);
    s.distribution = k.distribution.value_or(ToleranceDistribution::kNormal);
    s.builds = k.builds.value_or(kDefaultBuilds);
    s.seed = static_cast<std::uint64_t>(k.seed.value_or(kDefaultSeed));
    s.windowDb = k.windowDb.value_or(kDefaultWindowDb);
    return s;
}

ToleranceSettings WithoutTolerances(ToleranceSettings s) {
    s.inductor = s.capacitor = s.resistor = s.resonance = s.q = s.levelDb = 0.0;
    return s;
}

}  // namespace orvane::tolerance
