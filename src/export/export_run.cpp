#include "export/export_run.h"

#include "designfile/atomic_file.h"
#include "export/export_grid.h"
#include "model/analysis.h"
#include "network/crossover_files.h"
#include "network/design_sections.h"

namespace orvane::exporting {

namespace {

PolarCurve PatternAt(const Design& design, double frequency) {
    return PolarCurve{frequency, PatternSweepLevels(design, frequency)};
}

}  // namespace

DesignCurves ComputeCurves(const Design& design, std::optional<int> pointsPerOctave,
                           std::optional<double> polarFrequency) {
    DesignCurves curves;
    curves.polar = PatternAt(design, polarFrequency.value_or(PatternDefaultFrequency(design)));
    const std::vector<double> grid = ExportGrid(pointsPerOctave);
    curves.sweep = SweepCurves(design, {grid, DefaultAnalysis().offAxisAngles, kEveryCurve});
    curves.summary =
        SummarizeSum(curves.sweep.Frequencies(), curves.sweep[Curve::kListenerSum].level);
    return curves;
}

ExportResult RunExport(const ExportRequest& request) {
    ExportResult result;
    const designfile::ReadResult read =
        designfile::LoadDesignFile(request.designFile, request.overrides);
    if (!read.design) {
        result.error = read.error;
        return result;
    }
    const Design& design = *read.design;
    const DesignCurves curves =
        ComputeCurves(design, request.pointsPerOctave, request.polarFrequency);
    result.summary = curves.summary;
    result.computed = true;
    if (!request.out) return result;

    std::error_code ec;
    std::filesystem::create_directories(*request.out, ec);
    if (ec) {
        result.error = "cannot create " + request.out->string() + ": " + ec.message();
        return result;
    }
    for (const OutputFile& file : CurveFiles(curves.sweep, curves.polar, request.format)) {
        const std::filesystem::path path = *request.out / file.name;
        if (const auto failure = designfile::WriteFileAtomically(path, file.text, designfile::kExportWrite)) {
            result.error = "cannot write " + path.string() + ": " + *failure;
            return result;
        }
        result.written.push_back(path);
    }
    if (request.partsOhms) {
        const std::string error = network::ExportCrossover(
            *request.partsOhms, network::DesignSections(design), *request.out);
        if (!error.empty()) result.error = "--parts: " + error;
    }
    return result;
}

}  // namespace orvane::exporting
