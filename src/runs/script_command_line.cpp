#include "runs/script_command_line.h"

#include <CLI/CLI.hpp>

#include "platform/scripted/named_adapters.h"
#include "runs/parts_option.h"

namespace orvane::runs {

namespace {

constexpr const char* kProgram = "orvane-script";

constexpr const char* kDescription =
    "Runs Orvane on a key script and writes every screen it shows into DIR\n"
    "(default orvane-out, created if missing): text screens as screen-NNN.txt\n"
    "(with --ansi also screen-NNN.ans in colour, with --text-png also\n"
    "screen-NNN.png as a VGA shows it), graphs as graph-NNN.png (with\n"
    "--text-graphs also graph-NNN.txt and .ans, the graph in text at 80x25),\n"
    "numbered in the order they were shown. Screens and graphs of an earlier\n"
    "run in DIR are removed first; nothing else in it is touched.\n";

std::string Footer() {
    std::string text =
        "A key script reads like typing: g <Down> <Enter> <Esc>. Each character is\n"
        "a key, blanks separate, '#' starts a comment, <Name> is a named key\n"
        "(Enter Esc Space Tab Backspace Up Down Left Right Home End PgUp PgDn\n"
        "Ins Del F1..F10 Hash Lt Gt LBrace RBrace), <Alt-x> is Alt held with\n"
        "the key x, <Name*N> repeats a key (N up to 10000, a script at most\n"
        "1000000 keys in all), and {...} is a burst of keys typed ahead while\n"
        "the program was busy.\n"
        "\n"
        "Adapters:\n";
    for (const NamedAdapter& a : NamedAdapters()) {
        std::string name(a.name);
        name.resize(std::max<std::size_t>(name.size(), 9), ' ');
        text += "  " + name + " " + std::string(a.description) + (a.name == "vga" ? " (default)" : "") + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 when the program ended normally; 2 for a usage, script or\n"
        "output error; otherwise the program's own status (3: the key script ran\n"
        "out), with its message on standard error.\n";
    return text;
}

std::string KnownAdapter(const std::string& name) {
    return AdapterByName(name) ? std::string() : "unknown adapter " + name;
}

std::string NonEmptyFolder(const std::string& name) {
    return name.empty() ? std::string("needs a folder name") : std::string();
}

std::string NonEmptyFile(const std::string& name) {
    return name.empty() ? std::string("needs a file name") : std::string();
}

// One line per option of orvane-script.
void DeclareOptions(CLI::App& app, ScriptArguments& args) {
    app.add_option("--adapter", args.adapter, "The display adapter to pretend (default vga)")
        ->type_name("NAME")->check(KnownAdapter);
    app.add_flag("--ansi", args.ansi, "Also write each text screen in ANSI colour");
    app.add_flag("--text-png", args.textPng, "Also write each text screen as a VGA picture");
    app.add_flag("--text-graphs", args.textGraphs,
                 "Also write each graph as the terminal shows it in text at 80x25:\n"
                 "graph-NNN.txt, and graph-NNN.ans in colour");
    app.add_option("--out", args.out, "The folder for the screens (default orvane-out)")
        ->type_name("DIR")->check(NonEmptyFolder);
    app.add_option("--keys", args.keys, "The key script itself")->type_name("'SCRIPT'");
    AddPartsOption(app, args.parts);
    app.add_option("--design", args.design,
                   "Start from this design file, as orvane FILE does (the status line\n"
                   "names it, ESC after changes asks whether to save them)")
        ->type_name("FILE")->check(CLI::ExistingFile.description(""));
    app.add_option("--save", args.save,
                   "Write the design as it is when the script ends to FILE")
        ->type_name("FILE")->check(NonEmptyFile);
    app.add_option("SCRIPT-FILE", args.scriptFile, "A file holding the key script");
}

}  // namespace

std::variant<ScriptArguments, CommandLineAnswer> ParseScriptCommandLine(std::span<char* const> args) {
    CLI::App app(kDescription, kProgram);
    app.footer(Footer());
    ScriptArguments parsed;
    DeclareOptions(app, parsed);
    if (auto answer = ParseCommandLine(app, kProgram, args)) return *answer;
    if (parsed.keys.has_value() == parsed.scriptFile.has_value()) {
        return RefusedCommandLine(kProgram, "give either --keys 'SCRIPT' or a script file");
    }
    return parsed;
}

}  // namespace orvane::runs
