#pragma once

#include <filesystem>
#include <string>

namespace orvane::runs {

// A path as the programs' messages show it (control characters escaped,
// long paths cut).
std::string ShownPath(const std::filesystem::path& path);

}  // namespace orvane::runs
