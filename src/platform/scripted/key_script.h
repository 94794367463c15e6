#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace orvane {

// Key scripts read like what a person types:
//
//     g <Down> <Enter>     # open the Graph menu, take its second item
//     {<Down><Down>} <Esc> # two arrows typed ahead while the program was busy
//
// - Outside angle brackets every non-blank character is one key (its PC pair
//   from KeyForChar); blanks, tabs and newlines only separate keys.
// - '#' starts a comment that runs to the end of the line.
// - <Name> is a named key, case-insensitive: Enter, Esc (Escape), Space, Tab,
//   Backspace, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins (Insert),
//   Del (Delete), F1 to F10, and Hash, Lt, Gt, LBrace, RBrace for the
//   characters # < > { }. A single character in brackets is that character
//   as it stands, so <#>, <<>, <{> and <}> type those characters too.
// - <Alt-x> is Alt held with the key x, a character or a name as above
//   (<Alt-x>, <Alt-7>, <Alt-F1>, <Alt-Up>): character 0 and the PC's Alt
//   code. Alt with Enter, Esc, Tab or Backspace is not a key.
// - <Name*N> types the key N times (1 to 10000), e.g. <Enter*12> or <x*3>.
//   A script holds at most kMaxScriptKeys keys in all.
// - {...} is a burst: keys typed ahead while the program was busy. All of
//   them are in the type-ahead buffer together when the program next waits
//   for a key, so it takes the first and a flush discards the rest. Bursts do
//   not nest and are never empty.
// Anything else (an unknown name, an unclosed bracket or brace, a stray '}',
// a character no key of the keyboard types, a key past the limit) is an
// error at its position. Columns count bytes from 1. Text of the script in
// an error message is shown with control characters escaped and long names
// cut, so the message is safe to print on a terminal.

// Keys that reach the type-ahead buffer together: one key typed on its own,
// or the keys of a burst.
struct KeyStep {
    std::vector<KeyPress> keys;
    bool operator==(const KeyStep&) const = default;
};

// A bound on the keys of one script, so that a short text of repeats cannot
// ask for more keys than memory holds: a key costs some 60 bytes, so a
// script at the bound takes about 60 MB.
inline constexpr std::size_t kMaxScriptKeys = 1000000;

struct KeyScript {
    std::vector<KeyStep> steps;
    std::size_t KeyCount() const;
};

struct ScriptError {
    std::size_t line = 0;
    std::size_t column = 0;
    std::string message;
    std::string ToString() const;  // "line L, column C: message"
};

struct ParsedKeyScript {
    KeyScript script;
    std::optional<ScriptError> error;  // set when the script is malformed
    bool Ok() const { return !error.has_value(); }
};

ParsedKeyScript ParseKeyScript(std::string_view text);

// The key of a name used in angle brackets, or nothing when it is not one.
std::optional<KeyPress> NamedKey(std::string_view name);

// Every name NamedKey knows, in lower case, for documentation and its checks.
std::vector<std::string_view> KeyNames();

}  // namespace orvane
