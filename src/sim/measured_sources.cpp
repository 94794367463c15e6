#include "sim/measured_sources.h"

#include <algorithm>
#include <cstdio>

#include "design/measured_driver.h"

namespace orvane {

namespace {

enum class Feeds { kNone, kWoofer, kMidrange, kTweeter, kEvery };

Feeds FedBy(Curve c) {
    switch (c) {
        case Curve::kDriverWoofer:
        case Curve::kListenerWoofer: return Feeds::kWoofer;
        case Curve::kDriverMidrange:
        case Curve::kListenerMidrange: return Feeds::kMidrange;
        case Curve::kDriverTweeter:
        case Curve::kListenerTweeter: return Feeds::kTweeter;
        case Curve::kCrossoverLow:
        case Curve::kCrossoverBand:
        case Curve::kCrossoverHigh:
        case Curve::kCrossoverSum: return Feeds::kNone;
        default: return Feeds::kEvery;
    }
}

std::string Hz(double f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g Hz", f);
    return text;
}

}  // namespace

std::vector<MeasuredSource> MeasuredSourcesOf(const Design& design, Curve curve,
                                              std::span<const double> frequencies) {
    const Feeds feeds = FedBy(curve);
    const struct {
        Feeds feeds;
        std::string_view name;
        const DriverData& data;
    } drivers[] = {{Feeds::kWoofer, "woofer", design.drivers.woofer},
                   {Feeds::kMidrange, "midrange", design.drivers.midrange},
                   {Feeds::kTweeter, "tweeter", design.drivers.tweeter}};
    std::vector<MeasuredSource> sources;
    if (frequencies.empty()) return sources;
    const auto [lowest, highest] = std::minmax_element(frequencies.begin(), frequencies.end());
    for (const auto& d : drivers) {
        if (feeds != Feeds::kEvery && feeds != d.feeds) continue;
        if (d.feeds == Feeds::kMidrange && !design.threeWay) continue;
        if (!IsMeasured(d.data)) continue;
        const std::vector<double>& f = d.data.measured.response.frequency;
        sources.push_back({d.name, &d.data, *lowest < f.front(), *highest > f.back()});
    }
    return sources;
}

std::string ExtensionWords(const MeasuredSource& s) {
    const std::vector<double>& f = s.data->measured.response.frequency;
    std::string words = "measured";
    if (s.extendedBelow) words += ", extended below " + Hz(f.front());
    if (s.extendedAbove) words += std::string(s.extendedBelow ? " and" : ", extended") + " above " + Hz(f.back());
    return words;
}

std::string ReferenceWords(const Design& design) {
    const std::optional<ReferenceLevel> reference = ReferenceLevelOf(design);
    if (!reference) return {};
    char level[48];
    std::snprintf(level, sizeof level, "0 dB = %.1f dB SPL", reference->spl);
    const std::vector<const DriverData*> measured = MeasuredDrivers(design);
    const std::string first = measured.front() == &design.drivers.woofer     ? "woofer"
                              : measured.front() == &design.drivers.midrange ? "midrange"
                                                                             : "tweeter";
    switch (reference->source) {
        case ReferenceLevel::Source::kSet: return std::string(level) + " (configuration.reference_spl)";
        case ReferenceLevel::Source::kWoofer:
            return std::string(level) + " (the measured woofer's mean, 200 Hz to 1 kHz)";
        case ReferenceLevel::Source::kDriverCentre:
            return std::string(level) + " (the measured " + first +
                   "'s mean, two octaves about its centre)";
    }
    return level;
}

}  // namespace orvane
