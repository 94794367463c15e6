// The program users run: Orvane on the terminal.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include <unistd.h>

#include "core/design_commands.h"
#include "core/main_program.h"
#include "core/orvane_command_line.h"
#include "platform/machine.h"
#include "platform/program_stop.h"
#include "platform/terminal/terminal_check.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal_policy/graphics_form.h"

int main(int argc, char** argv) {
    using namespace orvane;
    // The command line is answered before the terminal is looked at, so
    // --help and --version work in a pipe.
    const auto parsed = ParseOrvaneCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    const OrvaneOptions& options = std::get<OrvaneOptions>(parsed);
    // The form of the graphs, like the command line, is refused before the
    // terminal is touched.
    const auto graphics = ChosenGraphicsForm(options.graphics, std::getenv("ORVANE_GRAPHICS"));
    if (const auto* unknown = std::get_if<std::string>(&graphics)) {
        std::fprintf(stderr, "orvane: %s\n", unknown->c_str());
        return kStatusBadCommandLine;
    }
    StartDesign start;
    if (!options.designFile.empty()) {
        StartRead read = ReadStartDesign(options.designFile);
        if (!read.start) {
            std::fprintf(stderr, "orvane: %s\n", read.error.c_str());
            return 2;
        }
        start = std::move(*read.start);
    }
    const std::string refusal = TerminalRefusal(STDIN_FILENO, STDOUT_FILENO);
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return 2;
    }
    TerminalConsole::Options terminal;
    terminal.graphics = std::get<GraphicsForm>(graphics);
    std::string error;
    std::unique_ptr<TerminalConsole> console;
    try {
        console = TerminalConsole::Open(terminal, error);
    } catch (const ProgramStop& stop) {
        // A signal during the start-up queries: the terminal is already back.
        return stop.Status();
    }
    if (!console) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    RunResult result;
    try {
        Machine machine(*console);
        result = RunOrvane(machine, start);
    } catch (const ProgramStop& stop) {
        // A stop outside the main program's own handling (while the machine
        // is being built, for example) still ends with the terminal restored.
        result = RunResult{stop.Status(), stop.what()};
    } catch (const std::exception& e) {
        // Anything unforeseen still gives the terminal back before it is reported.
        result = RunResult{1, std::string("orvane: ") + e.what()};
    }
    console->Close();
    if (!result.message.empty()) std::fprintf(stderr, "%s\n", result.message.c_str());
    return result.status;
}
