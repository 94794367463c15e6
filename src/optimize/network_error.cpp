#include "optimize/network_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "model/analysis.h"
#include "network/list_as_built.h"
#include "optimize/target_file.h"
#include "sim/sweeps.h"

namespace orvane::optimize {

namespace {

constexpr int kPointsPerOctave = 24;
constexpr double kCountedRangeDb = 20.0;
constexpr double kHenryPerMh = 1e-3;

double Db(double magnitude) { return 20.0 * std::log10(magnitude); }

// Each driver (by Driver) at the listener per volt at its terminals: the
// one evaluation of the curves with every way's voltage 1.
std::array<std::vector<Value>, 3> DriversAtListener(const Design& design,
                                                    std::span<const double> grid) {
    const std::vector<Complex> ones(grid.size(), Complex{1.0, 0.0});
    const BuiltSections built{ones, ones, ones};
    SweepSettings settings{grid, DefaultAnalysis().offAxisAngles, CurveRequest{true, false, true}};
    settings.built = &built;
    const CurveSweep sweep = SweepCurves(design, settings);
    constexpr std::array<Curve, 3> kWays = {Curve::kListenerWoofer, Curve::kListenerMidrange,
                                            Curve::kListenerTweeter};
    std::array<std::vector<Value>, 3> out;
    for (std::size_t d = 0; d < 3; ++d) {
        const CurveValues& c = sweep[kWays[d]];
        if (c.level.empty()) continue;
        out[d].resize(grid.size());
        for (std::size_t i = 0; i < grid.size(); ++i) {
            out[d][i] = std::polar(std::pow(10.0, c.level[i] / 20.0),
                                   c.phase[i] * std::numbers::pi / 180.0);
        }
    }
    return out;
}

double BandWeightAt(const std::vector<BandWeight>& weights, double f) {
    double w = 1.0;
    for (const BandWeight& b : weights) {
        if (f >= b.lowHz && f < b.highHz) w = b.weight;
    }
    return w;
}

// Where a way's target at the listener is within kCountedRangeDb of its
// highest level in the band, the band's weight; elsewhere 0. Points that
// weigh 0 are no part of the band: they do not set the highest level.
std::vector<double> WayWeights(const WayTarget& way, const std::vector<double>& grid,
                               const std::vector<BandWeight>& weights) {
    std::vector<double> level(grid.size());
    double highest = -INFINITY;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        level[i] = Db(std::abs(way.section[i] * way.listener[i]));
        if (BandWeightAt(weights, grid[i]) > 0.0) highest = std::max(highest, level[i]);
    }
    std::vector<double> out(grid.size(), 0.0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (level[i] >= highest - kCountedRangeDb) out[i] = BandWeightAt(weights, grid[i]);
    }
    return out;
}

// a / b by the textbook formula: the library's division also guards
// against infinities and overflow, which these finite impedances never
// reach, at several times the cost of an evaluation.
Value Divide(Value a, Value b) {
    const double d = b.real() * b.real() + b.imag() * b.imag();
    return {(a.real() * b.real() + a.imag() * b.imag()) / d,
            (a.imag() * b.real() - a.real() * b.imag()) / d};
}

Value ElementImpedance(network::Part part, double value, const network::Losses& losses, double w) {
    switch (part) {
        case network::Part::kInductor: return {losses.dcrPerMh * value / kHenryPerMh, w * value};
        case network::Part::kCapacitor: return {losses.esrOhm, -1.0 / (w * value)};
        case network::Part::kResistor: return value;
    }
    return value;
}

// The voltage at the driver per volt from the source, signed by the wiring:
// from the driver (1 V, its current through the load) back to the source,
// a shunt element adding its current and a series one its voltage drop.
Value WayGain(const WayTarget& way, const double* values, const network::Losses& losses, double f,
              std::size_t i) {
    const double w = 2.0 * std::numbers::pi * f;
    Value v = 1.0;
    Value current = way.loadAdmittance[i];
    for (std::size_t k = way.elements.size(); k-- > 0;) {
        const Value z = ElementImpedance(way.elements[k].part, values[k], losses, w);
        if (way.elements[k].placement == network::Placement::kShunt) {
            if (std::isinf(values[k])) continue;  // an open shunt: a pad left out
            current += Divide(v, z);
        } else {
            v += current * z;
        }
    }
    return Divide(way.reversed ? -1.0 : 1.0, v);
}

// The first corner of the section's low-pass (or high-pass) factors, 0
// without one.
double CornerOf(const network::SectionFunction& f, bool highPass) {
    for (const network::PoleFactor& factor : f.factors) {
        if (factor.highPass == highPass) return factor.cornerHz;
    }
    return 0.0;
}

// The crossovers between adjacent ways: where one way's low-pass and the
// next one's high-pass meet (their geometric mean), weighted from half to
// twice that frequency.
std::vector<CrossoverPair> CrossoversOf(const std::vector<WayTarget>& ways,
                                        const std::vector<double>& grid,
                                        const std::vector<BandWeight>& weights) {
    std::vector<CrossoverPair> out;
    for (std::size_t w = 0; w + 1 < ways.size(); ++w) {
        if (!(ways[w].lowPassHz > 0.0) || !(ways[w + 1].highPassHz > 0.0)) continue;
        CrossoverPair pair{w, w + 1, std::sqrt(ways[w].lowPassHz * ways[w + 1].highPassHz), {}};
        pair.weight.assign(grid.size(), 0.0);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] >= pair.hz / 2.0 && grid[i] <= pair.hz * 2.0) {
                pair.weight[i] = BandWeightAt(weights, grid[i]);
            }
        }
        out.push_back(std::move(pair));
    }
    return out;
}

