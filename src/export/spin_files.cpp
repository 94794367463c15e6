#include "export/spin_files.h"

#include "sim/horizontal_plane.h"

namespace orvane::exporting {

namespace {

std::string FileName(const SpinCurveInfo& info) { return "spin-" + std::string(info.name) + ".frd"; }

// Frequency and level only: a mean over directions has no phase, and a
// third column of zeros would claim one.
std::string FrdText(const SpinCurveInfo& info, const SpinSet& set) {
    std::string text = "* Orvane spin-" + std::string(info.name) + "\n";
    text += info.index ? "* a directivity index: listening window minus the curve it names\n"
                       : "* a mean of squared pressure over directions on the sphere of the "
                         "listening distance\n";
    text += "* " + std::to_string(set.Frequencies().size()) + " points\n";
    text += "* frequency (Hz)  magnitude (dB)\n";
    const std::span<const double> values = set[info.curve];
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += ExactNumber(set.Frequencies()[i]) + " " + ExactNumber(values[i]) + "\n";
    }
    return text;
}

std::string CsvTable(const SpinSet& set) {
    std::string text = "frequency_hz";
    for (const SpinCurveInfo& info : kSpinCurveTable) text += "," + std::string(info.name) + "_db";
    text += "\n";
    for (std::size_t i = 0; i < set.Frequencies().size(); ++i) {
        text += ExactNumber(set.Frequencies()[i]);
        for (const SpinCurveInfo& info : kSpinCurveTable) {
            text += "," + ExactNumber(set[info.curve][i]);
        }
        text += "\n";
    }
    return text;
}

// A header row of angles, then one row a frequency: the level in dB re 1 at
// each angle, as the curve files give levels (not referred to 0 degrees).
std::string MapGrid(const SpinExport& spin) {
    std::string text = "frequency_hz";
    for (double degrees : spin.mapDegrees) text += "," + ExactNumber(degrees);
    text += "\n";
    const std::span<const double> f = spin.map.Frequencies();
    for (std::size_t i = 0; i < f.size(); ++i) {
        text += ExactNumber(f[i]);
        for (int k = 0; k < spin.map.Directions(); ++k) text += "," + ExactNumber(spin.map.Row(k)[i]);
        text += "\n";
    }
    return text;
}

}  // namespace

SpinExport ComputeSpinExport(const Design& design, std::span<const double> frequencies) {
    std::vector<double> degrees = FullCircleDegrees(kMapAngles);
    DirectionLevels map = HorizontalMap(design, frequencies, degrees);
    SpinSet set = SweepSpin(design, frequencies);
    const DirectivityFigures figures = SummarizeDirectivity(set);
    return SpinExport{std::move(set), std::move(degrees), std::move(map), figures};
}

std::vector<OutputFile> SpinFiles(const SpinExport& spin) {
    std::vector<OutputFile> files;
    for (const SpinCurveInfo& info : kSpinCurveTable) {
        files.push_back({FileName(info), FrdText(info, spin.set)});
    }
    files.push_back({"spin.csv", CsvTable(spin.set)});
    files.push_back({"polar-map.csv", MapGrid(spin)});
    return files;
}

}  // namespace orvane::exporting
