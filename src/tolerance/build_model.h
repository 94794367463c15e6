#pragma once

// One build of a design: its parts and drivers drawn within their
// tolerances and the as-built sum at the listener worked out. What does not
// change from build to build is worked once (BuildModel): the networks'
// nominal values, the drivers' impedances, each driver's path to the
// listener and, when its resonance and Q do not vary, its response.

#include <array>
#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/design.h"
#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/parts_list.h"
#include "tolerance/tolerance_settings.h"

namespace orvane::tolerance {

// One value a build draws: a part of a way's network, or a driver's
// resonance, Q or level.
enum class VariableKind { kPart, kResonance, kQ, kLevel };
// Where a part sits in its way: the ladder, the pad, or a branch across
// the driver (its R, L or C).
enum class PartGroup { kLadder, kPad, kAcross };
enum class BranchPart { kResistance, kInductance, kCapacitance };

struct Variable {
    std::string name;       // "L1", "C3", "woofer resonance"
    VariableKind kind = VariableKind::kPart;
    double tolerance = 0.0;  // a fraction; the level's in dB
    std::size_t way = 0;     // parts: the way in the parts list's order
    PartGroup group = PartGroup::kLadder;
    std::size_t index = 0;   // in the ladder, the pad or the branches across
    BranchPart branchPart = BranchPart::kResistance;
    network::Driver driver = network::Driver::kWoofer;  // driver values
};

struct BuildModel {
    Design design;
    ToleranceSettings settings;
    std::vector<double> frequencies;
    std::vector<network::BuiltWay> ways;  // the rounded parts, the compensation across
    std::vector<network::Driver> wayDrivers;
    network::Losses losses;
    std::vector<std::vector<std::complex<double>>> loads;
    // By driver: its path to the listener (the value a response of 1 through
    // a section of 1 reaches it with) and its response, at every frequency.
    std::array<std::vector<std::complex<double>>, 3> paths;
    std::array<std::vector<std::complex<double>>, 3> responses;
    // Whether a driver's resonance or Q varies, so its response is worked
    // afresh in each build.
    bool driversVary = false;
    std::vector<Variable> variables;
};

// `list` must be AllRealisable; its compensation parts are named from it
// when it holds them (AddCompensationParts).
BuildModel MakeBuildModel(const Design& design, const network::PartsList& list,
                          const network::DesignLoads& loads, std::span<const double> frequencies,
                          const ToleranceSettings& settings);

// The relative change (the level's in dB) of every variable in build
// `build`: from its own stream of the seed, so the same build always draws
// the same values.
std::vector<double> DrawBuild(const BuildModel& model, std::uint64_t build);

// The as-built sum at the listener in dB at every frequency, with each
// variable changed by `changes` (all 0: the nominal build).
std::vector<double> BuildLevels(const BuildModel& model, std::span<const double> changes);

}  // namespace orvane::tolerance
