#pragma once

// What the search moves, and how a point of the search becomes part values.
// Three kinds of variable, each bounded:
// - a free part: the logarithm of its value over its start (a step then
//   means the same to a 10 uH coil as to a 100 uF capacitor);
// - a way's level (free levels): its L-pad's attenuation in dB at the
//   driver's nominal impedance, the pad's two resistors following it by the
//   network library's pad rule (network::LPad). It takes the place of the
//   pad's resistors as free parts; a way whose pad has a locked resistor
//   keeps that pad and gets no level. Bounds: 0 dB (no pad) to 12 dB, or to
//   6 dB beyond the start's pad where that is more;
// - a section's frequency (free crossovers): the logarithm of a factor f
//   that scales the section's reactive parts together, L and C by 1/f, so
//   that the section slides along the frequency axis as a whole; 0.7 to
//   1.4. A free part of the section then moves within its bounds about its
//   slid value. The variable is made only where it adds freedom: for a
//   section with a locked reactive part (those slide with it, keeping their
//   place in the section's shape). Where every reactive part is free, the
//   parts already reach every slide and a frequency would make the search
//   degenerate (a valley of equal error along the slide).

#include <cstddef>
#include <span>
#include <vector>

#include "optimize/network_error.h"

namespace orvane::optimize {

enum class VariableKind { kPart, kLevel, kFrequency };

struct Variable {
    VariableKind kind = VariableKind::kPart;
    std::size_t way = 0;
    std::size_t part = 0;  // kPart: the part's index in the values
    double start = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    // The variable's natural step: 1 for a logarithm, the dB of a neper for
    // a level, so that steps and restarts move every kind alike.
    double unit = 1.0;
};

struct FreedomSettings {
    std::vector<bool> locked;  // by part; none: every part free
    double lowerFactor = 0.25;
    double upperFactor = 4.0;
    bool freeLevels = false;
    bool freeCrossovers = false;
};

struct Freedom {
    std::vector<Variable> variables;
    PartValues start;
    std::vector<bool> locked;  // FreedomSettings' locked
};

Freedom FreedomOf(const NetworkTarget& target, const PartValues& start,
                  const FreedomSettings& settings);

// The variables' start values.
std::vector<double> StartPoint(const Freedom& freedom);

// The part values at a point of the search.
PartValues ValuesAt(const NetworkTarget& target, const Freedom& freedom,
                    std::span<const double> x);

// The parts a rounding to the series keeps as they are: those no variable
// moves (locked parts of sections that did not slide) and pads left out.
std::vector<bool> KeptParts(const NetworkTarget& target, const Freedom& freedom,
                            const PartValues& values);

// The values with the pads of the ways whose level is free left out where
// that level is negligible (below 0.1 dB: the parts list's rule for a pad
// that may be left out): two resistors for next to nothing are not built.
PartValues WithNegligiblePadsLeftOut(const NetworkTarget& target, const Freedom& freedom,
                                     const PartValues& values);

// Each way's part values, a pad left out left out of them: the parts to
// build, way by way.
std::vector<std::vector<double>> WayValues(const NetworkTarget& target, const PartValues& values);

// What a way got: its pad's level change into the driver's nominal
// impedance (dB, 0 without a pad; negative is quieter), and, for a section
// with a frequency variable, the factor its locked parts put its frequency
// at against the design's (the geometric mean of design value / value over
// them: f for a section slid by f; 1 for a section without a frequency,
// whose free parts may trade off against each other in ways no one factor
// says).
struct WayFound {
    double levelDb = 0.0;
    bool slid = false;
    double frequencyFactor = 1.0;
};
std::vector<WayFound> WaysFound(const NetworkTarget& target, const Freedom& freedom,
                                const PartValues& values);

}  // namespace orvane::optimize
