#include "asbuilt/as_built_sweep.h"

#include "model/analysis.h"
#include "network/list_as_built.h"

namespace orvane::asbuilt {

namespace {

std::vector<Complex> InSweepForm(const std::vector<std::complex<double>>& values) {
    std::vector<Complex> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = {values[i].real(), values[i].imag()};
    return out;
}

}  // namespace

DesignAsBuilt SweepAsBuilt(const Design& design, const network::PartsList& list,
                           const network::DesignLoads& loads, std::span<const double> frequencies,
                           CurveRequest curves, bool compensated) {
    DesignAsBuilt result;
    result.network = network::ListAsBuilt(list, loads, network::LossesOf(design.losses), frequencies,
                                          network::NetlistValues::kRounded, compensated);
    std::array<std::vector<Complex>, 3> ways;
    for (std::size_t k = 0; k < list.sections.size(); ++k) {
        ways[static_cast<std::size_t>(list.sections[k].section.driver)] =
            InSweepForm(result.network.ways[k]);
    }
    const BuiltSections built{ways[0], ways[1], ways[2]};
    SweepSettings settings{frequencies, DefaultAnalysis().offAxisAngles, curves};
    settings.built = &built;
    result.sweep = SweepCurves(design, settings);
    return result;
}

}  // namespace orvane::asbuilt
