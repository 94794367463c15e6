#include "export/export_run.h"

#include "export/as_built_files.h"
#include "export/crossover_output.h"
#include "export/impedance_files.h"
#include "export/export_grid.h"
#include "export/finite_text.h"
#include "export/spin_files.h"
#include "export/optimize_run.h"
#include "files/output_folder.h"
#include "model/analysis.h"
#include "network/crossover_files.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_list.h"

namespace orvane::exporting {

namespace {

// F4 offers 8 ohm for every driver; an export without --parts takes the same.
constexpr double kDefaultNominalOhm = 8.0;

PolarCurve PatternAt(const Design& design, double frequency) {
    return PolarCurve{frequency, PatternSweepLevels(design, frequency)};
}

// The parts the files are of in place of the synthesised ones: what
// --optimize found, or the parts the design file stores while they fit its
// crossover; and the impedances they are for.
struct PartsInUse {
    designfile::StoredNetwork parts;
    network::DriverLoads nominal{};
};

// The parts list and netlist at the impedances of --parts; what went wrong,
// or an empty text. With `inUse`, they are of those parts.
std::string WriteCrossover(const std::string& ohms, const Design& design,
                           const files::OutputFolder& folder, const std::optional<PartsInUse>& inUse) {
    const CrossoverOutcome outcome =
        inUse ? WriteCrossoverTexts(OptimizedCrossoverFiles(design, inUse->nominal, inUse->parts),
                                        folder)
                  : WriteCrossoverFiles(ohms, network::DesignSections(design), folder, &design);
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

// The drivers' nominal impedances: those of --parts, else F4's 8 ohm each.
std::variant<network::DriverLoads, std::string> NominalLoads(
    const std::optional<std::string>& ohms, const std::vector<network::DesignSection>& sections) {
    if (!ohms) return network::DriverLoads{kDefaultNominalOhm, kDefaultNominalOhm, kDefaultNominalOhm};
    const auto parsed = network::ParseOhms(*ohms);
    if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
    return network::LoadsForSections(std::get<std::vector<double>>(parsed), sections);
}

struct NotBuilt {};
constexpr NotBuilt kNotBuilt{};
constexpr const char* kNotBuiltNote =
    "as built: not written, since a crossover section has no passive network (see parts.txt)";

// The design as built, where it has more than nominal resistors or --parts
// asks for its parts (those --optimize found, when it ran); nothing
// otherwise, or why it cannot be.
std::variant<std::monostate, AsBuiltExport, std::string, NotBuilt> AsBuiltOf(
    const Design& design, const ExportRequest& request, std::span<const double> grid,
    const network::MeasuredImpedances& measured, const std::optional<PartsInUse>& inUse) {
    const auto sections = network::DesignSections(design);
    const auto nominal = NominalLoads(request.partsOhms, sections);
    // A refused --parts is said by the parts files.
    if (std::holds_alternative<std::string>(nominal)) return std::monostate{};
    const network::DesignLoads loads =
        network::LoadsOf(design, std::get<network::DriverLoads>(nominal), measured);
    if (!request.partsOhms && !network::AnyReal(loads)) return std::monostate{};
    network::PartsList list = network::MakePartsList(sections, std::get<network::DriverLoads>(nominal));
    if (inUse) TakeStoredParts(list, inUse->parts);
    // A section without a network is listed with its reason in parts.txt;
    // the design as built is then not written, and that is said.
    if (!network::AllRealisable(list)) return kNotBuilt;
    auto made = AsBuiltFiles(design, list, loads, grid);
    if (auto* refusal = std::get_if<std::string>(&made)) return "as built: " + *refusal;
    return std::get<AsBuiltExport>(std::move(made));
}

// The builds of --tolerance, with the parts made for the impedances of
// --parts (else 8 ohm); what went wrong, or an empty text.
std::string ToleranceOf(const Design& design, const ExportRequest& request,
                        std::span<const double> grid,
                        std::optional<tolerance::ToleranceSummary>& figures) {
    const auto nominal = NominalLoads(request.partsOhms, network::DesignSections(design));
    if (const auto* error = std::get_if<std::string>(&nominal)) return "--parts: " + *error;
    auto run = RunTolerance(design, *request.tolerance, std::get<network::DriverLoads>(nominal), grid);
    if (const auto* refusal = std::get_if<std::string>(&run)) return "--tolerance: " + *refusal;
    figures = std::move(std::get<tolerance::ToleranceSummary>(run));
    return {};
}

// The parts the design file stores; the built-in design has no file, so
// none.
designfile::StoredRead StoredOfRequest(const ExportRequest& request) {
    if (request.builtIn) return {};
    return designfile::LoadStoredNetwork(request.designFile);
}

// --parts without --optimize: the parts the design file stores, while they
// were made for its crossover at these impedances (as F4 lists them); made
// for another, none, and a note says the files are of the parts
// synthesised afresh. A table that cannot be read is refused.
std::variant<std::optional<PartsInUse>, std::string> StoredPartsInUse(const Design& design,
                                                                       const ExportRequest& request,
                                                                       ExportResult& result) {
    const designfile::StoredRead stored = StoredOfRequest(request);
    if (!stored.error.empty()) return "--parts: " + stored.error;
    if (!stored.network) return std::nullopt;
    const auto sections = network::DesignSections(design);
    const auto nominal = NominalLoads(request.partsOhms, sections);
    // A refused --parts is said by the parts files.
    if (std::holds_alternative<std::string>(nominal)) return std::nullopt;
    const auto& loads = std::get<network::DriverLoads>(nominal);
    network::PartsList list = network::MakePartsList(sections, loads);
    if (TakeStoredParts(list, stored.network) == StoredFit::kTaken) {
        return std::optional<PartsInUse>(PartsInUse{*stored.network, loads});
    }
    result.notes.push_back("--parts: the parts " + request.designFile +
                           " stores were made for another crossover: the parts files are of the parts "
                           "synthesised afresh");
    return std::nullopt;
}

// --optimize: the figures in the result, the design with its parts saved
// where --save says, the parts found; or what went wrong.
std::variant<PartsInUse, std::string> RunOptimize(const Design& design, const ExportRequest& request,
                                                    const network::MeasuredImpedances& measured,
                                                    ExportResult& result) {
    const designfile::StoredRead stored = StoredOfRequest(request);
    if (!stored.error.empty()) return "--optimize: " + stored.error;
    const auto sections = network::DesignSections(design);
    const auto nominal = NominalLoads(request.partsOhms, sections);
    if (const auto* refusal = std::get_if<std::string>(&nominal)) return "--optimize: " + *refusal;
    const auto settings = OptimizeSettingsOfDesign(design, request.designFile);
    if (const auto* refusal = std::get_if<std::string>(&settings)) return "--optimize: " + *refusal;
    const auto found = OptimizeDesign(design, std::get<network::DriverLoads>(nominal), measured,
                                      stored.network, std::get<optimize::OptimizeSettings>(settings),
                                      request.optimize->seed);
    if (const auto* refusal = std::get_if<std::string>(&found)) return "--optimize: " + *refusal;
    const OptimizedParts& parts = std::get<OptimizedParts>(found);
    result.optimize = parts.figures;
    for (const std::string& note : parts.notes) result.notes.push_back("--optimize: " + note);
    const PartsInUse run{parts.stored, std::get<network::DriverLoads>(nominal)};
    if (!request.optimize->save) return run;
    const std::string saved = designfile::DesignText(design) + designfile::StoredNetworkText(parts.stored);
    if (const auto failure = files::WriteFile(*request.optimize->save, saved, files::kDesignFile)) {
        return "--save: " + files::FailureText(*failure);
    }
    result.written.push_back(*request.optimize->save);
    return run;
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
    exported.notes.insert(exported.notes.begin(), read.notes.begin(), read.notes.end());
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
    result.notes = network::ElectricalNotes(design);
    const auto impedances = ReadImpedanceFiles(request.designFile, design);
    if (const auto* refusal = std::get_if<std::string>(&impedances)) {
        result.computed = false;
        result.error = *refusal;
        return result;
    }
    const ImpedanceFiles& files = std::get<ImpedanceFiles>(impedances);
    result.notes.insert(result.notes.end(), files.notes.begin(), files.notes.end());
    std::optional<PartsInUse> inUse;
    if (request.optimize) {
        auto run = RunOptimize(design, request, files.measured, result);
        if (auto* refusal = std::get_if<std::string>(&run)) {
            result.error = std::move(*refusal);
            return result;
        }
        inUse = std::get<PartsInUse>(std::move(run));
    } else if (request.partsOhms) {
        auto stored = StoredPartsInUse(design, request, result);
        if (auto* refusal = std::get_if<std::string>(&stored)) {
            result.error = std::move(*refusal);
            return result;
        }
        inUse = std::get<std::optional<PartsInUse>>(std::move(stored));
    }
    const auto asBuilt = AsBuiltOf(design, request, curves.sweep.Frequencies(), files.measured, inUse);
    if (const auto* built = std::get_if<AsBuiltExport>(&asBuilt)) result.impedance = built->load;
    if (std::holds_alternative<NotBuilt>(asBuilt)) result.notes.push_back(kNotBuiltNote);
    if (request.tolerance) {
        result.error = ToleranceOf(design, request, curves.sweep.Frequencies(), result.tolerance);
        if (!result.error.empty()) return result;
    }
    if (!request.out) {
        if (const auto* refusal = std::get_if<std::string>(&asBuilt)) result.error = *refusal;
        return result;
    }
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
    if (result.tolerance) {
        for (const OutputFile& file : ToleranceFiles(*result.tolerance)) {
            if (const auto failure = folder.Write(file.name, file.text)) {
                result.error = files::FailureText(*failure);
                return result;
            }
            result.written.push_back(folder.Path() / file.name);
        }
    }
    if (request.partsOhms) result.error = WriteCrossover(*request.partsOhms, design, folder, inUse);
    if (!result.error.empty()) return result;
    if (const auto* refusal = std::get_if<std::string>(&asBuilt)) {
        result.error = *refusal;
        return result;
    }
    if (const auto* built = std::get_if<AsBuiltExport>(&asBuilt)) {
        for (const OutputFile& file : built->files) {
            if (const auto failure = folder.Write(file.name, file.text)) {
                result.error = files::FailureText(*failure);
                return result;
            }
            result.written.push_back(folder.Path() / file.name);
        }
    }
    return result;
}

}  // namespace orvane::exporting
