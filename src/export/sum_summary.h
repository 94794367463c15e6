#pragma once

// What one line tells of a design: how far the acoustic sum strays from its
// mean over the band that matters most, and its deepest notch.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "network/epdr.h"

namespace orvane::exporting {

inline constexpr double kBandLow = 200.0;
inline constexpr double kBandHigh = 10000.0;

// Over the points from 200 Hz to 10 kHz: the mean level of the sum, its
// largest departure from that mean (either way), and the lowest point as
// the deepest notch, with its depth below the mean.
struct SumSummary {
    double meanDb = 0.0;
    double largestDeviationDb = 0.0;
    double notchHz = 0.0;
    double notchDepthDb = 0.0;
    int points = 0;
};
// `levels` are the sum's, one per frequency.
SumSummary SummarizeSum(std::span<const double> frequencies, std::span<const double> levels);

struct SettingText {
    std::string key;
    std::string value;
};

// "DESIGN[ KEY=VALUE...]: ..." on one line, or the same as one JSON object.
std::string SummaryLine(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s);
// What --optimize found: the error before, at the continuous optimum and
// rounded to the series (dB RMS), the evaluations and the seconds it took.
struct OptimizeFigures {
    double errorBeforeDb = 0.0;
    double errorAfterDb = 0.0;
    double roundedErrorDb = 0.0;
    int evaluations = 0;
    double seconds = 0.0;
};
// One line of them.
std::string OptimizeLine(const OptimizeFigures& f);

// The JSON holds an "impedance" object (min_ohm, min_hz, min_epdr_ohm) when
// the amplifier's load is known, and an "optimize" object (error_before_db,
// error_after_db, rounded_error_db, evaluations, seconds) after --optimize.
std::string SummaryJson(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s,
                        const std::optional<network::LoadSummary>& impedance = std::nullopt,
                        const std::optional<OptimizeFigures>& optimize = std::nullopt);

}  // namespace orvane::exporting
