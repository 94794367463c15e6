#include "optimize/optimize_settings.h"

#include <cstdio>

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
    s.error.listeningWindow = keys.targetCurve == TargetCurve::kListeningWindow;
    if (!keys.targetFile.empty()) {
        if (std::string refusal = TakeTargetFile(keys.targetFile, targetPath, s); !refusal.empty()) {
            return refusal;
        }
    }
    return s;
}

}  // namespace orvane::optimize
