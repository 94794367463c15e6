#include "network/nodal_analysis.h"

#include <cmath>
#include <numbers>

namespace orvane::network {

namespace {

using Value = std::complex<double>;

Value Admittance(const Branch& b, double w) {
    switch (b.part) {
        case Part::kResistor: return 1.0 / b.value;
        case Part::kCapacitor: return Value(0.0, w * b.value);
        case Part::kInductor: return 1.0 / Value(0.0, w * b.value);
    }
    return 0.0;
}

// Solves a x = rhs in place (a is n x n, row-major).
void Solve(std::vector<Value>& a, std::vector<Value>& rhs, int n) {
    auto at = [&](int r, int c) -> Value& { return a[static_cast<std::size_t>(r * n + c)]; };
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r) {
            if (std::abs(at(r, col)) > std::abs(at(pivot, col))) pivot = r;
        }
        if (pivot != col) {
            for (int c = 0; c < n; ++c) std::swap(at(col, c), at(pivot, c));
            std::swap(rhs[static_cast<std::size_t>(col)], rhs[static_cast<std::size_t>(pivot)]);
        }
        for (int r = col + 1; r < n; ++r) {
            const Value factor = at(r, col) / at(col, col);
            if (factor == 0.0) continue;
            for (int c = col; c < n; ++c) at(r, c) -= factor * at(col, c);
            rhs[static_cast<std::size_t>(r)] -= factor * rhs[static_cast<std::size_t>(col)];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        Value sum = rhs[static_cast<std::size_t>(r)];
        for (int c = r + 1; c < n; ++c) sum -= at(r, c) * rhs[static_cast<std::size_t>(c)];
        rhs[static_cast<std::size_t>(r)] = sum / at(r, r);
    }
}

}  // namespace

std::vector<Value> NodeVoltages(const Circuit& circuit, double f) {
    const int nodes = static_cast<int>(circuit.nodeNames.size());
    // Unknowns are nodes 2.. ; node 0 is 0 V and node 1 is 1 V.
    const int n = nodes - 2;
    std::vector<Value> voltages(static_cast<std::size_t>(nodes), 0.0);
    voltages[kSourceNode] = 1.0;
    if (n <= 0) return voltages;
    std::vector<Value> y(static_cast<std::size_t>(n * n), 0.0);
    std::vector<Value> rhs(static_cast<std::size_t>(n), 0.0);
    const double w = 2.0 * std::numbers::pi * f;
    auto stamp = [&](int row, int col, Value v) {
        if (row >= 2 && col >= 2) y[static_cast<std::size_t>((row - 2) * n + (col - 2))] += v;
        // A known voltage in the column moves to the right-hand side.
        if (row >= 2 && col == kSourceNode) rhs[static_cast<std::size_t>(row - 2)] -= v;
    };
    for (const Branch& b : circuit.branches) {
        const Value g = Admittance(b, w);
        stamp(b.from, b.from, g);
        stamp(b.to, b.to, g);
        stamp(b.from, b.to, -g);
        stamp(b.to, b.from, -g);
    }
    Solve(y, rhs, n);
    for (int i = 0; i < n; ++i) voltages[static_cast<std::size_t>(i + 2)] = rhs[static_cast<std::size_t>(i)];
    return voltages;
}

std::complex<double> NetworkResponse(const SectionNetwork& network, double f) {
    Circuit circuit;
    const int out = AddSection(circuit, network, "out");
    const Value v = NodeVoltages(circuit, f)[static_cast<std::size_t>(out)];
    return network.reversed ? -v : v;
}

}  // namespace orvane::network
