#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "files/output_folder.h"

namespace orvane::runs {

// Whether a name is one of the files a script run writes (screen-001.txt,
// graph-012.png, parts.txt, crossover.cir).
bool IsScriptRunFile(std::string_view name);

// The folder orvane-script writes its screens into, ready before anything
// is written: created if missing, and the files of an earlier run removed
// (a link among them removed itself, never what it points at), so every run
// file in it afterwards comes from this run. Nothing else in it is touched.
// Or one line naming the file and the reason.
std::variant<files::OutputFolder, std::string> PrepareScriptFolder(const std::filesystem::path& folder);

}  // namespace orvane::runs
