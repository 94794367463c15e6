#pragma once

#include <complex>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "model/design.h"

namespace orvane::dsp {

using FirPhase = orvane::FirPhase;

// What an FIR filter is made of: its length in samples at `rate` (Hz), its
// phase, and how many whole samples its response starts late: `preDelay`
// (for a linear-phase filter the place of its centre, half the length unless
// given) plus `extraDelay` (a way's delay at the listener).
struct FirRequest {
    double rate = 48000.0;
    int length = 8192;
    FirPhase phase = FirPhase::kMinimum;
    long preDelay = -1;  // -1: 0 for minimum phase, length / 2 for linear phase
    long extraDelay = 0;
};

// The shortest and longest filters made.
inline constexpr int kShortestFir = 64;
inline constexpr int kLongestFir = 1 << 20;

// The impulse response whose spectrum is `response`'s magnitude (Hz in) with
// the phase asked for: minimum phase from the magnitude by the real cepstrum,
// or zero phase centred on the pre-delay. Worked on a grid eight times the
// length (at least 2^16 points), so that the filter's spectrum follows the
// magnitude between its own bins; the tail of a minimum-phase filter, and
// both ends of a linear-phase one, fade out over the last 5 % of the length
// so that the cut leaves no step. Gives why not when the delays do not fit
// in the length, the length is outside 64 to 2^20, or the magnitude is not
// finite.
std::variant<std::vector<float>, std::string> FirOf(
    const std::function<std::complex<double>(double)>& response, const FirRequest& request);

}  // namespace orvane::dsp
