#pragma once

// Measured drivers: a driver's files read into its record, the curve the
// sweeps read worked out of them, and the level the graphs show as 0 dB.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/design.h"

namespace orvane {

// Whether the driver's measured response takes the place of its model.
inline bool IsMeasured(const DriverData& d) { return !d.measured.curve.Empty(); }

// The phase a measured driver takes: as chosen, or, not chosen, the file's
// where it has one and the minimum phase where it has none.
MeasuredPhase PhaseUsed(const DriverMeasurement& m);

// Reads the response file at `path` into the record and works out its
// curve; the reader's refusal (and nothing changed) or its notes. A choice
// of the measured phase for a file without one is refused too.
struct MeasurementLoad {
    std::string error;  // "FILE:LINE: reason"; empty: read
    std::vector<std::string> notes{};
    bool noPhase = false;  // refused: the measured phase is chosen and the file has none
};
MeasurementLoad LoadResponseFile(DriverMeasurement& m, const std::filesystem::path& path);
MeasurementLoad LoadImpedanceFile(DriverMeasurement& m, const std::filesystem::path& path);

// Works the curve out again after a change of the phase or the level trim;
// false (the curve left as it was) when the measured phase is chosen for a
// file without one.
[[nodiscard]] bool UpdateCurve(DriverMeasurement& m);

// Forgets the response (or impedance) file: the driver is modelled again.
void ClearResponse(DriverMeasurement& m);
void ClearImpedance(DriverMeasurement& m);

// The measured level (dB SPL) the graphs show as 0 dB, and where it comes
// from; nothing when no driver is measured.
struct ReferenceLevel {
    double spl = 0.0;
    enum class Source { kSet, kWoofer, kDriverCentre } source = Source::kSet;
};
std::optional<ReferenceLevel> ReferenceLevelOf(const Design& design);

// The measured drivers of a design, woofer first.
std::vector<const DriverData*> MeasuredDrivers(const Design& design);

}  // namespace orvane
