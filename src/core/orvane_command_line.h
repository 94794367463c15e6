#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/command_line.h"
#include "platform/terminal_policy/graphics_form.h"

namespace orvane {

// What the command line of `orvane` asks for. Without options the program
// runs exactly as it always has.
struct OrvaneOptions {
    std::string designFile;  // DESIGN.toml: the design to start from and save to
    std::optional<GraphicsForm> graphics;  // --graphics FORM
};

// The options of a command line (argv without its end marker), or the answer
// that ends the program at once (--help, --version, a refusal).
std::variant<OrvaneOptions, CommandLineAnswer> ParseOrvaneCommandLine(std::span<char* const> args);

}  // namespace orvane
