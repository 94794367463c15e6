#include "measurement/measured_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "measurement/minimum_phase.h"

namespace orvane::measurement {

namespace {

std::vector<double> LogOf(const std::vector<double>& frequency) {
    std::vector<double> u(frequency.size());
    std::transform(frequency.begin(), frequency.end(), u.begin(), [](double f) { return std::log(f); });
    return u;
}

// A dense file (a linear FFT export) read onto at most kMostPhasePoints
// points evenly spaced in log frequency: the levels and phases between its
// points are straight in log frequency anyway.
void ThinOut(LogCurve& c) {
    const std::size_t n = c.logFrequency.size();
    if (n <= kMostPhasePoints) return;
    LogCurve thin = c;
    thin.logFrequency.resize(kMostPhasePoints);
    thin.level.resize(kMostPhasePoints);
    thin.phase.resize(kMostPhasePoints);
    const double from = c.logFrequency.front(), to = c.logFrequency.back();
    for (std::size_t i = 0; i < kMostPhasePoints; ++i) {
        const double u = i + 1 == kMostPhasePoints
                             ? to
                             : from + (to - from) * static_cast<double>(i) / (kMostPhasePoints - 1);
        const CurvePoint p = Interpolate(c, std::exp(u));
        thin.logFrequency[i] = u;
        thin.level[i] = p.level;
        thin.phase[i] = p.phase;
    }
    c = std::move(thin);
}

// Points beyond each end where the minimum phase is also worked out, a
// sixth of an octave apart, with the levels the end slopes give there.
void AddExtension(LogCurve& c) {
    const double step = std::numbers::ln2 / 6.0;
    const int steps = static_cast<int>(kPhaseExtensionOctaves * 6.0);
    LogCurve out = c;
    out.logFrequency.clear();
    out.level.clear();
    for (int k = steps; k >= 1; --k) {
        const double d = -k * step;
        out.logFrequency.push_back(c.logFrequency.front() + d);
        out.level.push_back(c.level.front() + c.lowLevelSlope * d);
    }
    out.logFrequency.insert(out.logFrequency.end(), c.logFrequency.begin(), c.logFrequency.end());
    out.level.insert(out.level.end(), c.level.begin(), c.level.end());
    for (int k = 1; k <= steps; ++k) {
        const double d = k * step;
        out.logFrequency.push_back(c.logFrequency.back() + d);
        out.level.push_back(c.level.back() + c.highLevelSlope * d);
    }
    c = std::move(out);
}

}  // namespace

LogCurve ResponseCurve(const MeasuredPoints& points, bool minimumPhase, double levelDb) {
    LogCurve c;
    c.logFrequency = LogOf(points.frequency);
    c.level = points.value;
    for (double& l : c.level) l += levelDb;
    c.phase = minimumPhase ? std::vector<double>(points.Size(), 0.0) : UnwrappedRadians(points.phase);
    c.lowLevelSlope = EndOctaveSlope(c.logFrequency, c.level, true);
    c.highLevelSlope = EndOctaveSlope(c.logFrequency, c.level, false);
    if (!minimumPhase) {
        c.lowPhaseSlope = EndOctaveSlope(c.logFrequency, c.phase, true);
        c.highPhaseSlope = EndOctaveSlope(c.logFrequency, c.phase, false);
        ThinOut(c);
        return c;
    }
    ThinOut(c);
    const std::vector<double> knots = c.logFrequency;
    const std::vector<double> levels = c.level;
    AddExtension(c);
    // The points' own phases in one call, which pairs them (minimum_phase.h),
    // and the extension's in another.
    const std::size_t outside = c.logFrequency.size() - knots.size();
    std::vector<double> extension(c.logFrequency.begin(), c.logFrequency.begin() + outside / 2);
    extension.insert(extension.end(), c.logFrequency.end() - outside / 2, c.logFrequency.end());
    const std::vector<double> inner = MinimumPhase(knots, levels, c.lowLevelSlope, c.highLevelSlope, knots);
    const std::vector<double> outer =
        MinimumPhase(knots, levels, c.lowLevelSlope, c.highLevelSlope, extension);
    c.phase.assign(outer.begin(), outer.begin() + outside / 2);
    c.phase.insert(c.phase.end(), inner.begin(), inner.end());
    c.phase.insert(c.phase.end(), outer.begin() + outside / 2, outer.end());
    return c;
}

double ExcessDelay(const MeasuredPoints& points) {
    const std::vector<double> u = LogOf(points.frequency);
    const std::vector<double> minimum = MinimumPhase(
        u, points.value, EndOctaveSlope(u, points.value, true), EndOctaveSlope(u, points.value, false), u);
    const std::vector<double> phase = UnwrappedRadians(points.phase);
    const double low = 2.0 * points.frequency.front(), high = points.frequency.back() / 2.0;
    const bool central = std::count_if(points.frequency.begin(), points.frequency.end(),
                                       [&](double f) { return f >= low && f <= high; }) >= 3;
    double n = 0, sw = 0, sd = 0, sww = 0, swd = 0;
    for (std::size_t i = 0; i < points.Size(); ++i) {
        const double f = points.frequency[i];
        if (central && (f < low || f > high)) continue;
        const double w = 2.0 * std::numbers::pi * f;
        const double d = phase[i] - minimum[i];
        n += 1;
        sw += w;
        sd += d;
        sww += w * w;
        swd += w * d;
    }
    const double spread = n * sww - sw * sw;
    return spread > 0.0 ? -(n * swd - sw * sd) / spread : 0.0;
}

}  // namespace orvane::measurement
