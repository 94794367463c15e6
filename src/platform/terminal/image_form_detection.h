#pragma once

#include <optional>
#include <string_view>

#include "platform/terminal/image_encoder.h"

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

// What libchafa's environment-based terminal database believes.
struct TermDbGuess {
    bool kitty = false;
    bool iterm2 = false;
    bool sixels = false;
};

TermDbGuess GuessFromTermDb();

// The best form: the terminal's own answers first; the database only where
// the terminal said nothing (or for iTerm2 images, which no query reveals).
// Inside tmux, symbols.
ImageForm ChooseImageForm(const TerminalReplies& replies, const TermDbGuess& db, bool insideTmux);

// The queries sent to the terminal.
std::string_view ImageFormQueries();

// Asks the terminal on the given descriptors (before curses owns them) and
// chooses the form. Waits at most `timeoutMs` for the answers. `replies` gets
// what was parsed (so the caller knows whether late replies may still come).
ImageForm DetectImageForm(int inFd, int outFd, int timeoutMs, TerminalReplies& replies);

}  // namespace orvane
