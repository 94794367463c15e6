#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/command_line.h"

namespace orvane::runs {

// What the command line of orvane-script asks for.
struct ScriptArguments {
    std::string adapter = "vga";
    bool ansi = false;
    bool textPng = false;  // --text-png
    bool textGraphs = false;  // --text-graphs
    std::filesystem::path out = "orvane-out";
    std::optional<std::string> keys;        // --keys
    std::optional<std::string> scriptFile;  // the positional argument
    std::optional<std::string> parts;       // --parts OHMS[,OHMS,OHMS]
    std::optional<std::string> design;      // --design FILE: the design to start from
    std::optional<std::string> save;        // --save FILE: where the final design goes
};

// The arguments of a command line (argv without its end marker), or the
// answer that ends the tool at once (--help, --version, a refusal).
std::variant<ScriptArguments, CommandLineAnswer> ParseScriptCommandLine(std::span<char* const> args);

}  // namespace orvane::runs