// How much further the lower way's phase is from its target than the
// upper way's, radians in (-pi, pi]: one angle of a ratio, so that no
// unwrapping enters.
double PhaseDifference(const NetworkTarget& target, const CrossoverPair& pair,
                       std::span<const Value> gains, std::size_t i) {
    const Value lower = gains[pair.lower] * target.ways[pair.upper].section[i];
    const Value upper = gains[pair.upper] * target.ways[pair.lower].section[i];
    return std::arg(Divide(lower, upper));
}

// A phase error in radians as the dB of the same departure (header).
constexpr double kDbPerRadian = 20.0 / std::numbers::ln10;

// Each way's gain at point i, into a buffer of kMostWays.
void GainsAt(const NetworkTarget& target, std::span<const double> values, std::size_t i,
             std::span<Value, kMostWays> gains) {
    std::size_t first = 0;
    for (std::size_t w = 0; w < target.ways.size(); ++w) {
        const WayTarget& way = target.ways[w];
        gains[w] = WayGain(way, values.data() + first, target.losses, target.grid[i], i);
        first += way.elements.size();
    }
}

}  // namespace

bool PartPresent(double value) { return value > 0.0 && std::isfinite(value); }

std::vector<double> ErrorGrid(double lowHz, double highHz) {
    std::vector<double> grid;
    for (int k = 0;; ++k) {
        const double f = lowHz * std::exp2(static_cast<double>(k) / kPointsPerOctave);
        if (f >= highHz * (1.0 - 1e-12)) break;
        grid.push_back(f);
    }
    grid.push_back(highHz);
    return grid;
}

NetworkTarget TargetOf(const Design& design, const network::PartsList& list,
                       const network::DesignLoads& loads, const ErrorSettings& settings) {
    NetworkTarget t;
    t.grid = ErrorGrid(settings.lowHz, settings.highHz);
    t.losses = network::LossesOf(design.losses);
    const auto drivers = DriversAtListener(design, t.grid);
    const auto exact = network::BuiltWaysOf(list, loads, network::NetlistValues::kExact, false);
    const auto rounded = network::BuiltWaysOf(list, loads, network::NetlistValues::kRounded, true);
    const auto columns = network::LoadColumns(list, loads, t.grid);
    std::vector<Value> sum(t.grid.size(), 0.0);
    std::vector<int> wayDrivers;
    for (std::size_t w = 0; w < list.sections.size(); ++w) {
        const network::SectionParts& s = list.sections[w];
        WayTarget way;
        way.elements = network::AllElements(exact[w].network);
        way.reactive = exact[w].network.ladder.size();
        way.load = s.exact.load;
        if (settings.freeLevels && exact[w].network.pad.empty()) {
            way.elements.push_back({network::Part::kResistor, network::Placement::kSeries, 0.0});
            way.elements.push_back({network::Part::kResistor, network::Placement::kShunt, INFINITY});
            way.padAdded = true;
        }
        way.lowPassHz = CornerOf(s.section.function, false);
        way.highPassHz = CornerOf(s.section.function, true);
        way.reversed = exact[w].network.reversed;
        way.listener = drivers[static_cast<std::size_t>(s.section.driver)];
        wayDrivers.push_back(static_cast<int>(s.section.driver));
        way.loadAdmittance.resize(t.grid.size());
        way.section.resize(t.grid.size());
        for (std::size_t i = 0; i < t.grid.size(); ++i) {
            way.loadAdmittance[i] =
                1.0 / network::WithAcross(columns[w][i], rounded[w].across, t.losses, t.grid[i]);
            way.section[i] = network::SectionResponse(s.section.function, t.grid[i]);
            sum[i] += way.section[i] * way.listener[i];
        }
        way.weight = WayWeights(way, t.grid, settings.weights);
        t.ways.push_back(std::move(way));
    }
    if (settings.listeningWindow) t.window = WindowResponsesOf(design, wayDrivers, t.grid);
    t.sumDb.resize(t.grid.size());
    t.sumWeight.resize(t.grid.size());
    std::array<Value, kMostWays> sections{};
    for (std::size_t i = 0; i < t.grid.size(); ++i) {
        for (std::size_t w = 0; w < t.ways.size(); ++w) sections[w] = t.ways[w].section[i];
        t.sumDb[i] = t.window.Empty() ? Db(std::abs(sum[i])) : WindowLevelDb(t.window, sections, i);
        t.sumWeight[i] = BandWeightAt(settings.weights, t.grid[i]);
    }
    if (!settings.sumTargetDb.empty()) FollowSumTarget(t, settings.sumTargetDb);
    t.crossovers = CrossoversOf(t.ways, t.grid, settings.weights);
    t.phaseWeight = settings.phaseWeight;
    t.freeLevels = settings.freeLevels;
    return t;
}

