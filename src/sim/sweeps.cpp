#include "sim/sweeps.h"

#include <algorithm>
#include <numbers>

#include "sim/acoustic_sum.h"
#include "sim/degrees.h"
#include "sim/frequency_blocks.h"
#include "sim/levels.h"
#include "sim/responses.h"

namespace orvane {

namespace {

// The points of one pass through the column kernels: the graphs' grid is
// one block, a longer list several, the last one padded.
constexpr int kBlock = kSweepBlock;
constexpr int kListeningAngles = 4;

// The phase of the sum is referred to the travel time of one driver: the
// tweeter, except in the three-way Standard layout, where the midrange sits
// on the listening axis.
template <int N>
const ComplexColumn<N>& PhaseReference(const Design& design, const AcousticColumns<N>& c) {
    if (design.threeWay && !design.dAppolito) return c.midrangeDelayPhasor;
    return c.tweeterDelayPhasor;
}

// The on-axis values of one block that are not the acoustic sum's.
struct OnAxisColumns {
    explicit OnAxisColumns(const ResponseColumns<kBlock>& r) : responses(r) {}
    const ResponseColumns<kBlock>& responses;
    ComplexColumn<kBlock> driverSum;
    ComplexColumn<kBlock> crossoverSum;
};

// What each curve is: one line a curve. `acoustic` is the sum at the
// curve's listening angle.
const ComplexColumn<kBlock>& ColumnOf(Curve c, const OnAxisColumns& on,
                                      const AcousticColumns<kBlock>& acoustic) {
    const ResponseColumns<kBlock>& r = on.responses;
    switch (c) {
        case Curve::kDriverWoofer: return r.woofer;
        case Curve::kDriverMidrange: return r.midrange;
        case Curve::kDriverTweeter: return r.tweeter;
        case Curve::kDriverSum: return on.driverSum;
        case Curve::kCrossoverLow: return r.xoLowPass;
        case Curve::kCrossoverBand: return r.xoBandPass;
        case Curve::kCrossoverHigh: return r.xoHighPass;
        case Curve::kCrossoverSum: return on.crossoverSum;
        case Curve::kListenerWoofer: return acoustic.wooferAcoustic;
        case Curve::kListenerMidrange: return acoustic.midrangeAcoustic;
        case Curve::kListenerTweeter: return acoustic.tweeterAcoustic;
        case Curve::kListenerSum: return acoustic.sum;
        case Curve::kOffAxis1:
        case Curve::kOffAxis2:
        case Curve::kOffAxis3:
        case Curve::kOffAxis4: return acoustic.sum;
        case Curve::kSumPhase: return acoustic.sum;
    }
    return acoustic.sum;
}

bool Requested(const CurveInfo& info, CurveRequest request) {
    if (info.listeningAngle >= 0) return request.offAxis;
    return request.onAxis && (!request.sumOnly || info.curve == Curve::kListenerSum);
}

bool HasLevels(const CurveInfo& info) { return info.graph != CurveGraph::kPhase; }
bool HasPhases(const CurveInfo& info, CurveRequest request) {
    return request.phases || info.graph == CurveGraph::kPhase;
}

// The angle a curve is swept at: its own listening angle, the first for the
// on-axis curves.
int AngleOf(const CurveInfo& info) { return info.listeningAngle < 0 ? 0 : info.listeningAngle; }

// Room for every curve the sweep gives.
CurveSweep EmptySweep(const Design& design, const SweepSettings& settings) {
    std::array<CurveRoom, kCurveCount> room{};
    for (const CurveInfo& info : kCurveTable) {
        if (!Requested(info, settings.curves) || !DesignHasCurve(design, info.curve)) continue;
        room[static_cast<std::size_t>(IndexOf(info.curve))] = {HasLevels(info),
                                                                HasPhases(info, settings.curves)};
    }
    return CurveSweep(settings.frequencies, settings.listeningAngles, room);
}

// The curves of one listening angle, from the block's values at that angle.
// Phases at the listener are referred to the reference driver, the rest are
// the value's own.
void WriteCurvesAtAngle(const Design& design, int angle,
                        const OnAxisColumns& on, const AcousticColumns<kBlock>& acoustic,
                        BlockPlace place, CurveSweep& sweep) {
    const ComplexColumn<kBlock>& reference = PhaseReference<kBlock>(design, acoustic);
    for (const CurveInfo& info : kCurveTable) {
        const std::span<double> levels = sweep.LevelsToWrite(info.curve);
        const std::span<double> phases = sweep.PhasesToWrite(info.curve);
        if (AngleOf(info) != angle || (levels.empty() && phases.empty())) continue;
        const ComplexColumn<kBlock>& values = ColumnOf(info.curve, on, acoustic);
        if (!levels.empty()) {
            double* level = levels.data() + place.first;
            for (int i = 0; i < place.count; ++i) level[i] = Decibels(values.At(i));
        }
        if (phases.empty()) continue;
        double* phase = phases.data() + place.first;
        for (int i = 0; i < place.count; ++i) {
            const Complex z =
                info.atListener ? ComplexMul(values.At(i), reference.At(i)) : values.At(i);
            phase[i] = PhaseDegrees(ComplexPhase(z));
        }
    }
}

// One block: the responses, and the acoustic sum at each angle a requested
// curve is swept at, each angle's curves written before the next is worked.
ORVANE_COLUMN_KERNEL void SweepBlock(const Design& design, const SweepSettings& settings,
                                     const Column<kBlock>& f, BlockPlace place, CurveSweep& sweep) {
    const CurveRequest request = settings.curves;
    const ResponseColumns<kBlock> r = ResponseColumnsAt<kBlock>(design, f);
    // The sums are only read by on-axis curves; an off-axis sweep leaves
    // them unset.
    OnAxisColumns on(r);
    if (request.onAxis && !request.sumOnly) {
        on.driverSum = WaysSumColumn<kBlock>(design, r.woofer, r.midrange, r.tweeter);
        on.crossoverSum = WaysSumColumn<kBlock>(design, r.xoLowPass, r.xoBandPass, r.xoHighPass);
    }
    const int angles = request.offAxis ? kListeningAngles : 1;
    for (int k = 0; k < angles; ++k) {
        const ListenerPaths paths =
            PathsAtAngle(design, settings.listeningAngles[static_cast<std::size_t>(k)]);
        const AcousticColumns<kBlock> acoustic =
            AcousticSumColumns<kBlock>(design, r, SamePathsAtEveryPoint<kBlock>(paths));
        WriteCurvesAtAngle(design, k, on, acoustic, place, sweep);
    }
}

}  // namespace

CurveSweep::CurveSweep(std::span<const double> frequencies,
                       const std::array<double, 4>& listeningAngles,
                       const std::array<CurveRoom, kCurveCount>& room)
    : listeningAngles_(listeningAngles) {
    const std::size_t n = frequencies.size();
    std::size_t curves = 0;
    for (const CurveRoom& r : room) curves += (r.level ? 1 : 0) + (r.phase ? 1 : 0);
    values_ = std::make_unique_for_overwrite<double[]>((1 + curves) * n);
    double* next = values_.get();
    std::copy(frequencies.begin(), frequencies.end(), next);
    frequencies_ = {next, n};
    next += n;
    auto take = [&]() {
        const std::span<double> values(next, n);
        next += n;
        return values;
    };
    for (std::size_t k = 0; k < room.size(); ++k) {
        if (room[k].level) levelsToWrite_[k] = take();
        if (room[k].phase) phasesToWrite_[k] = take();
        curves_[k] = {levelsToWrite_[k], phasesToWrite_[k]};
    }
}

CurveSweep SweepCurves(const Design& design, const SweepSettings& settings) {
    CurveSweep sweep = EmptySweep(design, settings);
    ForEachFrequencyBlock(settings.frequencies, [&](const Column<kBlock>& f, BlockPlace place) {
        SweepBlock(design, settings, f, place, sweep);
    });
    return sweep;
}

double PatternAngle(int j) { return -std::numbers::pi / 2.0 + j * std::numbers::pi / 100.0; }

double PatternDefaultFrequency(const Design& design) {
    return !design.threeWay ? design.crossover.twoWayFrequency : design.crossover.threeWayHighFrequency;
}

ORVANE_COLUMN_KERNEL PatternLevels PatternSweepLevels(const Design& design, double frequency) {
    std::array<ListeningDirection, kPatternAngles> directions;
    for (int j = 0; j < kPatternAngles; ++j) {
        directions[j] = DirectionOf(PatternAngle(j), design.circularBoundary);
    }
    const ListenerPathColumns<kPatternAngles> paths = PathColumnsOf<kPatternAngles>(design, directions);
    const PointResponses atFrequency = ResponsesAt(design, frequency);
    ResponseColumns<kPatternAngles> responses;
    for (int j = 0; j < kPatternAngles; ++j) responses.Set(j, frequency, atFrequency);

    const AcousticColumns<kPatternAngles> acoustic =
        AcousticSumColumns<kPatternAngles>(design, responses, paths);
    PatternLevels levels;
    for (int j = 0; j < kPatternAngles; ++j) {
        levels[j] = PatternLevel{PatternAngle(j), Decibels(acoustic.sum.At(j))};
    }
    return levels;
}

}  // namespace orvane
