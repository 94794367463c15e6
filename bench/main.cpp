// orvane-bench: Google Benchmark's own start, except that a child run asked
// to record the maths-library calls of one sweep does only that.
#include <benchmark/benchmark.h>

#include "libm_replay.h"

int main(int argc, char** argv) {
    if (const char* work = orvane::bench::RecordingRequested()) {
        return orvane::bench::RecordLibmCallsOf(work);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
