#pragma once

// What one line tells of a design: how far the acoustic sum strays from its
// mean over the band that matters most, its deepest notch, and where it
// falls away below the band: figures to rank designs by.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/directivity_summary.h"
#include "export/sum_refinement.h"
#include "network/epdr.h"

namespace orvane::exporting {

inline constexpr double kBandLow = 200.0;
inline constexpr double kBandHigh = 10000.0;

// The band the figures are taken over (Hz, both ends included).
struct Band {
    double low = kBandLow;
    double high = kBandHigh;
};

// The deepest minimum of the sum in the band, refined on the model: its
// frequency, its level and its depth below the band's mean.
struct Notch {
    double hz = 0.0;
    double levelDb = 0.0;
    double depthDb = 0.0;
};

// How far under the band's mean the falls below the band are taken.
inline constexpr std::array<double, 3> kFallDepthsDb = {3.0, 6.0, 10.0};

// Over the grid points of the band: the mean level of the sum, its largest
// departure from that mean (either way) and its RMS departure; the deepest
// minimum of the grid in the band refined on the model (none when the sum
// has no minimum there); and, going down from the band, the frequencies
// where the sum first falls 3, 6 and 10 dB under the mean, refined on the
// model (none where the grid holds no such fall).
struct SumSummary {
    Band band;
    int points = 0;
    double meanDb = 0.0;
    double largestDeviationDb = 0.0;
    double rmsDeviationDb = 0.0;
    std::optional<Notch> notch;
    std::array<std::optional<double>, kFallDepthsDb.size()> fallHz;
};
// `levels` are the sum's on the ascending grid `frequencies`, which holds a
// point in the band; `sum` is the model they came from.
SumSummary SummarizeSum(std::span<const double> frequencies, std::span<const double> levels,
                        Band band, const SumLevels& sum);

struct SettingText {
    std::string key;
    std::string value;
};

// What a summary carries besides the design and its figures: the number of
// its line in a batch, and the figures asked for by name (--figures), each
// a name and its value (none when the design has no such figure).
struct NamedFigure {
    std::string name;
    std::optional<double> value;
};
// What --optimize found: the error before, at the continuous optimum and
// rounded to the series (dB RMS), the evaluations and the seconds it took.
struct OptimizeFigures {
    double errorBeforeDb = 0.0;
    double errorAfterDb = 0.0;
    double roundedErrorDb = 0.0;
    int evaluations = 0;
    double seconds = 0.0;
    // With free levels or crossovers, or the phase weighted in: what each
    // way got and the phase error, as words ending the line and as JSON
    // members ending the object (",\"ways\":[...]"); empty: none of them.
    std::string moreWords{};
    std::string moreJson{};
};
// One line of them.
std::string OptimizeLine(const OptimizeFigures& f);

struct SummaryExtras {
    std::optional<long> line;
    std::vector<NamedFigure> figures;
    std::optional<DirectivityFigures> directivity = std::nullopt;  // --spin: the "directivity" object
    // The amplifier's load as built: an "impedance" object (min_ohm, min_hz,
    // min_epdr_ohm) in the JSON.
    std::optional<network::LoadSummary> impedance{};
    // The figures of a tolerance run: a JSON object's text, the "tolerance"
    // object; empty: none.
    std::string tolerance{};
    // What --optimize found: an "optimize" object.
    std::optional<OptimizeFigures> optimize{};
};

// "DESIGN[ KEY=VALUE...]: ..." on one line, or the same as one JSON object;
// the directivity figures (--spin) end the line, or join the object as its
// "directivity" member.
std::string SummaryLine(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s,
                        const std::optional<DirectivityFigures>& directivity = std::nullopt);
// The JSON holds an "impedance" object (min_ohm, min_hz, min_epdr_ohm) when
// the amplifier's load is known, and an "optimize" object (error_before_db,
// error_after_db, rounded_error_db, evaluations, seconds) after --optimize.
std::string SummaryJson(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s, const SummaryExtras& extras = {});

// The summary's figures as CSV: their column names, and one design's values
// (an empty cell for a figure the design has not).
std::vector<std::string> SummaryCsvColumns();
std::vector<std::string> SummaryCsvValues(const SumSummary& s);

}  // namespace orvane::exporting
