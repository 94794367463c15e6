#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// How many characters of a name from outside the program a message shows.
inline constexpr std::size_t kShownNameLength = 40;

// Text from outside the program (a key script, a command line, a file name)
// as a message may show it on a terminal: control characters, DEL and bytes
// beyond ASCII as \xHH (so no escape sequence reaches the terminal and a NUL
// cannot cut the message short), and at most `limit`
// characters of the original, the cut marked with "...".
std::string ShownInMessage(std::string_view text, std::size_t limit = kShownNameLength);

}  // namespace orvane
