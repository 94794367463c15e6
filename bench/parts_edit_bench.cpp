// Cost of one change in F4's list (a value typed or a part locked): every
// section's departure worked out again, the departures as built into the
// real drivers with and without their compensation, and the stored parts
// made of the list, as the parts editor does after each change.
#include <benchmark/benchmark.h>

#include <vector>

#include "export/optimize_run.h"
#include "model/design.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_list.h"

namespace orvane {
namespace {

// The built-in design with electrical data for its three drivers, as the
// as-built benchmarks take it, at 8 ohm and E12.
void BM_PartsEditWorkedOutAgain(benchmark::State& state) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, false};
    design.electrical.midrange = {5.8, 0.35, 0.55, 2.9, false, true};
    design.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, false};
    network::PartsList list = network::MakePartsList(network::DesignSections(design), {8.0, 8.0, 8.0});
    const network::DesignLoads loads = network::LoadsOf(design, {8.0, 8.0, 8.0});
    const network::Losses losses{0.4, 0.02};
    network::AddCompensationParts(list, loads);
    std::vector<double> values;
    for (const network::SectionParts& s : list.sections) {
        for (const network::PartLine& part : s.parts) values.push_back(part.rounded);
    }
    values[0] *= 1.25;  // L1 typed a quarter up
    for (auto _ : state) {
        exporting::ApplyPartValues(list, values);
        network::AddAsBuiltDepartures(list, loads, losses);
        benchmark::DoNotOptimize(exporting::StoredPartsOf(list));
    }
}
BENCHMARK(BM_PartsEditWorkedOutAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
