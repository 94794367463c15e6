#pragma once

// One headless export: a design file read (with overrides), every curve of
// the graphs computed and written, and the summary of the acoustic sum.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/curve_files.h"
#include "export/dsp_files.h"
#include "export/sum_summary.h"
#include "network/epdr.h"

namespace orvane::exporting {

struct ExportRequest {
    std::string designFile;
    std::vector<designfile::Override> overrides;  // --set, applied as the file's values
    std::optional<std::filesystem::path> out;     // no folder: the summary only
    FileFormat format = FileFormat::kFrd;
    std::optional<int> pointsPerOctave;           // none: the 65 points of the graphs
    std::optional<double> polarFrequency;         // none: the one the polar prompt offers
    std::optional<std::string> partsOhms;         // --parts OHMS[,OHMS,OHMS]
    // --dsp: the active crossover's files in `out`, in place of the curves.
    std::optional<DspOptions> dsp;
    // --optimize [--seed N] [--save OUT.toml]: the parts optimised into the
    // drivers, the design with them written to `save`.
    struct Optimize {
        std::uint64_t seed = 1;
        std::optional<std::filesystem::path> save;
    };
    std::optional<Optimize> optimize;
};

struct ExportResult {
    bool computed = false;  // the design was read and its curves computed
    std::string error;      // why nothing (or not everything) was done; empty on success
    SumSummary summary;
    // The amplifier's load as built, where the design has electrical data
    // or --parts was given.
    std::optional<network::LoadSummary> impedance;
    // Warnings: electrical data that does not agree with the driver's Q, an
    // impedance file that does not cover 20 Hz to 20 kHz.
    std::vector<std::string> notes;
    std::vector<std::filesystem::path> written;
    std::optional<OptimizeFigures> optimize;
};

ExportResult RunExport(const ExportRequest& request);

// The curves and the pattern of a design, without files.
struct DesignCurves {
    CurveSweep sweep;
    PolarCurve polar;
    SumSummary summary;
};
DesignCurves ComputeCurves(const Design& design, std::optional<int> pointsPerOctave,
                           std::optional<double> polarFrequency);

}  // namespace orvane::exporting
