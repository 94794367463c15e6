#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace orvane {

// How a command line ends a program before it runs: `--help` and `--version`
// answer on standard output with status 0; a refused command line gives one
// line on standard error with status 2.
struct CommandLineAnswer {
    int status = 0;
    std::string out;
    std::string err;
};

constexpr int kStatusBadCommandLine = 2;

// "NAME VERSION", the version being the project's.
std::string VersionText(std::string_view program);

// Parses `args` (argv without its end marker) into the options declared on
// `app`, which also gets the --version flag. Nothing when the program goes on.
std::optional<CommandLineAnswer> ParseCommandLine(CLI::App& app, std::string_view program,
                                                  std::span<char* const> args);

// The one line of a refused command line, naming the program and how to get help.
CommandLineAnswer RefusedCommandLine(std::string_view program, const std::string& reason);

}  // namespace orvane
