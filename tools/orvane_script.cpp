// orvane-script: runs Orvane on a key script without a terminal and writes
// every screen the program showed: text screens as text (and optionally ANSI
// colour), graphs as PNG pictures, numbered in the order they were shown.

#include <cstdio>
#include <span>
#include <variant>

#include "runs/script_command_line.h"
#include "runs/script_run.h"

namespace orvane {
namespace {

int Main(int argc, char** argv) {
    const auto parsed = runs::ParseScriptCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    const runs::ScriptEnd end = runs::RunScript(std::get<runs::ScriptArguments>(parsed));
    std::fputs(end.err.c_str(), stderr);
    return end.status;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) { return orvane::Main(argc, argv); }
