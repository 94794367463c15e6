// Preloaded into a child run of orvane-bench: stands in for the maths
// library's functions, notes each call while recording is on, and passes it
// to the real function. The child starts and stops recording around one
// sweep through the two functions at the end (found with dlsym, so the
// benchmark itself runs without this library).
//
// No maths header is included: these definitions are the only declarations
// of the functions here.
#include <dlfcn.h>

#include <cstddef>
#include <vector>

#include "../libm_calls.h"

using orvane::bench::LibmCall;
using orvane::bench::LibmFunction;

namespace {

bool recording = false;
std::vector<LibmCall>& Calls() {
    static std::vector<LibmCall> calls;
    return calls;
}

void Note(LibmFunction f, double a, double b = 0.0) {
    if (!recording) return;
    recording = false;  // the vector's own work must not be noted
    Calls().push_back(LibmCall{f, a, b});
    recording = true;
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using Unary = double (*)(double);
using Binary = double (*)(double, double);

}  // namespace

#define ORVANE_UNARY(name, id)                                   \
    extern "C" double name(double x) {                           \
        static const Unary real = Real<Unary>(#name);            \
        Note(LibmFunction::id, x);                               \
        return real(x);                                          \
    }
#define ORVANE_BINARY(name, id)                                  \
    extern "C" double name(double x, double y) {                 \
        static const Binary real = Real<Binary>(#name);          \
        Note(LibmFunction::id, x, y);                            \
        return real(x, y);                                       \
    }

ORVANE_UNARY(sin, Sin)
ORVANE_UNARY(cos, Cos)
ORVANE_UNARY(tan, Tan)
ORVANE_UNARY(atan, Atan)
ORVANE_UNARY(log10, Log10)
ORVANE_UNARY(log, Log)
ORVANE_UNARY(exp, Exp)
ORVANE_UNARY(sqrt, Sqrt)
ORVANE_UNARY(floor, Floor)
ORVANE_BINARY(atan2, Atan2)
ORVANE_BINARY(pow, Pow)
ORVANE_BINARY(hypot, Hypot)

extern "C" void sincos(double x, double* s, double* c) {
    using Sincos = void (*)(double, double*, double*);
    static const Sincos real = Real<Sincos>("sincos");
    Note(LibmFunction::Sincos, x);
    real(x, s, c);
}

extern "C" long lround(double x) {
    using Lround = long (*)(double);
    static const Lround real = Real<Lround>("lround");
    Note(LibmFunction::Lround, x);
    return real(x);
}

extern "C" void orvane_libm_record_start() {
    Calls().clear();
    recording = true;
}

extern "C" const LibmCall* orvane_libm_record_stop(std::size_t* count) {
    recording = false;
    *count = Calls().size();
    return Calls().data();
}
