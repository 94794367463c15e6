#include "design/measured_driver.h"

#include <cmath>

#include "measurement/measured_response.h"
#include "measurement/measurement_file.h"

namespace orvane {

namespace {

double Trim(const DriverMeasurement& m) { return m.levelDb.value_or(0.0); }

// The mean level over [from, to] Hz, uniform in log frequency (so that a
// file's spacing does not weigh one part of the band more): exact for the
// curve, straight between its points, by trapezoids between them.
double MeanLevel(const measurement::LogCurve& c, double from, double to) {
    const double a = std::log(from), b = std::log(to);
    double lastU = a, lastLevel = measurement::Interpolate(c, from).level, area = 0.0;
    for (std::size_t i = 0; i < c.logFrequency.size(); ++i) {
        const double u = c.logFrequency[i];
        if (u <= a || u >= b) continue;
        area += (u - lastU) * (c.level[i] + lastLevel) / 2.0;
        lastU = u;
        lastLevel = c.level[i];
    }
    area += (b - lastU) * (measurement::Interpolate(c, to).level + lastLevel) / 2.0;
    return area / (b - a);
}

}  // namespace

MeasuredPhase PhaseUsed(const DriverMeasurement& m) {
    if (m.phase) return *m.phase;
    return m.response.HasPhase() ? MeasuredPhase::kMeasured : MeasuredPhase::kMinimum;
}

bool UpdateCurve(DriverMeasurement& m) {
    if (m.response.Size() == 0) {
        m.curve = {};
        return true;
    }
    const bool minimum = PhaseUsed(m) == MeasuredPhase::kMinimum;
    if (!minimum && !m.response.HasPhase()) return false;
    m.curve = measurement::ResponseCurve(m.response, minimum, Trim(m));
    return true;
}

MeasurementLoad LoadResponseFile(DriverMeasurement& m, const std::filesystem::path& path) {
    measurement::MeasurementRead read = measurement::ReadFrdFile(path);
    if (!read.points) return {read.error, {}};
    DriverMeasurement next = m;
    next.response = std::move(*read.points);
    if (!UpdateCurve(next)) {
        return {path.string() + ": no phase column, and the measured phase is chosen", {}, true};
    }
    m = std::move(next);
    return {{}, std::move(read.notes)};
}

MeasurementLoad LoadImpedanceFile(DriverMeasurement& m, const std::filesystem::path& path) {
    measurement::MeasurementRead read = measurement::ReadZmaFile(path);
    if (!read.points) return {read.error, {}};
    m.impedance = std::move(*read.points);
    return {{}, std::move(read.notes)};
}

void ClearResponse(DriverMeasurement& m) {
    m.responseFile.clear();
    m.response = {};
    m.curve = {};
}

void ClearImpedance(DriverMeasurement& m) {
    m.impedanceFile.clear();
    m.impedance = {};
}

std::vector<const DriverData*> MeasuredDrivers(const Design& design) {
    std::vector<const DriverData*> drivers;
    for (const DriverData* d : {&design.drivers.woofer, &design.drivers.midrange, &design.drivers.tweeter}) {
        if (d == &design.drivers.midrange && !design.threeWay) continue;
        if (IsMeasured(*d)) drivers.push_back(d);
    }
    return drivers;
}

std::optional<ReferenceLevel> ReferenceLevelOf(const Design& design) {
    const std::vector<const DriverData*> measured = MeasuredDrivers(design);
    if (measured.empty()) return std::nullopt;
    using Source = ReferenceLevel::Source;
    if (design.referenceSpl) return ReferenceLevel{*design.referenceSpl, Source::kSet};
    // From the file's own levels: a trim then moves its driver on the graphs.
    const DriverMeasurement& m = measured.front()->measured;
    if (measured.front() == &design.drivers.woofer) {
        return ReferenceLevel{MeanLevel(m.curve, 200.0, 1000.0) - Trim(m), Source::kWoofer};
    }
    // The two octaves around the file's geometric centre.
    const std::vector<double>& f = m.response.frequency;
    const double centre = std::sqrt(f.front() * f.back());
    return ReferenceLevel{MeanLevel(m.curve, centre / 2.0, centre * 2.0) - Trim(m),
                          Source::kDriverCentre};
}

}  // namespace orvane
