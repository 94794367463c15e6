#include "sim/spin_curves.h"

#include <algorithm>
#include <tuple>

#include "sim/levels.h"
#include "sim/sphere_direction.h"

namespace orvane {

namespace {

int RowOf(const SpinDirection& d) {
    const auto at = std::find(kSpinDirections.begin(), kSpinDirections.end(), d);
    return static_cast<int>(at - kSpinDirections.begin());
}

// The squared pressure of every direction at one frequency.
using DirectionPowers = std::array<double, kSpinDirectionCount>;

double MeanPower(const DirectionGroup& group, const DirectionPowers& p) {
    std::array<double, std::tuple_size_v<decltype(group.members)>> members{};
    std::size_t k = 0;
    for (const SpinDirection& d : group.Members()) members[k++] = p[static_cast<std::size_t>(RowOf(d))];
    return GroupMeanPower(group, std::span<const double>(members.data(), k));
}

double SoundPower(const DirectionPowers& p) {
    double weighted = 0.0;
    double weights = 0.0;
    for (std::size_t k = 0; k < kSpinDirections.size(); ++k) {
        const double w = SoundPowerWeight(kSpinDirections[k]);
        weighted += w * p[k];
        weights += w;
    }
    return weighted / weights;
}

double EarlyReflections(const DirectionPowers& p) {
    double sum = 0.0;
    for (const DirectionGroup& group : kEarlyReflectionGroups) sum += MeanPower(group, p);
    return sum / static_cast<double>(kEarlyReflectionGroups.size());
}

}  // namespace

SpinSet::SpinSet(std::span<const double> frequencies)
    : frequencies_(frequencies.begin(), frequencies.end()) {
    for (auto& curve : curves_) curve.resize(frequencies_.size());
}

ListeningDirection ListeningDirectionOf(const SpinDirection& d) {
    const double degrees = d.degrees;
    return d.orbit == Orbit::kHorizontal ? SphereDirectionDegrees(degrees, 0.0)
                                         : SphereDirectionDegrees(0.0, degrees);
}

std::array<ListeningDirection, kSpinDirectionCount> SpinListeningDirections() {
    std::array<ListeningDirection, kSpinDirectionCount> directions;
    for (std::size_t k = 0; k < kSpinDirections.size(); ++k) {
        directions[k] = ListeningDirectionOf(kSpinDirections[k]);
    }
    return directions;
}

double GroupMeanPower(const DirectionGroup& group, std::span<const double> memberPowers) {
    double sum = 0.0;
    for (const double p : memberPowers) sum += p;
    return sum / group.count;
}

SpinSet SpinFromDirections(const DirectionLevels& levels) {
    SpinSet set(levels.Frequencies());
    const int onAxis = RowOf(H(0));
    for (std::size_t i = 0; i < levels.Frequencies().size(); ++i) {
        DirectionPowers p;
        for (int k = 0; k < kSpinDirectionCount; ++k) {
            p[static_cast<std::size_t>(k)] = DecibelsToPower(levels.Row(k)[i]);
        }
        const double pLw = MeanPower(kListeningWindow, p);
        const double pEr = EarlyReflections(p);
        const double pSp = SoundPower(p);
        const double pIr = kInRoomListeningWindow * pLw + kInRoomEarlyReflections * pEr +
                           kInRoomSoundPower * pSp;
        const double lw = PowerDecibels(pLw);
        const double er = PowerDecibels(pEr);
        const double sp = PowerDecibels(pSp);
        set.ToWrite(SpinCurve::kOnAxis)[i] = levels.Row(onAxis)[i];
        set.ToWrite(SpinCurve::kListeningWindow)[i] = lw;
        set.ToWrite(SpinCurve::kEarlyReflections)[i] = er;
        set.ToWrite(SpinCurve::kSoundPower)[i] = sp;
        set.ToWrite(SpinCurve::kInRoom)[i] = PowerDecibels(pIr);
        set.ToWrite(SpinCurve::kSoundPowerIndex)[i] = lw - sp;
        set.ToWrite(SpinCurve::kEarlyReflectionsIndex)[i] = lw - er;
    }
    return set;
}

SpinSet SweepSpin(const Design& design, std::span<const double> frequencies) {
    const auto directions = SpinListeningDirections();
    return SpinFromDirections(SweepDirections(design, frequencies, directions));
}

}  // namespace orvane
