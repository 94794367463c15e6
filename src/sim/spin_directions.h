#pragma once

// The directions and weights of the standard set of directivity curves
// (ANSI/CTA-2034-A): 70 directions in 10 degree steps on two orbits, the
// groups its averages are taken over, and its sound power weights.

#include <array>
#include <span>

namespace orvane {

enum class Orbit { kHorizontal, kVertical };

// One direction of the set: an orbit and the angle on it in degrees,
// positive up (vertical) or to one side (horizontal; the layouts are the
// same to either side). The vertical orbit passes over the top to the back.
struct SpinDirection {
    Orbit orbit;
    int degrees;
    bool operator==(const SpinDirection&) const = default;
};

inline constexpr int kSpinDirectionCount = 70;

// Horizontal -170 to 180 degrees, then vertical -170 to 170 without 0 (the
// horizontal orbit's 0 and 180 are the vertical orbit's too).
constexpr std::array<SpinDirection, kSpinDirectionCount> MakeSpinDirections() {
    std::array<SpinDirection, kSpinDirectionCount> d{};
    std::size_t k = 0;
    for (int a = -170; a <= 180; a += 10) d[k++] = {Orbit::kHorizontal, a};
    for (int a = -170; a <= 170; a += 10) {
        if (a != 0) d[k++] = {Orbit::kVertical, a};
    }
    return d;
}
inline constexpr std::array<SpinDirection, kSpinDirectionCount> kSpinDirections =
    MakeSpinDirections();

// The standard's sound power weights by the angle from the axis, 0 to 90
// degrees in steps of 10 (those beyond 90 mirrored: 100 takes 80's). Each
// of the 70 directions takes the weight of its own angle from the axis, the
// four at 90 degrees (horizontal and vertical +-90) the 90 degree figure
// each. Over the 70 directions they add up to 0.996373088, not 1: the sound
// power is the weighted mean, divided by that sum, so that a source equal in
// every direction has the same sound power as its level.
// As a quadrature of the sphere they are close, not exact: for a piston that
// radiates behind as in front they give its directivity index 0.0003, 0.033
// and 0.147 dB below the sphere's at ka = 0.1, 1 and 2.
inline constexpr std::array<double, 10> kSoundPowerWeights = {
    0.000604486, 0.004730189, 0.008955027, 0.012387354, 0.014989611,
    0.016868154, 0.018165962, 0.019006744, 0.019477787, 0.019629373};

// A direction's angle from the axis, 0 to 180 degrees.
constexpr int AngleFromAxis(const SpinDirection& d) { return d.degrees < 0 ? -d.degrees : d.degrees; }

constexpr double SoundPowerWeight(const SpinDirection& d) {
    const int fromAxis = AngleFromAxis(d);
    const int mirrored = fromAxis > 90 ? 180 - fromAxis : fromAxis;
    return kSoundPowerWeights[static_cast<std::size_t>(mirrored / 10)];
}

// The directions one average is taken over (squared pressure).
struct DirectionGroup {
    std::array<SpinDirection, 10> members;
    int count;
    std::span<const SpinDirection> Members() const {
        return {members.data(), static_cast<std::size_t>(count)};
    }
};

constexpr SpinDirection H(int degrees) { return {Orbit::kHorizontal, degrees}; }
constexpr SpinDirection V(int degrees) { return {Orbit::kVertical, degrees}; }

// The listening window: horizontal 0, +-10, +-20, +-30 and vertical +-10
// (vertical 0 is horizontal 0).
inline constexpr DirectionGroup kListeningWindow = {
    {H(0), H(-10), H(10), H(-20), H(20), H(-30), H(30), V(-10), V(10)}, 9};

// The early reflections: the mean of five groups, each a mean of its own.
// The rear wall is the variant of the standard's text: horizontal +-90 and
// 180 (some implementations take +-90 to +-170 and 180 instead).
inline constexpr std::array<DirectionGroup, 5> kEarlyReflectionGroups = {{
    {{V(-20), V(-30), V(-40)}, 3},                                // floor
    {{V(40), V(50), V(60)}, 3},                                   // ceiling
    {{H(0), H(-10), H(10), H(-20), H(20), H(-30), H(30)}, 7},     // front wall
    {{H(-40), H(40), H(-50), H(50), H(-60), H(60), H(-70), H(70), H(-80), H(80)}, 10},  // side walls
    {{H(-90), H(90), H(180)}, 3},                                 // rear wall
}};

// The estimated in-room response: these parts of the listening window,
// early reflections and sound power (squared pressure).
inline constexpr double kInRoomListeningWindow = 0.12;
inline constexpr double kInRoomEarlyReflections = 0.44;
inline constexpr double kInRoomSoundPower = 0.44;

}  // namespace orvane
