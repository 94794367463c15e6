#include "core/command_line.h"

#include <CLI/CLI.hpp>

#include "platform/terminal_policy/message_text.h"

namespace orvane {

std::string VersionText(std::string_view program) {
    return std::string(program) + " " + ORVANE_VERSION;
}

// The reason quotes the arguments as given: shown escaped, so none reaches the
// terminal as an escape sequence.
CommandLineAnswer RefusedCommandLine(std::string_view program, const std::string& reason) {
    constexpr std::size_t kShownReasonLength = 300;
    const std::string name(program);
    return {kStatusBadCommandLine, "",
            name + ": " + ShownInMessage(reason, kShownReasonLength) + " (see " + name + " --help)\n"};
}

std::optional<CommandLineAnswer> ParseCommandLine(CLI::App& app, std::string_view program,
                                                  std::span<char* const> args) {
    app.set_version_flag("--version", VersionText(program), "Print the version and exit");
    try {
        app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp&) {
        return CommandLineAnswer{0, app.help(), ""};
    } catch (const CLI::CallForAllHelp&) {
        return CommandLineAnswer{0, app.help("", CLI::AppFormatMode::All), ""};
    } catch (const CLI::CallForVersion& e) {
        return CommandLineAnswer{0, std::string(e.what()) + "\n", ""};
    } catch (const CLI::ParseError& e) {
        return RefusedCommandLine(program, e.what());
    }
    return std::nullopt;
}

}  // namespace orvane
