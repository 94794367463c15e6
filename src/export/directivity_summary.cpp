#include "export/directivity_summary.h"

#include <cstdio>

#include "export/curve_files.h"

namespace orvane::exporting {

namespace {

std::string Fixed(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

DirectivityFigures SummarizeDirectivity(const SpinSet& set) {
    DirectivityFigures d;
    const std::span<const double> f = set.Frequencies();
    const std::span<const double> sp = set[SpinCurve::kSoundPowerIndex];
    const std::span<const double> er = set[SpinCurve::kEarlyReflectionsIndex];
    double spSum = 0.0;
    double erSum = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] < kDirectivityBandLow || f[i] > kDirectivityBandHigh) continue;
        spSum += sp[i];
        erSum += er[i];
        ++d.points;
    }
    // Every grid of the export has points in the band; none leaves the means
    // at 0 with 0 points rather than dividing by nothing.
    if (d.points > 0) {
        d.soundPowerIndexDb = spSum / d.points;
        d.earlyReflectionsIndexDb = erSum / d.points;
    }
    return d;
}

DirectivityFigures DirectivityFiguresOf(const Design& design, std::span<const double> frequencies) {
    return SummarizeDirectivity(SweepSpin(design, frequencies));
}

std::string DirectivityJsonMember(const DirectivityFigures& d) {
    return "\"directivity\":{\"band_hz\":[500,10000],\"sp_di_db\":" +
           ExactNumber(d.soundPowerIndexDb) +
           ",\"er_di_db\":" + ExactNumber(d.earlyReflectionsIndexDb) +
           ",\"points\":" + std::to_string(d.points) + "}";
}

std::string DirectivityWords(const DirectivityFigures& d) {
    return "directivity index 500 Hz-10 kHz: sound power " + Fixed(d.soundPowerIndexDb) +
           " dB, early reflections " + Fixed(d.earlyReflectionsIndexDb) + " dB";
}

}  // namespace orvane::exporting
