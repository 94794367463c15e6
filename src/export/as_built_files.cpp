#include "export/as_built_files.h"

#include <cctype>
#include <cmath>
#include <complex>
#include <numbers>

#include "asbuilt/as_built_sweep.h"
#include "network/list_as_built.h"

namespace orvane::exporting {

namespace {

using network::Driver;

// The ways and the sum at the listener with their phases.
constexpr CurveRequest kOnAxisWithPhases{true, false, true};

std::string Lower(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

double Degrees(std::complex<double> z) { return std::arg(z) * 180.0 / std::numbers::pi; }

bool Finite(std::span<const double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// A curve of the sweep as built as FRD text, or nothing when a value is not
// finite.
std::optional<std::string> FrdOf(const CurveSweep& sweep, Curve curve, const std::string& what) {
    const CurveValues& v = sweep[curve];
    if (v.level.size() != v.phase.size() || !Finite(v.level) || !Finite(v.phase)) return std::nullopt;
    std::string text = "* Orvane as built: " + what + " at the listener\n";
    text += "* phase referred to the reference driver's travel time\n";
    text += "* " + std::to_string(v.level.size()) + " points\n";
    text += "* frequency (Hz)  magnitude (dB)  phase (degrees)\n";
    for (std::size_t i = 0; i < v.level.size(); ++i) {
        text += ExactNumber(sweep.Frequencies()[i]) + " " + ExactNumber(v.level[i]) + " " +
                ExactNumber(v.phase[i]) + "\n";
    }
    return text;
}

// An impedance as ZMA text, or nothing when a value is not finite.
std::optional<std::string> ZmaOf(std::span<const double> grid,
                                 std::span<const std::complex<double>> z, const std::string& what) {
    std::string text = "* Orvane impedance: " + what + "\n";
    text += "* " + std::to_string(grid.size()) + " points\n";
    text += "* frequency (Hz)  impedance (ohms)  phase (degrees)\n";
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double ohm = std::abs(z[i]);
        const double degrees = Degrees(z[i]);
        if (!std::isfinite(ohm) || !std::isfinite(degrees)) return std::nullopt;
        text += ExactNumber(grid[i]) + " " + ExactNumber(ohm) + " " + ExactNumber(degrees) + "\n";
    }
    return text;
}

Curve ListenerCurveOf(Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return Curve::kListenerWoofer;
        case Driver::kMidrange: return Curve::kListenerMidrange;
        case Driver::kTweeter: return Curve::kListenerTweeter;
    }
    return Curve::kListenerSum;
}

}  // namespace

std::variant<AsBuiltExport, std::string> AsBuiltFiles(const Design& design,
                                                      const network::PartsList& list,
                                                      const network::DesignLoads& loads,
                                                      std::span<const double> grid) {
    if (!network::AllRealisable(list)) {
        return std::string("the design as built needs a network for every section, and ") +
               "a section has none (see parts.txt)";
    }
    const asbuilt::DesignAsBuilt built =
        asbuilt::SweepAsBuilt(design, list, loads, grid, kOnAxisWithPhases, true);
    AsBuiltExport out;
    const std::string notFinite = "a value of the design as built is not finite: ";
    for (const network::SectionParts& s : list.sections) {
        const std::string name = Lower(network::DriverName(s.section.driver));
        const auto text = FrdOf(built.sweep, ListenerCurveOf(s.section.driver), "the " + name);
        if (!text) return notFinite + "as-built-" + name + ".frd";
        out.files.push_back({"as-built-" + name + ".frd", *text});
    }
    const auto sum = FrdOf(built.sweep, Curve::kListenerSum, "the sum");
    if (!sum) return notFinite + "as-built-sum.frd";
    out.files.push_back({"as-built-sum.frd", *sum});

    const auto load = ZmaOf(grid, built.network.input, "the amplifier's load");
    if (!load) return notFinite + "impedance.zma";
    out.files.push_back({"impedance.zma", *load});
    const network::Losses losses = network::LossesOf(design.losses);
    for (const network::SectionParts& s : list.sections) {
        const network::DriverLoad& d = loads[static_cast<std::size_t>(s.section.driver)];
        if (!d.Real()) continue;
        const std::string name = Lower(network::DriverName(s.section.driver));
        const auto z = ZmaOf(grid, network::DriverImpedances(d, losses, grid, true),
                             "the " + name + " with what is across it");
        if (!z) return notFinite + "impedance-" + name + ".zma";
        out.files.push_back({"impedance-" + name + ".zma", *z});
    }
    out.load = network::SummarizeLoad(grid, built.network.input);
    return out;
}

}  // namespace orvane::exporting
