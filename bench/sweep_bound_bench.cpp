// The bound of each sweep: the maths-library calls it makes, on the same
// arguments, and nothing else, timed in the same run as the sweeps
// themselves (BM_FrequencySweep and the others, plot_bench.cpp), so that
// their ratio is read from one run:
//   orvane-bench --benchmark_filter='Sweep|Bound' --benchmark_repetitions=15
//       --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "libm_replay.h"

namespace orvane::bench {
namespace {

// Recorded once per sweep and run (a child process each).
const LibmArguments& CallsOf(const std::string& work, std::string& error) {
    static std::map<std::string, LibmArguments> recorded;
    auto it = recorded.find(work);
    if (it == recorded.end()) it = recorded.emplace(work, RecordedCalls(work, error)).first;
    return it->second;
}

void Bound(benchmark::State& state, const char* work) {
    std::string error;
    const LibmArguments& calls = CallsOf(work, error);
    if (calls.calls == 0) {
        state.SkipWithError(error.empty() ? "no calls recorded" : error.c_str());
        return;
    }
    for (auto _ : state) ReplayLibmCalls(calls);
    state.counters["calls"] = static_cast<double>(calls.calls);
    state.SetLabel(calls.Summary());
}

void BM_FrequencySweepBound(benchmark::State& state) { Bound(state, "FrequencySweep"); }
BENCHMARK(BM_FrequencySweepBound);

void BM_OffAxisSweepBound(benchmark::State& state) { Bound(state, "OffAxisSweep"); }
BENCHMARK(BM_OffAxisSweepBound);

void BM_PatternSweepBound(benchmark::State& state) { Bound(state, "PatternSweep"); }
BENCHMARK(BM_PatternSweepBound);

}  // namespace
}  // namespace orvane::bench
