#include "optimize/free_variables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "network/ladder.h"

namespace orvane::optimize {

namespace {

constexpr double kLevelLowestDb = 0.0;
constexpr double kLevelHighestDb = 12.0;
constexpr double kLevelBeyondStartDb = 6.0;
constexpr double kSlideLowest = 0.7;
constexpr double kSlideHighest = 1.4;
// The parts list leaves out a pad below this level change (PadMayBeLeftOut).
constexpr double kNegligiblePadDb = 0.1;
constexpr double kDbPerNeper = 20.0 / std::numbers::ln10;

bool IsLocked(const std::vector<bool>& locked, std::size_t k) {
    return k < locked.size() && locked[k];
}

// The first part of each way in the values.
std::vector<std::size_t> FirstParts(const NetworkTarget& target) {
    std::vector<std::size_t> first;
    std::size_t at = 0;
    for (const WayTarget& way : target.ways) {
        first.push_back(at);
        at += way.elements.size();
    }
    return first;
}

bool HasPad(const WayTarget& way) { return way.elements.size() == way.reactive + 2; }

// The fraction of the voltage a pad (series rs, shunt rp) passes into a
// resistive load: the shunt and the load in parallel over the divider.
double PadAttenuation(double rs, double rp, double load) {
    const double across = std::isinf(rp) ? load : rp * load / (rp + load);
    return across / (rs + across);
}

double LevelDbOf(const WayTarget& way, const PartValues& values, std::size_t first) {
    if (!HasPad(way)) return 0.0;
    const double rs = values[first + way.reactive];
    const double rp = values[first + way.reactive + 1];
    return 20.0 * std::log10(PadAttenuation(rs, rp, way.load));
}

// The pad for an attenuation of `db` (>= 0): none at 0 dB.
network::Ladder PadFor(double load, double db) {
    const double a = std::pow(10.0, -db / 20.0);
    if (!(a < 1.0)) {
        return {{network::Part::kResistor, network::Placement::kSeries, 0.0},
                {network::Part::kResistor, network::Placement::kShunt, INFINITY}};
    }
    return network::LPad(load, a);
}

}  // namespace

Freedom FreedomOf(const NetworkTarget& target, const PartValues& start,
                  const FreedomSettings& settings) {
    Freedom freedom;
    freedom.start = start;
    freedom.locked = settings.locked;
    const double lower = std::log(settings.lowerFactor);
    const double upper = std::log(settings.upperFactor);
    const std::vector<std::size_t> first = FirstParts(target);
    for (std::size_t w = 0; w < target.ways.size(); ++w) {
        const WayTarget& way = target.ways[w];
        const std::size_t f = first[w];
        bool anyReactiveLocked = false;
        for (std::size_t k = 0; k < way.reactive; ++k) {
            if (IsLocked(settings.locked, f + k)) {
                anyReactiveLocked = true;
            } else {
                freedom.variables.push_back({VariableKind::kPart, w, f + k, 0.0, lower, upper, 1.0});
            }
        }
        if (settings.freeCrossovers && anyReactiveLocked) {
            freedom.variables.push_back({VariableKind::kFrequency, w, 0, 0.0, std::log(kSlideLowest),
                                         std::log(kSlideHighest), 1.0});
        }
        const bool padLocked = IsLocked(settings.locked, f + way.reactive) ||
                               IsLocked(settings.locked, f + way.reactive + 1);
        if (settings.freeLevels && HasPad(way) && !padLocked) {
            const double startDb = -LevelDbOf(way, start, f);
            freedom.variables.push_back(
                {VariableKind::kLevel, w, 0, startDb, kLevelLowestDb,
                 std::max(kLevelHighestDb, startDb + kLevelBeyondStartDb), kDbPerNeper});
            continue;
        }
        for (std::size_t k = way.reactive; k < way.elements.size(); ++k) {
            if (!IsLocked(settings.locked, f + k) && PartPresent(start[f + k])) {
                freedom.variables.push_back({VariableKind::kPart, w, f + k, 0.0, lower, upper, 1.0});
            }
        }
    }
    return freedom;
}

std::vector<double> StartPoint(const Freedom& freedom) {
    std::vector<double> x;
    for (const Variable& v : freedom.variables) x.push_back(v.start);
    return x;
}

PartValues ValuesAt(const NetworkTarget& target, const Freedom& freedom,
                    std::span<const double> x) {
    PartValues values = freedom.start;
    const std::vector<std::size_t> first = FirstParts(target);
    // The slides first: a free part moves about its slid value.
    for (std::size_t j = 0; j < freedom.variables.size(); ++j) {
        const Variable& v = freedom.variables[j];
        if (v.kind != VariableKind::kFrequency) continue;
        const double scale = std::exp(-x[j]);
        for (std::size_t k = 0; k < target.ways[v.way].reactive; ++k) values[first[v.way] + k] *= scale;
    }
    for (std::size_t j = 0; j < freedom.variables.size(); ++j) {
        const Variable& v = freedom.variables[j];
        if (v.kind == VariableKind::kPart) {
            values[v.part] *= std::exp(x[j]);
        } else if (v.kind == VariableKind::kLevel) {
            const WayTarget& way = target.ways[v.way];
            const network::Ladder pad = PadFor(way.load, x[j]);
            values[first[v.way] + way.reactive] = pad[0].value;
            values[first[v.way] + way.reactive + 1] = pad[1].value;
        }
    }
    return values;
}

std::vector<bool> KeptParts(const NetworkTarget& target, const Freedom& freedom,
                            const PartValues& values) {
    std::vector<bool> kept(values.size(), true);
    const std::vector<std::size_t> first = FirstParts(target);
    for (const Variable& v : freedom.variables) {
        const WayTarget& way = target.ways[v.way];
        if (v.kind == VariableKind::kPart) kept[v.part] = false;
        if (v.kind == VariableKind::kFrequency) {
            for (std::size_t k = 0; k < way.reactive; ++k) kept[first[v.way] + k] = false;
        }
        if (v.kind == VariableKind::kLevel) {
            for (std::size_t k = way.reactive; k < way.elements.size(); ++k) kept[first[v.way] + k] = false;
        }
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!PartPresent(values[k])) kept[k] = true;
    }
    return kept;
}

