#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scripted/scripted_console.h"
#include "runs/script_command_line.h"

namespace orvane::runs {

// One file of a script run's output folder.
struct NamedBytes {
    std::string name;
    std::string bytes;
};

// The files of the `n`th screen a run showed, named by its number: a text
// screen as screen-NNN.txt (and .ans, .png when asked), a graph as
// graph-NNN.png (and .txt, .ans when asked). Nothing when its picture cannot
// be encoded.
std::optional<std::vector<NamedBytes>> ScreenFiles(const Presentation& shown, std::size_t n,
                                                   const ScriptArguments& args);

// Whether a name is one ScreenFiles gives (screen-001.txt, graph-012.png).
bool IsScreenFileName(std::string_view name);

}  // namespace orvane::runs
