#include "sim/sweeps.h"

#include <algorithm>
#include <memory>
#include <numbers>

#include "sim/acoustic_sum.h"
#include "sim/degrees.h"
#include "sim/levels.h"
#include "sim/responses.h"

namespace orvane {

namespace {

// The points of one pass through the column kernels: the graphs' grid is
// one block, a longer list several, the last one padded.
constexpr int kBlock = kGridPoints;
constexpr int kListeningAngles = 4;

// Pattern angle j: steps of pi/100 from straight down.
double PatternAngle(int j) { return -std::numbers::pi / 2.0 + j * std::numbers::pi / 100.0; }

// The same paths at every point: one listening direction.
template <int N>
ListenerPathColumns<N> SamePathsAtEveryPoint(const ListenerPaths& paths) {
    ListenerPathColumns<N> columns;
    for (int i = 0; i < N; ++i) columns.Set(i, paths);
    return columns;
}

ListenerPaths PathsOfAngle(const Design& design, double theta) {
    return PathsOf(design, DirectionOf(theta, design.circularBoundary));
}

// The plain complex sum of the ways' values; the midrange only in three-way.
template <int N>
ComplexColumn<N> WaysSumColumn(const Design& design, const ComplexColumn<N>& low,
                               const ComplexColumn<N>& mid, const ComplexColumn<N>& high) {
    ComplexColumn<N> sum;
    for (int i = 0; i < N; ++i) {
        const Complex lowMid = design.threeWay ? ComplexAdd(low.At(i), mid.At(i)) : low.At(i);
        sum.Set(i, ComplexAdd(lowMid, high.At(i)));
    }
    return sum;
}

// The phase of the sum is referred to the travel time of one driver: the
// tweeter, except in the three-way Standard layout, where the midrange sits
// on the listening axis.
template <int N>
const ComplexColumn<N>& PhaseReference(const Design& design, const AcousticColumns<N>& c) {
    if (design.threeWay && !design.dAppolito) return c.midrangeDelayPhasor;
    return c.tweeterDelayPhasor;
}

// Everything one block's curves are read from.
struct BlockValues {
    ResponseColumns<kBlock> responses;
    ComplexColumn<kBlock> driverSum, crossoverSum;
    std::array<AcousticColumns<kBlock>, kListeningAngles> atAngle;
};

// A curve's values over a block and the acoustic sum its phase is referred by.
struct CurveColumn {
    const ComplexColumn<kBlock>* value;
    const AcousticColumns<kBlock>* acoustic;
};

// What each curve is: one line a curve.
CurveColumn ColumnOf(Curve c, const BlockValues& b) {
    const ResponseColumns<kBlock>& r = b.responses;
    const AcousticColumns<kBlock>& on = b.atAngle[0];
    switch (c) {
        case Curve::kDriverWoofer: return {&r.woofer, &on};
        case Curve::kDriverMidrange: return {&r.midrange, &on};
        case Curve::kDriverTweeter: return {&r.tweeter, &on};
        case Curve::kDriverSum: return {&b.driverSum, &on};
        case Curve::kCrossoverLow: return {&r.xoLowPass, &on};
        case Curve::kCrossoverBand: return {&r.xoBandPass, &on};
        case Curve::kCrossoverHigh: return {&r.xoHighPass, &on};
        case Curve::kCrossoverSum: return {&b.crossoverSum, &on};
        case Curve::kListenerWoofer: return {&on.wooferAcoustic, &on};
        case Curve::kListenerMidrange: return {&on.midrangeAcoustic, &on};
        case Curve::kListenerTweeter: return {&on.tweeterAcoustic, &on};
        case Curve::kListenerSum: return {&on.sum, &on};
        case Curve::kOffAxis1:
        case Curve::kOffAxis2:
        case Curve::kOffAxis3:
        case Curve::kOffAxis4: {
            const AcousticColumns<kBlock>& at = b.atAngle[static_cast<std::size_t>(InfoOf(c).listeningAngle)];
            return {&at.sum, &at};
        }
        case Curve::kSumPhase: return {&on.sum, &on};
    }
    return {&on.sum, &on};
}

bool Requested(const CurveInfo& info, CurveRequest request) {
    return info.listeningAngle < 0 ? request.onAxis : request.offAxis;
}

bool HasLevels(const CurveInfo& info) { return info.graph != CurveGraph::kPhase; }
bool HasPhases(const CurveInfo& info, CurveRequest request) {
    return request.phases || info.graph == CurveGraph::kPhase;
}

// Every curve the sweep gives, sized for all its frequencies.
CurveSweep EmptySweep(const Design& design, const SweepSettings& settings) {
    CurveSweep sweep;
    sweep.frequencies.assign(settings.frequencies.begin(), settings.frequencies.end());
    sweep.listeningAngles = settings.listeningAngles;
    const std::size_t n = sweep.frequencies.size();
    for (const CurveInfo& info : kCurveTable) {
        if (!Requested(info, settings.curves) || !DesignHasCurve(design, info.curve)) continue;
        if (HasLevels(info)) sweep[info.curve].level.resize(n);
        if (HasPhases(info, settings.curves)) sweep[info.curve].phase.resize(n);
    }
    return sweep;
}

void WriteLevels(const ComplexColumn<kBlock>& values, int count, double* out) {
    for (int i = 0; i < count; ++i) out[i] = Decibels(values.At(i));
}

// Phases at the listener are referred to the reference driver, the rest are
// the value's own.
void WritePhases(const ComplexColumn<kBlock>& values, const ComplexColumn<kBlock>* reference,
                 int count, double* out) {
    for (int i = 0; i < count; ++i) {
        const Complex z = reference ? ComplexMul(values.At(i), reference->At(i)) : values.At(i);
        out[i] = PhaseDegrees(ComplexPhase(z));
    }
}

// The responses of a block, and its acoustic sums at the angles the request
// needs: the first angle serves the on-axis curves and the first off-axis one.
ORVANE_COLUMN_KERNEL void WorkBlock(const Design& design, const SweepSettings& settings,
                                    const Column<kBlock>& f, BlockValues& b) {
    const CurveRequest request = settings.curves;
    b.responses = ResponseColumnsAt<kBlock>(design, f);
    const int angles = request.offAxis ? kListeningAngles : 1;
    for (int k = 0; k < angles; ++k) {
        b.atAngle[static_cast<std::size_t>(k)] = AcousticSumColumns<kBlock>(
            design, b.responses,
            SamePathsAtEveryPoint<kBlock>(PathsOfAngle(design, settings.listeningAngles[static_cast<std::size_t>(k)])));
    }
    if (!request.onAxis) return;
    const ResponseColumns<kBlock>& r = b.responses;
    b.driverSum = WaysSumColumn<kBlock>(design, r.woofer, r.midrange, r.tweeter);
    b.crossoverSum = WaysSumColumn<kBlock>(design, r.xoLowPass, r.xoBandPass, r.xoHighPass);
}

ORVANE_COLUMN_KERNEL void WriteBlock(const Design& design, CurveRequest request,
                                     const BlockValues& b, std::size_t first, int count,
                                     CurveSweep& sweep) {
    for (const CurveInfo& info : kCurveTable) {
        CurveValues& out = sweep[info.curve];
        if (out.level.empty() && out.phase.empty()) continue;
        const CurveColumn column = ColumnOf(info.curve, b);
        if (HasLevels(info)) WriteLevels(*column.value, count, out.level.data() + first);
        if (!HasPhases(info, request)) continue;
        const ComplexColumn<kBlock>* reference =
            info.atListener ? &PhaseReference<kBlock>(design, *column.acoustic) : nullptr;
        WritePhases(*column.value, reference, count, out.phase.data() + first);
    }
}

}  // namespace

CurveSweep SweepCurves(const Design& design, const SweepSettings& settings) {
    CurveSweep sweep = EmptySweep(design, settings);
    const std::span<const double> frequencies = settings.frequencies;
    // Kept off the stack: a block's values are tens of kilobytes.
    auto block = std::make_unique<BlockValues>();
    for (std::size_t first = 0; first < frequencies.size(); first += kBlock) {
        const int count = static_cast<int>(std::min<std::size_t>(kBlock, frequencies.size() - first));
        Column<kBlock> f;
        // A short last block repeats its last frequency; those points are not kept.
        for (int i = 0; i < kBlock; ++i) f[i] = frequencies[first + static_cast<std::size_t>(std::min(i, count - 1))];
        WorkBlock(design, settings, f, *block);
        WriteBlock(design, settings.curves, *block, first, count, sweep);
    }
    return sweep;
}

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
