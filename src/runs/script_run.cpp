#include "runs/script_run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/design_commands.h"
#include "core/main_program.h"
#include "designfile/design_file.h"
#include "export/crossover_output.h"
#include "files/output_folder.h"
#include "files/whole_file.h"
#include "network/design_sections.h"
#include "platform/machine.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "runs/screen_files.h"
#include "runs/script_folder.h"
#include "runs/shown_path.h"

namespace orvane::runs {
namespace {

constexpr int kStatusUsage = 2;

// What the tool says on standard error, one line under its name, with any
// control character of a design file's text in it escaped.
std::string Complaint(const std::string& text) { return "orvane-script: " + ShownMessage(text) + "\n"; }

ScriptEnd Refused(const std::string& text) { return {kStatusUsage, Complaint(text)}; }

// The script file's text, or the reason it cannot be read (in the
// system's words, unlike a design file's).
files::FileText ReadScriptFile(const std::string& path) {
    // A folder opens as an empty stream; it must not run as an empty script.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) return {std::nullopt, ec.message()};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, std::strerror(errno)};
    return {text.str(), {}};
}

std::string WriteFailureText(const files::WriteFailure& failure) {
    return files::FailureText(failure, ShownPath(failure.file));
}

// Writes each presentation under its number; what went wrong, or nothing.
std::optional<std::string> WritePresentations(const ScriptedConsole& console, const ScriptArguments& args,
                                              const files::OutputFolder& folder) {
    std::size_t n = 0;
    for (const Presentation& shown : console.Presentations()) {
        ++n;
        const std::optional<std::vector<NamedBytes>> files = ScreenFiles(shown, n, args);
        if (!files) {
            const bool text = std::holds_alternative<TextPresentation>(shown);
            return std::string("cannot encode ") + (text ? "screen " : "graph ") + std::to_string(n);
        }
        for (const NamedBytes& file : *files) {
            if (const auto failure = folder.Write(file.name, file.bytes)) return WriteFailureText(*failure);
        }
    }
    return std::nullopt;
}

// The parts list and netlist of the design the run left, at the impedances
// of --parts; what went wrong, or nothing.
std::optional<std::string> WriteParts(const std::string& ohms, const std::vector<network::DesignSection>& sections,
                                      const files::OutputFolder& folder, const Design& design) {
    // With the design, its drivers' electrical data goes into the netlist.
    const exporting::CrossoverOutcome outcome =
        exporting::WriteCrossoverFiles(ohms, sections, folder, &design);
    if (const auto* refusal = std::get_if<exporting::CrossoverRefusal>(&outcome)) return "--parts: " + *refusal;
    if (const auto* failure = std::get_if<files::WriteFailure>(&outcome)) return WriteFailureText(*failure);
    return std::nullopt;
}

// The key script of the command line, or the refusal.
std::variant<KeyScript, ScriptEnd> ScriptOf(const ScriptArguments& args) {
    std::string source = "--keys";
    std::string text = args.keys.value_or("");
    if (args.scriptFile) {
        source = *args.scriptFile;
        files::FileText read = ReadScriptFile(*args.scriptFile);
        if (!read.text) return Refused("cannot read " + ShownPath(source) + ": " + read.error);
        text = std::move(*read.text);
    }
    ParsedKeyScript script = ParseKeyScript(text);
    if (!script.Ok()) return Refused(ShownPath(source) + ": " + script.error->ToString());
    return std::move(script.script);
}

// What the run leaves for the files written after it.
struct DesignLeft {
    std::vector<network::DesignSection> sections;
    Design design;
    std::optional<designfile::StoredNetwork> stored;
};

// The files after the run: screens, parts, the final design. What went
// wrong, or nothing.
std::optional<std::string> WriteRunFiles(const ScriptArguments& args, const ScriptedConsole& console,
                                         const DesignLeft& left) {
    auto prepared = PrepareScriptFolder(args.out);
    if (const auto* error = std::get_if<std::string>(&prepared)) return *error;
    const auto& folder = std::get<files::OutputFolder>(prepared);
    if (auto error = WritePresentations(console, args, folder)) return error;
    if (args.parts) {
        if (auto error = WriteParts(*args.parts, left.sections, folder, left.design)) return error;
    }
    if (args.save) {
        // A design started from a file keeps that file's text as it was written.
        std::optional<std::filesystem::path> loadedFrom;
        if (args.design) loadedFrom = *args.design;
        if (const auto failure = designfile::SaveDesignFile(*args.save, left.design, loadedFrom, left.stored)) {
            return "--save: " + WriteFailureText(*failure);
        }
    }
    return std::nullopt;
}

}  // namespace

ScriptEnd RunScript(const ScriptArguments& args) {
    auto script = ScriptOf(args);
    if (auto* refused = std::get_if<ScriptEnd>(&script)) return std::move(*refused);
    StartDesign start;
    if (args.design) {
        StartRead read = ReadStartDesign(*args.design);
        if (!read.start) return Refused("--design: " + read.error);
        start = std::move(*read.start);
    }

    ScriptedConsole console(std::get<KeyScript>(std::move(script)), *AdapterByName(args.adapter));
    Machine machine(console);
    DesignLeft left;
    const RunResult result = RunOrvane(machine, start, nullptr, [&](const Program& p) {
        left = {network::DesignSections(p.design), p.design, p.storedParts};
    });
    if (auto error = WriteRunFiles(args, console, left)) return Refused(*error);
    if (result.status != 0) return {result.status, result.message + "\n"};
    return {};
}

}  // namespace orvane::runs
