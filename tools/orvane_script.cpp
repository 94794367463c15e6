// orvane-script: runs Orvane on a key script without a terminal and writes
// every screen the program showed: text screens as text (and optionally ANSI
// colour), graphs as PNG pictures, numbered in the order they were shown.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/main_program.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/png_encoder.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "platform/screen_dump.h"
#include "platform/screen_picture.h"

namespace orvane {
namespace {

constexpr int kStatusUsage = 2;

struct Arguments {
    std::string adapter = "vga";
    bool ansi = false;
    bool textPng = false;  // --text-png
    std::filesystem::path out = "orvane-out";
    std::optional<std::string> keys;        // --keys
    std::optional<std::string> scriptFile;  // the positional argument
    bool help = false;
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: orvane-script [--adapter NAME] [--ansi] [--text-png] [--out DIR] "
                 "[--keys 'SCRIPT' | SCRIPT-FILE]\n"
                 "\n"
                 "Runs Orvane on a key script and writes every screen it shows into DIR\n"
                 "(default orvane-out, created if missing): text screens as screen-NNN.txt\n"
                 "(with --ansi also screen-NNN.ans in colour, with --text-png also\n"
                 "screen-NNN.png as a VGA shows it), graphs as graph-NNN.png, numbered in\n"
                 "the order they were shown.\n"
                 "\n"
                 "A key script reads like typing: g <Down> <Enter> <Esc>. Each character is\n"
                 "a key, blanks separate, '#' starts a comment, <Name> is a named key\n"
                 "(Enter Esc Space Tab Backspace Up Down Left Right Home End PgUp PgDn\n"
                 "Ins Del F1..F10 Hash Lt Gt LBrace RBrace), <Name*N> repeats it, and\n"
                 "{...} is a burst of keys typed ahead while the program was busy.\n"
                 "\n"
                 "Adapters:\n");
    for (const NamedAdapter& a : NamedAdapters()) {
        std::fprintf(to, "  %-9.*s %.*s%s\n", static_cast<int>(a.name.size()), a.name.data(),
                     static_cast<int>(a.description.size()), a.description.data(),
                     a.name == "vga" ? " (default)" : "");
    }
    std::fprintf(to,
                 "\n"
                 "Exit status: 0 when the program ended normally; 2 for a usage, script or\n"
                 "output error; otherwise the program's own status (3: the key script ran\n"
                 "out), with its message on standard error.\n");
}

void Complain(const std::string& text) { std::fprintf(stderr, "orvane-script: %s\n", text.c_str()); }

// False (after complaining) for arguments that do not make a command line.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* option) -> const char* {
            if (i + 1 >= argc) {
                Complain(std::string(option) + " needs a value");
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--ansi") {
            args.ansi = true;
        } else if (arg == "--text-png") {
            args.textPng = true;
        } else if (arg == "--adapter") {
            const char* v = value("--adapter");
            if (v == nullptr) return false;
            args.adapter = v;
        } else if (arg == "--out") {
            const char* v = value("--out");
            if (v == nullptr) return false;
            if (*v == '\0') {
                Complain("--out needs a folder name");
                return false;
            }
            args.out = v;
        } else if (arg == "--keys") {
            const char* v = value("--keys");
            if (v == nullptr) return false;
            args.keys = v;
        } else if (arg.size() > 1 && arg[0] == '-') {
            Complain("unknown option " + std::string(arg));
            return false;
        } else if (args.scriptFile) {
            Complain("more than one script file");
            return false;
        } else {
            args.scriptFile = std::string(arg);
        }
    }
    if (args.help) return true;
    if (args.keys.has_value() == args.scriptFile.has_value()) {
        Complain("give either --keys 'SCRIPT' or a script file");
        return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    // A folder opens as an empty stream; it must not run as an empty script.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    return !out.fail();
}

std::string Numbered(const char* stem, std::size_t n, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof name, "%s-%03zu.%s", stem, n, extension);
    return name;
}

// Writes each presentation under its number; false (after complaining) when
// a file cannot be written.
bool WritePresentations(const ScriptedConsole& console, const Arguments& args) {
    std::error_code ec;
    std::filesystem::create_directories(args.out, ec);
    if (ec) {
        Complain("cannot create " + args.out.string() + ": " + ec.message());
        return false;
    }
    std::size_t n = 0;
    for (const Presentation& shown : console.Presentations()) {
        ++n;
        std::vector<std::pair<std::filesystem::path, std::string>> files;
        if (const auto* text = std::get_if<TextPresentation>(&shown)) {
            files.emplace_back(args.out / Numbered("screen", n, "txt"), ScreenText(text->cells));
            if (args.ansi) {
                files.emplace_back(args.out / Numbered("screen", n, "ans"),
                                   ScreenAnsi(text->cells, text->blink, text->cursor));
            }
            if (args.textPng) {
                const std::vector<std::uint8_t> png =
                    EncodePng(TextScreenPicture(text->cells, text->blink, text->cursor), VgaPalette());
                if (png.empty()) {
                    Complain("cannot encode screen " + std::to_string(n));
                    return false;
                }
                files.emplace_back(args.out / Numbered("screen", n, "png"),
                                   std::string(png.begin(), png.end()));
            }
        } else {
            const auto& graph = std::get<GraphicsPresentation>(shown);
            const std::vector<std::uint8_t> png = EncodePng(graph.pixels, PaletteOfMode(graph.mode));
            if (png.empty()) {
                Complain("cannot encode graph " + std::to_string(n));
                return false;
            }
            files.emplace_back(args.out / Numbered("graph", n, "png"),
                               std::string(png.begin(), png.end()));
        }
        for (const auto& [path, bytes] : files) {
            if (!WriteFile(path, bytes.data(), bytes.size())) {
                Complain("cannot write " + path.string());
                return false;
            }
        }
    }
    return true;
}

int Main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::fprintf(stderr, "Try 'orvane-script --help'.\n");
        return kStatusUsage;
    }
    if (args.help) {
        PrintUsage(stdout);
        return 0;
    }
    const auto adapter = AdapterByName(args.adapter);
    if (!adapter) {
        Complain("unknown adapter " + args.adapter + " (see --help)");
        return kStatusUsage;
    }
    std::string source = "--keys";
    std::optional<std::string> text = args.keys;
    if (args.scriptFile) {
        source = *args.scriptFile;
        text = ReadFile(*args.scriptFile);
        if (!text) {
            Complain("cannot read " + source);
            return kStatusUsage;
        }
    }
    ParsedKeyScript parsed = ParseKeyScript(*text);
    if (!parsed.Ok()) {
        Complain(source + ": " + parsed.error->ToString());
        return kStatusUsage;
    }

    ScriptedConsole console(std::move(parsed.script), *adapter);
    Machine machine(console);
    const RunResult result = RunOrvane(machine);

    // The screens are written whatever the end, as they show how it came.
    if (!WritePresentations(console, args)) return kStatusUsage;
    if (result.status != 0) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return result.status;
    }
    return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) { return orvane::Main(argc, argv); }
