#include "dsp/digital_crossover.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "dsp/real_factors.h"
#include "model/design.h"
#include "sim/acoustic_sum.h"
#include "sim/radiation.h"

namespace orvane::dsp {

namespace {

std::string_view WayName(network::Driver driver) {
    switch (driver) {
        case network::Driver::kWoofer: return "woofer";
        case network::Driver::kMidrange: return "midrange";
        case network::Driver::kTweeter: return "tweeter";
    }
    return "";
}

std::string Hz(double f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g Hz", f);
    return text;
}

// One real factor of a pole factor as a digital stage, with the gain that
// makes the monic factor's value the stage's: a low-pass factor is taken at
// x = s / wc, so x^2 + c1 x + c0 = c0 (u^2 + u / q + 1) with u = s / w0,
// w0 = wc sqrt(c0), q = sqrt(c0) / c1; a high-pass factor at x = wc / s,
// where the same factor is c0 (u^2 + u / q + 1) / u^2 with w0 = wc / sqrt(c0).
// First order: x + c0 = c0 (u + 1) with w0 = wc c0 (low-pass) or wc / c0.
struct Stage {
    Biquad biquad;
    double f0 = 0.0;
};

Stage StageOf(const RealFactor& factor, const network::PoleFactor& pole, double rate) {
    const double fc = pole.cornerHz;
    if (factor.order == 1) {
        const double f0 = pole.highPass ? fc / factor.c0 : fc * factor.c0;
        const Biquad b = pole.highPass ? FirstOrderHighPass(f0, rate) : FirstOrderLowPass(f0, rate);
        return {Scaled(b, 1.0 / factor.c0), f0};
    }
    const double root = std::sqrt(factor.c0);
    const double f0 = pole.highPass ? fc / root : fc * root;
    const double q = root / factor.c1;
    const Biquad b =
        pole.highPass ? SecondOrderHighPass(f0, q, rate) : SecondOrderLowPass(f0, q, rate);
    return {Scaled(b, 1.0 / factor.c0), f0};
}

double LevelDb(std::complex<double> h) { return 20.0 * std::log10(std::abs(h)); }

double PhaseDifferenceDegrees(std::complex<double> digital, std::complex<double> analog) {
    return std::abs(std::arg(digital / analog)) * 180.0 / std::numbers::pi;
}

// 48 points an octave from 10 Hz, below the Nyquist frequency and up to
// 20 kHz, 20 kHz itself included when it lies below the Nyquist frequency.
std::vector<double> DepartureGrid(double nyquist) {
    std::vector<double> grid;
    for (int k = 0;; ++k) {
        const double f = 10.0 * std::exp2(k / 48.0);
        if (f >= nyquist || f > 20000.0) break;
        grid.push_back(f);
    }
    if (nyquist > 20000.0) grid.push_back(20000.0);
    return grid;
}

Departure DepartureOf(const std::vector<Biquad>& stages, const network::SectionFunction& analog,
                      double rate) {
    Departure d;
    const double nyquist = rate / 2.0;
    d.upToHz = std::min(20000.0, nyquist);
    const std::vector<double> grid = DepartureGrid(nyquist);
    double peakDb = -1e300;
    for (const double f : grid) peakDb = std::max(peakDb, LevelDb(network::SectionResponse(analog, f)));
    for (const double f : grid) {
        const std::complex<double> a = network::SectionResponse(analog, f);
        if (LevelDb(a) < peakDb - 60.0) continue;
        const std::complex<double> h = CascadeResponse(stages, f, rate);
        const double level = std::abs(LevelDb(h) - LevelDb(a));
        const double phase = PhaseDifferenceDegrees(h, a);
        if (level > d.levelDb) {
            d.levelDb = level;
            d.levelAtHz = f;
        }
        if (phase > d.phaseDegrees) {
            d.phaseDegrees = phase;
            d.phaseAtHz = f;
        }
    }
    return d;
}

// The path of each way to the listener on the axis (feet); a D'Appolito
// pair's two paths are one way's, so their mean stands for it.
double PathOf(const ListenerPaths& paths, const Design& design, network::Driver driver) {
    switch (driver) {
        case network::Driver::kWoofer:
            return design.dAppolito ? (paths.woofer.length + paths.wooferLower.length) / 2.0
                                    : paths.woofer.length;
        case network::Driver::kMidrange:
            return design.dAppolito ? (paths.midrange.length + paths.midrangeLower.length) / 2.0
                                    : paths.midrange.length;
        case network::Driver::kTweeter: return paths.tweeter.length;
    }
    return 0.0;
}

void SetDelays(const Design& design, DigitalCrossover& xo) {
    const ListenerPaths paths = PathsAtAngle(design, 0.0);
    double longest = 0.0;
    for (const DigitalWay& way : xo.ways) longest = std::max(longest, PathOf(paths, design, way.driver));
    for (DigitalWay& way : xo.ways) {
        const double seconds = (longest - PathOf(paths, design, way.driver)) / kSpeedOfSound;
        const double samples = seconds * xo.rate;
        // A delay a rounding short of a whole sample is that whole sample.
        const long whole = static_cast<long>(std::floor(samples + 1e-9));
        way.delay = {seconds, whole, std::max(0.0, samples - static_cast<double>(whole))};
    }
}

double HighestCorner(const std::vector<network::DesignSection>& sections) {
    double highest = 0.0;
    for (const auto& section : sections) {
        for (const auto& pole : section.function.factors) highest = std::max(highest, pole.cornerHz);
    }
    return highest;
}

}  // namespace

std::variant<std::vector<Biquad>, std::string> DigitalStages(
    const network::SectionFunction& section, double rate) {
    std::vector<Biquad> stages;
    double gain = section.gain;
    for (const network::PoleFactor& pole : section.factors) {
        const std::optional<Factored> factored = FactorPolynomial(pole.coefficients, pole.degree);
        if (!factored) {
            return "a factor of order " + std::to_string(pole.degree) +
                   " has a root outside the left half-plane";
        }
        gain /= factored->leading;
        for (const RealFactor& factor : factored->factors) {
            const Stage stage = StageOf(factor, pole, rate);
            if (!(stage.f0 > 0.0 && stage.f0 < rate / 2.0)) {
                return "a stage's natural frequency (" + Hz(stage.f0) +
                       ") is not below the Nyquist frequency (" + Hz(rate / 2.0) + ")";
            }
            stages.push_back(stage.biquad);
        }
    }
    if (stages.empty()) return std::string("it has no factor");
    stages.front() = Scaled(stages.front(), gain);
    return stages;
}

std::complex<double> CascadeResponse(const std::vector<Biquad>& stages, double f, double rate) {
    std::complex<double> h = 1.0;
    for (const Biquad& b : stages) h *= BiquadResponse(b, f, rate);
    return h;
}

std::variant<DigitalCrossover, std::string> DigitalCrossoverOf(const Design& design, double rate) {
    if (!(rate >= kLowestRate && rate <= kHighestRate)) {
        return "the rate " + Hz(rate) + " is outside 8000 to 384000 Hz";
    }
    const std::vector<network::DesignSection> sections = network::DesignSections(design);
    if (sections.empty()) return std::string("the crossover order is outside 1 to 4");
    const double highest = HighestCorner(sections);
    if (rate <= 2.0 * highest) {
        return "the rate " + Hz(rate) + " is at or below twice the highest crossover frequency (" +
               Hz(highest) + ")";
    }
    DigitalCrossover xo;
    xo.rate = rate;
    for (const network::DesignSection& section : sections) {
        auto stages = DigitalStages(section.function, rate);
        if (auto* refusal = std::get_if<std::string>(&stages)) {
            return std::string(section.name) + " section: " + *refusal;
        }
        DigitalWay way;
        way.driver = section.driver;
        way.name = WayName(section.driver);
        way.sectionName = section.name;
        way.stages = std::move(std::get<std::vector<Biquad>>(stages));
        way.analog = section.function;
        way.departure = DepartureOf(way.stages, way.analog, rate);
        xo.ways.push_back(std::move(way));
    }
    SetDelays(design, xo);
    return xo;
}

}  // namespace orvane::dsp
