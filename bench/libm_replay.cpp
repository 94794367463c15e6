#include "libm_replay.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plot_fixture.h"

namespace orvane::bench {

namespace {

constexpr const char* kRecordVariable = "ORVANE_LIBM_RECORD";

std::string SelfPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

bool DoWork(const std::string& work, PlotFixture& f, PatternPoints& points) {
    if (work == "FrequencySweep") OneFrequencySweep(f);
    else if (work == "OffAxisSweep") OneOffAxisSweep(f);
    else if (work == "PatternSweep") OnePatternSweep(f, points);
    else return false;
    return true;
}

// The function pointers are laundered so that every replayed call is a real
// call into the library, as the sweep's are (sqrt, say, is not inlined).
template <class F>
F Laundered(F f) {
    benchmark::DoNotOptimize(f);
    return f;
}

}  // namespace

const char* RecordingRequested() { return std::getenv(kRecordVariable); }

int RecordLibmCallsOf(const std::string& work) {
    using Start = void (*)();
    using Stop = const LibmCall* (*)(std::size_t*);
    const auto start = reinterpret_cast<Start>(dlsym(RTLD_DEFAULT, "orvane_libm_record_start"));
    const auto stop = reinterpret_cast<Stop>(dlsym(RTLD_DEFAULT, "orvane_libm_record_stop"));
    if (!start || !stop) {
        std::fprintf(stderr, "the libm recorder is not preloaded\n");
        return 2;
    }
    PlotFixture f;
    PatternPoints points{};
    if (!DoWork(work, f, points)) return 3;
    start();
    DoWork(work, f, points);
    std::size_t count = 0;
    const LibmCall* calls = stop(&count);
    const bool written = std::fwrite(&count, sizeof count, 1, stdout) == 1 &&
                         std::fwrite(calls, sizeof *calls, count, stdout) == count;
    return written && std::fflush(stdout) == 0 ? 0 : 4;
}

std::string LibmArguments::Summary() const {
    std::string s;
    for (int f = 0; f < static_cast<int>(LibmFunction::Count); ++f) {
        if (a[f].empty()) continue;
        if (!s.empty()) s += ", ";
        s += kLibmFunctionNames[f];
        s += ' ';
        s += std::to_string(a[f].size());
    }
    return s;
}

LibmArguments RecordedCalls(const std::string& work, std::string& error) {
    LibmArguments args;
    const std::string command = std::string("LD_PRELOAD='") + ORVANE_LIBM_RECORDER + "' " +
                                kRecordVariable + "=" + work + " '" + SelfPath() + "'";
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) {
        error = "cannot start " + command;
        return args;
    }
    std::size_t count = 0;
    std::vector<LibmCall> calls;
    if (std::fread(&count, sizeof count, 1, child) == 1) {
        calls.resize(count);
        calls.resize(std::fread(calls.data(), sizeof(LibmCall), count, child));
    }
    const int status = pclose(child);
    if (status != 0 || calls.size() != count || count == 0) {
        error = "recording the calls of " + work + " failed";
        return args;
    }
    for (const LibmCall& c : calls) {
        const auto f = static_cast<int>(c.function);
        args.a[f].push_back(c.a);
        args.b[f].push_back(c.b);
    }
    args.calls = count;
    return args;
}

void ReplayLibmCalls(const LibmArguments& args) {
    using Unary = double (*)(double);
    using Binary = double (*)(double, double);
    static const std::array<Unary, static_cast<int>(LibmFunction::Count)> unary = [] {
        std::array<Unary, static_cast<int>(LibmFunction::Count)> u{};
        u[static_cast<int>(LibmFunction::Sin)] = Laundered<Unary>(::sin);
        u[static_cast<int>(LibmFunction::Cos)] = Laundered<Unary>(::cos);
        u[static_cast<int>(LibmFunction::Tan)] = Laundered<Unary>(::tan);
        u[static_cast<int>(LibmFunction::Atan)] = Laundered<Unary>(::atan);
        u[static_cast<int>(LibmFunction::Log10)] = Laundered<Unary>(::log10);
        u[static_cast<int>(LibmFunction::Log)] = Laundered<Unary>(::log);
        u[static_cast<int>(LibmFunction::Exp)] = Laundered<Unary>(::exp);
        u[static_cast<int>(LibmFunction::Sqrt)] = Laundered<Unary>(::sqrt);
        u[static_cast<int>(LibmFunction::Floor)] = Laundered<Unary>(::floor);
        return u;
    }();
    static const std::array<Binary, static_cast<int>(LibmFunction::Count)> binary = [] {
        std::array<Binary, static_cast<int>(LibmFunction::Count)> b{};
        b[static_cast<int>(LibmFunction::Atan2)] = Laundered<Binary>(::atan2);
        b[static_cast<int>(LibmFunction::Pow)] = Laundered<Binary>(::pow);
        b[static_cast<int>(LibmFunction::Hypot)] = Laundered<Binary>(::hypot);
        return b;
    }();
    static const auto sincosOf = Laundered<void (*)(double, double*, double*)>(::sincos);
    static const auto lroundOf = Laundered<long (*)(double)>(::lround);

    for (int f = 0; f < static_cast<int>(LibmFunction::Count); ++f) {
        const std::vector<double>& a = args.a[f];
        const std::vector<double>& b = args.b[f];
        if (unary[f]) {
            for (double x : a) benchmark::DoNotOptimize(unary[f](x));
        } else if (binary[f]) {
            for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(binary[f](a[i], b[i]));
        } else if (f == static_cast<int>(LibmFunction::Sincos)) {
            for (double x : a) {
                double s, c;
                sincosOf(x, &s, &c);
                benchmark::DoNotOptimize(s);
                benchmark::DoNotOptimize(c);
            }
        } else if (f == static_cast<int>(LibmFunction::Lround)) {
            for (double x : a) benchmark::DoNotOptimize(lroundOf(x));
        }
    }
}

}  // namespace orvane::bench
