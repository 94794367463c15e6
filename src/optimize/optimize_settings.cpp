#include "optimize/optimize_settings.h"

#include <array>
#include <cstdio>
#include <numbers>

#include "measurement/measurement_file.h"
#include "optimize/target_file.h"

namespace orvane::optimize {

namespace {

std::string EmptyBand(double low, double high) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the band %g Hz to %g Hz is empty: optimize.low_hz must be below optimize.high_hz",
                  low, high);
    return text;
}

// The target file `written` (as the design file names it) read from `path`
// onto the band's grid, into `s`; or why not.
std::string TakeTargetFile(const std::string& written, const std::filesystem::path& path,
                           OptimizeSettings& s) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::string says = "optimize.target_file: \"";
        says += written;
        says += "\" is not there (";
        says += path.string();
        says += ")";
        return says;
    }
    const measurement::MeasurementRead read = measurement::ReadFrdFile(path);
    if (!read.points) {
        std::string says = "optimize.target_file: ";
        says += read.error;
        return says;
    }
    auto levels = SumTargetOnGrid(*read.points, ErrorGrid(s.error.lowHz, s.error.highHz), written);
    if (auto* refusal = std::get_if<std::string>(&levels)) return std::move(*refusal);
    s.error.sumTargetDb = std::get<std::vector<double>>(std::move(levels));
    for (const std::string& note : read.notes) s.notes.push_back("optimize.target_file: " + note);
    return {};
}

// The octave bands as the error's band weights: each from its centre over
// the square root of 2 up to the next band's lower edge, so that they meet
// (63 Hz is no exact half of 125 Hz). The lowest band reaches down to 0 Hz:
// no point of the error is left out of the octaves.
std::vector<BandWeight> OctaveBandWeights(const std::array<double, kOctaveBands>& weights) {
    std::vector<BandWeight> bands;
    for (std::size_t i = 0; i < kOctaveBands; ++i) {
        BandWeight b;
        b.lowHz = i == 0 ? 0.0 : kOctaveCentresHz[i] / std::numbers::sqrt2;
        b.highHz = i + 1 < kOctaveBands ? kOctaveCentresHz[i + 1] / std::numbers::sqrt2
                                        : kOctaveCentresHz[i] * std::numbers::sqrt2;
        b.weight = weights[i];
        bands.push_back(b);
    }
    return bands;
}

// Whether some point of the error's grid weighs more than 0.
bool SomePointWeighs(const ErrorSettings& e) {
    for (const double f : ErrorGrid(e.lowHz, e.highHz)) {
        for (const BandWeight& b : e.weights) {
            if (f >= b.lowHz && f < b.highHz && b.weight > 0.0) return true;
        }
    }
    return false;
}

std::string NothingWeighs(double low, double high) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "optimize.octave_weights: every octave of the band %g Hz to %g Hz weighs 0: "
                  "there is nothing to fit",
                  low, high);
    return text;
}

}  // namespace

std::variant<OptimizeSettings, std::string> OptimizeSettingsOf(const OptimizeKeys& keys,
                                                               const std::filesystem::path& targetPath) {
    OptimizeSettings s;
    s.error.lowHz = keys.lowHz.value_or(s.error.lowHz);
    s.error.highHz = keys.highHz.value_or(s.error.highHz);
    if (!(s.error.lowHz < s.error.highHz)) return EmptyBand(s.error.lowHz, s.error.highHz);
    s.search.lowerFactor = keys.lowerFactor.value_or(s.search.lowerFactor);
    s.search.upperFactor = keys.upperFactor.value_or(s.search.upperFactor);
    s.error.freeLevels = keys.freeLevels.value_or(false);
    s.error.phaseWeight = keys.phaseWeight.value_or(0.0);
    s.search.freeCrossovers = keys.freeCrossovers.value_or(false);
    if (keys.octaveWeights) {
        s.error.weights = OctaveBandWeights(*keys.octaveWeights);
        if (!SomePointWeighs(s.error)) return NothingWeighs(s.error.lowHz, s.error.highHz);
    }
    s.error.listeningWindow = keys.targetCurve == TargetCurve::kListeningWindow;
    if (!keys.targetFile.empty()) {
        if (std::string refusal = TakeTargetFile(keys.targetFile, targetPath, s); !refusal.empty()) {
            return refusal;
        }
    }
    return s;
}

}  // namespace orvane::optimize
