// orvane-script: runs Orvane on a key script without a terminal and writes
// every screen the program showed: text screens as text (and optionally ANSI
// colour), graphs as PNG pictures, numbered in the order they were shown.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/design_commands.h"
#include "core/main_program.h"
#include "designfile/atomic_file.h"
#include "designfile/design_file.h"
#include "network/crossover_files.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "network/spice_netlist.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/render/png_encoder.h"
#include "platform/render/screen_dump.h"
#include "platform/render/screen_picture.h"
#include "platform/render/text_graph.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "output_folder.h"
#include "script_command_line.h"

namespace orvane {
namespace {

constexpr int kStatusUsage = 2;

void Complain(const std::string& text) { std::fprintf(stderr, "orvane-script: %s\n", text.c_str()); }

// The script file's text, or nothing with `error` set to the reason.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    // A folder opens as an empty stream; it must not run as an empty script.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return text.str();
}

std::string Numbered(const char* stem, std::size_t n, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof name, "%s-%03zu.%s", stem, n, extension);
    return name;
}

// Writes each presentation under its number; false (after complaining) when
// a file cannot be written.
bool WritePresentations(const ScriptedConsole& console, const ScriptArguments& args, const OutputFolder& folder) {
    std::string error;
    std::size_t n = 0;
    for (const Presentation& shown : console.Presentations()) {
        ++n;
        std::vector<std::pair<std::string, std::string>> files;
        if (const auto* text = std::get_if<TextPresentation>(&shown)) {
            files.emplace_back(Numbered("screen", n, "txt"), ScreenText(text->cells));
            if (args.ansi) {
                files.emplace_back(Numbered("screen", n, "ans"), ScreenAnsi(text->cells, text->blink, text->cursor));
            }
            if (args.textPng) {
                const std::vector<std::uint8_t> png =
                    EncodePng(TextScreenPicture(text->cells, text->blink, text->cursor), VgaPalette());
                if (png.empty()) {
                    Complain("cannot encode screen " + std::to_string(n));
                    return false;
                }
                files.emplace_back(Numbered("screen", n, "png"), std::string(png.begin(), png.end()));
            }
        } else {
            const auto& graph = std::get<GraphicsPresentation>(shown);
            const std::vector<std::uint8_t> png = EncodePng(graph.pixels, PaletteOfMode(graph.mode));
            if (png.empty()) {
                Complain("cannot encode graph " + std::to_string(n));
                return false;
            }
            files.emplace_back(Numbered("graph", n, "png"), std::string(png.begin(), png.end()));
            if (args.textGraphs) {
                const TextGraph text = RenderTextGraph(graph.pixels, kScreenColumns, kScreenRows, DotGlyphs::Braille);
                files.emplace_back(Numbered("graph", n, "txt"), TextGraphText(text));
                files.emplace_back(Numbered("graph", n, "ans"), TextGraphAnsi(text));
            }
        }
        for (const auto& [name, bytes] : files) {
            if (!folder.Write(name, bytes, error)) {
                Complain(error);
                return false;
            }
        }
    }
    return true;
}

// The parts list and netlist of the design the run left, at the impedances
// of --parts; false (after complaining) when they cannot be made or written.
bool WriteParts(const std::string& ohms, const std::vector<network::DesignSection>& sections,
                const OutputFolder& folder) {
    const auto parsed = network::ParseOhms(ohms);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        Complain("--parts: " + *error);
        return false;
    }
    const auto loads = network::LoadsForSections(std::get<std::vector<double>>(parsed), sections);
    if (const auto* error = std::get_if<std::string>(&loads)) {
        Complain("--parts: " + *error);
        return false;
    }
    const network::PartsList list = network::MakePartsList(sections, std::get<network::DriverLoads>(loads));
    std::string error;
    if (!folder.Write(network::kPartsFileName, network::PartsText(list), error) ||
        !folder.Write(network::kNetlistFileName, network::SpiceNetlist(list), error)) {
        Complain(error);
        return false;
    }
    return true;
}

int Main(int argc, char** argv) {
    const auto parsed = ParseScriptCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    const ScriptArguments& args = std::get<ScriptArguments>(parsed);
    const auto adapter = AdapterByName(args.adapter);
    std::string source = "--keys";
    std::optional<std::string> text = args.keys;
    if (args.scriptFile) {
        source = *args.scriptFile;
        std::string error;
        text = ReadFile(*args.scriptFile, error);
        if (!text) {
            Complain("cannot read " + ShownPath(source) + ": " + error);
            return kStatusUsage;
        }
    }
    ParsedKeyScript script = ParseKeyScript(*text);
    if (!script.Ok()) {
        Complain(ShownPath(source) + ": " + script.error->ToString());
        return kStatusUsage;
    }

    StartDesign start;
    if (args.design) {
        StartRead read = ReadStartDesign(*args.design);
        if (!read.start) {
            Complain("--design: " + read.error);
            return kStatusUsage;
        }
        start = std::move(*read.start);
    }

    ScriptedConsole console(std::move(script.script), *adapter);
    Machine machine(console);
    std::vector<network::DesignSection> sections;  // of the design the run left
    std::string finalDesign;
    const RunResult result = RunOrvane(machine, start, nullptr, [&](const Program& p) {
        sections = network::DesignSections(p.design);
        finalDesign = designfile::DesignText(p.design);
    });

    // The screens are written whatever the end, as they show how it came.
    std::string error;
    const auto folder = OutputFolder::Prepare(args.out, error);
    if (!folder) {
        Complain(error);
        return kStatusUsage;
    }
    if (!WritePresentations(console, args, *folder)) return kStatusUsage;
    if (args.parts && !WriteParts(*args.parts, sections, *folder)) return kStatusUsage;
    if (args.save) {
        if (const auto failure = designfile::WriteFileAtomically(*args.save, finalDesign)) {
            Complain("--save: cannot write " + ShownPath(*args.save) + ": " + *failure);
            return kStatusUsage;
        }
    }
    if (result.status != 0) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return result.status;
    }
    return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) { return orvane::Main(argc, argv); }
