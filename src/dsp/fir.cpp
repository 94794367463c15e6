#include "dsp/fir.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <kissfft/kissfft.hh>

namespace orvane::dsp {

namespace {

using Spectrum = std::vector<std::complex<double>>;

std::size_t GridSize(int length) {
    std::size_t size = 1 << 16;
    while (size < 8 * static_cast<std::size_t>(length)) size *= 2;
    return size;
}

Spectrum Transform(const Spectrum& in, bool inverse) {
    const kissfft<double> fft(in.size(), inverse);
    Spectrum out(in.size());
    fft.transform(in.data(), out.data());
    if (inverse) {
        for (auto& v : out) v /= static_cast<double>(in.size());
    }
    return out;
}

// |H| at the grid's bins, mirrored about the Nyquist bin. The bin at 0 Hz is
// taken a thousandth of a hertz above it, where a high-pass is all but zero
// and the section's formula has no division by zero.
std::vector<double> Magnitudes(const std::function<std::complex<double>(double)>& response,
                               std::size_t size, double rate) {
    std::vector<double> magnitude(size);
    for (std::size_t k = 0; k <= size / 2; ++k) {
        const double f = k == 0 ? 1e-3 : static_cast<double>(k) * rate / static_cast<double>(size);
        magnitude[k] = std::abs(response(f));
    }
    for (std::size_t k = size / 2 + 1; k < size; ++k) magnitude[k] = magnitude[size - k];
    return magnitude;
}

// The minimum-phase spectrum of the magnitude: the real cepstrum of ln|H|
// folded onto positive times. Levels below 200 dB under the peak are taken
// as that floor, so the logarithm stays finite.
Spectrum MinimumPhase(const std::vector<double>& magnitude) {
    const std::size_t n = magnitude.size();
    const double peak = *std::max_element(magnitude.begin(), magnitude.end());
    const double floor = peak * 1e-10;
    Spectrum logMagnitude(n);
    for (std::size_t k = 0; k < n; ++k) logMagnitude[k] = std::log(std::max(magnitude[k], floor));
    Spectrum cepstrum = Transform(logMagnitude, true);
    for (std::size_t t = 1; t < n / 2; ++t) cepstrum[t] *= 2.0;
    for (std::size_t t = n / 2 + 1; t < n; ++t) cepstrum[t] = 0.0;
    Spectrum spectrum = Transform(cepstrum, false);
    for (auto& v : spectrum) v = std::exp(v);
    return spectrum;
}

// A half-cosine fade over the last `width` samples, from 1 down towards 0.
double FadeOut(std::size_t fromEnd, std::size_t width) {
    if (fromEnd >= width) return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(fromEnd) + 0.5) /
                                static_cast<double>(width));
}

}  // namespace

std::variant<std::vector<float>, std::string> FirOf(
    const std::function<std::complex<double>(double)>& response, const FirRequest& request) {
    if (request.length < kShortestFir || request.length > kLongestFir) {
        return "the FIR length " + std::to_string(request.length) + " is outside 64 to 1048576";
    }
    const auto length = static_cast<std::size_t>(request.length);
    const long preDelay = request.preDelay >= 0 ? request.preDelay
                          : request.phase == FirPhase::kLinear ? request.length / 2
                                                               : 0;
    const long start = preDelay + request.extraDelay;
    if (start < 0 || start >= request.length) {
        return "the delay of " + std::to_string(start) + " samples does not fit in " +
               std::to_string(request.length) + " samples";
    }
    const std::size_t size = GridSize(request.length);
    const std::vector<double> magnitude = Magnitudes(response, size, request.rate);
    for (const double m : magnitude) {
        if (!std::isfinite(m)) return std::string("the response is not finite");
    }
    Spectrum spectrum;
    if (request.phase == FirPhase::kMinimum) {
        spectrum = MinimumPhase(magnitude);
    } else {
        spectrum.assign(magnitude.begin(), magnitude.end());
    }
    const Spectrum impulse = Transform(spectrum, true);

    // Minimum phase: the impulse from its start at `start`; linear phase: the
    // zero-phase impulse, which wraps round time 0, centred on `start`.
    const std::size_t fade = std::max<std::size_t>(1, length / 20);
    std::vector<float> taps(length, 0.0f);
    for (std::size_t n = static_cast<std::size_t>(start); n < length; ++n) {
        const long t = static_cast<long>(n) - start;
        double value = 0.0;
        const double weight = FadeOut(length - 1 - n, fade);
        if (request.phase == FirPhase::kMinimum) {
            value = impulse[static_cast<std::size_t>(t)].real();
        } else {
            value = impulse[static_cast<std::size_t>(t) % size].real();
        }
        taps[n] = static_cast<float>(value * weight);
    }
    if (request.phase == FirPhase::kLinear) {
        for (long n = 0; n < start; ++n) {
            const long t = n - start;  // negative: the zero-phase impulse before its centre
            const double value = impulse[static_cast<std::size_t>(t + static_cast<long>(size))].real();
            taps[static_cast<std::size_t>(n)] =
                static_cast<float>(value * FadeOut(static_cast<std::size_t>(n), fade));
        }
    }
    for (const float t : taps) {
        if (!std::isfinite(t)) return std::string("the filter's taps are not finite numbers");
    }
    return taps;
}

}  // namespace orvane::dsp
