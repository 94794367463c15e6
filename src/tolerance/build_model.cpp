#include "tolerance/build_model.h"

#include <cmath>

#include "model/analysis.h"
#include "network/list_as_built.h"
#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/responses.h"
#include "tolerance/counter_random.h"
#include "tolerance/driver_scaling.h"

namespace orvane::tolerance {

namespace {

constexpr std::array<network::Driver, 3> kDrivers{network::Driver::kWoofer,
                                                  network::Driver::kMidrange,
                                                  network::Driver::kTweeter};

std::size_t Slot(network::Driver d) { return static_cast<std::size_t>(d); }

double PartTolerance(network::Part part, const ToleranceSettings& s) {
    switch (part) {
        case network::Part::kInductor: return s.inductor;
        case network::Part::kCapacitor: return s.capacitor;
        case network::Part::kResistor: return s.resistor;
    }
    return 0.0;
}

// A compensation part's name from the list where it holds one (the
// Zobel's R and C, the notch's R, L and C), else one made of its driver.
std::string AcrossName(const network::SectionParts& s, bool zobel, BranchPart part) {
    const std::vector<network::PartLine>& lines = zobel ? s.zobel : s.notch;
    const std::size_t k = part == BranchPart::kResistance   ? 0
                          : part == BranchPart::kInductance ? 1
                                                            : (zobel ? 1 : 2);
    if (k < lines.size()) return lines[k].name;
    const char* letter = part == BranchPart::kResistance   ? "R"
                         : part == BranchPart::kInductance ? "L"
                                                           : "C";
    return std::string(network::DriverName(s.section.driver)) + (zobel ? " Zobel " : " notch ") +
           letter;
}

void AddPartVariables(BuildModel& m, const network::PartsList& list,
                      const network::DesignLoads& loads) {
    for (std::size_t w = 0; w < m.ways.size(); ++w) {
        const network::SectionParts& s = list.sections[w];
        const network::SectionNetwork& n = m.ways[w].network;
        std::size_t line = 0;
        for (auto group : {PartGroup::kLadder, PartGroup::kPad}) {
            const network::Ladder& ladder = group == PartGroup::kLadder ? n.ladder : n.pad;
            for (std::size_t i = 0; i < ladder.size(); ++i, ++line) {
                Variable v;
                v.name = line < s.parts.size() ? s.parts[line].name : "part";
                v.tolerance = PartTolerance(ladder[i].part, m.settings);
                v.way = w;
                v.group = group;
                v.index = i;
                m.variables.push_back(std::move(v));
            }
        }
        const std::vector<network::SeriesBranch>& across = m.ways[w].across;
        for (std::size_t b = 0; b < across.size(); ++b) {
            const network::SeriesBranch& branch = across[b];
            const std::array<std::pair<BranchPart, double>, 3> parts{
                std::pair{BranchPart::kResistance, branch.resistance},
                std::pair{BranchPart::kInductance, branch.inductance},
                std::pair{BranchPart::kCapacitance, branch.capacitance}};
            for (const auto& [part, value] : parts) {
                if (value <= 0.0) continue;  // a part the branch has not
                Variable v;
                // Across() lists the Zobel before the notch.
                const bool zobel = b == 0 && loads[Slot(s.section.driver)].zobel.has_value();
                v.name = AcrossName(s, zobel, part);
                v.tolerance = part == BranchPart::kResistance ? m.settings.resistor
                              : part == BranchPart::kInductance ? m.settings.inductor
                                                                : m.settings.capacitor;
                v.way = w;
                v.group = PartGroup::kAcross;
                v.index = b;
                v.branchPart = part;
                m.variables.push_back(std::move(v));
            }
        }
    }
}

bool InUse(const Design& design, network::Driver d) {
    return d != network::Driver::kMidrange || design.threeWay;
}

const DriverData& DataOf(const Design& design, network::Driver d) {
    const Drivers& x = design.drivers;
    return d == network::Driver::kWoofer ? x.woofer : d == network::Driver::kMidrange ? x.midrange : x.tweeter;
}

// A driver measured from a file varies in level only: its resonance and Q
// are in the file.
bool Measured(const Design& design, network::Driver d) {
    return !DataOf(design, d).measured.responseFile.empty();
}

void AddDriverVariables(BuildModel& m) {
    const ToleranceSettings& s = m.settings;
    for (network::Driver d : kDrivers) {
        if (!InUse(m.design, d)) continue;
        const std::string name(network::DriverName(d));
        const bool measured = Measured(m.design, d);
        if (!measured) {
            m.variables.push_back({name + " resonance", VariableKind::kResonance, s.resonance, 0,
                                   PartGroup::kLadder, 0, BranchPart::kResistance, d});
            m.variables.push_back({name + " Q", VariableKind::kQ, s.q, 0, PartGroup::kLadder, 0,
                                   BranchPart::kResistance, d});
        }
        m.variables.push_back({name + " level", VariableKind::kLevel, s.levelDb, 0,
                               PartGroup::kLadder, 0, BranchPart::kResistance, d});
    }
}

std::complex<double> Std(Complex z) { return {z.re, z.im}; }

// Each driver's response at every frequency.
std::array<std::vector<std::complex<double>>, 3> ResponsesOf(const Design& design,
                                                           std::span<const double> frequencies) {
    std::array<std::vector<std::complex<double>>, 3> out;
    for (auto& column : out) column.resize(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        Column<1> f;
        f[0] = frequencies[i];
        const DriverColumns<1> r = DriverResponseColumns<1>(design, f);
        out[0][i] = Std(r.woofer.At(0));
        out[1][i] = Std(r.midrange.At(0));
        out[2][i] = Std(r.tweeter.At(0));
    }
    return out;
}

// Each driver's path to the listener on the listening axis: the acoustic
// sum's way of a driver of response 1 through a section of 1 (the sum is
// linear in both).
std::array<std::vector<std::complex<double>>, 3> PathsOf(const Design& design,
                                                       std::span<const double> frequencies) {
    const ListenerPaths paths = PathsAtAngle(design, DefaultAnalysis().offAxisAngles[0]);
    const Complex one{1.0, 0.0};
    const PointResponses unit{one, design.threeWay ? one : Complex{}, one, one, design.threeWay ? one : Complex{}, one};
    std::array<std::vector<std::complex<double>>, 3> out;
    for (auto& column : out) column.resize(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const AcousticPoint p = AcousticSum(design, frequencies[i], paths, unit);
        out[0][i] = Std(p.wooferAcoustic);
        out[1][i] = Std(p.midrangeAcoustic);
        out[2][i] = Std(p.tweeterAcoustic);
    }
    return out;
}

double& PartValue(std::vector<network::BuiltWay>& ways, const Variable& v) {
    network::BuiltWay& way = ways[v.way];
    switch (v.group) {
        case PartGroup::kLadder: return way.network.ladder[v.index].value;
        case PartGroup::kPad: return way.network.pad[v.index].value;
        case PartGroup::kAcross: break;
    }
    network::SeriesBranch& b = way.across[v.index];
    return v.branchPart == BranchPart::kResistance   ? b.resistance
           : v.branchPart == BranchPart::kInductance ? b.inductance
                                                     : b.capacitance;
}

std::span<double> BoxPolynomialOf(Drivers& d, network::Driver driver) {
    if (driver == network::Driver::kWoofer) return d.wooferBoxPoly;
    if (driver == network::Driver::kMidrange) return d.midrangeBoxPoly;
    return d.tweeterBoxPoly;
}

DriverData& DataOf(Drivers& d, network::Driver driver) {
    return driver == network::Driver::kWoofer ? d.woofer : driver == network::Driver::kMidrange ? d.midrange : d.tweeter;
}

// The drivers' responses of a build: the nominal ones unless a resonance or
// a Q is drawn.
std::array<std::vector<std::complex<double>>, 3> BuildResponses(const BuildModel& m,
                                                               std::span<const double> changes) {
    if (!m.driversVary) return m.responses;
    Design design = m.design;
    std::array<DriverChange, 3> driverChanges{};
    for (std::size_t j = 0; j < m.variables.size(); ++j) {
        const Variable& v = m.variables[j];
        if (v.kind == VariableKind::kResonance) driverChanges[Slot(v.driver)].resonance = changes[j];
        if (v.kind == VariableKind::kQ) driverChanges[Slot(v.driver)].q = changes[j];
    }
    for (network::Driver d : kDrivers) {
        ChangeDriver(DataOf(design.drivers, d), BoxPolynomialOf(design.drivers, d),
                     driverChanges[Slot(d)]);
    }
    return ResponsesOf(design, m.frequencies);
}

}  // namespace

BuildModel MakeBuildModel(const Design& design, const network::PartsList& list,
                          const network::DesignLoads& loads, std::span<const double> frequencies,
                          const ToleranceSettings& settings) {
    BuildModel m;
    m.design = design;
    m.settings = settings;
    m.frequencies.assign(frequencies.begin(), frequencies.end());
    m.ways = network::BuiltWaysOf(list, loads, network::NetlistValues::kRounded, true);
    for (const network::SectionParts& s : list.sections) m.wayDrivers.push_back(s.section.driver);
    m.losses = network::LossesOf(design.losses);
    m.loads = network::LoadColumns(list, loads, frequencies);
    m.paths = PathsOf(design, frequencies);
    m.responses = ResponsesOf(design, frequencies);
    AddPartVariables(m, list, loads);
    AddDriverVariables(m);
    for (const Variable& v : m.variables) {
        if ((v.kind == VariableKind::kResonance || v.kind == VariableKind::kQ) && v.tolerance > 0.0) {
            m.driversVary = true;
        }
    }
    return m;
}

std::vector<double> DrawBuild(const BuildModel& m, std::uint64_t build) {
    std::vector<double> changes(m.variables.size());
    const bool normal = m.settings.distribution == ToleranceDistribution::kNormal;
    for (std::size_t j = 0; j < changes.size(); ++j) {
        const double t = m.variables[j].tolerance;
        // Normal: the tolerance is 3 sigma; uniform: anywhere within it.
        changes[j] = normal ? t / 3.0 * NormalDraw(m.settings.seed, build, j)
                            : t * (2.0 * UniformDraw(m.settings.seed, build, j) - 1.0);
    }
    return changes;
}

std::vector<double> BuildLevels(const BuildModel& m, std::span<const double> changes) {
    std::vector<network::BuiltWay> ways = m.ways;
    std::array<double, 3> gains{1.0, 1.0, 1.0};
    for (std::size_t j = 0; j < m.variables.size(); ++j) {
        const Variable& v = m.variables[j];
        if (v.kind == VariableKind::kPart) PartValue(ways, v) *= 1.0 + changes[j];
        if (v.kind == VariableKind::kLevel) gains[Slot(v.driver)] = std::pow(10.0, changes[j] / 20.0);
    }
    const network::AsBuiltResponse built = network::AsBuilt(ways, m.losses, m.frequencies, m.loads);
    const auto responses = BuildResponses(m, changes);
    std::vector<double> levels(m.frequencies.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::complex<double> sum{};
        for (std::size_t k = 0; k < ways.size(); ++k) {
            const std::size_t d = Slot(m.wayDrivers[k]);
            sum += gains[d] * (m.paths[d][i] * responses[d][i]) * built.ways[k][i];
        }
        levels[i] = Decibels(Complex{sum.real(), sum.imag()});
    }
    return levels;
}

}  // namespace orvane::tolerance
