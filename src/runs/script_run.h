#pragma once

#include "runs/script_command_line.h"

namespace orvane::runs {

// How a run of orvane-script ended: its exit status and what it has to say
// on standard error (empty after a normal end).
struct ScriptEnd {
    int status = 0;
    std::string err;
};

// Runs the program on the script of `args` without a terminal and writes
// every screen it showed into the output folder (text screens as text and
// optionally ANSI colour and VGA pictures, graphs as PNG pictures and
// optionally text, numbered in the order they were shown), then the parts
// files and the final design when asked. The screens are written whatever
// the end, as they show how it came.
ScriptEnd RunScript(const ScriptArguments& args);

}  // namespace orvane::runs
