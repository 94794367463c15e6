#pragma once

// Which measured drivers a curve is made of, so that the graphs' legends
// and the exports' headers can say so, and where the curve reads a file's
// levels beyond its range (along its end slopes).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/curve.h"
#include "model/design.h"

namespace orvane {

struct MeasuredSource {
    std::string_view driver;  // "woofer", "midrange", "tweeter"
    const DriverData* data = nullptr;
    bool extendedBelow = false;  // some frequency lies below the file's lowest
    bool extendedAbove = false;  // some frequency lies above its highest
};

// The measured drivers of `curve`, woofer first: a driver's own curves take
// that driver, the sums and the off-axis curves every measured driver the
// design has, the crossover sections none.
std::vector<MeasuredSource> MeasuredSourcesOf(const Design& design, Curve curve,
                                              std::span<const double> frequencies);

// "measured, extended below 20 Hz" and the like: what a legend or a header
// says of one source.
std::string ExtensionWords(const MeasuredSource& source);

// "0 dB = 87.3 dB SPL (the measured woofer's mean, 200 Hz to 1 kHz)": the
// reference level and where it comes from; empty when no driver is measured.
std::string ReferenceWords(const Design& design);

}  // namespace orvane
