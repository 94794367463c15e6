// Measured drivers: three 500-point FRD files read and their minimum phase
// worked out (goal: under 10 ms for the three), and the graphs' frequency
// sweep of a design whose three drivers are measured, beside the classic one
// (BM_FrequencySweep, plot_bench.cpp; goal: no slower).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "design/measured_driver.h"
#include "files/file_writer.h"
#include "measurement/measured_response.h"
#include "measurement/measurement_file.h"
#include "plot_fixture.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A band-pass of second-order skirts at `low` and `high` Hz, 500 points from
// 10 Hz to 40 kHz, as a measurement file writes it.
std::string BandPassFile(double low, double high) {
    std::string text = "* Freq(Hz) SPL(dB) Phase(degrees)\n";
    for (int i = 0; i < 500; ++i) {
        const double f = 10.0 * std::pow(4000.0, i / 499.0);
        const std::complex<double> a(0.0, f / low), b(0.0, f / high);
        const std::complex<double> h = a * a / (a * a + a * 1.414 + 1.0) / (b * b + b * 1.414 + 1.0);
        char row[96];
        std::snprintf(row, sizeof row, "%.6f %.6f %.6f\n", f, 90.0 + 20.0 * std::log10(std::abs(h)),
                      std::arg(h) * 57.29577951308232);
        text += row;
    }
    return text;
}

struct MeasuredFiles {
    fs::path folder = fs::temp_directory_path() / ("orvane-bench-measured-" + std::to_string(::getpid()));
    std::vector<fs::path> paths;
    MeasuredFiles() {
        fs::create_directories(folder);
        const double bands[3][2] = {{30.0, 800.0}, {300.0, 6000.0}, {2500.0, 30000.0}};
        for (int k = 0; k < 3; ++k) {
            paths.push_back(folder / ("driver" + std::to_string(k) + ".frd"));
            (void)files::WriteFile(paths.back(), BandPassFile(bands[k][0], bands[k][1]), files::kOutputFile);
        }
    }
    ~MeasuredFiles() { fs::remove_all(folder); }
};

const MeasuredFiles& Files() {
    static const MeasuredFiles files;
    return files;
}

void BM_ReadThreeMeasurementsWithMinimumPhase(benchmark::State& state) {
    for (auto _ : state) {
        for (const fs::path& path : Files().paths) {
            const measurement::MeasurementRead read = measurement::ReadFrdFile(path);
            const measurement::LogCurve curve = measurement::ResponseCurve(*read.points, true);
            benchmark::DoNotOptimize(curve.phase.data());
        }
    }
}
BENCHMARK(BM_ReadThreeMeasurementsWithMinimumPhase)->Unit(benchmark::kMillisecond);

// The fixture's design with its three drivers measured (minimum phase).
bool MeasureDrivers(PlotFixture& f) {
    DriverMeasurement* drivers[] = {&f.design.drivers.woofer.measured,
                                    &f.design.drivers.midrange.measured,
                                    &f.design.drivers.tweeter.measured};
    for (int k = 0; k < 3; ++k) {
        drivers[k]->phase = MeasuredPhase::kMinimum;
        if (!LoadResponseFile(*drivers[k], Files().paths[static_cast<std::size_t>(k)]).error.empty()) {
            return false;
        }
    }
    return true;
}

void BM_FrequencySweepMeasured(benchmark::State& state) {
    PlotFixture f;
    if (!MeasureDrivers(f)) return state.SkipWithError("a measurement was not read");
    for (auto _ : state) {
        OneFrequencySweep(f);
        benchmark::DoNotOptimize(f.curves.Rows(Curve::kListenerSum)[32]);
    }
}
BENCHMARK(BM_FrequencySweepMeasured);

// One Drivers graph, its sweep and its drawing, classic and measured.
void BM_DriversGraph(benchmark::State& state) {
    PlotFixture f;
    if (state.range(0) == 1 && !MeasureDrivers(f)) return state.SkipWithError("a measurement was not read");
    Graphics g;
    for (auto _ : state) {
        OneFrequencySweep(f);
        f.DrawDrivers(g);
        benchmark::DoNotOptimize(g.Pixels().Pixels().data());
    }
}
BENCHMARK(BM_DriversGraph)->ArgName("measured")->Arg(0)->Arg(1);

}  // namespace
}  // namespace orvane