PartValues WithNegligiblePadsLeftOut(const NetworkTarget& target, const Freedom& freedom,
                                     const PartValues& values) {
    PartValues out = values;
    const std::vector<std::size_t> first = FirstParts(target);
    for (const Variable& v : freedom.variables) {
        if (v.kind != VariableKind::kLevel) continue;
        const WayTarget& way = target.ways[v.way];
        if (std::fabs(LevelDbOf(way, values, first[v.way])) >= kNegligiblePadDb) continue;
        const network::Ladder none = PadFor(way.load, 0.0);
        out[first[v.way] + way.reactive] = none[0].value;
        out[first[v.way] + way.reactive + 1] = none[1].value;
    }
    return out;
}

std::vector<std::vector<double>> WayValues(const NetworkTarget& target, const PartValues& values) {
    std::vector<std::vector<double>> out;
    std::size_t at = 0;
    for (const WayTarget& way : target.ways) {
        out.emplace_back();
        for (std::size_t k = 0; k < way.elements.size(); ++k, ++at) {
            if (PartPresent(values[at])) out.back().push_back(values[at]);
        }
    }
    return out;
}

std::vector<WayFound> WaysFound(const NetworkTarget& target, const Freedom& freedom,
                                const PartValues& values) {
    std::vector<WayFound> found;
    const std::vector<std::size_t> first = FirstParts(target);
    for (std::size_t w = 0; w < target.ways.size(); ++w) {
        const WayTarget& way = target.ways[w];
        found.push_back({LevelDbOf(way, values, first[w]), false, 1.0});
    }
    for (const Variable& v : freedom.variables) {
        if (v.kind != VariableKind::kFrequency) continue;
        const WayTarget& way = target.ways[v.way];
        double logs = 0.0;
        int count = 0;
        for (std::size_t k = 0; k < way.reactive; ++k) {
            if (!IsLocked(freedom.locked, first[v.way] + k)) continue;
            logs += std::log(way.elements[k].value / values[first[v.way] + k]);
            ++count;
        }
        found[v.way].slid = true;
        found[v.way].frequencyFactor = std::exp(logs / count);  // a frequency has a locked part
    }
    return found;
}

}  // namespace orvane::optimize
