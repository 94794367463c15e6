#pragma once

// The maths-library calls a piece of work makes, as the recorder
// (recorder/libm_recorder.cpp, preloaded into a child run of orvane-bench)
// notes them: which function and its arguments, in order.
#include <cstdint>

namespace orvane::bench {

enum class LibmFunction : std::uint8_t {
    Sin, Cos, Tan, Atan, Atan2, Sincos, Log10, Log, Exp, Pow, Sqrt, Hypot, Lround, Floor,
    Count
};

inline constexpr const char* kLibmFunctionNames[] = {
    "sin", "cos", "tan", "atan", "atan2", "sincos", "log10",
    "log", "exp", "pow", "sqrt", "hypot", "lround", "floor",
};

struct LibmCall {
    LibmFunction function;
    double a;
    double b;  // the second argument of atan2, pow and hypot
};

}  // namespace orvane::bench
