#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dsp/biquad.h"
#include "network/design_sections.h"

namespace orvane {
struct Design;
}

namespace orvane::dsp {

// The rates a digital crossover may run at (Hz).
inline constexpr double kLowestRate = 8000.0;
inline constexpr double kHighestRate = 384000.0;

// How far a digital section departs from its analog section: the largest
// level and phase differences, and where, over the frequencies from 10 Hz to
// the lower of 20 kHz and the Nyquist frequency (the Nyquist frequency
// itself left out: there a low-pass's digital zero stands) at which the
// analog section is within 60 dB of its largest level.
struct Departure {
    double levelDb = 0.0;
    double levelAtHz = 0.0;
    double phaseDegrees = 0.0;
    double phaseAtHz = 0.0;
    double upToHz = 0.0;
};

// How much later than the latest arrival a way must play so that every way
// arrives at the listener together: in seconds, and in samples as a whole
// number plus the remainder (0 to 1) a whole-sample delay leaves out.
struct WayDelay {
    double seconds = 0.0;
    long wholeSamples = 0;
    double remainderSamples = 0.0;
};

// One way of the digital crossover: the section's cascade of first- and
// second-order stages (its gain and polarity in the first stage), the analog
// section it stands for, its departure and its delay.
struct DigitalWay {
    network::Driver driver = network::Driver::kWoofer;
    std::string_view name;  // "woofer", "midrange", "tweeter"
    std::string_view sectionName;  // "low-pass", "band-pass", "high-pass"
    std::vector<Biquad> stages;
    network::SectionFunction analog;
    Departure departure;
    WayDelay delay;
};

struct DigitalCrossover {
    double rate = 0.0;
    std::vector<DigitalWay> ways;  // woofer, (midrange,) tweeter
};

// The design's crossover as digital sections at `rate` (Hz), or why not: a
// rate outside 8 to 384 kHz or at or below twice the highest crossover
// frequency, a crossover order outside 1 to 4, a factor with a root outside
// the left half-plane, a stage whose natural frequency lies at or above the
// Nyquist frequency.
std::variant<DigitalCrossover, std::string> DigitalCrossoverOf(const Design& design, double rate);

// One analog section as its cascade of digital stages at `rate`: each
// factor's polynomial split into real first- and second-order factors, each
// by the bilinear transform prewarped at its own natural frequency, the
// section's gain (and polarity) in the first stage. Or why not.
std::variant<std::vector<Biquad>, std::string> DigitalStages(
    const network::SectionFunction& section, double rate);

// The cascade's value at f (Hz).
std::complex<double> CascadeResponse(const std::vector<Biquad>& stages, double f, double rate);

}  // namespace orvane::dsp
