#include "export/export_run.h"

#include "export/crossover_output.h"
#include "export/export_grid.h"
#include "export/finite_text.h"
#include "export/spin_files.h"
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

designfile::ReadResult ReadRequestedDesign(const ExportRequest& request) {
    if (!request.builtIn) return designfile::LoadDesignFile(request.designFile, request.overrides);
    // Read from its own file text, so that --set meets it as it would meet
    // a file started by --write-design.
    return designfile::ReadDesign(designfile::DesignText(designfile::BuiltInDesign()),
                                  DesignName(request), request.overrides);
}

// Starts a design file; what went wrong, or an empty text. A file already
// there is the designer's and is never replaced.
std::string WriteNewDesignFile(const std::filesystem::path& path, const Design& design) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return "--write-design: " + path.string() + " exists; it is not replaced";
    }
    if (const auto failure = designfile::SaveDesignFile(path, design)) {
        return "--write-design: " + files::FailureText(*failure);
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

std::string DesignName(const ExportRequest& request) {
    return request.builtIn ? "built-in" : request.designFile;
}

DesignCurves ComputeCurves(const Design& design, std::optional<int> pointsPerOctave,
                           std::optional<double> polarFrequency, Band band) {
    DesignCurves curves;
    curves.polar = PatternAt(design, polarFrequency.value_or(PatternDefaultFrequency(design)));
    const std::vector<double> grid = ExportGrid(pointsPerOctave);
    curves.sweep = SweepCurves(design, {grid, DefaultAnalysis().offAxisAngles, kEveryCurve});
    curves.summary = SummarizeSum(curves.sweep.Frequencies(), curves.sweep[Curve::kListenerSum].level,
                                  band, SumLevelsOf(design));
    return curves;
}

ExportResult RunExport(const ExportRequest& request) {
    ExportResult result;
    const designfile::ReadResult read = ReadRequestedDesign(request);
    if (!read.design) {
        result.error = read.error;
        return result;
    }
    if (request.writeDesign) {
        result.error = WriteNewDesignFile(*request.writeDesign, *read.design);
        if (!result.error.empty()) return result;
        result.written.push_back(*request.writeDesign);
    }
    ExportResult exported = ExportDesign(*read.design, request);
    exported.note = read.note;
    exported.notes = read.notes;
    exported.written.insert(exported.written.begin(), result.written.begin(), result.written.end());
    return exported;
}

ExportResult ExportDesign(const Design& design, const ExportRequest& request) {
    ExportResult result;
    const DesignCurves curves =
        ComputeCurves(design, request.pointsPerOctave, request.polarFrequency, request.band);
    std::optional<SpinExport> spin;
    if (request.spin) spin = ComputeSpinExport(design, curves.sweep.Frequencies());
    const std::optional<DirectivityFigures> directivity =
        spin ? std::optional<DirectivityFigures>(spin->figures) : std::nullopt;
    // Nothing that is not a number is printed or written as if it were one.
    if (const auto found =
            FindNotFinite("the summary",
                          SummaryJson("", {}, curves.summary, {std::nullopt, {}, directivity}))) {
        result.error = "the summary holds " + found->word + ", not a finite number; not printed";
        return result;
    }
    result.summary = curves.summary;
    result.directivity = directivity;
    result.figures = OptInFigureValues(request.figures, design,
                                       {curves.sweep.Frequencies(), request.band});
    result.computed = true;
    if (!request.out) return result;
    // The curves are written unless the run writes the active crossover.
    std::vector<OutputFile> curveFiles =
        request.dsp ? std::vector<OutputFile>{}
                    : CurveFiles(design, curves.sweep, curves.polar, request.format);
    if (spin) {
        for (OutputFile& file : SpinFiles(*spin)) curveFiles.push_back(std::move(file));
    }
    if (const auto found = FindNotFiniteIn(curveFiles)) {
        result.error = NotFiniteText(*found);
        return result;
    }

    const auto created = files::OutputFolder::Create(*request.out);
    if (const auto* failure = std::get_if<files::WriteFailure>(&created)) {
        result.error = "cannot create " + failure->file.string() + ": " + failure->reason;
        return result;
    }
    const auto& folder = std::get<files::OutputFolder>(created);
    if (request.dsp) {
        result.error =
            WriteDspFiles(design, RequestOf(design.dsp, *request.dsp), folder, result.written);
        return result;
    }
    for (const OutputFile& file : curveFiles) {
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