PartValues StartValues(const NetworkTarget& target) {
    PartValues values;
    for (const WayTarget& way : target.ways) {
        for (const network::LadderElement& e : way.elements) values.push_back(e.value);
    }
    return values;
}

std::vector<std::vector<Value>> WayVoltages(const NetworkTarget& target,
                                            std::span<const double> values) {
    std::vector<std::vector<Value>> out;
    std::size_t first = 0;
    for (const WayTarget& way : target.ways) {
        std::vector<Value> v(target.grid.size());
        for (std::size_t i = 0; i < target.grid.size(); ++i) {
            v[i] = WayGain(way, values.data() + first, target.losses, target.grid[i], i);
        }
        first += way.elements.size();
        out.push_back(std::move(v));
    }
    return out;
}

double ErrorDb(const NetworkTarget& target, std::span<const double> values) {
    double squares = 0.0;
    double weights = 0.0;
    std::array<Value, kMostWays> gains{};
    for (std::size_t i = 0; i < target.grid.size(); ++i) {
        GainsAt(target, values, i, gains);
        Value sum = 0.0;
        for (std::size_t w = 0; w < target.ways.size(); ++w) {
            const WayTarget& way = target.ways[w];
            const Value v = gains[w];
            sum += v * way.listener[i];
            if (way.weight[i] == 0.0) continue;
            // The driver at the listener is common to the way as built and
            // its target: the level difference is that of the voltages.
            const double d = Db(std::abs(v) / std::abs(way.section[i]));
            squares += way.weight[i] * d * d;
            weights += way.weight[i];
        }
        const double level = target.window.Empty() ? Db(std::abs(sum)) : WindowLevelDb(target.window, gains, i);
        const double d = level - target.sumDb[i];
        squares += target.sumWeight[i] * d * d;
        weights += target.sumWeight[i];
        if (target.phaseWeight == 0.0) continue;
        for (const CrossoverPair& pair : target.crossovers) {
            if (pair.weight[i] == 0.0) continue;
            const double p = kDbPerRadian * PhaseDifference(target, pair, gains, i);
            squares += target.phaseWeight * pair.weight[i] * p * p;
            weights += target.phaseWeight * pair.weight[i];
        }
    }
    const double rms = std::sqrt(squares / weights);
    return std::isfinite(rms) ? rms : INFINITY;
}

double PhaseErrorDeg(const NetworkTarget& target, std::span<const double> values) {
    double squares = 0.0;
    double weights = 0.0;
    std::array<Value, kMostWays> gains{};
    for (std::size_t i = 0; i < target.grid.size(); ++i) {
        GainsAt(target, values, i, gains);
        for (const CrossoverPair& pair : target.crossovers) {
            const double p = PhaseDifference(target, pair, gains, i) * 180.0 / std::numbers::pi;
            squares += pair.weight[i] * p * p;
            weights += pair.weight[i];
        }
    }
    return weights > 0.0 ? std::sqrt(squares / weights) : 0.0;
}

}  // namespace orvane::optimize
