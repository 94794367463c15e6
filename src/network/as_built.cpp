#include "network/as_built.h"

#include <numbers>

#include "network/circuit.h"
#include "network/nodal_analysis.h"

namespace orvane::network {

namespace {

using Value = std::complex<double>;

constexpr double kHenryPerMh = 1e-3;

// A way's circuit: its ladder with the losses, and one external load at the
// driver's node (the driver in parallel with what is across it, worked out
// at each frequency).
struct WayCircuit {
    Circuit circuit;
    int driverNode = 0;
};

WayCircuit CircuitOf(const BuiltWay& way, const Losses& losses) {
    WayCircuit c;
    c.driverNode = AddLadder(c.circuit, way.network, "out", losses.dcrPerMh / kHenryPerMh,
                             losses.esrOhm);
    Branch load;
    load.from = c.driverNode;
    load.to = kGround;
    load.load = 0;
    c.circuit.branches.push_back(load);
    return c;
}

}  // namespace

Value SeriesBranchImpedance(const SeriesBranch& b, const Losses& losses, double f) {
    const Value jw(0.0, 2.0 * std::numbers::pi * f);
    Value z = b.resistance;
    if (b.inductance > 0.0) z += jw * b.inductance + losses.dcrPerMh * b.inductance / kHenryPerMh;
    if (b.capacitance > 0.0) z += 1.0 / (jw * b.capacitance) + losses.esrOhm;
    return z;
}

Value WithAcross(Value driver, std::span<const SeriesBranch> across, const Losses& losses, double f) {
    if (across.empty()) return driver;
    Value admittance = 1.0 / driver;
    for (const SeriesBranch& b : across) admittance += 1.0 / SeriesBranchImpedance(b, losses, f);
    return 1.0 / admittance;
}

AsBuiltResponse AsBuilt(std::span<const BuiltWay> ways, const Losses& losses,
                        std::span<const double> frequencies,
                        std::span<const std::vector<Value>> loads) {
    const std::size_t n = frequencies.size();
    AsBuiltResponse out;
    out.ways.assign(ways.size(), std::vector<Value>(n));
    out.sum.assign(n, Value(0.0));
    std::vector<Value> current(n, Value(0.0));
    for (std::size_t w = 0; w < ways.size(); ++w) {
        const WayCircuit c = CircuitOf(ways[w], losses);
        NodalSolver solver(c.circuit);
        const double sign = ways[w].network.reversed ? -1.0 : 1.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double f = frequencies[i];
            const Value load = WithAcross(loads[w][i], ways[w].across, losses, f);
            const std::span<const Value> v = solver.Solve(f, {&load, 1});
            out.ways[w][i] = sign * v[static_cast<std::size_t>(c.driverNode)];
            out.sum[i] += out.ways[w][i];
            current[i] += solver.SourceCurrent(f, {&load, 1});
        }
    }
    out.input.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.input[i] = 1.0 / current[i];
    return out;
}

}  // namespace orvane::network
