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
#include "export/opt_in_figures.h"
#include "export/sum_summary.h"
#include "export/tolerance_export.h"
#include "network/epdr.h"

namespace orvane::exporting {

struct ExportRequest {
    std::string designFile;
    bool builtIn = false;                         // the built-in design, not `designFile`
    std::vector<designfile::Override> overrides;  // --set, applied as the file's values
    std::optional<std::filesystem::path> out;     // no folder: the summary only
    FileFormat format = FileFormat::kFrd;
    std::optional<int> pointsPerOctave;           // none: the 65 points of the graphs
    std::optional<double> polarFrequency;         // none: the one the polar prompt offers
    std::optional<std::string> partsOhms;         // --parts OHMS[,OHMS,OHMS]
    bool spin = false;                            // --spin: the directivity set and map
    // --write-design: the design computed (overrides applied) as a new
    // design file; a file that exists is left alone and the run refused.
    std::optional<std::filesystem::path> writeDesign;
    // --dsp: the active crossover's files in `out`, in place of the curves.
    std::optional<DspOptions> dsp;
    Band band;                                    // --band: where the summary's figures are taken
    std::vector<const OptInFigure*> figures;      // --figures, in the order asked
    // --tolerance [N] [--seed S]: the builds' figures, and their percentile
    // curves in `out`.
    std::optional<ToleranceRequest> tolerance;
    // --optimize [--seed N] [--save OUT.toml]: the parts optimised into the
    // drivers, the design with them written to `save`.
    struct Optimize {
        std::uint64_t seed = 1;
        std::optional<std::filesystem::path> save;
    };
    std::optional<Optimize> optimize;
};

// What the summary calls the design: the file's name, or "built-in".
std::string DesignName(const ExportRequest& request);

struct ExportResult {
    bool computed = false;  // the design was read and its curves computed
    std::string error;      // why nothing (or not everything) was done; empty on success
    std::string note;       // what reading the design took beyond its file (a --set layout switch)
    SumSummary summary;
    std::optional<DirectivityFigures> directivity;  // with --spin
    // The amplifier's load as built, where the design has electrical data
    // or --parts was given.
    std::optional<network::LoadSummary> impedance;
    // The figures of --tolerance.
    std::optional<tolerance::ToleranceSummary> tolerance;
    std::vector<NamedFigure> figures;  // the values of the request's opt-in figures
    std::vector<std::filesystem::path> written;
    // What the measurement files' readers said (repeated frequencies dropped).
    std::vector<std::string> notes;
    std::optional<OptimizeFigures> optimize;
};

ExportResult RunExport(const ExportRequest& request);

// The same for a design already read (the request's file and overrides
// are not read again): a batch runs each of its designs through it.
ExportResult ExportDesign(const Design& design, const ExportRequest& request);

// The curves and the pattern of a design, without files.
struct DesignCurves {
    CurveSweep sweep;
    PolarCurve polar;
    SumSummary summary;
};
DesignCurves ComputeCurves(const Design& design, std::optional<int> pointsPerOctave,
                           std::optional<double> polarFrequency, Band band = {});

}  // namespace orvane::exporting
