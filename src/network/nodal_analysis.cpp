#include "network/nodal_analysis.h"

#include <cmath>
#include <numbers>

namespace orvane::network {

namespace {

using Value = std::complex<double>;

// The part alone, as an impedance (for a part with a series loss).
Value PartImpedance(const Branch& b, double w) {
    switch (b.part) {
        case Part::kResistor: return b.value;
        case Part::kCapacitor: return 1.0 / Value(0.0, w * b.value);
        case Part::kInductor: return Value(0.0, w * b.value);
    }
    return 0.0;
}

// Solves a x = rhs in place (a is n x n, row-major).
void Eliminate(std::vector<Value>& a, std::vector<Value>& rhs, int n) {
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

double AngularFrequency(double f) { return 2.0 * std::numbers::pi * f; }

}  // namespace

Value BranchAdmittance(const Branch& b, double w, std::span<const Value> loads) {
    if (b.load >= 0) return 1.0 / loads[static_cast<std::size_t>(b.load)];
    // Without a loss the admittance is formed directly, as it always was.
    if (b.loss != 0.0 && b.part != Part::kResistor) return 1.0 / (b.loss + PartImpedance(b, w));
    switch (b.part) {
        case Part::kResistor: return 1.0 / b.value;
        case Part::kCapacitor: return Value(0.0, w * b.value);
        case Part::kInductor: return 1.0 / Value(0.0, w * b.value);
    }
    return 0.0;
}

NodalSolver::NodalSolver(const Circuit& circuit)
    : circuit_(circuit), unknowns_(std::max(0, static_cast<int>(circuit.nodeNames.size()) - 2)) {
    matrix_.resize(static_cast<std::size_t>(unknowns_ * unknowns_));
    rhs_.resize(static_cast<std::size_t>(unknowns_));
    voltages_.resize(circuit.nodeNames.size());
}

std::span<const Value> NodalSolver::Solve(double f, std::span<const Value> loads) {
    // Unknowns are nodes 2.. ; node 0 is 0 V and node 1 is 1 V.
    const int n = unknowns_;
    std::fill(voltages_.begin(), voltages_.end(), Value(0.0));
    voltages_[kSourceNode] = 1.0;
    if (n <= 0) return voltages_;
    std::fill(matrix_.begin(), matrix_.end(), Value(0.0));
    std::fill(rhs_.begin(), rhs_.end(), Value(0.0));
    const double w = AngularFrequency(f);
    auto stamp = [&](int row, int col, Value v) {
        if (row >= 2 && col >= 2) matrix_[static_cast<std::size_t>((row - 2) * n + (col - 2))] += v;
        // A known voltage in the column moves to the right-hand side.
        if (row >= 2 && col == kSourceNode) rhs_[static_cast<std::size_t>(row - 2)] -= v;
    };
    for (const Branch& b : circuit_.branches) {
        const Value g = BranchAdmittance(b, w, loads);
        stamp(b.from, b.from, g);
        stamp(b.to, b.to, g);
        stamp(b.from, b.to, -g);
        stamp(b.to, b.from, -g);
    }
    Eliminate(matrix_, rhs_, n);
    for (int i = 0; i < n; ++i) voltages_[static_cast<std::size_t>(i + 2)] = rhs_[static_cast<std::size_t>(i)];
    return voltages_;
}

Value NodalSolver::SourceCurrent(double f, std::span<const Value> loads) const {
    const double w = AngularFrequency(f);
    Value current = 0.0;
    for (const Branch& b : circuit_.branches) {
        if (b.from != kSourceNode && b.to != kSourceNode) continue;
        const int other = b.from == kSourceNode ? b.to : b.from;
        current += (1.0 - voltages_[static_cast<std::size_t>(other)]) * BranchAdmittance(b, w, loads);
    }
    return current;
}

std::vector<Value> NodeVoltages(const Circuit& circuit, double f, std::span<const Value> loads) {
    NodalSolver solver(circuit);
    const auto v = solver.Solve(f, loads);
    return {v.begin(), v.end()};
}

std::complex<double> NetworkResponse(const SectionNetwork& network, double f) {
    Circuit circuit;
    const int out = AddSection(circuit, network, "out");
    const Value v = NodeVoltages(circuit, f)[static_cast<std::size_t>(out)];
    return network.reversed ? -v : v;
}

}  // namespace orvane::network
