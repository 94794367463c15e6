#pragma once

// The standard set of directivity curves of a design: on axis, listening
// window, early reflections, sound power, estimated in-room response and the
// two directivity indices, from the sum's level in the 70 directions of
// sim/spin_directions.h on the sphere of the listening distance.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "sim/direction_sweep.h"
#include "sim/spin_directions.h"

namespace orvane {

enum class SpinCurve {
    kOnAxis,
    kListeningWindow,
    kEarlyReflections,
    kSoundPower,
    kInRoom,
    kSoundPowerIndex,       // listening window minus sound power
    kEarlyReflectionsIndex, // listening window minus early reflections
};
inline constexpr int kSpinCurveCount = 7;

// What a curve is called: its file name after "spin-" (also its CSV column
// before "_db") and its legend word; the indices are differences of levels.
struct SpinCurveInfo {
    SpinCurve curve;
    std::string_view name;
    std::string_view legend;
    bool index;
};
inline constexpr std::array<SpinCurveInfo, kSpinCurveCount> kSpinCurveTable = {{
    {SpinCurve::kOnAxis, "on-axis", "On", false},
    {SpinCurve::kListeningWindow, "listening-window", "LW", false},
    {SpinCurve::kEarlyReflections, "early-reflections", "ER", false},
    {SpinCurve::kSoundPower, "sound-power", "SP", false},
    {SpinCurve::kInRoom, "in-room", "PIR", false},
    {SpinCurve::kSoundPowerIndex, "sp-di", "SPDI", true},
    {SpinCurve::kEarlyReflectionsIndex, "er-di", "ERDI", true},
}};

constexpr const SpinCurveInfo& InfoOf(SpinCurve c) {
    return kSpinCurveTable[static_cast<std::size_t>(c)];
}

// The curves at each frequency, in dB (levels re 1 as the graphs' curves,
// the indices as differences).
class SpinSet {
public:
    explicit SpinSet(std::span<const double> frequencies);
    std::span<const double> Frequencies() const { return frequencies_; }
    std::span<const double> operator[](SpinCurve c) const { return curves_[Index(c)]; }
    std::span<double> ToWrite(SpinCurve c) { return curves_[Index(c)]; }

private:
    static std::size_t Index(SpinCurve c) { return static_cast<std::size_t>(c); }
    std::vector<double> frequencies_;
    std::array<std::vector<double>, kSpinCurveCount> curves_;
};

// One direction of the set as a listening direction on the sphere.
ListeningDirection ListeningDirectionOf(const SpinDirection& d);

// The set's directions as listening directions, in kSpinDirections order.
std::array<ListeningDirection, kSpinDirectionCount> SpinListeningDirections();

// A group's average: the mean of its members' squared pressures, given in
// the order of group.Members().
double GroupMeanPower(const DirectionGroup& group, std::span<const double> memberPowers);

// The set from levels in the 70 directions, one row each in kSpinDirections
// order (SweepDirections over SpinListeningDirections, or any pattern).
SpinSet SpinFromDirections(const DirectionLevels& levels);

// The set of a design at the frequencies.
SpinSet SweepSpin(const Design& design, std::span<const double> frequencies);

}  // namespace orvane
