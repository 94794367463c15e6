#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/terminal/image_encoder.h"
#include "platform/terminal_policy/graphics_form.h"

namespace orvane {


// What the terminal said to the kitty graphics query, to the question for its
// largest sixel picture (XTSMGRAPHICS) and to the primary device-attributes
// request (DA1).
struct TerminalReplies {
    bool kittyImages = false;   // the graphics query was answered OK
    bool attributes = false;    // a DA1 reply arrived
    bool sixels = false;        // it lists attribute 4
    std::optional<SixelLimit> sixelLimit;  // a successful XTSMGRAPHICS answer
};

TerminalReplies ParseTerminalReplies(std::string_view bytes);

// What the environment says of the terminal's pictures, from the names
// terminals give themselves (TERM, TERM_PROGRAM, LC_TERMINAL) and the
// variables they set (KITTY_WINDOW_ID, MLTERM).
struct EnvironmentGuess {
    bool kitty = false;
    bool iterm2 = false;
    bool sixels = false;
    bool operator==(const EnvironmentGuess&) const = default;
};

EnvironmentGuess GuessFromEnvironment(const std::function<const char*(const char*)>& lookup);
EnvironmentGuess GuessFromEnvironment();  // the process's own environment

// The best form: the terminal's own answers first; the environment only
// where the terminal said nothing (or for iTerm2 images, which no query
// reveals). Inside tmux, text.
ImageForm ChooseImageForm(const TerminalReplies& replies, const EnvironmentGuess& env, bool insideTmux);

// The form a run shows its graphs in: the one the user chose, or, for auto,
// the one detected.
ImageForm ChosenImageForm(GraphicsForm chosen, ImageForm detected);

// The queries sent to the terminal.
std::string_view ImageFormQueries();

// Asks the terminal on the given descriptors (before curses owns them) and
// chooses the form. Waits at most `timeoutMs` for the answers. `replies` gets
// what was parsed (so the caller knows whether late replies may still come).
ImageForm DetectImageForm(int inFd, int outFd, int timeoutMs, TerminalReplies& replies);

}  // namespace orvane
