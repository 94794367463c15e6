#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orvane {

// How graphs reach the terminal, as the user asks for it (the environment's
// ORVANE_GRAPHICS or orvane --graphics): auto takes the best form the
// terminal shows (text inside tmux); kitty, iterm2 and sixel are those
// pictures whatever the terminal says; text is the graph as terminal text
// and dots, ascii the same in plain ASCII.
enum class GraphicsForm { Auto, Kitty, Iterm2, Sixel, Text, Ascii };

// "auto, kitty, iterm2, sixel, text, ascii"
std::string GraphicsFormNames();

std::optional<GraphicsForm> GraphicsFormNamed(std::string_view name);

// The one-line reason a name is not a form (for a refusal); empty when it is.
std::string UnknownGraphicsForm(std::string_view name);

// The form a run uses: the command line's where it gave one, otherwise the
// environment's (unset or empty: auto). An unknown name in the environment
// gives the reason the run is refused instead.
std::variant<GraphicsForm, std::string> ChosenGraphicsForm(std::optional<GraphicsForm> commandLine,
                                                           const char* environment);

}  // namespace orvane
