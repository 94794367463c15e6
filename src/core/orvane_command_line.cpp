#include "core/orvane_command_line.h"

#include <CLI/CLI.hpp>

#include <string>

#include "tui/help_window.h"

namespace orvane {

namespace {

std::string KnownGraphicsForm(const std::string& name) { return UnknownGraphicsForm(name); }

// One line per option of `orvane`.
void DeclareOptions(CLI::App& app, OrvaneOptions& options) {
    app.add_option("DESIGN.toml", options.designFile,
                   "The design file to start from (the built-in design when it does not "
                   "exist yet); F2 saves to it, F3 opens another")
        ->check([](const std::string& name) {
            return name == "-" ? std::string("a design file is read from a file, not from -")
                               : std::string();
        });
    app.add_option_function<std::string>(
           "--graphics", [&options](const std::string& name) { options.graphics = GraphicsFormNamed(name); },
           "How graphs are shown: " + GraphicsFormNames() +
               " (default auto: the best the terminal shows; text inside tmux). Overrides ORVANE_GRAPHICS")
        ->type_name("FORM")
        ->check(KnownGraphicsForm);
}

// The keys a newcomer needs first, the function keys from their table.
std::string KeysFooter() {
    std::string text =
        "Keys: the arrows move in the menus, Enter or an item's capital letter\n"
        "chooses it, ESC closes a pull-down and on the menu bar ends Orvane.\n"
        "In a form: digits type over the value, Enter accepts it, ESC keeps it.\n"
        "On the menu bar:\n";
    for (const FunctionKey& key : FunctionKeys()) {
        text += "  " + std::string(key.key) + "  " + std::string(key.does) + "\n";
    }
    return text;
}

}  // namespace

std::variant<OrvaneOptions, CommandLineAnswer> ParseOrvaneCommandLine(std::span<char* const> args) {
    CLI::App app("Orvane designs two- and three-way loudspeaker systems, full screen in the "
                 "terminal; ESC on the menu bar ends it.",
                 "orvane");
    app.footer(KeysFooter());
    OrvaneOptions options;
    DeclareOptions(app, options);
    if (auto answer = ParseCommandLine(app, "orvane", args)) return *answer;
    return options;
}

}  // namespace orvane
