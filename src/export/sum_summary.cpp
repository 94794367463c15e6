#include "export/sum_summary.h"

#include <cmath>
#include <cstdio>

#include "export/curve_files.h"

namespace orvane::exporting {

namespace {

std::string Fixed(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

SumSummary SummarizeSum(std::span<const double> frequencies, std::span<const double> levels) {
    SumSummary s;
    double total = 0.0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (frequencies[i] < kBandLow || frequencies[i] > kBandHigh) continue;
        total += levels[i];
        ++s.points;
    }
    if (s.points == 0) return s;
    s.meanDb = total / s.points;
    double lowest = INFINITY;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (frequencies[i] < kBandLow || frequencies[i] > kBandHigh) continue;
        s.largestDeviationDb = std::max(s.largestDeviationDb, std::fabs(levels[i] - s.meanDb));
        if (levels[i] < lowest) {
            lowest = levels[i];
            s.notchHz = frequencies[i];
        }
    }
    s.notchDepthDb = s.meanDb - lowest;
    return s;
}

std::string SummaryLine(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s) {
    std::string line = design;
    for (const SettingText& set : settings) line += " " + set.key + "=" + set.value;
    line += ": sum within " + Fixed(s.largestDeviationDb, 2) + " dB of its 200 Hz-10 kHz mean " +
            Fixed(s.meanDb, 2) + " dB; deepest notch " + Fixed(s.notchDepthDb, 2) + " dB at " +
            Fixed(s.notchHz, 1) + " Hz";
    return line;
}

std::string OptimizeLine(const OptimizeFigures& f) {
    return "optimized: error " + Fixed(f.errorBeforeDb, 3) + " dB RMS, " + Fixed(f.errorAfterDb, 3) +
           " dB at the optimum, " + Fixed(f.roundedErrorDb, 3) + " dB rounded (" +
           std::to_string(f.evaluations) + " evaluations, " + Fixed(f.seconds, 2) + " s)";
}

std::string SummaryJson(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s, const std::optional<network::LoadSummary>& impedance,
                        const std::optional<OptimizeFigures>& optimize) {
    std::string json = "{\"design\":" + JsonString(design) + ",\"set\":{";
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (i > 0) json += ',';
        json += JsonString(settings[i].key) + ":" + JsonString(settings[i].value);
    }
    json += "},\"band_hz\":[200,10000],\"mean_db\":" + ExactNumber(s.meanDb) +
            ",\"largest_deviation_db\":" + ExactNumber(s.largestDeviationDb) +
            ",\"notch_hz\":" + ExactNumber(s.notchHz) +
            ",\"notch_depth_db\":" + ExactNumber(s.notchDepthDb);
    if (impedance) {
        json += ",\"impedance\":{\"min_ohm\":" + ExactNumber(impedance->minOhm) +
                ",\"min_hz\":" + ExactNumber(impedance->minHz) +
                ",\"min_epdr_ohm\":" + ExactNumber(impedance->minEpdrOhm) + "}";
    }
    if (optimize) {
        json += ",\"optimize\":{\"error_before_db\":" + ExactNumber(optimize->errorBeforeDb) +
                ",\"error_after_db\":" + ExactNumber(optimize->errorAfterDb) +
                ",\"rounded_error_db\":" + ExactNumber(optimize->roundedErrorDb) +
                ",\"evaluations\":" + std::to_string(optimize->evaluations) +
                ",\"seconds\":" + ExactNumber(optimize->seconds) + "}";
    }
    json += "}";
    return json;
}

}  // namespace orvane::exporting
