#pragma once

// The bound of a sweep: the maths-library calls it makes, on the same
// arguments, with nothing else. They are recorded once in a child run of
// orvane-bench with the recorder preloaded (the benchmark's own process runs
// the real library untouched) and replayed by the bound benchmarks.
#include <array>
#include <string>
#include <vector>

#include "libm_calls.h"

namespace orvane::bench {

// In a child run: the work to record, else nullptr.
const char* RecordingRequested();

// In a child run: does the work once to warm up, then once recorded, and
// writes the calls to standard output. Returns the process status.
int RecordLibmCallsOf(const std::string& work);

// The arguments of each function's calls, in their order.
struct LibmArguments {
    std::array<std::vector<double>, static_cast<int>(LibmFunction::Count)> a, b;
    std::size_t calls = 0;
    std::string Summary() const;  // e.g. "log10 585, sincos 130"
};

// Runs the child and reads what it recorded; empty with `error` set when the
// recording could not be made.
LibmArguments RecordedCalls(const std::string& work, std::string& error);

// Every recorded call once, function by function.
void ReplayLibmCalls(const LibmArguments& args);

}  // namespace orvane::bench
