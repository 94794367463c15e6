#include "export/export_run.h"

#include "export/crossover_output.h"
#include "export/export_grid.h"
#include "files/output_folder.h"
#include "model/analysis.h"
#include "network/design_sections.h"

namespace orvane::exporting {

namespace {

PolarCurve PatternAt(const Design& design, double frequency) {
    return PolarCurve{frequency, PatternSweepLevels(design, frequency)};
}

// The parts list and netlist at the impedances of --parts; what went wrong,
// or an empty text.
std::string WriteCrossover(const std::string& ohms, const Design& design,
                           const files::OutputFolder& folder) {
    const CrossoverOutcome outcome =
        WriteCrossoverFiles(ohms, network::DesignSections(design), folder);
    if (const auto* refusal = std::get_if<CrossoverRefusal>(&outcome)) return "--parts: " + *refusal;
    if (const auto* failure = std::get_if<files::WriteFailure>(&outcome)) {
        return "--parts: " + files::FailureText(*failure);
    }
    return {};
}

// The active crossover's files; what went wrong, or an empty text.
std::string WriteDspFiles(const Design& design, const DspRequest& request,
                          const files::OutputFolder& folder,
                          std::vector<std::filesystem::path>& written) {
    const auto made = DspFiles(design, request);
    if (const auto* refusal = std::get_if<std::string>(&made)) return "--dsp: " + *refusal;
    for (const OutputFile& file : std::get<std::vector<OutputFile>>(made)) {
        if (const auto failure = folder.Write(file.name, file.text)) {
            return files::FailureText(*failure);
        }
        written.push_back(folder.Path() / file.name);
    }
    return {};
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

    const auto created = files::OutputFolder::Create(*request.out);
    if (const auto* failure = std::get_if<files::WriteFailure>(&created)) {
        result.error = "cannot create " + failure->file.string() + ": " + failure->reason;
        return result;
    }
    const auto& folder = std::get<files::OutputFolder>(created);
    if (request.dsp) {
        result.error = WriteDspFiles(design, *request.dsp, folder, result.written);
        return result;
    }
    for (const OutputFile& file : CurveFiles(curves.sweep, curves.polar, request.format)) {
        if (const auto failure = folder.Write(file.name, file.text)) {
            result.error = files::FailureText(*failure);
            return result;
        }
        result.written.push_back(folder.Path() / file.name);
    }
    if (request.partsOhms) result.error = WriteCrossover(*request.partsOhms, design, folder);
    return result;
}

}  // namespace orvane::exporting
